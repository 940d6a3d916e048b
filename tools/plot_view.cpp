// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot_view.h"

#include <QMouseEvent>

namespace zantrix {

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // Mouse tracking delivers move events with no button held, so hovering alone reports the
    // pointer.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) {
        // The base handler still runs afterwards, keeping the chart view's own mouse handling.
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

}  // namespace zantrix
