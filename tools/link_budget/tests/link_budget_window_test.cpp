// SPDX-License-Identifier: GPL-3.0-or-later
// The Link Budget window on Qt's offscreen platform, with preferences in a fresh temporary folder
// per test (the shared Qt test main): inputs typed into its boxes as a user types them.
#include "tools/link_budget/link_budget_window.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/user_preferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "core/link_budget_rows.h"
#include "core/tests/exposure_view.h"

namespace zantrix {
namespace {

// 2.4 GHz, 6 dBi and 3 dBi, 100 mW at `distance` m, the distance shown in `distanceUnit`.
LinkView WorkedView(double distance = 1000, const char* distanceUnit = "m") {
    LinkView view =
        testing::ExposureView(2.4e9, std::pow(10.0, 0.6), distance, 0.1, distanceUnit, "mW");
    view.link[Key::RxGain] = std::pow(10.0, 0.3);
    ApplyEdit(view.link, Key::Frequency, 2.4e9);
    return view;
}

// Types over the box's text, or deletes it, and ends with Enter, as a user does.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Pastes text over the box's text, as a user does with a figure from a data sheet, and ends with
// Enter.
void Paste(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    box->insert(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The table's rows as "label: text", as Copy writes them.
QStringList TableLines(const LinkBudgetWindow& window) {
    QStringList lines;
    const QTableWidget* table = window.Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        lines << table->item(row, 0)->text() + QStringLiteral(": ") + table->item(row, 1)->text();
    }
    return lines;
}

std::string Text(const LinkBudgetWindow& window, const QString& label) {
    for (int row = 0; row < window.Table()->rowCount(); ++row) {
        if (window.Table()->item(row, 0)->text() == label) {
            return window.Table()->item(row, 1)->text().toStdString();
        }
    }
    return "(no row " + label.toStdString() + ")";
}

QTableWidgetItem* MarginItem(const LinkBudgetWindow& window) {
    for (int row = 0; row < window.Table()->rowCount(); ++row) {
        if (window.Table()->item(row, 0)->text() == QStringLiteral("Margin")) {
            return window.Table()->item(row, 1);
        }
    }
    return nullptr;
}

QRgb MessageColour(const LinkBudgetWindow& window) {
    return window.MessageLabel()->palette().color(QPalette::WindowText).rgba();
}

// Types the worked budget of the help topic: feeders 2 dB and 1 dB, 3 dB further losses, a
// receiver of 1 MHz, NF 3 dB and SNR 10 dB.
void TypeWorkedInputs(LinkBudgetWindow& window) {
    Type(window.Box(BudgetInput::TxFeederLoss), QStringLiteral("2"));
    Type(window.Box(BudgetInput::RxFeederLoss), QStringLiteral("1 dB"));
    Type(window.Box(BudgetInput::FurtherLosses), QStringLiteral("3dB"));
    Type(window.Box(BudgetInput::NoiseBandwidth), QStringLiteral("1M"));
    Type(window.Box(BudgetInput::NoiseFigure), QStringLiteral("3"));
    Type(window.Box(BudgetInput::RequiredSnr), QStringLiteral("10"));
}

// Worked by hand: 20 − 2 + 6 − 100.052 − 3 + 3 − 1 = −77.052 dBm at the input; the noise floor
// −173.975 + 10·log10(10^6) + 3 = −110.975 dBm; the sensitivity −100.975 dBm; the margin
// 23.923 dB; the greatest range 1 km·10^(23.923/20) = 15709.377 m; at mid-path the Fresnel radius
// √(0.124914·500·500/1000) = 5.588 m.
TEST(LinkBudgetWindow, TypedInputsGiveTheBudgetFromThePowerDownToTheMargin) {
    LinkBudgetWindow window(WorkedView());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zantrix Link Budget"));
    TypeWorkedInputs(window);

    EXPECT_TRUE(window.MessageLabel()->isHidden());
    const QStringList lines = TableLines(window);
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines.front(), QStringLiteral("Transmitter power: 20.000 dBm"));
    EXPECT_EQ(Text(window, QStringLiteral("Transmitter feeder loss")), "2.000 dB");
    EXPECT_EQ(Text(window, QStringLiteral("EIRP after the feeder loss")), "24.000 dBm");
    EXPECT_EQ(Text(window, QStringLiteral("Free-space path loss")), "100.052 dB");
    EXPECT_EQ(Text(window, QStringLiteral("Power at the receiver input")), "-77.052 dBm");
    EXPECT_EQ(Text(window, QStringLiteral("Noise floor")), "-110.975 dBm");
    EXPECT_EQ(Text(window, QStringLiteral("Sensitivity")), "-100.975 dBm");
    EXPECT_EQ(lines[12], QStringLiteral("Margin: 23.923 dB"));
    EXPECT_EQ(Text(window, QStringLiteral("Greatest range (margin 0 dB)")), "15709.377 m");
    EXPECT_EQ(Text(window, QStringLiteral("First Fresnel zone radius at mid-path")), "5.588 m");
    QTableWidgetItem* margin = MarginItem(window);
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->foreground().color().rgba(), kCompliesColour);
    EXPECT_TRUE(margin->font().bold());

    // The table is a view of the core's rows, the warnings under it.
    QStringList rows;
    for (const ReportRow& row :
         LinkBudgetRows(WorkedView().link, BudgetInputsOf(window.Choices()), {})) {
        if (row.kind != RowKind::Text && !row.text.empty()) {
            rows << QString::fromStdString(row.label + ": " + row.text);
        }
    }
    EXPECT_EQ(lines, rows);
    EXPECT_TRUE(window.WarningLabel()->isHidden());

    // Each box shows what it read, in the window's number layout.
    EXPECT_EQ(window.Box(BudgetInput::NoiseBandwidth)->text(), QStringLiteral("1 MHz"));
    EXPECT_EQ(window.Box(BudgetInput::RxFeederLoss)->text(), QStringLiteral("1 dB"));
}

// A typed sensitivity of −70 dBm leaves −77.052 − (−70) = −7.052 dB: red. The greatest range is
// then short of the path, 1 km·10^(−7.0520/20) = 444.017 m.
TEST(LinkBudgetWindow, ANegativeMarginIsRedAndTheNoiseFormStaysKept) {
    LinkBudgetWindow window(WorkedView());
    window.show();
    TypeWorkedInputs(window);
    window.SensitivityForm()->click();
    ASSERT_TRUE(window.SensitivityForm()->isChecked());
    EXPECT_FALSE(window.Box(BudgetInput::NoiseFigure)->isEnabled());
    EXPECT_FALSE(window.MessageLabel()->isHidden());  // no sensitivity yet
    Type(window.Box(BudgetInput::Sensitivity), QStringLiteral("-70 dBm"));
    EXPECT_TRUE(window.MessageLabel()->isHidden());
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "-7.052 dB");
    EXPECT_EQ(MarginItem(window)->foreground().color().rgba(), kExceedsColour);
    EXPECT_EQ(Text(window, QStringLiteral("Greatest range (margin 0 dB)")), "444.017 m");
    EXPECT_EQ(Text(window, QStringLiteral("Noise floor")), "-");

    // A data sheet's minus, U+2212, is a minus sign.
    Type(window.Box(BudgetInput::Sensitivity), QStringLiteral("-60 dBm"));
    Paste(window.Box(BudgetInput::Sensitivity), QStringLiteral("\u221270 dBm"));
    EXPECT_TRUE(window.MessageLabel()->isHidden()) << window.MessageLabel()->text().toStdString();
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "-7.052 dB");

    // Back to the noise: its inputs were kept.
    window.NoiseForm()->click();
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "23.923 dB");
}

// A refused input shows its message in place of the figures, and is not kept: no crash, no
// silent default. Putting it right brings the figures back.
TEST(LinkBudgetWindow, RefusedInputsShowTheirMessage) {
    const struct {
        const char* name;
        BudgetInput input;
        const char* text;
        std::string message;
    } cases[] = {
        {"NoiseFigureBelowZero", BudgetInput::NoiseFigure, "-1",
         "Noise figure NF: the noise figure must be a finite number of at least 0 dB"},
        {"BandwidthZero", BudgetInput::NoiseBandwidth, "0",
         "Noise bandwidth B: Check numeric value, must be > 0!"},
        {"LossNotANumber", BudgetInput::TxFeederLoss, "two",
         "Transmitter feeder loss: " + NotANumberMessage("two")},
        // Where "." is the decimal separator, a comma is none: "6,5" is not read as 65 dB.
        {"NoiseFigureWithADecimalComma", BudgetInput::NoiseFigure, "6,5",
         "Noise figure NF: \"6,5\" is not a number: the decimal separator of this locale is '.', "
         "and a number is typed without group separators."},
        // The command line's words, after the box's name.
        {"LossBeyondItsRange", BudgetInput::TxFeederLoss, "300",
         "Transmitter feeder loss: the transmitter's feeder loss must be -200 to 200 dB, not 300 "
         "dB"},
        {"PrefixBeforeDecibels", BudgetInput::ChosenMargin, "10k",
         "Chosen margin: " + NotANumberMessage("10k")},
        {"SizeZero", BudgetInput::RxAntennaSize, "0",
         "Largest dimension of the receiving antenna Dr: Check numeric value, must be > 0!"},
        {"FresnelPointBeyondTheReceiver", BudgetInput::FresnelPoint, "1.5 km",
         "Fresnel zone point: the Fresnel point must lie strictly between the transmitter and the "
         "receiver: 0 < d1 < R"},
    };
    LinkBudgetWindow window(WorkedView());
    window.show();
    TypeWorkedInputs(window);
    const BudgetChoices kept = window.Choices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(window.Box(c.input), QString::fromUtf8(c.text));
        EXPECT_EQ(window.MessageLabel()->text().toStdString(), c.message);
        EXPECT_FALSE(window.MessageLabel()->isHidden());
        EXPECT_EQ(MessageColour(window), kExceedsColour);
        EXPECT_EQ(window.Table()->rowCount(), 0);
        EXPECT_FALSE(window.CopyButton()->isEnabled());
        if (c.input == BudgetInput::FresnelPoint) {
            // A point of the path is refused by the link alone: it is kept for a longer one.
            EXPECT_EQ(window.Choices()[c.input], 1500.0);
        } else {
            EXPECT_EQ(window.Box(c.input)->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(window.Choices().values, kept.values);
        }
        // Emptied, the box gives no value, and the budget is back.
        Type(window.Box(c.input), QString());
        EXPECT_TRUE(window.MessageLabel()->isHidden() || c.input == BudgetInput::NoiseFigure ||
                    c.input == BudgetInput::NoiseBandwidth);
        Type(window.Box(c.input),
             QString::fromStdString(kept[c.input]
                                        ? BudgetInputText(c.input, *kept[c.input], kDotLocale)
                                        : std::string()));
        EXPECT_TRUE(window.MessageLabel()->isHidden());
        EXPECT_EQ(Text(window, QStringLiteral("Margin")), "23.923 dB");
        EXPECT_TRUE(window.CopyButton()->isEnabled());
    }
}

// The Fresnel point is refused by the link too: when the main window shortens the path below it,
// the window says so, and a longer path brings the figures back.
TEST(LinkBudgetWindow, AFresnelPointBeyondAShorterPathIsRefusedThere) {
    LinkBudgetWindow window(WorkedView());
    TypeWorkedInputs(window);
    Type(window.Box(BudgetInput::FresnelPoint), QStringLiteral("250"));
    EXPECT_EQ(Text(window, QStringLiteral("First Fresnel zone radius at 250.000 m from Tx")),
              "4.840 m");
    window.Follow(WorkedView(200));
    EXPECT_TRUE(window.MessageLabel()->text().startsWith(QStringLiteral("Fresnel zone point: ")));
    EXPECT_EQ(window.Table()->rowCount(), 0);
    window.Follow(WorkedView(2000));
    EXPECT_TRUE(window.MessageLabel()->isHidden());
    // Twice the distance: 6.021 dB less margin.
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "17.903 dB");
}

// In a locale with the decimal comma, the comma is the decimal separator and a point is refused:
// "3.5" is neither 3.5 nor 35 dB. NF 3,5 dB is 0.5 dB more noise than the worked 3 dB.
TEST(LinkBudgetWindow, TheDecimalSeparatorIsTheLocales) {
    LinkView view = WorkedView();
    view.locale = kCommaLocale;
    LinkBudgetWindow window(view);
    TypeWorkedInputs(window);
    Type(window.Box(BudgetInput::NoiseFigure), QStringLiteral("3,5"));
    EXPECT_EQ(window.Box(BudgetInput::NoiseFigure)->text(), QStringLiteral("3,5 dB"));
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "23,423 dB");
    Type(window.Box(BudgetInput::NoiseFigure), QStringLiteral("3.5"));
    EXPECT_EQ(window.MessageLabel()->text().toStdString(),
              "Noise figure NF: \"3.5\" is not a number: the decimal separator of this locale is "
              "',', and a number is typed without group separators.");
    EXPECT_EQ(window.Choices()[BudgetInput::NoiseFigure], 3.5);
}

TEST(LinkBudgetWindow, FollowsTheMainWindowsLinkAndUnits) {
    LinkBudgetWindow window(WorkedView());
    TypeWorkedInputs(window);
    window.Follow(WorkedView(1000, "km"));
    EXPECT_EQ(Text(window, QStringLiteral("Greatest range (margin 0 dB)")), "15.709 km");
    EXPECT_EQ(Text(window, QStringLiteral("First Fresnel zone radius at mid-path")), "0.005588 km");
}

TEST(LinkBudgetWindow, InputsAreKeptInThePreferences) {
    int changes = 0;
    {
        LinkBudgetWindow window(WorkedView());
        window.onInputsChanged = [&changes] { ++changes; };
        TypeWorkedInputs(window);
        Type(window.Box(BudgetInput::NoiseBandwidth), QStringLiteral("12.5 kHz"));
        window.SensitivityForm()->click();
        Type(window.Box(BudgetInput::Sensitivity), QStringLiteral("-90.5"));
        Type(window.Box(BudgetInput::TxAntennaSize), QStringLiteral("0.6"));
    }
    EXPECT_EQ(changes, 10);
    const QSettings settings(QStringLiteral("Marvane"), QStringLiteral("Zantrix"));
    EXPECT_EQ(settings.value(QStringLiteral("Budget/noiseBandwidth")).toString(), "12500");
    EXPECT_EQ(settings.value(QStringLiteral("Budget/receiver")).toString(), "sensitivity");

    LinkBudgetWindow again(WorkedView());
    EXPECT_TRUE(again.SensitivityForm()->isChecked());
    EXPECT_EQ(again.Box(BudgetInput::NoiseBandwidth)->text(), QStringLiteral("12.5 kHz"));
    EXPECT_FALSE(again.Box(BudgetInput::NoiseBandwidth)->isEnabled());
    EXPECT_EQ(again.Box(BudgetInput::Sensitivity)->text(), QStringLiteral("-90.5 dBm"));
    EXPECT_EQ(again.Box(BudgetInput::TxAntennaSize)->text(), QStringLiteral("0.6 m"));
    EXPECT_EQ(again.Box(BudgetInput::ChosenMargin)->text(), QString());
    // −77.052 + 90.5 = 13.448 dB.
    EXPECT_EQ(Text(again, QStringLiteral("Margin")), "13.448 dB");
}

// Nothing typed yet: every figure the link gives by itself, and what the margin still needs.
TEST(LinkBudgetWindow, WithoutAReceiverItSaysWhatTheMarginNeeds) {
    LinkBudgetWindow window(WorkedView());
    EXPECT_EQ(Text(window, QStringLiteral("Power at the receiver input")), "-71.052 dBm");
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "-");
    EXPECT_EQ(window.MessageLabel()->text(),
              QStringLiteral("For the margin and the ranges, type the receiver's noise "
                             "bandwidth, noise figure and required SNR."));
    EXPECT_NE(MessageColour(window), kExceedsColour);
    EXPECT_TRUE(window.CopyButton()->isEnabled());
}

TEST(LinkBudgetWindow, CopyPutsTheReportOnTheClipboard) {
    LinkBudgetWindow window(WorkedView());
    TypeWorkedInputs(window);
    Type(window.Box(BudgetInput::RxAntennaSize), QStringLiteral("10"));
    QApplication::clipboard()->clear();
    QTest::mouseClick(window.CopyButton(), Qt::LeftButton);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zantrix link budget\nDate: ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nDistance R: 1000.000 m\nTxPow Ptx: 100.000 mW\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nNoise bandwidth: 1.000 MHz\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nLargest dimension of the receiver antenna: 10.000 m\n")));
    EXPECT_TRUE(text.endsWith(QString::fromStdString(ReportText(window.Report().rows))));
    EXPECT_TRUE(text.contains(QStringLiteral("\nMargin: 23.923 dB\n")));
    // 2·10²/0.124914 = 1601.108 m: the far field of the receiving antenna reaches beyond R.
    EXPECT_TRUE(text.contains(QStringLiteral("\nR inside it, receiver antenna: yes\n")));
    EXPECT_TRUE(window.WarningLabel()->text().startsWith(QStringLiteral("Warning: R lies within")));
}

// Tab walks the window as it is laid out: the losses, each form of the receiver before its boxes,
// the optional inputs, the table and the buttons; a label's mnemonic reaches its box.
// The 23 GHz link of the help topic: 10 km between 38 dBi dishes, 100 mW, a receiver of -80 dBm.
LinkView Link23GHz() {
    LinkView view = testing::ExposureView(23e9, std::pow(10.0, 3.8), 10e3, 0.1, "km", "mW");
    view.link[Key::RxGain] = std::pow(10.0, 3.8);
    ApplyEdit(view.link, Key::Frequency, 23e9);
    return view;
}

// The propagation group: the standard air and 42 mm/h of vertical rain for 99.99 % give the
// command line's worked figures (1.951 dB of gases, 28.261 dB of rain, a margin of 6.105 dB);
// 99.9 % chosen from the list lowers the rain loss to 10.644 dB; all of it is kept.
TEST(LinkBudgetWindow, GasesAndRainLowerTheMargin) {
    LinkBudgetWindow window(Link23GHz());
    window.show();
    window.SensitivityForm()->setChecked(true);
    Type(window.Box(BudgetInput::Sensitivity), QStringLiteral("-80"));
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "36.318 dB");
    window.GasesBox()->setCurrentIndex(static_cast<int>(GasesChoice::Standard));
    Type(window.PropagationBox(PropagationInput::RainRate), QStringLiteral("42"));
    window.PolarisationBox()->setCurrentIndex(static_cast<int>(Polarisation::Vertical));
    EXPECT_TRUE(window.MessageLabel()->isHidden()) << window.MessageLabel()->text().toStdString();
    EXPECT_EQ(Text(window, QStringLiteral("Gaseous path loss")), "1.951 dB");
    EXPECT_EQ(Text(window, QStringLiteral("Rain path loss")), "28.261 dB");
    EXPECT_EQ(Text(window, QStringLiteral("Availability")), "99.99 %");
    EXPECT_EQ(Text(window, QStringLiteral("Margin")), "6.105 dB");
    EXPECT_EQ(Text(window, QStringLiteral("Greatest range (margin 0 dB)")), "12.074 km");

    window.AvailabilityBox()->setCurrentIndex(1);  // 99.9 %
    emit window.AvailabilityBox()->activated(1);
    EXPECT_EQ(Text(window, QStringLiteral("Rain path loss")), "10.644 dB");
    EXPECT_EQ(Text(window, QStringLiteral("Time percentage")), "0.1 %");

    const BudgetChoices kept = ReadBudgetChoices(LookupIn(UserPreferences()));
    EXPECT_EQ(kept.propagation, window.Choices().propagation);
    EXPECT_EQ(kept.propagation.gases, GasesChoice::Standard);
    EXPECT_EQ(kept.propagation.rainRate_mmh, 42.0);
    EXPECT_EQ(kept.propagation.availability_percent, 99.9);
}

// A typed availability outside 99–99.999 % is refused with the range, in place of the figures,
// and not kept; the air typed as p, T and ρ is asked for until all three are given.
TEST(LinkBudgetWindow, PropagationRefusalsAndMissingAir) {
    LinkBudgetWindow window(Link23GHz());
    window.show();
    QLineEdit* availability = window.AvailabilityBox()->lineEdit();
    Type(availability, QStringLiteral("99.9999 %"));
    EXPECT_FALSE(window.MessageLabel()->isHidden());
    EXPECT_EQ(window.MessageLabel()->text(),
              QStringLiteral("Availability: the availability must be from 99 % to 99.999 %"));
    EXPECT_EQ(window.Table()->rowCount(), 0);
    EXPECT_EQ(window.Choices().propagation.availability_percent, 99.99);
    Type(availability, QStringLiteral("99.95"));
    EXPECT_EQ(window.Choices().propagation.availability_percent, 99.95);
    EXPECT_EQ(availability->text(), QStringLiteral("99.95 %"));

    window.GasesBox()->setCurrentIndex(static_cast<int>(GasesChoice::Typed));
    EXPECT_TRUE(window.PropagationBox(PropagationInput::Temperature)->isEnabled());
    EXPECT_FALSE(window.PropagationBox(PropagationInput::Altitude)->isEnabled());
    Type(window.PropagationBox(PropagationInput::DryPressure), QStringLiteral("1013.25"));
    EXPECT_TRUE(window.MessageLabel()->text().contains(QStringLiteral("type T and \u03C1")))
        << window.MessageLabel()->text().toStdString();
    Type(window.PropagationBox(PropagationInput::Temperature), QStringLiteral("0"));
    EXPECT_EQ(
        window.MessageLabel()->text(),
        QStringLiteral("Temperature T: the temperature must be a finite number of K above 0"));
    Type(window.PropagationBox(PropagationInput::Temperature), QStringLiteral("288.15 K"));
    Type(window.PropagationBox(PropagationInput::WaterVapourDensity), QStringLiteral("7.5"));
    // The workbook's air at 23 GHz: γ = 0.194288976 dB/km.
    EXPECT_EQ(Text(window, QStringLiteral("Specific attenuation, gases")), "0.194289 dB/km");
    EXPECT_EQ(Text(window, QStringLiteral("Gaseous path loss")), "1.943 dB");
}

TEST(LinkBudgetWindow, TabOrderAndMnemonicsFollowTheLayout) {
    LinkBudgetWindow window(WorkedView());
    window.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QWidget*> expected = {
        window.Box(BudgetInput::TxFeederLoss),
        window.Box(BudgetInput::RxFeederLoss),
        window.Box(BudgetInput::FurtherLosses),
        window.NoiseForm(),
        window.Box(BudgetInput::NoiseBandwidth),
        window.Box(BudgetInput::NoiseFigure),
        window.Box(BudgetInput::RequiredSnr),
        window.SensitivityForm(),
        window.Box(BudgetInput::TxAntennaSize),
        window.Box(BudgetInput::RxAntennaSize),
        window.Box(BudgetInput::ChosenMargin),
        window.Box(BudgetInput::FresnelPoint),
        window.GasesBox(),
        window.PropagationBox(PropagationInput::RainRate),
        window.PolarisationBox(),
        window.AvailabilityBox(),
        window.Table(),
        window.CopyButton(),
        window.HelpButton(),
    };
    QList<QWidget*> order;
    QWidget* widget = expected.front();
    for (int i = 0; i < expected.size(); ++i) {
        order << widget;
        widget = widget->nextInFocusChain();
        // An editable list's own line takes the list's focus, and no stop of its own.
        while (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled() ||
               qobject_cast<QComboBox*>(widget->parentWidget())) {
            widget = widget->nextInFocusChain();
        }
    }
    // The sensitivity's box is off while the receiver is given by its noise, and the boxes of
    // the air while no gases are chosen.
    EXPECT_EQ(order, expected);
    // Tab leaves the table in one press; from the availability it goes to the table.
    window.AvailabilityBox()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Table());
    QTest::keyClick(window.Table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.CopyButton());
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.PropagationBox(PropagationInput::RainRate));
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.GasesBox());

    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.Box(BudgetInput::ChosenMargin));
    // A button's mnemonic clicks it as a pressed button is seen to click: a moment later.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.SensitivityForm()->isChecked(); }));
    EXPECT_TRUE(window.Box(BudgetInput::Sensitivity)->isEnabled());
}

}  // namespace
}  // namespace zantrix
