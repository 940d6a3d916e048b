// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/exposure/duty_cycle_box.h"

#include <QKeyEvent>

#include "core/duty_cycle.h"
#include "core/report_row.h"
#include "tools/shared/tool_prompts.h"

namespace zantrix {

namespace {

// The arrows' step, and the digits a value is shown with: a typed 12.5 reads back 12.5.
constexpr double kStep = 1.0;
constexpr int kDigits = 6;

}  // namespace

DutyCycleBox::DutyCycleBox(double percent, ToolPrompts& prompts, QWidget* parent)
    : FieldEdit(parent), value_(percent), prompts_(prompts) {
    onEnter = [this] { Commit(); };
    onFocusLost = [this] { Commit(); };
    Show();
}

void DutyCycleBox::SetValue(double percent) {
    value_ = percent;
    Show();
}

void DutyCycleBox::SetNumberLocale(const NumberLocale& locale) {
    locale_ = locale;
    if (!EditedByUser()) {
        Show();
    }
}

void DutyCycleBox::Show() {
    WriteText(QString::fromStdString(SignificantText(value_, kDigits, locale_)));
}

void DutyCycleBox::Commit() {
    if (committing_ || !EditedByUser()) {
        return;
    }
    // A message box takes the focus and would leave the box a second time.
    committing_ = true;
    const TypedValue typed =
        ReadDutyCycle(text().toStdString(), {.syntax = TypedSyntax::Window, .locale = locale_});
    if (typed.base) {
        value_ = *typed.base;
        Show();
        emit ValueChanged(value_);
    } else {
        prompts_.ShowMessage(QString::fromStdString(typed.refusal));
        setFocus(Qt::OtherFocusReason);
        // After a modal box the window may still be inactive: the focus then comes back with its
        // activation, which selects nothing, so the text is selected now.
        selectAll();
    }
    committing_ = false;
}

void DutyCycleBox::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    if ((up || event->key() == Qt::Key_Down) && !EditedByUser()) {
        // Whole steps within the range: from 12.5 up to 13.5, down to 11.5; never to 0 % or
        // beyond 100 %.
        const double stepped = value_ + (up ? kStep : -kStep);
        if (stepped > 0.0 && stepped <= 100.0 && stepped != value_) {
            value_ = stepped;
            Show();
            selectAll();
            emit ValueChanged(value_);
        }
        return;
    }
    FieldEdit::keyPressEvent(event);
}

}  // namespace zantrix
