// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/link_budget_rows.h"
#include "core/tests/exposure_view.h"

namespace zantrix {
namespace {

// The worked budget of the help topic: 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW; feeders 2 dB and
// 1 dB, 3 dB further losses; a receiver of 1 MHz, NF 3 dB, SNR 10 dB.
LinkView WorkedView(const char* distanceUnit = "m") {
    LinkView view = testing::ExposureView(2.4e9, std::pow(10.0, 0.6), 1000, 0.1, distanceUnit);
    view.link[Key::RxGain] = std::pow(10.0, 0.3);
    ApplyEdit(view.link, Key::Frequency, 2.4e9);
    return view;
}

LinkBudgetInputs WorkedInputs() {
    LinkBudgetInputs inputs;
    inputs.txFeederLoss_dB = 2;
    inputs.rxFeederLoss_dB = 1;
    inputs.furtherLosses_dB = 3;
    inputs.receiver = ReceiverNoise{1e6, 3.0, 10.0};
    return inputs;
}

TEST(BudgetReport, RowsInTheMainWindowsUnits) {
    const BudgetReport report = MakeBudgetReport(WorkedView("km"), WorkedInputs());
    ASSERT_FALSE(report.Refused());
    EXPECT_EQ(FindRow(report.rows, "margin_dB")->text, "23.923 dB");
    EXPECT_EQ(FindRow(report.rows, "greatestRange_m")->text, "15.709 km");
    EXPECT_EQ(FindRow(report.rows, "fresnelRadius_m")->text, "0.005588 km");
}

// The Fresnel point depends on the link: beyond its distance the budget is refused, and the
// report says why instead of showing figures.
TEST(BudgetReport, ARefusedInputGivesItsMessageAndNoRows) {
    LinkBudgetInputs inputs = WorkedInputs();
    inputs.fresnelPoint = 1500.0;
    const BudgetReport report = MakeBudgetReport(WorkedView(), inputs);
    EXPECT_TRUE(report.Refused());
    EXPECT_EQ(report.refusedInput, BudgetInput::FresnelPoint);
    EXPECT_EQ(report.refusal,
              "the Fresnel point must lie strictly between the transmitter and the receiver: "
              "0 < d1 < R");
    EXPECT_TRUE(report.rows.empty());
}

TEST(BudgetReport, CopyNamesTheLinkAndTheReceiverBeforeTheRows) {
    const LinkView view = WorkedView();
    const LinkBudgetInputs inputs = WorkedInputs();
    const Report rows = MakeBudgetReport(view, inputs).rows;
    const std::string text = BudgetReportText(view, inputs, rows, "2024-05-01T10:00:00");
    const std::string head =
        "Zantrix link budget\n"
        "Date: 2024-05-01T10:00:00\n"
        "Frequency f: 2.400 GHz\n"
        "TxGain Gt: 6.0 dBi\n"
        "RxGain Gr: 3.0 dBi\n"
        "Distance R: 1000.000 m\n"
        "TxPow Ptx: 100.000 mW\n"
        "Noise bandwidth: 1.000 MHz\n"
        "Noise figure: 3.000 dB\n"
        "Required SNR: 10.000 dB\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(head.size()), ReportText(rows));
}

}  // namespace
}  // namespace zantrix
