// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's table and the tool windows' Copy draw from the same report rows: for one link
// they list the same figures, with the same labels and the same digits, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/link_plan.h"
#include "cli/output_writers.h"
#include "cli/tests/report_pairs.h"
#include "tools/exposure_report.h"
#include "tools/link_details.h"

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

}  // namespace
}  // namespace zantrix::cli
