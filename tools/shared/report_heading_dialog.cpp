// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/report_heading_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/dialogs.h"
#include "tools/shared/widgets.h"

namespace zantrix {

ReportHeadingDialog::ReportHeadingDialog(const QString& title, const HeadingChoice& previous,
                                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title + QStringLiteral(" - ") + ProgramTitle());
    title_ = new QLineEdit(previous.title, this);
    title_->setPlaceholderText(QStringLiteral("Emission test report"));
    // The previous notes are shown one per line so that editing and Heading() agree on the format.
    notes_ = new QPlainTextEdit(previous.notes.join(QLatin1Char('\n')), this);
    // Tab moves the focus out of the notes instead of inserting a tab character.
    notes_->setTabChangesFocus(true);
    notes_->setToolTip(QStringLiteral("One note a line"));
    auto* form = new QFormLayout;
    form->addRow(BuddyLabel(QStringLiteral("&Title"), title_, this), title_);
    form->addRow(BuddyLabel(QStringLiteral("&Notes"), notes_, this), notes_);
    notes_->setAccessibleDescription(QStringLiteral("One note a line"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Tab goes from the title to the notes and then to the buttons, the order in which they are
    // laid out.
    setTabOrder(title_, notes_);
    setTabOrder(notes_, buttons);
    title_->setFocus(Qt::OtherFocusReason);
    resize(480, 240);
}

HeadingChoice ReportHeadingDialog::Heading() const {
    HeadingChoice heading{title_->text(), {}};
    // Lines that hold only whitespace are dropped, while the other lines keep their spacing, so
    // "a\n  \nb" gives the notes "a" and "b"; the title is taken as typed.
    for (const QString& line : notes_->toPlainText().split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            heading.notes.append(line);
        }
    }
    return heading;
}

}  // namespace zantrix
