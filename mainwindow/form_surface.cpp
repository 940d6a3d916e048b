// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/form_surface.h"

#include <QPainter>

namespace zantrix {

// The background is filled from the palette before each paintEvent, so the lines and notice are
// drawn over it.
FormSurface::FormSurface(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void FormSurface::SetNotice(const QString& text) {
    notice_ = text;
    // Schedules a repaint; the new text appears only then.
    update();
}

void FormSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::white);
    for (const QLine& line : lines_) {
        painter.drawLine(line);
    }
    // An empty notice draws nothing, which is how SetNotice with an empty text clears it.
    if (!notice_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The baseline sits one ascent down, so the text's top meets the widget's top edge.
        painter.drawText(QPoint(0, fontMetrics().ascent()), notice_);
    }
}

}  // namespace zantrix
