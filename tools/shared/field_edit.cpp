// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/field_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace zantrix {

namespace {

// A focus change between the widgets of the window, as opposed to the window losing or regaining
// the focus as a whole (a message box, a menu, another program).
bool MovesInsideWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { editedByUser_ = true; });
}

void FieldEdit::WriteText(const QString& text) {
    // Every refresh writes all nine boxes, mostly with the texts they already show; laying a text
    // out again is the dearest part of a commit, so an equal text is left as it stands.
    if (text != this->text()) {
        setText(text);
    }
    editedByUser_ = false;
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (MovesInsideWindow(event->reason()) && onFocusGained) {
        onFocusGained();
    }
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A unit list that opens its entries moves the focus into them after the list itself has
    // taken it from this box; by then this box has had its commit.
    const bool intoPopup = QApplication::activePopupWidget() != nullptr;
    if (MovesInsideWindow(event->reason()) && !intoPopup && onFocusLost) {
        onFocusLost();
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
        onEnter();
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace zantrix
