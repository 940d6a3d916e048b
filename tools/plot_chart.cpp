// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zantrix {

namespace {

const QColor kCurveColour(0, 84, 166);
// The alpha of 110 lets the curve and grid lines show through the shaded near-field band.
const QColor kNearFieldFill(255, 214, 120, 110);
const QColor kNearFieldEdge(214, 150, 0);
const QColor kOperatingColour(200, 30, 30);
const QColor kLimitColour(190, 0, 120);
const QColor kShortfallFill(220, 0, 0, 90);
const QColor kShortfallEdge(192, 0, 0);
const QColor kRangeColour(0, 122, 0);
const QColor kExceedColour(192, 0, 0);
// This factor lowers the bottom end of a logarithmic axis in MakeAxis. For example, a lower end of
// 1e-3 becomes 0.999e-3, just under the decade.
constexpr double kLowEdge = 0.999;

// The y range the axes show: whole decades on a logarithmic axis, nice numbers on a linear one.
std::pair<double, double> DataRange(const PlotCurve& curve, std::span<const double> alsoShow) {
    // The range starts inverted (+inf, -inf), so the first value sets both ends. After that, the
    // values the caller wants visible, the curve points and the operating point each widen it.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const double y : alsoShow) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    for (const CurvePoint& p : curve.points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    if (curve.operatingPoint) {
        lo = std::min(lo, curve.operatingPoint->y);
        hi = std::max(hi, curve.operatingPoint->y);
    }
    // The range stays inverted only when no value was seen. A log axis then gets the decade 1 to
    // 10, and a linear axis gets 0 to 1.
    if (!(lo <= hi)) {
        return curve.logY ? std::pair{1.0, 10.0} : std::pair{0.0, 1.0};
    }
    return {lo, hi};
}

// Returns a new axis with no chart. The caller adds it to the chart, and BuildChart deletes old
// axes itself when it clears the chart.
QAbstractAxis* MakeAxis(bool logarithmic, double lo, double hi, const QString& title) {
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10.0);
        // Plain decades while they are short; powers of ten throughout beyond, rather than
        // "100000" beside "1e+06".
        const bool plain = lo >= 1e-4 && hi <= 1e5;
        axis->setLabelFormat(plain ? QStringLiteral("%g") : QStringLiteral("%.0e"));
        axis->setMinorTickCount(8);  // 2 to 9 times each decade
        // A hair below the first decade, so that the axis labels that decade too: at the exact
        // edge rounding may put its tick outside.
        axis->setRange(lo * kLowEdge, hi);
        axis->setTitleText(title);
        return axis;
    }
    auto* axis = new QValueAxis;
    axis->setRange(lo, hi);
    // Nice numbers can widen the range past the data so that ticks fall on round values.
    // BuildChart therefore reads the ends back from the axis instead of reusing lo and hi.
    axis->applyNiceNumbers();
    axis->setMinorTickCount(1);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setTitleText(title);
    return axis;
}

// Any axis that is not logarithmic is treated as a QValueAxis, which covers both kinds MakeAxis
// builds.
double AxisMin(const QAbstractAxis* axis) {
    if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
        return log->min();
    }
    return static_cast<const QValueAxis*>(axis)->min();
}

double AxisMax(const QAbstractAxis* axis) {
    if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
        return log->max();
    }
    return static_cast<const QValueAxis*>(axis)->max();
}

// A series has legend markers only once it is on the chart, so this is called after AttachSeries.
void HideFromLegend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

// The middle of [a, b] as the axis shows it.
double Middle(double a, double b, bool logarithmic) {
    // A log axis uses the geometric mean: between 1 and 100 the middle is 10, not 50.5.
    return logarithmic ? std::sqrt(a * b) : (a + b) / 2.0;
}

}  // namespace

// The axes must already be on the chart (BuildChart adds them) before a series can be attached to
// them. addSeries hands the series to the chart.
void AttachSeries(QChart& chart, QAbstractSeries* series, const ChartAxes& axes) {
    chart.addSeries(series);
    series->attachAxis(axes.x);
    series->attachAxis(axes.y);
}

ChartAxes BuildChart(QChart& chart, const PlotCurve& curve, const ChartLabels& labels,
                     std::span<const double> alsoShow) {
    // Clears the previous build. removeAllSeries deletes the series, but removeAxis only releases
    // an axis, so each axis is deleted here.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }

    ChartAxes axes;
    axes.logY = curve.logY;
    const auto& request = curve.request;
    // The x axis spans the requested range, converted from base units into the shown unit, and not
    // the range of the data.
    const double xFrom = request.xUnit->shownFromBase(request.from);
    const double xTo = request.xUnit->shownFromBase(request.to);
    axes.x = MakeAxis(curve.logX, xFrom, xTo, labels.xTitle);

    auto [lo, hi] = DataRange(curve, alsoShow);
    if (curve.logY) {
        // Widens the range to whole decades: data from 3e-2 to 450 gives 1e-2 to 1e3.
        lo = std::pow(10.0, std::floor(std::log10(lo)));
        hi = std::pow(10.0, std::ceil(std::log10(hi)));
        // A single value that is itself a decade, such as 100 alone, gives lo = hi = 100, so hi
        // becomes 1000.
        if (!(hi > lo)) {
            hi = lo * 10.0;
        }
    } else if (!(hi > lo)) {
        lo -= 1.0;
        hi += 1.0;
    }
    axes.y = MakeAxis(curve.logY, lo, hi, labels.yTitle);
    chart.addAxis(axes.x, Qt::AlignBottom);
    chart.addAxis(axes.y, Qt::AlignLeft);
    // yMin and yMax are read back after rounding, so that bands and vertical marks drawn from them
    // span the whole shown height. On a log axis, yMin is lo × 0.999.
    axes.yMin = AxisMin(axes.y);
    axes.yMax = AxisMax(axes.y);

    // The near-field band is added before the curve and the operating point, so those lie on top
    // of it.
    if (curve.nearField) {
        AddNearField(chart, axes, *curve.nearField, curve.logX);
    }
    AddCurve(chart, axes, curve, labels.curve);
    if (curve.operatingPoint) {
        AddOperatingPoint(chart, axes, *curve.operatingPoint, labels.operatingPoint,
                          labels.operatingPointName);
    }
    return axes;
}

// A filled area between two horizontal lines at the y axis ends covers the full plot height from
// span.from to span.to.
void AddNearField(QChart& chart, const ChartAxes& axes, const XSpan& span, bool logX) {
    auto* upper = new QLineSeries;
    upper->append(span.from, axes.yMax);
    upper->append(span.to, axes.yMax);
    auto* lower = new QLineSeries;
    lower->append(span.from, axes.yMin);
    lower->append(span.to, axes.yMin);
    auto* area = new QAreaSeries(upper, lower);
    // Parenting both boundary lines to the area ties their lifetime to it, since QAreaSeries does
    // not take ownership of them.
    upper->setParent(area);
    lower->setParent(area);
    area->setObjectName(QStringLiteral("nearField"));
    area->setName(QStringLiteral("reactive near field"));
    area->setBrush(kNearFieldFill);
    QPen edge(kNearFieldEdge);
    edge.setWidthF(1.0);
    edge.setStyle(Qt::DotLine);
    area->setPen(edge);
    AttachSeries(chart, area, axes);

    // The same words inside the shaded band, near its top, where they stay when the window is
    // resized.
    const double labelY = axes.logY ? axes.yMin * std::pow(axes.yMax / axes.yMin, 0.93)
                                    : axes.yMin + 0.93 * (axes.yMax - axes.yMin);
    // The label sits 93 % of the way up in the axis's own scale. On a log axis from 1e-2 to 1e3
    // that is 1e-2 × (1e5)^0.93 ≈ 447; on a linear axis from 0 to 100 it is 93. A one-point
    // scatter series carries the text as its point label.
    auto* label = new QScatterSeries;
    label->setObjectName(QStringLiteral("nearFieldLabel"));
    label->append(Middle(span.from, span.to, logX), labelY);
    // A tiny transparent marker leaves only the point label visible.
    label->setMarkerSize(0.1);
    label->setColor(Qt::transparent);
    label->setBorderColor(Qt::transparent);
    label->setPointLabelsFormat(QStringLiteral("reactive near field"));
    label->setPointLabelsColor(kNearFieldEdge.darker(140));
    label->setPointLabelsVisible(true);
    // Turning clipping off keeps a label near the plot edge from being cut off.
    label->setPointLabelsClipping(false);
    AttachSeries(chart, label, axes);
    // The area already carries this name in the legend, so the label series is left out.
    HideFromLegend(chart, label);
}

QLineSeries* AddCurve(QChart& chart, const ChartAxes& axes, const PlotCurve& curve,
                      const QString& name) {
    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("curve"));
    series->setName(name);
    // The points are gathered first so that replace() hands them over in one call rather than one
    // append per point.
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.points.size()));
    for (const CurvePoint& p : curve.points) {
        points.append(QPointF(p.x, p.y));
    }
    QPen pen(kCurveColour);
    pen.setWidthF(2.0);
    series->setPen(pen);
    // The points go in once the series sits on its axes: every attachment lays out the points
    // it holds anew.
    AttachSeries(chart, series, axes);
    series->replace(points);
    return series;
}

void AddOperatingPoint(QChart& chart, const ChartAxes& axes, const CurvePoint& point,
                       const QString& label, const QString& legend) {
    // A dashed vertical line runs across the full axis height at the point's x. It stays out of
    // the legend; the dot carries the legend name.
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("operatingLine"));
    line->append(point.x, axes.yMin);
    line->append(point.x, axes.yMax);
    QPen pen(kOperatingColour);
    pen.setWidthF(1.0);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    AttachSeries(chart, line, axes);
    HideFromLegend(chart, line);

    auto* dot = new QScatterSeries;
    dot->setObjectName(QStringLiteral("operatingPoint"));
    dot->setName(legend);
    dot->append(point.x, point.y);
    dot->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dot->setMarkerSize(9.0);
    dot->setColor(kOperatingColour);
    dot->setBorderColor(Qt::white);
    // One point, so the label's format is its whole text. The label is centred over its point;
    // as many figure spaces before it as it has characters move its text right of the line.
    QString format = label;
    // Qt replaces tags starting with '@' in a point label format with point values, so a literal
    // '@' in the text is spelled out.
    format.replace(QLatin1Char('@'), QStringLiteral("(at)"));
    // A 5-character text becomes 10 characters, the first 5 being figure spaces. Centring the
    // whole string then places the text to the right of the point.
    dot->setPointLabelsFormat(QString(format.size(), QChar(0x2007)) + format);
    dot->setPointLabelsColor(kOperatingColour.darker(130));
    // With an empty label no text shows, but the dot and its legend entry remain.
    dot->setPointLabelsVisible(!label.isEmpty());
    dot->setPointLabelsClipping(false);
    AttachSeries(chart, dot, axes);
}

// Each piece becomes its own line series, so gaps between pieces are not joined. An empty list
// adds nothing.
void AddLimit(QChart& chart, const ChartAxes& axes,
              const std::vector<std::vector<CurvePoint>>& pieces, const QString& name) {
    QPen pen(kLimitColour);
    pen.setWidthF(2.0);
    pen.setStyle(Qt::DashLine);
    bool first = true;
    for (const std::vector<CurvePoint>& piece : pieces) {
        auto* series = new QLineSeries;
        series->setObjectName(QStringLiteral("limit"));
        series->setName(name);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(piece.size()));
        for (const CurvePoint& p : piece) {
            points.append(QPointF(p.x, p.y));
        }
        series->replace(points);
        series->setPen(pen);
        AttachSeries(chart, series, axes);
        // Only the first piece keeps a legend entry, so the name appears once however many pieces
        // there are.
        if (!first) {
            HideFromLegend(chart, series);
        }
        first = false;
    }
}

namespace {

// A vertical line at x across the y axis, named `label` in the legend, where the curve meets what
// it marks.
void AddDistanceMark(QChart& chart, const ChartAxes& axes, double x, const QString& label,
                     const QString& objectName, const QColor& colour) {
    // The line spans yMin to yMax, the shown axis ends, so it crosses the whole plot. Unlike the
    // operating line, it keeps its legend entry.
    auto* line = new QLineSeries;
    line->setObjectName(objectName);
    line->setName(label);
    line->append(x, axes.yMin);
    line->append(x, axes.yMax);
    QPen pen(colour);
    pen.setWidthF(1.5);
    pen.setStyle(Qt::DashDotLine);
    line->setPen(pen);
    AttachSeries(chart, line, axes);
}

}  // namespace

// The compliance distance is drawn in the limit line's colour.
void AddComplianceDistance(QChart& chart, const ChartAxes& axes, double x, const QString& label) {
    AddDistanceMark(chart, axes, x, label, QStringLiteral("complianceDistance"), kLimitColour);
}

// The same kind of mark as the compliance distance, told apart by its colour and object name.
void AddGreatestRange(QChart& chart, const ChartAxes& axes, double x, const QString& label) {
    AddDistanceMark(chart, axes, x, label, QStringLiteral("greatestRange"), kRangeColour);
}

// Each piece becomes a separate filled band between its points' lower and upper values, so gaps
// stay unfilled. Only the first band has a legend entry.
void AddShortfall(QChart& chart, const ChartAxes& axes,
                  const std::vector<std::vector<BandPoint>>& pieces, const QString& name) {
    QPen edge(kShortfallEdge);
    edge.setWidthF(1.0);
    bool first = true;
    for (const std::vector<BandPoint>& piece : pieces) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        // Both boundary lines get one point per BandPoint at the same x, so they pair up point for
        // point.
        for (const BandPoint& p : piece) {
            upper->append(p.x, p.upper);
            lower->append(p.x, p.lower);
        }
        auto* area = new QAreaSeries(upper, lower);
        upper->setParent(area);
        lower->setParent(area);
        area->setObjectName(QStringLiteral("shortfall"));
        area->setName(name);
        area->setBrush(kShortfallFill);
        area->setPen(edge);
        AttachSeries(chart, area, axes);
        if (!first) {
            HideFromLegend(chart, area);
        }
        first = false;
    }
}

void AddExceedances(QChart& chart, const ChartAxes& axes, const std::vector<CurvePoint>& points,
                    const QString& name) {
    // Without points no series is added, so no legend entry appears without markers.
    if (points.empty()) {
        return;
    }
    auto* markers = new QScatterSeries;
    markers->setObjectName(QStringLiteral("exceedances"));
    markers->setName(name);
    markers->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    markers->setMarkerSize(10.0);
    markers->setColor(kExceedColour);
    markers->setBorderColor(Qt::white);
    for (const CurvePoint& p : points) {
        markers->append(p.x, p.y);
    }
    AttachSeries(chart, markers, axes);
}

}  // namespace zantrix
