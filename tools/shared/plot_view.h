// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <functional>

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

// A chart as it is drawn: a PNG image of the view, an SVG image of its size, or a PDF of one
// landscape page, titled `title`; the failure of an encoder or a painter for the others.
ExportBytes ChartImageBytes(QChartView& view, ExportFormat format, const QString& title);

}  // namespace zantrix
