// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QDate>
#include <functional>

#include "tools/shared/image_size.h"
#include "tools/shared/tool_export.h"

namespace zantrix {

// The chart of the plot window; it reports where the mouse pointer is.
class PlotView : public QChartView {
    Q_OBJECT

  public:
    explicit PlotView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(const QPointF& position)> onPointerMoved;
    std::function<void()> onPointerLeft;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The title line of an exported chart: what is plotted, with the limit or standard where there is
// one ("Electric Field Strength against distance, ICNIRP 2020 limit"), and the date.
QString ChartTitleLine(const QString& subject, const QDate& date);

// A chart as it is exported: laid out at `size`, whatever the size of its view, under `titleLine`
// (drawn in place of the chart's own title); a PNG image of that size, an SVG image with that view
// box, or a PDF of one page of that size at 96 pixels to the inch; the failure of an encoder or a
// painter for the others. The view shows the chart as before afterwards.
ExportBytes ChartImageBytes(QChartView& view, ExportFormat format, const QString& titleLine,
                            const ImageSize& size);

// The Export Image command of a window's chart: asks for the image's size (the last size exported
// from any window proposed, and kept for the next time), then for the file, and writes the chart
// as PNG, SVG or PDF under a title line of `subject` and today's date. Returns whether a file was
// written.
bool ExportChartImage(ToolPrompts& prompts, QChartView& view, const QString& subject);

}  // namespace zantrix
