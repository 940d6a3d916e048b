// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/plot_view.h"

#include <QMouseEvent>

namespace zantrix {

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) {
        onPointerMoved(event->position());
    }
    QChartView::mouseMoveEvent(event);
}

void PlotView::leaveEvent(QEvent* event) {
    if (onPointerLeft) {
        onPointerLeft();
    }
    QChartView::leaveEvent(event);
}

ExportBytes ChartImageBytes(QChartView& view, ExportFormat format, const QString& title) {
    const QRect area = view.rect();
    switch (format) {
        case ExportFormat::Png:
            return EncodePng(view.grab().toImage());
        case ExportFormat::Svg:
            return PaintSvg(area.size(), title, [&](QPainter& painter) { view.render(&painter); });
        case ExportFormat::Pdf:
            return PaintPdf(title, [&](QPainter& painter) {
                view.render(&painter, QRectF(painter.viewport()), area, Qt::KeepAspectRatio);
            });
        case ExportFormat::Csv:
        case ExportFormat::Html:
            break;
    }
    return ExportBytes::Failed(QStringLiteral("a chart is no table"));
}

}  // namespace zantrix
