// SPDX-License-Identifier: GPL-3.0-or-later
// Committing the text of a quantity's box: parse it in the selected unit, refuse what must be
// positive and is not, hand the value to the link calculation, and show the new link.
#include <QComboBox>

#include "core/link_calculation.h"
#include "core/typed_value.h"
#include "mainwindow/error_trap.h"
#include "mainwindow/main_form.h"
#include "platform/dialogs/qt_text.h"
#include "tools/shared/field_edit.h"

namespace zantrix {

namespace {

const QString kCheckMessage = FromUtf8(kMustBePositiveMessage);
const QString kOverflowQString = FromUtf8(kOverflowMessage);

}  // namespace

void MainForm::SelectFieldText(Key key) {
    FieldEdit* box = fields_[Index(key)].box;
    box->setSelection(0, static_cast<int>(box->text().size()));
}

void MainForm::Check(Key key) {
    ReportMessage(kCheckMessage);
    fields_[Index(key)].box->setFocus(Qt::OtherFocusReason);
}

void MainForm::CommitField(Key key) {
    const Field& field = fields_[Index(key)];
    bool applied = false;
    const auto failure = TrapArithmetic([&] {
        // A unit typed after the number ("10 dBm", "5 m") is the unit the number is read in; the
        // selected unit stays selected and shows the result.
        const TypedValue typed =
            ReadTypedValue(key, field.box->text().toStdString(),
                           FindUnit(key, field.list->currentText().toStdString()),
                           {.syntax = TypedSyntax::Window,
                            .locale = separators_,
                            .unicodeMinus = false,
                            .valExNumber = true});
        if (typed.Refused()) {
            ReportMessage(QString::fromStdString(typed.refusal));
            field.box->setFocus(Qt::OtherFocusReason);
            SelectFieldText(key);
            return;
        }
        // A unit the quantity does not know keeps the stored value, as if it had been typed.
        ApplyEdit(link_, key, typed.base.value_or(link_[key]));
        applied = true;
    });
    if (failure) {
        // Nothing is rolled back: what ApplyEdit stored before it failed stays, and the boxes
        // keep their texts until the next successful commit.
        ReportMessage(kOverflowQString);
        field.box->setFocus(Qt::OtherFocusReason);
        // After a modal box the window may still be inactive here: the focus then arrives with
        // the window's activation, which selects nothing, so the text is selected now.
        SelectFieldText(key);
        return;
    }
    if (applied) {
        RefreshDisplay();
    }
}

}  // namespace zantrix
