// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's table and the tool windows' Copy draw from the same report rows: for one link
// they list the same figures, with the same labels and the same digits, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/link_plan.h"
#include "cli/output_writers.h"
#include "core/exposure_report.h"
#include "core/link_budget_report.h"
#include "core/link_budget_rows.h"
#include "core/link_details.h"
#include "core/propagation_rows.h"
#include "numeric/invariant_number.h"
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

// The same with the gases of the reference atmosphere at 1.2 km and 60 mm/h of horizontal rain
// for 99.95 %: the Link Budget window's Copy lists the budget's rows with the propagation's after
// the free-space path loss, where the command line gives them a block of their own after the
// budget's; the rows, labels and texts are the same.
TEST(ReportAgreement, CommandLinePropagationAndLinkBudgetWindowCopy) {
    CommandLine commandLine;
    commandLine.assignments = {"f=38GHz", "Gt=40dBi", "Gr=40dBi", "R=3km", "Ptx=10mW"};
    commandLine.units = {"R=km"};
    commandLine.budget.sensitivity = "-75dBm";
    commandLine.budget.margin = "10dB";
    commandLine.atmosphere = "altitude=1.2km";
    commandLine.rain = "R=60,tilt=0,p=0.05";
    const Plan plan = BuildPlan(commandLine);
    const std::vector<std::string> blocks = Blocks(AnswerText(plan));
    ASSERT_EQ(blocks.size(), 4u);

    BudgetChoices choices;
    choices.typedSensitivity = true;
    choices[BudgetInput::Sensitivity] = ReadBudgetInput(BudgetInput::Sensitivity, "-75", {}).base;
    choices[BudgetInput::ChosenMargin] = ReadBudgetInput(BudgetInput::ChosenMargin, "10", {}).base;
    PropagationChoices& p = choices.propagation;
    p.gases = GasesChoice::Altitude;
    p.altitude = ReadPropagationInput(PropagationInput::Altitude, "1.2 km", {}).base;
    p.rainRate_mmh = ReadPropagationInput(PropagationInput::RainRate, "60", {}).base;
    p.polarisation = Polarisation::Horizontal;
    p.availability_percent =
        *ReadPropagationInput(PropagationInput::TimePercentage, "99.95 %", {}).base;
    const LinkBudgetInputs inputs = BudgetInputsOf(choices);

    LinkState link;
    SolvePoint(plan, 0, link);
    LinkView view{link, {}, kDotLocale};
    view.units[Index(Key::Distance)] = "km";
    const Report rows = MakeBudgetReport(view, inputs).rows;
    const std::size_t head = 2 + 5 + LinkBudgetInputRows(inputs, ViewStyle(view)).size();
    const Pairs copied = CopyPairs(BudgetReportText(view, inputs, rows, "today"), head);

    Pairs expected = TablePairs(blocks[2]);
    const Pairs propagation = TablePairs(blocks[3]);
    ASSERT_EQ(propagation.size(), 15u);
    const auto pathLoss = std::find_if(expected.begin(), expected.end(), [](const auto& pair) {
        return pair.first == "Free-space path loss";
    });
    ASSERT_NE(pathLoss, expected.end());
    expected.insert(pathLoss + 1, propagation.begin(), propagation.end());
    EXPECT_EQ(copied, expected);
    // The time percentage from 100 - 99.95 reads as the command line's 0.05.
    EXPECT_EQ(propagation.at(13),
              (std::pair<std::string, std::string>{"Time percentage", "0.05 %"}));
}

// The propagation's rows in the command line's three formats: the table's block lists the rows'
// labels and texts, the CSV's "Label [unit]" columns and the JSON object's keys hold the rows'
// values, each the same number, with a budget and without one.
TEST(ReportAgreement, PropagationInTableCsvAndJson) {
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget);
        CommandLine commandLine;
        commandLine.assignments = {"f=38GHz", "Gt=40dBi", "Gr=40dBi", "R=3km", "Ptx=10mW"};
        commandLine.atmosphere = "altitude=1200m";
        commandLine.rain = "R=60mm/h,tilt=0,elevation=2deg,p=0.05";
        if (budget) {
            commandLine.budget.sensitivity = "-75dBm";
        }
        Plan plan = BuildPlan(commandLine);
        LinkState link;
        SolvePoint(plan, 0, link);
        const Report rows = LinkPropagationRows(link, *plan.propagation, kDotLocale);
        ASSERT_EQ(rows.size(), 15u);

        const std::vector<std::string> blocks = Blocks(AnswerText(plan));
        ASSERT_EQ(blocks.size(), budget ? 4u : 3u);
        Pairs expected;
        for (const ReportRow& row : rows) {
            expected.emplace_back(row.label, row.text);
        }
        EXPECT_EQ(TablePairs(blocks.back()), expected);

        plan.format = Format::Csv;
        std::istringstream csv(AnswerText(plan));
        std::string header, cells;
        std::getline(csv, header);
        std::getline(csv, cells);
        std::vector<std::string> titles, values;
        // Split on the commas outside quotes.
        const auto split = [](const std::string& line) {
            std::vector<std::string> out(1);
            bool quoted = false;
            for (const char c : line) {
                if (c == '"') {
                    quoted = !quoted;
                } else if (c == ',' && !quoted) {
                    out.emplace_back();
                } else {
                    out.back() += c;
                }
            }
            return out;
        };
        titles = split(header);
        values = split(cells);
        ASSERT_EQ(titles.size(), values.size());

        plan.format = Format::Json;
        const nlohmann::ordered_json json =
            nlohmann::ordered_json::parse(AnswerText(plan))["propagation"];
        ASSERT_EQ(json.size(), rows.size());
        for (const ReportRow& row : rows) {
            SCOPED_TRACE(row.key);
            const double shown = RowDisplayValue(row);
            EXPECT_EQ(json.at(row.key).get<double>(), shown);
            const auto column =
                std::find(titles.begin(), titles.end(), ColumnTitle(row.label, row.unit));
            ASSERT_NE(column, titles.end());
            EXPECT_EQ(InvariantNumberValue(values[column - titles.begin()]), shown);
        }
    }
}

}  // namespace
}  // namespace zantrix::cli
