// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/tests/default_link.h"

namespace zantrix {
namespace {

std::string Text(const Report& rows, const char* key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : "(no row " + std::string(key) + ")";
}

double Value(const Report& rows, const char* key) {
    const ReportRow* row = FindRow(rows, key);
    return row && row->value ? *row->value : std::nan("");
}

// 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW; feeders 2 dB and 1 dB, 3 dB further losses; a
// receiver of 1 MHz, NF 3 dB, SNR 10 dB (worked by hand in the budget's own tests): the input
// power is 20 − 2 + 6 − 100.052 − 3 + 3 − 1 = −77.052 dBm, the noise floor −173.975 + 60 + 3 =
// −110.975 dBm, the sensitivity −100.975 dBm, the margin 23.923 dB and the greatest range
// 1 km·10^(23.923/20) = 15709.377 m.
TEST(LinkBudgetRows, FromThePowerDownToTheMargin) {
    const LinkState link = LinkWith(2.4e9, std::pow(10.0, 0.6), std::pow(10.0, 0.3), 1000, 0.1);
    LinkBudgetInputs inputs;
    inputs.txFeederLoss_dB = 2;
    inputs.rxFeederLoss_dB = 1;
    inputs.furtherLosses_dB = 3;
    inputs.receiver = ReceiverNoise{1e6, 3.0, 10.0};
    const Report rows = LinkBudgetRows(link, inputs, {});
    EXPECT_EQ(Text(rows, "txPower_dBm"), "20.000 dBm");
    EXPECT_EQ(Text(rows, "eirp_dBm"), "24.000 dBm");
    EXPECT_EQ(Text(rows, "pathLoss_dB"), "100.052 dB");
    EXPECT_EQ(Text(rows, "inputPower_dBm"), "-77.052 dBm");
    EXPECT_EQ(Text(rows, "noiseFloor_dBm"), "-110.975 dBm");
    EXPECT_EQ(Text(rows, "sensitivity_dBm"), "-100.975 dBm");
    EXPECT_EQ(Text(rows, "snr_dB"), "33.923 dB");
    EXPECT_EQ(Text(rows, "margin_dB"), "23.923 dB");
    EXPECT_EQ(FindRow(rows, "margin_dB")->state, RowState::Pass);
    EXPECT_EQ(Text(rows, "greatestRange_m"), "15709.377 m");
    // The rows add up, top to bottom, to the input power.
    const double sum = Value(rows, "txPower_dBm") - Value(rows, "txFeederLoss_dB") +
                       Value(rows, "txGain_dBi") - Value(rows, "pathLoss_dB") -
                       Value(rows, "furtherLosses_dB") + Value(rows, "rxGain_dBi") -
                       Value(rows, "rxFeederLoss_dB");
    EXPECT_NEAR(sum, Value(rows, "inputPower_dBm"), 1e-9);
    // No optional input, no optional row.
    EXPECT_EQ(FindRow(rows, "farFieldTx_m"), nullptr);
    EXPECT_EQ(FindRow(rows, "fresnelRadiusAtPoint_m"), nullptr);
    EXPECT_EQ(Text(rows, "fresnelRadius_m"), "5.588 m");
}

// A typed sensitivity below the input power by less than nothing fails; the antennas given get
// their far-field rows: 0.6 m at 2.4 GHz gives 2·0.36/0.124914 = 5.764 m, beyond R = 3 m.
TEST(LinkBudgetRows, TypedSensitivityAndFarField) {
    const LinkState link = LinkWith(2.4e9, 1, 1, 3, 1e-9);
    LinkBudgetInputs inputs;
    inputs.receiver = TypedSensitivity{-60.0};
    inputs.txAntennaSize = 0.6;
    inputs.chosenMargin_dB = 10;
    const Report rows = LinkBudgetRows(link, inputs, {});
    EXPECT_EQ(Text(rows, "noiseFloor_dBm"), "-");
    EXPECT_EQ(Text(rows, "snr_dB"), "-");
    EXPECT_EQ(Text(rows, "sensitivity_dBm"), "-60.000 dBm");
    EXPECT_EQ(FindRow(rows, "margin_dB")->state, RowState::Fail);
    EXPECT_EQ(Text(rows, "farFieldTx_m"), "5.764 m");
    EXPECT_EQ(Text(rows, "txInFarField"), "yes");
    EXPECT_NE(Text(rows, "farFieldWarning").find("transmitter antenna's far-field distance"),
              std::string::npos);
    EXPECT_EQ(FindRow(rows, "farFieldRx_m"), nullptr);
    EXPECT_NE(FindRow(rows, "chosenMarginRange_m"), nullptr);
    EXPECT_EQ(FindRow(rows, "chosenMarginRange_m")->label, "Range for a margin of 10.000 dB");
}

// The inputs that the budget's rows leave out, for a report that names them: the receiver's noise
// where it describes the receiver, the antenna sizes in the unit chosen for the distance.
TEST(LinkBudgetRows, InputRowsNameWhatTheRowsLeaveOut) {
    LinkBudgetInputs inputs;
    inputs.receiver = ReceiverNoise{1e6, 3.0, std::nullopt};
    inputs.rxAntennaSize = 0.6;
    ReportStyle style;
    style.units[Index(Key::Distance)] = FindUnit(Key::Distance, "km");
    Report rows = LinkBudgetInputRows(inputs, style);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label + ": " + rows[0].text, "Noise bandwidth: 1.000 MHz");
    EXPECT_EQ(rows[1].label + ": " + rows[1].text, "Noise figure: 3.000 dB");
    EXPECT_EQ(rows[2].label + ": " + rows[2].text,
              "Largest dimension of the receiver antenna: 0.0006000 km");
    EXPECT_EQ(rows[2].value, 0.6);

    inputs.receiver = TypedSensitivity{-90.0};
    inputs.rxAntennaSize.reset();
    EXPECT_TRUE(LinkBudgetInputRows(inputs, style).empty());
}

TEST(LinkBudgetRows, RefusedInputsAreRaised) {
    LinkBudgetInputs inputs;
    inputs.receiver = ReceiverNoise{0.0, 5.0, 12.0};
    EXPECT_THROW(LinkBudgetRows(DefaultLink(), inputs, {}), BudgetInputError);
}

}  // namespace
}  // namespace zantrix
