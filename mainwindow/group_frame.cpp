// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/group_frame.h"

#include <QPainter>

namespace zantrix {

GroupFrame::GroupFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setAutoFillBackground(true);
}

QFont GroupFrame::CaptionFont() const {
    QFont captionFont = font();
    captionFont.setItalic(true);
    captionFont.setBold(false);
    return captionFont;
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(CaptionFont());
    const QFontMetrics metrics(painter.font());
    const int borderY = metrics.height() / 2;
    const QRect box = rect().adjusted(0, borderY, -1, -1);

    // Etched border: a dark line with a white line just inside and below it.
    const QColor shadow(0, 102, 102);
    painter.setPen(shadow);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(1, 1, 0, 0));

    // The caption interrupts the border, on the frame's own background.
    const int captionLeft = 8;
    const QRect captionRect(captionLeft - 2, 0, metrics.horizontalAdvance(caption_) + 5,
                            metrics.height());
    painter.fillRect(captionRect, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);

    // Raised bevels around the label panels: light above and left, dark below and right.
    for (const QRect& panel : bevels_) {
        const QRect edge = panel.adjusted(-1, -1, 1, 1);
        painter.setPen(Qt::white);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(Qt::black);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
}

}  // namespace zantrix
