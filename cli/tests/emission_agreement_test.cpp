// SPDX-License-Identifier: GPL-3.0-or-later
// `zantrix-cli emission` and the EMC emissions window agree for one chain and scan: the window's
// CSV export is the command line's CSV byte for byte, and its Copy lists the summary rows of the
// command line's table, and each reading's row, with the same labels and digits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <sstream>
#include <string>
#include <vector>

#include "cli/emission_command.h"
#include "emc/emc_failures.h"
#include "testsupport/report_pairs.h"
#include "testsupport/temp_folder.h"
#include "tools/emissions/emission_window.h"
#include "tools/shared/tests/recording_tool_prompts.h"

namespace zantrix::cli {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(PathText(path));
}

// A scan through the EMC core's fixture chain (worked by hand in
// tools/emissions/tests/emission_report_test.cpp), with readings that name their detector and one
// at the band edge of 1 GHz.
constexpr std::string_view kScan =
    "# a scan\n"
    "Frequency [MHz],Level [dBuV],Detector\n"
    "100,50,qp\n"
    "250,45\n"
    "999.9,30\n"
    "1000,33,av\n";

TEST(EmissionAgreement, CommandLineAndWindow) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "scan.csv", kScan);
    const struct {
        const char* name;
        const char* limit;  // the command line's name; the window's list has them in this order
        int limitIndex;
        const char* distance;
        const char* detector;  // none: each band's own
        int detectorIndex;
    } cases[] = {
        {"threeMetres", "cispr32-b", 0, "3m", nullptr, 0},
        // The 3 m tables converted to 5 m, with the note in both summaries.
        {"fiveMetresQuasiPeak", "cispr32-b", 0, "5m", "qp", 1},
        {"fccClassATenMetres", "fcc15-a", 3, "10m", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmissionCommandLine commandLine;
        commandLine.chain = PathText(kFixtures / "chain.json");
        commandLine.readings = PathText(folder / "scan.csv");
        commandLine.limit = c.limit;
        commandLine.distance = c.distance;
        if (c.detector) {
            commandLine.detector = c.detector;
        }
        commandLine.format = Format::Csv;
        const std::string csv = AnswerEmission(commandLine).text;
        commandLine.format = Format::Table;
        const std::vector<std::string> table = Blocks(AnswerEmission(commandLine).text);
        ASSERT_EQ(table.size(), 2u);

        // The same in the window: the chain file opened, the readings loaded, the check chosen.
        auto record = std::make_shared<PromptRecord>();
        EmissionWindow window(kDotLocale, std::make_unique<RecordingToolPrompts>(record));
        record->openAnswers.push_back(Q(kFixtures / "chain.json"));
        window.OpenChainCommand();
        record->openAnswers.push_back(Q(folder / "scan.csv"));
        window.LoadReadingsCommand();
        window.LimitList()->setCurrentIndex(c.limitIndex);
        emit window.LimitList()->activated(c.limitIndex);
        window.DetectorList()->setCurrentIndex(c.detectorIndex);
        emit window.DetectorList()->activated(c.detectorIndex);
        window.DistanceBox()->setText(QString::fromLatin1(c.distance));
        window.DistanceBox()->setModified(true);
        emit window.DistanceBox()->editingFinished();
        ASSERT_TRUE(record->messages.isEmpty()) << record->messages.join('\n').toStdString();

        const std::filesystem::path exported = folder / (std::string(c.name) + ".csv");
        record->saveAnswers.push_back(SaveChoice{Q(exported), 0});
        window.ExportCsvCommand();
        ASSERT_TRUE(record->messages.isEmpty()) << record->messages.join('\n').toStdString();
        EXPECT_EQ(testing::ReadBytes(exported), csv);

        window.CopyCommand();
        const std::vector<std::string> copied =
            Blocks(QApplication::clipboard()->text().toStdString());
        ASSERT_EQ(copied.size(), 5u);
        // The first block opens with the title and the date.
        const Pairs summary = CopyPairs(copied[0], 2);
        EXPECT_EQ(TablePairs(table[1]), summary);
        // Chain, limit, distance, detector, readings, worst margin and frequency, verdict.
        EXPECT_GE(summary.size(), 8u);
        if (c.detector) {
            ASSERT_GE(summary.size(), 5u);
            EXPECT_EQ(summary[4].first, "Note");
        }

        // Each reading: the table's cells under its titles, as the Copy lists them.
        std::vector<std::string> lines;
        std::istringstream in(table[0]);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), 5u);
        const std::vector<std::string> titles = ColumnCells(lines[0]);
        for (std::size_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            const std::vector<std::string> cells = ColumnCells(lines[r + 1]);
            ASSERT_EQ(cells.size(), titles.size());
            Pairs row;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                row.emplace_back(titles[i], cells[i]);
            }
            EXPECT_EQ(row, CopyPairs(copied[r + 1], 0));
        }
    }
}

}  // namespace
}  // namespace zantrix::cli
