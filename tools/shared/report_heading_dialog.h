// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "tools/shared/tool_prompts.h"

class QLineEdit;
class QPlainTextEdit;

namespace zantrix {

// The small dialog that asks for a report's title and notes before the report is written: a
// line for the title, a box of notes (one a line; Tab leaves it, as it leaves every box), OK and
// Cancel. Titled as the command that opens it, in the program's name.
class ReportHeadingDialog : public QDialog {
    Q_OBJECT

  public:
    ReportHeadingDialog(const QString& title, const HeadingChoice& previous, QWidget* parent);

    // What was typed: the title, and each line of the notes that holds more than blanks.
    HeadingChoice Heading() const;

    QLineEdit* TitleBox() const { return title_; }
    QPlainTextEdit* NotesBox() const { return notes_; }

  private:
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
};

}  // namespace zantrix
