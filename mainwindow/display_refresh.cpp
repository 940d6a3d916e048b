// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the link record back into the nine text boxes, in the unit each list has selected, and
// switching units.
#include <QComboBox>
#include <optional>

#include "core/link_figures.h"
#include "mainwindow/error_trap.h"
#include "mainwindow/main_form.h"
#include "numeric/number_parsing.h"
#include "tools/shared/field_edit.h"

namespace zantrix {

namespace {

const QColor kNormalBackground(255, 255, 204);
const QColor kNearFieldBackground(255, 255, 0);

// The speed of light the near-field test uses: the round 3·10^8 m/s, not the c0 of the link.
constexpr double kNearFieldLightSpeed = 3e8;

std::string SelectedUnit(const QComboBox* list) {
    return list->currentText().toStdString();
}

void SetBase(FieldEdit* box, const QColor& colour) {
    if (box->palette().color(QPalette::Base) == colour) {
        return;  // a new palette repolishes the box: worth a tenth of a commit
    }
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

}  // namespace

void MainForm::WriteDisplayText(Key key) {
    const Field& field = fields_[Index(key)];
    const UnitRule* rule = FindUnit(key, SelectedUnit(field.list));
    if (!rule) {
        return;
    }
    field.box->WriteText(QString::fromStdString(DisplayText(*rule, link_[key], separators_)));
}

void MainForm::RefreshDisplay() {
    // A value its unit cannot show (a gain of 0 in dBi, from a settings file) empties its own box
    // only: every other box still shows the link, and the first failure is reported once.
    std::optional<QString> failure;
    const auto note = [&](const ArithmeticFailure& e) {
        if (!failure) {
            failure = QString::fromStdString(e.Description());
        }
    };
    for (const QuantityInfo& q : Quantities()) {
        if (const auto e = TrapArithmetic([&] { WriteDisplayText(q.key); })) {
            note(*e);
            fields_[Index(q.key)].box->WriteText(QString());
        }
        if (q.key == Key::Distance) {
            if (const auto e = TrapArithmetic([&] { MarkNearField(); })) {
                note(*e);  // the colour stays as it was
            }
        }
    }
    if (failure) {
        ReportDisplayFailure(*failure);
    } else if (const auto key = KeyFromName(lastEnterKey_)) {
        SelectFieldText(*key);
    }
    NotifyTools();
}

void MainForm::ReportDisplayFailure(const QString& text) {
    if (holdDisplayFailures_ > 0) {
        if (!heldDisplayFailure_) {
            heldDisplayFailure_ = text;
        }
        return;
    }
    ReportMessage(text);
}

void MainForm::LoadSettings(const std::function<void()>& load) {
    // Reading a set selects nine units and commits the frequency: each of them may redisplay the
    // same value that cannot be shown. The user hears of it once, after the load.
    ++holdDisplayFailures_;
    load();
    --holdDisplayFailures_;
    if (holdDisplayFailures_ == 0 && heldDisplayFailure_) {
        const QString text = *heldDisplayFailure_;
        heldDisplayFailure_.reset();
        ReportMessage(text);
    }
}

void MainForm::MarkNearField() {
    // Tests the frequency and the distance as they are shown, rounded, in their boxes.
    const auto shownBase = [this](Key key) {
        const Field& field = fields_[Index(key)];
        const UnitRule* rule = FindUnit(key, SelectedUnit(field.list));
        if (!rule) {
            return 0.0;
        }
        return rule->baseFromShown(ValEx(field.box->text().toStdString(), separators_));
    };
    const double frequency = shownBase(Key::Frequency);
    const double distance = shownBase(Key::Distance);
    if (!(frequency > 0.0)) {
        return;
    }
    const double wavelength = CheckedDiv(kNearFieldLightSpeed, frequency);
    const double nearFieldLimit = CheckedDiv(wavelength, 2.0 * link_.pi);
    SetBase(fields_[Index(Key::Distance)].box,
            distance < nearFieldLimit ? kNearFieldBackground : kNormalBackground);
}

void MainForm::SwitchUnit(Key key) {
    const QuantityInfo& q = Quantity(key);
    const Field& field = fields_[Index(key)];
    // A failure here (a gain of 0 shown in decibels, a value beyond the range of the new unit)
    // is reported and ends the switch; it must never end the program.
    const auto failure = TrapArithmetic([&] {
        const UnitRule* rule = FindUnit(key, SelectedUnit(field.list));
        if (rule && rule->decibel && !q.fallbackUnit.empty() && !(link_[key] > 0.0)) {
            Check(key);
            SelectUnit(key, *UnitIndex(key, q.fallbackUnit));
        } else if (rule) {
            field.box->WriteText(
                QString::fromStdString(DisplayText(*rule, link_[key], separators_)));
        }
    });
    if (failure) {
        field.box->WriteText(QString());
        ReportDisplayFailure(QString::fromStdString(failure->Description()));
        return;
    }
    if (q.switchRefreshesAll) {
        RefreshDisplay();  // which tells the tool windows
    } else {
        NotifyTools();
    }
}

// A selection made by the program: the entry is selected and the unit switch runs once, also for
// the entry already shown.
void MainForm::SelectUnit(Key key, std::size_t position) {
    QComboBox* list = fields_[Index(key)].list;
    if (position >= static_cast<std::size_t>(list->count())) {
        return;
    }
    list->setCurrentIndex(static_cast<int>(position));
    SwitchUnit(key);
}

int MainForm::SelectedUnitPosition(Key key) const {
    return fields_[Index(key)].list->currentIndex();
}

void MainForm::SetFrequencyText(const std::string& text) {
    fields_[Index(Key::Frequency)].box->WriteText(QString::fromStdString(text));
}

}  // namespace zantrix
