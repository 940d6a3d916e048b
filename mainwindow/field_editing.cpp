// Committing the text of a quantity's box: parse it in the selected unit, refuse what must be
// positive and is not, hand the value to the link calculation, and show the new link.
#include <QComboBox>
#include <exception>

#include "core/link_calculation.h"
#include "mainwindow/field_edit.h"
#include "mainwindow/main_form.h"
#include "numeric/number_parsing.h"

namespace zantrix {

namespace {

const QString kCheckMessage = QStringLiteral("Check numeric value, must be > 0!");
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
    try {
        const UnitRule* rule = FindUnit(key, field.list->currentText().toStdString());
        const double typed = ValEx(field.box->text().toStdString(), separators_);
        if (q.rejectNonPositiveTyped && !(typed > 0.0)) {
            reject();
            return;
        }
        // A unit the quantity does not know keeps the stored value, as if it had been typed.
        const double value = rule ? rule->baseFromShown(typed) : link_[key];
        if (rule && rule->rejectNonPositive && !(value > 0.0)) {
            reject();
            return;
        }
        ApplyEdit(link_, key, value);
    } catch (const std::exception&) {
        // Nothing is rolled back: what ApplyEdit stored before it failed stays, and the boxes
        // keep their texts until the next successful commit.
        ReportMessage(kOverflowMessage);
        field.box->setFocus(Qt::OtherFocusReason);
        return;
    }
    RefreshDisplay();
}

}  // namespace zantrix
