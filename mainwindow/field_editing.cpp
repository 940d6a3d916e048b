// SPDX-License-Identifier: GPL-3.0-or-later
// Committing the text of a quantity's box: parse it in the selected unit, refuse what must be
// positive and is not, hand the value to the link calculation, and show the new link.
#include <QComboBox>
#include <optional>
#include <string>
#include <string_view>

#include "core/link_calculation.h"
#include "core/typed_unit.h"
#include "mainwindow/error_trap.h"
#include "mainwindow/field_edit.h"
#include "mainwindow/main_form.h"
#include "numeric/number_parsing.h"

namespace zantrix {

namespace {

const QString kCheckMessage = QString::fromUtf8(
    kMustBePositiveMessage.data(), static_cast<qsizetype>(kMustBePositiveMessage.size()));
const QString kOverflowMessage = QStringLiteral("Overflow, check numerical values");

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
    const QuantityInfo& q = Quantity(key);
    const Field& field = fields_[Index(key)];
    const auto reject = [&] {
        Check(key);
        SelectFieldText(key);
    };
    bool applied = false;
    const auto failure = TrapArithmetic([&] {
        const UnitRule* rule = FindUnit(key, field.list->currentText().toStdString());
        const std::string text = field.box->text().toStdString();
        // A unit typed after the number ("10 dBm", "5 m") is the unit the number is read in;
        // the selected unit stays selected and shows the result.
        std::string_view number = text;
        if (const std::optional<TypedUnit> typedUnit = FindTypedUnit(key, text)) {
            number = typedUnit->number;
            rule = typedUnit->unit;
        }
        // Read as 0, such a text would change the link without a word ("10 dBx" as 1 mW). The
        // empty text keeps its meaning of 0.
        if (!TrimCrLf(text).empty() && !ReadsAsNumber(number, separators_)) {
            ReportMessage(QString::fromStdString(NotANumberMessage(text)));
            field.box->setFocus(Qt::OtherFocusReason);
            SelectFieldText(key);
            return;
        }
        const double typed = ValEx(number, separators_);
        if (RefusesTyped(q, typed)) {
            reject();
            return;
        }
        // A unit the quantity does not know keeps the stored value, as if it had been typed.
        const double value = rule ? rule->baseFromShown(typed) : link_[key];
        if (rule && RefusesBase(*rule, value)) {
            reject();
            return;
        }
        ApplyEdit(link_, key, value);
        applied = true;
    });
    if (failure) {
        // Nothing is rolled back: what ApplyEdit stored before it failed stays, and the boxes
        // keep their texts until the next successful commit.
        ReportMessage(kOverflowMessage);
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
