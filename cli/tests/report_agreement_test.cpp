// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's table and the tool windows' Copy draw from the same report rows: for one link
// they list the same figures, with the same labels and the same digits, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/link_plan.h"
#include "cli/output_writers.h"
#include "core/exposure_report.h"
#include "core/link_budget_report.h"
#include "core/link_budget_rows.h"
#include "core/link_details.h"
#include "testsupport/report_pairs.h"
#include "tools/link_budget/budget_choices.h"

namespace zantrix::cli {
namespace {

TEST(ReportAgreement, CommandLineTableAndWindowCopy) {
    // 2 MHz, 10 kW at 5 m under FCC occupational: every kind of row, warnings included.
    CommandLine commandLine;
    commandLine.assignments = {"f=2MHz", "R=5m", "Ptx=10kW", "Gt=3dBi"};
    commandLine.exposure = "fcc-occupational";
    commandLine.duty = "50";
    const Plan plan = BuildPlan(commandLine);
    const std::vector<std::string> blocks = Blocks(AnswerText(plan));
    ASSERT_EQ(blocks.size(), 3u);

    LinkState link;
    SolvePoint(plan, 0, link);
    const LinkView view{link, {}, kDotLocale};
    const Pairs details = CopyPairs(ReportText(LinkDetailRows(view)), 0);
    EXPECT_EQ(TablePairs(blocks[1]), details);

    const ExposureReport exposure = MakeExposureReport(view, *plan.exposure);
    // The Copy text opens with its title, the date and the four inputs.
    const Pairs copied = CopyPairs(ExposureReportText(view, exposure, "today"), 6);
    EXPECT_EQ(TablePairs(blocks[2]), copied);
    EXPECT_GT(copied.size(), 20u);
}

// The worked budget of the help topic, with every optional row, the distance in km and a
// far-field warning: the command line's budget table and the Link Budget window's Copy list the
// same rows. The window's inputs are read from the texts typed into its boxes, as it reads them.
TEST(ReportAgreement, CommandLineBudgetTableAndLinkBudgetWindowCopy) {
    CommandLine commandLine;
    commandLine.assignments = {"f=2.4GHz", "Gt=6dBi", "Gr=3dBi", "R=1km", "Ptx=100mW"};
    commandLine.units = {"R=km", "Ptx=mW"};
    commandLine.budget.receiver = "B=1MHz,NF=3dB,SNR=10dB";
    commandLine.budget.txLoss = "2dB";
    commandLine.budget.rxLoss = "1dB";
    commandLine.budget.extraLoss = "3dB";
    commandLine.budget.antennaSize = "Dt=0.5m,Dr=10m";
    commandLine.budget.margin = "10dB";
    commandLine.budget.fresnelAt = "250m";
    const Plan plan = BuildPlan(commandLine);
    const std::vector<std::string> blocks = Blocks(AnswerText(plan));
    ASSERT_EQ(blocks.size(), 3u);

    const std::pair<BudgetInput, const char*> typed[] = {
        {BudgetInput::TxFeederLoss, "2"},    {BudgetInput::RxFeederLoss, "1 dB"},
        {BudgetInput::FurtherLosses, "3"},   {BudgetInput::NoiseBandwidth, "1M"},
        {BudgetInput::NoiseFigure, "3"},     {BudgetInput::RequiredSnr, "10 dB"},
        {BudgetInput::TxAntennaSize, "0.5"}, {BudgetInput::RxAntennaSize, "10 m"},
        {BudgetInput::ChosenMargin, "10"},   {BudgetInput::FresnelPoint, "250"},
    };
    BudgetChoices choices;
    for (const auto& [input, text] : typed) {
        choices[input] = ReadBudgetInput(input, text, {}).base;
        ASSERT_TRUE(choices[input]) << text;
    }
    const LinkBudgetInputs inputs = BudgetInputsOf(choices);

    LinkState link;
    SolvePoint(plan, 0, link);
    LinkView view{link, {}, kDotLocale};
    view.units[Index(Key::Distance)] = "km";
    view.units[Index(Key::TxPow)] = "mW";
    const Report rows = MakeBudgetReport(view, inputs).rows;
    // The Copy text opens with its title, the date, the five inputs of the link and the
    // receiver's and antennas' inputs that the rows leave out.
    const std::size_t head = 2 + 5 + LinkBudgetInputRows(inputs, ViewStyle(view)).size();
    const Pairs copied = CopyPairs(BudgetReportText(view, inputs, rows, "today"), head);
    EXPECT_EQ(TablePairs(blocks[2]), copied);
    EXPECT_EQ(copied.at(12), (std::pair<std::string, std::string>{"Margin", "23.923 dB"}));
    EXPECT_EQ(copied.at(13),
              (std::pair<std::string, std::string>{"Greatest range (margin 0 dB)", "15.709 km"}));
    EXPECT_EQ(copied.back().first, "Warning");
}

}  // namespace
}  // namespace zantrix::cli
