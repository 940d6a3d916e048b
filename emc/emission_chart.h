// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "emc/emission_scan.h"

namespace zantrix {

// What a chart of a scan shows, for the emissions window's chart and the test report alike: the
// evaluated readings' field (or voltage, against a conducted limit), the limit and the suspects,
// each point at its frequency in Hz and its level in dBµV/m (dBµV for a conducted limit). Where
// the points lie on a page or a screen is the view's to decide.

// The columns a scan's curve is cut into for drawing: more than any screen or printed chart has
// dots across, so that the lowest and highest level of each column leave no peak out.
inline constexpr std::size_t kChartColumns = 2000;

struct ChartPoint {
    double frequency;  // Hz
    double level;      // dBµV/m, or dBµV
};

// The frequencies a chart of the scan spans: the readings' with a tenth of room either side, a
// factor of two either side of a single frequency, or the limit's range without readings.
std::pair<double, double> ChartFrequencies(const EmissionScan& scan);

// Points in ascending frequency as a chart draws them: the lowest and highest of each of
// `columns` columns of log f (DecimatedPositions of numeric/column_decimation.h).
std::vector<ChartPoint> DecimatedChartPoints(const std::vector<ChartPoint>& points,
                                             std::size_t columns = kChartColumns);

// The evaluated readings of one detector, in ascending frequency (in the order given at one
// frequency), decimated.
struct DetectorTrace {
    Detector detector;
    std::vector<ChartPoint> points;
};

// A trace for each detector that has evaluated readings: first the one most readings have (the
// first in the order quasi-peak, average, peak among equals), then the others in that order.
std::vector<DetectorTrace> FieldTraces(const EmissionScan& scan,
                                       std::size_t columns = kChartColumns);

// The suspects of the peak search, worst first.
std::vector<ChartPoint> SuspectPoints(const EmissionScan& scan);

// The limit of `check` from `from` to `to` (Hz, from < to): a line per stretch where the limit
// is set for the check's detector (each band's own without one); between each two band edges the
// row's level from one edge to the other, the level just inside each edge, so that a vertical
// step stands where the level changes at an edge (where two rows meet the lower applies at the
// edge itself). A slope linear in log f (the standards' rows) is straight on a logarithmic axis
// and drawn as its two ends; one linear in f (a limit-line file may say so) bends there and is
// drawn through kSlopedLimitPoints points, its ends included, evenly in log f.
inline constexpr std::size_t kSlopedLimitPoints = 33;
std::vector<std::vector<ChartPoint>> LimitSteps(const EmissionCheck& check, double from, double to);

}  // namespace zantrix
