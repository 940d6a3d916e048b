// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_controls.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zantrix {

// Builds the cursor anew from the resource on each call, with its hot spot at (5, 0) in the
// picture's pixels.
QCursor HandCursor() {
    return QCursor(QPixmap(QStringLiteral(":/about/artwork/hand.png")), 5, 0);
}

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setCursor(HandCursor());
    setFocusPolicy(Qt::NoFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Every press records whether it was the left button, so a right press followed by a left
    // release never counts as a click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press, a left release, and the pointer still inside the label; moving
    // off before releasing cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // With no action set, a click does nothing.
    if (click && action_) {
        action_();
    }
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button's frame without any text, so its single-line caption never shows
    // under the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // The text is put back before the contents rectangle is asked for, because the style may size
    // that area by its caption.
    option.text = text();
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace zantrix
