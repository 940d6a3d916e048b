// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numeric/number_locale.h"
#include "tools/shared/field_edit.h"

namespace zantrix {

class ToolPrompts;

// The duty cycle's box. Its text is read as every typed value of the program is read
// (ReadDutyCycle, with the separators of the main window), so that "50 %" and "12,5" in a German
// locale are taken as the command line's --duty takes its percent. It commits on Enter and when
// the focus leaves it: a text it refuses (out of range, or no number) is named in a message with
// the range allowed, stays selected and is refused again on every leave, while the value in force
// stays as it was. The Up and Down keys step the value by one percent within the range.
class DutyCycleBox : public FieldEdit {
    Q_OBJECT

  public:
    DutyCycleBox(double percent, ToolPrompts& prompts, QWidget* parent = nullptr);

    // The duty cycle in force, in percent.
    double Value() const { return value_; }
    // Makes `percent` the value in force and shows it; no signal.
    void SetValue(double percent);
    // The separators the box reads and writes with.
    void SetNumberLocale(const NumberLocale& locale);

  signals:
    // A typed or stepped value became the one in force.
    void ValueChanged(double percent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Commit();
    void Show();

    double value_;
    ToolPrompts& prompts_;
    NumberLocale locale_ = kDotLocale;
    bool committing_ = false;
};

}  // namespace zantrix
