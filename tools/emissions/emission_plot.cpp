// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "numeric/arithmetic_failure.h"

namespace zantrix {

namespace {

const UnitRule& FrequencyAxisUnit() {
    return *FindUnit(Key::Frequency, "MHz");
}

const UnitRule& FieldAxisUnit() {
    return *FindUnit(Key::EField, "dBuV/m");
}

CurvePoint Point(double frequency, double level_dBuVm) {
    return {frequency, FrequencyAxisUnit().shownFromBase(frequency), level_dBuVm};
}

// The frequencies the plot spans: the readings' with a little room either side, a factor of two
// either side of a single frequency, or the limit's range without readings.
std::pair<double, double> XRange(const EmissionScan& scan) {
    if (scan.readings.empty()) {
        const LimitDefinition& info = scan.check.Limit();
        return {info.lowest, info.highest};
    }
    double lo = HUGE_VAL;
    double hi = 0.0;
    for (const EvaluatedReading& reading : scan.readings) {
        lo = std::min(lo, reading.reading.frequency);
        hi = std::max(hi, reading.reading.frequency);
    }
    constexpr double kRoom = 1.1;
    return lo < hi ? std::pair{lo / kRoom, hi * kRoom} : std::pair{lo / 2.0, hi * 2.0};
}

}  // namespace

std::vector<std::vector<CurvePoint>> LimitSteps(const EmissionCheck& check, double from,
                                                double to) {
    std::vector<double> edges = {from, to};
    for (const EmissionLimitRow& row : check.Limit().rows) {
        for (const double edge : {row.lowest, row.highest}) {
            if (edge > from && edge < to) {
                edges.push_back(edge);
            }
        }
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<std::vector<CurvePoint>> pieces;
    bool open = false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double a = edges[i];
        const double b = edges[i + 1];
        double level = 0.0;
        try {
            level = EmissionLimitAt(check.Limit(), std::sqrt(a * b), check.distance, check.detector)
                        .level_dBuVm;
        } catch (const ArithmeticFailure&) {
            open = false;
            continue;
        }
        if (!open) {
            pieces.emplace_back();
            open = true;
        }
        pieces.back().push_back(Point(a, level));
        pieces.back().push_back(Point(b, level));
    }
    return pieces;
}

EmissionPlot MakeEmissionPlot(const EmissionScan& scan, const Report& summaryRows) {
    EmissionPlot plot;
    const auto [from, to] = XRange(scan);
    PlotCurve& curve = plot.field;
    curve.request.x = Key::Frequency;
    curve.request.from = from;
    curve.request.to = to;
    curve.request.xUnit = &FrequencyAxisUnit();
    curve.request.y = Key::EField;
    curve.request.yUnit = &FieldAxisUnit();
    curve.request.logarithmic = true;
    curve.request.points = 0;
    curve.logX = true;
    curve.logY = false;  // dBµV/m on a linear axis in dB
    // One curve a detector: the most common one's is the field, the others its companions.
    std::array<std::vector<CurvePoint>, 3> byDetector;
    std::vector<CurvePoint> above;
    for (std::size_t i = 0; i < scan.readings.size(); ++i) {
        const std::optional<ReadingResult>& result = scan.readings[i].result;
        if (!result) {
            continue;
        }
        const CurvePoint point = Point(result->frequency, result->field.field_dBuVm);
        byDetector[static_cast<std::size_t>(result->detector)].push_back(point);
        if (result->verdict == Verdict::Fail) {
            above.push_back(point);
        }
        if (scan.summary.worst == i) {
            plot.worst = point;
        }
    }
    for (const std::size_t i : scan.suspects) {
        plot.suspects.push_back(
            Point(scan.readings[i].reading.frequency, scan.readings[i].result->field.field_dBuVm));
    }
    const auto byX = [](std::vector<CurvePoint>& points) {
        std::ranges::stable_sort(points, {}, &CurvePoint::xBase);
    };
    byX(above);
    plot.above = DecimatedPoints(above, kPlotColumns, true);
    std::size_t main = 0;
    for (std::size_t d = 1; d < byDetector.size(); ++d) {
        main = byDetector[d].size() > byDetector[main].size() ? d : main;
    }
    for (std::size_t d = 0; d < byDetector.size(); ++d) {
        byX(byDetector[d]);
        std::vector<CurvePoint> drawn = DecimatedPoints(byDetector[d], kPlotColumns, true);
        if (d == main) {
            curve.points = std::move(drawn);
        } else if (!drawn.empty()) {
            curve.companions.push_back(
                {"field, " + std::string(DetectorName(static_cast<Detector>(d))),
                 std::move(drawn)});
        }
    }
    plot.limit = LimitSteps(scan.check, from, to);
    const ReportRow* margin = FindRow(summaryRows, "worstMargin_dB");
    const ReportRow* frequency = FindRow(summaryRows, "worstFrequency_Hz");
    if (plot.worst && margin && frequency) {
        plot.worstLabel = "worst margin " + margin->text + " at " + frequency->text;
    }
    return plot;
}

}  // namespace zantrix
