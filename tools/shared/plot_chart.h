// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>

#include "tools/shared/plot_curve.h"

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QLineSeries;

namespace zantrix {

// The axes of a built chart and the y range they show, for the overlays drawn on them.
struct ChartAxes {
    QAbstractAxis* x = nullptr;
    QAbstractAxis* y = nullptr;
    bool logY = true;
    double yMin = 0.0;
    double yMax = 0.0;
};

// The texts of a chart: the axis titles with their units, the curve's legend entry, and the
// label and the legend entry of the operating point.
struct ChartLabels {
    QString xTitle;
    QString yTitle;
    QString curve;
    QString operatingPoint;
    QString operatingPointName = QStringLiteral("operating point");
};

// Takes the series, the axes and the labels off `chart`.
void ClearChart(QChart& chart);

// Clears `chart` and draws `curve` on new axes, from the bottom up: the shaded reactive near
// field, the curve, and the operating point with its vertical line and label. The y axis also
// takes in `alsoShow` (y values of overlays). Overlays are added afterwards on the axes it
// returns.
ChartAxes BuildChart(QChart& chart, const PlotCurve& curve, const ChartLabels& labels,
                     std::span<const double> alsoShow = {});

// The pieces BuildChart draws, each on the axes given; a new overlay is one more of these.
void AddNearField(QChart& chart, const ChartAxes& axes, const XSpan& span, bool logX);
QLineSeries* AddCurve(QChart& chart, const ChartAxes& axes, const PlotCurve& curve,
                      const QString& name);
// A companion of the main curve (a part of the specific attenuation): a thinner line in the
// colour of its place in the list, one legend entry named after it.
QLineSeries* AddCompanion(QChart& chart, const ChartAxes& axes, const CompanionCurve& companion,
                          int place);
// A marked point with its vertical line and label (none where empty); its legend entry reads
// `legend`. The label, a text item of the chart named "operatingLabel", stays inside the plot
// area: beside the line and above the point where it fits.
void AddOperatingPoint(QChart& chart, const ChartAxes& axes, const CurvePoint& point,
                       const QString& label,
                       const QString& legend = QStringLiteral("operating point"));

// An exposure limit: each piece a dashed line, one legend entry named `name`.
void AddLimit(QChart& chart, const ChartAxes& axes,
              const std::vector<std::vector<CurvePoint>>& pieces, const QString& name);
// A vertical dashed line at x with `label` near its foot.
void AddComplianceDistance(QChart& chart, const ChartAxes& axes, double x, const QString& label);
// The greatest range of a margin curve, where it crosses 0 dB: a vertical line at x, drawn as
// the compliance distance is, with `label` in the legend.
void AddGreatestRange(QChart& chart, const ChartAxes& axes, double x, const QString& label);

// Where the required power of an immunity plan exceeds the amplifier's rating: each piece shaded
// from its lower to its upper edge, one legend entry named `name`.
void AddShortfall(QChart& chart, const ChartAxes& axes,
                  const std::vector<std::vector<BandPoint>>& pieces, const QString& name);

// Readings to be looked at again (the suspects of a peak search): amber rings, one legend entry
// named `name` (none without points).
void AddSuspects(QChart& chart, const ChartAxes& axes, const std::vector<CurvePoint>& points,
                 const QString& name);
// Points beyond a limit: red markers, one legend entry named `name` (none without points).
void AddExceedances(QChart& chart, const ChartAxes& axes, const std::vector<CurvePoint>& points,
                    const QString& name);

// Adds a series to the chart on both axes.
void AttachSeries(QChart& chart, QAbstractSeries* series, const ChartAxes& axes);

}  // namespace zantrix
