// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_plot.h"

#include <algorithm>
#include <string>

namespace zantrix {

namespace {

// Both axis units are looked up by name and dereferenced at once, so MHz must be among the
// frequency units and dBuV/m among the field units.
const UnitRule& FrequencyAxisUnit() {
    return *FindUnit(Key::Frequency, "MHz");
}

const UnitRule& FieldAxisUnit() {
    return *FindUnit(Key::EField, "dBuV/m");
}

// Keeps the frequency as it is given, beside its value in MHz for the axis, and uses the level
// unchanged as the y value.
CurvePoint Point(const ChartPoint& point) {
    return {point.frequency, FrequencyAxisUnit().shownFromBase(point.frequency), point.level};
}

std::vector<CurvePoint> Points(const std::vector<ChartPoint>& points) {
    std::vector<CurvePoint> curve;
    curve.reserve(points.size());
    for (const ChartPoint& point : points) {
        curve.push_back(Point(point));
    }
    return curve;
}

}  // namespace

EmissionPlot MakeEmissionPlot(const EmissionScan& scan, const Report& summaryRows) {
    EmissionPlot plot;
    // The x range covers the readings' frequencies, or the limit's range when there are none; the
    // limit steps further down are cut to the same range.
    const auto [from, to] = ChartFrequencies(scan);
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
    const std::vector<DetectorTrace> traces = FieldTraces(scan);
    // The first trace becomes the main curve and each later one becomes a companion named after
    // its detector, such as "field, average"; with no traces the curve stays empty.
    for (std::size_t t = 0; t < traces.size(); ++t) {
        if (t == 0) {
            curve.points = Points(traces[t].points);
        } else {
            curve.companions.push_back({"field, " + std::string(DetectorName(traces[t].detector)),
                                        Points(traces[t].points)});
        }
    }
    std::vector<ChartPoint> above;
    for (std::size_t i = 0; i < scan.readings.size(); ++i) {
        const std::optional<ReadingResult>& result = scan.readings[i].result;
        // A reading without a result counts neither as a failure nor as the worst point.
        if (!result) {
            continue;
        }
        const ChartPoint point{result->frequency, result->field.field_dBuVm};
        if (result->verdict == Verdict::Fail) {
            above.push_back(point);
        }
        // The worst reading is found by its position in scan.readings, so it is marked only when
        // that reading has a result.
        if (scan.summary.worst == i) {
            plot.worst = Point(point);
        }
    }
    // The failures are gathered in reading order, which need not follow frequency, so they are
    // sorted before decimation; the stable sort keeps readings at the same frequency in the order
    // given.
    std::ranges::stable_sort(above, {}, &ChartPoint::frequency);
    plot.above = Points(DecimatedChartPoints(above));
    plot.suspects = Points(SuspectPoints(scan));
    for (const std::vector<ChartPoint>& piece : LimitSteps(scan.check, from, to)) {
        plot.limit.push_back(Points(piece));
    }
    const ReportRow* margin = FindRow(summaryRows, "worstMargin_dB");
    const ReportRow* frequency = FindRow(summaryRows, "worstFrequency_Hz");
    // The label needs the worst point and both summary rows; if any of them is missing, the worst
    // point is drawn without a label.
    if (plot.worst && margin && frequency) {
        plot.worstLabel = "worst margin " + margin->text + " at " + frequency->text;
    }
    return plot;
}

}  // namespace zantrix
