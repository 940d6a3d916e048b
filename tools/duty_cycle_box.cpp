// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/duty_cycle_box.h"

#include "core/duty_cycle.h"

namespace zantrix {

namespace {

// The smallest duty cycle the arrows reach: the two decimals' step, above the excluded 0 %.
constexpr double kSmallestDuty = 0.01;

TypedValue Read(const QString& text, const QLocale& locale) {
    return ReadDutyCycle(text.toStdString(), {.syntax = TypedSyntax::Window,
                                              .locale = {locale.decimalPoint().toStdString(),
                                                         locale.groupSeparator().toStdString()}});
}

}  // namespace

DutyCycleBox::DutyCycleBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(2);
    setRange(kSmallestDuty, 100.0);
}

QValidator::State DutyCycleBox::validate(QString& input, int& pos) const {
    (void)pos;
    // Anything may stand in the box while it is typed; only a value the reader takes is done.
    return Read(input, locale()).base ? QValidator::Acceptable : QValidator::Intermediate;
}

double DutyCycleBox::valueFromText(const QString& text) const {
    return Read(text, locale()).base.value_or(value());
}

}  // namespace zantrix
