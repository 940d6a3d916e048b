// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's table and the tool windows' Copy draw from the same report rows: for one link
// they list the same figures, with the same labels and the same digits, in the same order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/link_plan.h"
#include "cli/output_writers.h"
#include "tools/exposure_report.h"
#include "tools/link_details.h"

namespace zantrix::cli {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Blocks(const std::string& text) {
    std::vector<std::string> blocks(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

// The table's lines are label, symbol and text, the columns two blanks or more apart; a text
// keeps its single blanks.
Pairs TablePairs(const std::string& block) {
    Pairs pairs;
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        const std::size_t labelEnd = line.find("  ");
        const std::size_t textStart = line.find_last_of(' ', line.find_last_not_of(' '));
        std::size_t start = line.find_first_not_of(' ', labelEnd);
        // The text begins after the last run of two or more blanks.
        for (std::size_t at = start; at < line.size();) {
            const std::size_t gap = line.find("  ", at);
            if (gap == std::string::npos) {
                break;
            }
            start = line.find_first_not_of(' ', gap);
            at = start;
        }
        (void)textStart;
        pairs.emplace_back(line.substr(0, labelEnd), line.substr(start));
    }
    return pairs;
}

// Copy's lines are "label: text".
Pairs CopyPairs(const std::string& text, std::size_t skip) {
    Pairs pairs;
    std::istringstream in(text);
    std::size_t index = 0;
    for (std::string line; std::getline(in, line); ++index) {
        if (index >= skip) {
            const std::size_t colon = line.find(": ");
            pairs.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        }
    }
    return pairs;
}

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

}  // namespace
}  // namespace zantrix::cli
