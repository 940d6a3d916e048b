// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/exposure_assessment.h"
#include "core/exposure_limits.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {

// The "limit" overlay of a plot: the standard's limit of the plotted quantity, in the y unit.
//
// The curve is the link's own field, as the main window shows it. The exposure that the limit
// bounds is that field with the duty cycle d and the ground reflection k of the RF exposure
// window (S·d·k, E and H by sqrt(d·k)), so the line is drawn where the curve's field meets the
// limit: S_lim/(d·k), E_lim/sqrt(d·k). Where the curve crosses it lies the compliance distance
// that the exposure window reports for the same choices.
struct LimitOverlay {
    // Stretches of the x range where the standard sets a limit for the quantity, each drawn as
    // one line: against frequency the limit follows the table, with a jump at each row edge;
    // against distance it is the limit at the link's frequency, a straight line.
    std::vector<std::vector<CurvePoint>> pieces;
    // On a distance axis, where the link's exposure index is 1, when that lies in the range.
    std::optional<double> complianceDistance;  // in the x axis unit
    double complianceDistanceBase = 0.0;       // m
    // Why nothing is drawn, or empty: the received power has no limit, or the range lies
    // outside the standard's table.
    std::string note;
    // The duty cycle and reflection the line is drawn for ("50 % duty, ground reflection"), or
    // empty for the link's field as it is (100 %, none).
    std::string conditions;
};

// The limit a standard sets for one of the plotted quantities (E, H, S); empty for the received
// power and where the standard sets none.
std::optional<double> LimitFor(const ExposureLimits& limits, Key y);

// The overlay of `options.standard`, with its duty cycle and ground reflection.
LimitOverlay ComputeLimitOverlay(const LinkState& link, const PlotCurve& curve,
                                 const ExposureOptions& options);

}  // namespace zantrix
