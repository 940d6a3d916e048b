// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDoubleSpinBox>

namespace zantrix {

// The duty cycle's box: a spin box whose typed text is read as every typed value of the program
// is read (ReadDutyCycle, with the separators of the box's locale), so that "50 %" and "12,5" in
// a German locale are taken as the command line's --duty takes its percent. A text it refuses
// leaves the value as it was.
class DutyCycleBox : public QDoubleSpinBox {
    Q_OBJECT

  public:
    explicit DutyCycleBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
};

}  // namespace zantrix
