// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/plot_chart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "numeric/axis_ticks.h"
#include "tools/shared/row_state_colour.h"

namespace zantrix {

namespace {

const QColor kCurveColour(0, 84, 166);
const QColor kNearFieldFill(255, 214, 120, 110);
const QColor kNearFieldEdge(214, 150, 0);
const QColor kOperatingColour(200, 30, 30);
const QColor kLimitColour(190, 0, 120);
const QColor kShortfallFill(220, 0, 0, 90);
const QColor kShortfallEdge(192, 0, 0);
const QColor kRangeColour(0, 122, 0);
const QColor kExceedColour(192, 0, 0);
constexpr double kLowEdge = 0.999;
constexpr double kTickEdge = 1e-9;
const QString kOperatingLabel = QStringLiteral("operatingLabel");
// Above the series and the legend that Qt Charts stacks from the plot's background up.
constexpr double kAboveSeries = 100.0;

// The y range the axes show: whole decades on a logarithmic axis, nice numbers on a linear one.
std::pair<double, double> DataRange(const PlotCurve& curve, std::span<const double> alsoShow) {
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
    if (!(lo <= hi)) {
        return curve.logY ? std::pair{1.0, 10.0} : std::pair{0.0, 1.0};
    }
    return {lo, hi};
}

// Beside a logarithmic axis that labels fewer than three decades, an axis that only labels: no
// series sits on it, and it runs over the decimal logarithms of the scale's range, so that a
// label at log10(v) stands where the scale has v. The scale keeps its grid and minor ticks and
// gives its title to the labels, which sit next to the plot.
void AddLogLabels(QChart& chart, QLogValueAxis& scale, Qt::Alignment side) {
    auto* labels = new QCategoryAxis;
    labels->setObjectName(QStringLiteral("logLabels"));
    const double from = std::log10(scale.min());
    const double to = std::log10(scale.max());
    labels->setRange(from, to);
    labels->setStartValue(from);
    labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const AxisTick& tick : LogAxisTicks(scale.min() / kLowEdge, scale.max())) {
        labels->append(QString::fromStdString(tick.text), std::log10(tick.value));
    }
    labels->setLineVisible(false);
    labels->setTitleText(scale.titleText());
    scale.setTitleText(QString());
    scale.setLabelsVisible(false);
    chart.addAxis(labels, side);
}

// An axis from lo to hi on `side` of the chart: logarithmic with its decades, plus nice values
// where it spans too few; linear with ticks on nice values inside the range.
QAbstractAxis* MakeAxis(QChart& chart, bool logarithmic, double lo, double hi, const QString& title,
                        Qt::Alignment side) {
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10.0);
        axis->setLabelFormat(PlainAxisNumbers(lo, hi) ? QStringLiteral("%g")
                                                      : QStringLiteral("%.0e"));
        axis->setMinorTickCount(8);  // 2 to 9 times each decade
        // A hair below the first decade, so that the axis labels that decade too: at the exact
        // edge rounding may put its tick outside.
        axis->setRange(lo * kLowEdge, hi);
        axis->setTitleText(title);
        chart.addAxis(axis, side);
        if (DecadesWithin(lo, hi) < 3) {
            AddLogLabels(chart, *axis, side);
        }
        return axis;
    }
    auto* axis = new QValueAxis;
    const double step = LinearTickStep(lo, hi);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(lo / step - kTickEdge) * step);
    axis->setTickInterval(step);
    // The axis adds up its steps from the first tick: a hair beyond the end keeps a tick on it
    // that the sum's rounding would put just outside.
    axis->setRange(lo, hi + (hi - lo) * kTickEdge);
    axis->setMinorTickCount(1);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setTitleText(title);
    chart.addAxis(axis, side);
    return axis;
}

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

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

// The middle of [a, b] as the axis shows it.
double Middle(double a, double b, bool logarithmic) {
    return logarithmic ? std::sqrt(a * b) : (a + b) / 2.0;
}

// Where v lies along an axis, from 0 at its start to 1 at its end, as the axis draws it.
double AxisFraction(const QAbstractAxis* axis, double v) {
    const double lo = AxisMin(axis);
    const double hi = AxisMax(axis);
    if (qobject_cast<const QLogValueAxis*>(axis) != nullptr) {
        return std::log(v / lo) / std::log(hi / lo);
    }
    return (v - lo) / (hi - lo);
}

// The top left corner of the operating point's label of `size`, for the point at `at` of the
// plot area `plot`: right of its vertical line and above the point, as it reads best; left of the
// line where the plot ends on the right, below the point where it ends above; inside the plot
// area whatever the point.
QPointF LabelPlace(const QRectF& plot, const QPointF& at, const QSizeF& size) {
    constexpr double kBeside = 6.0;  // from the line, clear of the point's marker
    constexpr double kAbove = 5.0;
    double left = at.x() + kBeside;
    if (left + size.width() > plot.right()) {
        left = at.x() - kBeside - size.width();
    }
    double top = at.y() - kAbove - size.height();
    if (top < plot.top()) {
        top = at.y() + kAbove;
    }
    left = std::clamp(left, plot.left(), std::max(plot.left(), plot.right() - size.width()));
    top = std::clamp(top, plot.top(), std::max(plot.top(), plot.bottom() - size.height()));
    return {left, top};
}

}  // namespace

void AttachSeries(QChart& chart, QAbstractSeries* series, const ChartAxes& axes) {
    chart.addSeries(series);
    series->attachAxis(axes.x);
    series->attachAxis(axes.y);
}

void ClearChart(QChart& chart) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    for (QGraphicsItem* item : chart.childItems()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text != nullptr && text->objectName() == kOperatingLabel) {
            delete text;
        }
    }
}

ChartAxes BuildChart(QChart& chart, const PlotCurve& curve, const ChartLabels& labels,
                     std::span<const double> alsoShow) {
    ClearChart(chart);

    ChartAxes axes;
    axes.logY = curve.logY;
    const auto& request = curve.request;
    const double xFrom = request.xUnit->shownFromBase(request.from);
    const double xTo = request.xUnit->shownFromBase(request.to);
    axes.x = MakeAxis(chart, curve.logX, xFrom, xTo, labels.xTitle, Qt::AlignBottom);

    auto [lo, hi] = DataRange(curve, alsoShow);
    if (curve.logY) {
        lo = std::pow(10.0, std::floor(std::log10(lo)));
        hi = std::pow(10.0, std::ceil(std::log10(hi)));
        if (!(hi > lo)) {
            hi = lo * 10.0;
        }
    } else {
        if (!(hi > lo)) {
            lo -= 1.0;
            hi += 1.0;
        }
        std::tie(lo, hi) = NiceLinearRange(lo, hi);
    }
    axes.y = MakeAxis(chart, curve.logY, lo, hi, labels.yTitle, Qt::AlignLeft);
    axes.yMin = AxisMin(axes.y);
    axes.yMax = AxisMax(axes.y);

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

void AddNearField(QChart& chart, const ChartAxes& axes, const XSpan& span, bool logX) {
    auto* upper = new QLineSeries;
    upper->append(span.from, axes.yMax);
    upper->append(span.to, axes.yMax);
    auto* lower = new QLineSeries;
    lower->append(span.from, axes.yMin);
    lower->append(span.to, axes.yMin);
    auto* area = new QAreaSeries(upper, lower);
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
    auto* label = new QScatterSeries;
    label->setObjectName(QStringLiteral("nearFieldLabel"));
    label->append(Middle(span.from, span.to, logX), labelY);
    label->setMarkerSize(0.1);
    label->setColor(Qt::transparent);
    label->setBorderColor(Qt::transparent);
    label->setPointLabelsFormat(QStringLiteral("reactive near field"));
    label->setPointLabelsColor(kNearFieldEdge.darker(140));
    label->setPointLabelsVisible(true);
    label->setPointLabelsClipping(false);
    AttachSeries(chart, label, axes);
    HideFromLegend(chart, label);
}

QLineSeries* AddCurve(QChart& chart, const ChartAxes& axes, const PlotCurve& curve,
                      const QString& name) {
    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("curve"));
    series->setName(name);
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

QLineSeries* AddCompanion(QChart& chart, const ChartAxes& axes, const CompanionCurve& companion,
                          int place) {
    // Colours apart from the main curve's and from each other, readable on white.
    static const QColor kCompanionColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c),
                                               QColor(0x94, 0x67, 0xbd)};
    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("companion"));
    series->setName(QString::fromStdString(companion.name));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(companion.points.size()));
    for (const CurvePoint& p : companion.points) {
        points.append(QPointF(p.x, p.y));
    }
    QPen pen(kCompanionColours[static_cast<std::size_t>(place) % std::size(kCompanionColours)]);
    pen.setWidthF(1.5);
    pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    AttachSeries(chart, series, axes);
    series->replace(points);
    return series;
}

void AddOperatingPoint(QChart& chart, const ChartAxes& axes, const CurvePoint& point,
                       const QString& label, const QString& legend) {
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
    AttachSeries(chart, dot, axes);
    if (label.isEmpty()) {
        return;
    }

    // The label is a text of the chart, not of the series, so that it can go where it fits: a
    // series' label is centred over its point and runs out of the plot at its edges.
    auto* text = new QGraphicsTextItem(label, &chart);
    text->setObjectName(kOperatingLabel);
    text->document()->setDocumentMargin(0.0);
    text->setDefaultTextColor(kOperatingColour.darker(130));
    text->setZValue(kAboveSeries);
    const double x = AxisFraction(axes.x, point.x);
    const double y = AxisFraction(axes.y, point.y);
    const auto place = [text, x, y](const QRectF& plot) {
        const QPointF at(plot.left() + x * plot.width(), plot.bottom() - y * plot.height());
        text->setPos(LabelPlace(plot, at, text->boundingRect().size()));
    };
    place(chart.plotArea());
    QObject::connect(&chart, &QChart::plotAreaChanged, text, place);
}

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

void AddComplianceDistance(QChart& chart, const ChartAxes& axes, double x, const QString& label) {
    AddDistanceMark(chart, axes, x, label, QStringLiteral("complianceDistance"), kLimitColour);
}

void AddGreatestRange(QChart& chart, const ChartAxes& axes, double x, const QString& label) {
    AddDistanceMark(chart, axes, x, label, QStringLiteral("greatestRange"), kRangeColour);
}

void AddShortfall(QChart& chart, const ChartAxes& axes,
                  const std::vector<std::vector<BandPoint>>& pieces, const QString& name) {
    QPen edge(kShortfallEdge);
    edge.setWidthF(1.0);
    bool first = true;
    for (const std::vector<BandPoint>& piece : pieces) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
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

void AddSuspects(QChart& chart, const ChartAxes& axes, const std::vector<CurvePoint>& points,
                 const QString& name) {
    if (points.empty()) {
        return;
    }
    auto* markers = new QScatterSeries;
    markers->setObjectName(QStringLiteral("suspects"));
    markers->setName(name);
    markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    markers->setMarkerSize(14.0);
    markers->setColor(Qt::transparent);
    markers->setBorderColor(QColor(kWarningColour));
    QPen ring{QColor(kWarningColour)};
    ring.setWidthF(2.0);
    markers->setPen(ring);
    for (const CurvePoint& p : points) {
        markers->append(p.x, p.y);
    }
    AttachSeries(chart, markers, axes);
}

void AddExceedances(QChart& chart, const ChartAxes& axes, const std::vector<CurvePoint>& points,
                    const QString& name) {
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
