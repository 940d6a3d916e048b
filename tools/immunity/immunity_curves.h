// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "emc/immunity_plan.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {

// The most test frequencies the planner's chart draws one by one; a longer plan is thinned to
// about this many, keeping in every stretch the frequency that needs the most power and the one
// with the least headroom, so that no peak and no shortfall is lost.
inline constexpr std::size_t kMostDrawnFrequencies = 4000;

// What the immunity planner's chart draws, in W against the frequency in the unit of the axis.
struct ImmunityCurves {
    // The required power where it is known; its operating point is the worst frequency (none while
    // no frequency is evaluated), its near field the test frequencies at which d lies in the
    // reactive near field.
    PlotCurve required;
    // The amplifier's rated power, a piece for each stretch of frequencies its table covers;
    // empty without an amplifier.
    std::vector<std::vector<CurvePoint>> rated;
    // Where the required power lies above the rated power: from the rated power up to the
    // required power, each stretch from crossing to crossing (found in dB against log f).
    std::vector<std::vector<BandPoint>> shortfall;
};

// The test frequencies drawn, in ascending order: every one, or for a longer plan the thinned
// set, with the first, the last and the worst always among them.
std::vector<std::size_t> DrawnFrequencies(const ImmunityPlan& plan);

// The curves of a plan (at least one test frequency), the frequency axis in `xUnit`.
ImmunityCurves ComputeImmunityCurves(const ImmunityPlan& plan, const UnitRule& xUnit);

}  // namespace zantrix
