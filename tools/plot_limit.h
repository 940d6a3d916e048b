// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/exposure_limits.h"
#include "tools/plot_curve.h"

namespace zantrix {

// The "limit" overlay of a plot: the standard's limit of the plotted quantity, in the y unit.
struct LimitOverlay {
    // Stretches of the x range where the standard sets a limit for the quantity, each drawn as
    // one line: against frequency the limit follows the table, with a jump at each row edge;
    // against distance it is the limit at the link's frequency, a straight line.
    std::vector<std::vector<CurvePoint>> pieces;
    // On a distance axis, where the link's exposure index is 1 (duty cycle 100 %, no ground
    // reflection: the plot shows the link's own field), when that lies in the range.
    std::optional<double> complianceDistance;  // in the x axis unit
    double complianceDistanceBase = 0.0;       // m
    // Why nothing is drawn, or empty: the received power has no limit, or the range lies
    // outside the standard's table.
    std::string note;
};

// The limit a standard sets for one of the plotted quantities (E, H, S); empty for the received
// power and where the standard sets none.
std::optional<double> LimitFor(const ExposureLimits& limits, Key y);

LimitOverlay ComputeLimitOverlay(const LinkState& link, const PlotCurve& curve,
                                 ExposureStandard standard);

}  // namespace zantrix
