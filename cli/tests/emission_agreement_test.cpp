// SPDX-License-Identifier: GPL-3.0-or-later
// `zantrix-cli emission` and the EMC emissions window agree for one chain and scan: the window's
// CSV export is the command line's CSV byte for byte, its Copy lists the summary rows of the
// command line's table, and its Copy Table each reading's row, with the same labels and digits;
// its test report is the command line's --report byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/emission_command.h"
#include "emc/emc_failures.h"
#include "testsupport/environment.h"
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

// The answer of the command line as it writes it.
std::string Answer(const EmissionCommandLine& commandLine) {
    std::FILE* file = std::tmpfile();
    const EmissionOutcome outcome = AnswerEmission(commandLine, file);
    EXPECT_TRUE(outcome.written);
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

// A scan through the EMC core's fixture chain (worked by hand in
// emc/tests/emission_scan_test.cpp), with readings that name their detector, one at the band edge
// of 1 GHz and one beyond the antenna factor's table.
constexpr std::string_view kScan =
    "# a scan\n"
    "Frequency [MHz],Level [dBuV],Detector\n"
    "100,50,qp\n"
    "250,45\n"
    "999.9,30\n"
    "1000,33,av\n"
    "1500,30\n";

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
        commandLine.readings = {PathText(folder / "scan.csv")};
        commandLine.limit = c.limit;
        commandLine.distance = c.distance;
        if (c.detector) {
            commandLine.detector = c.detector;
        }
        commandLine.format = Format::Csv;
        const std::string csv = Answer(commandLine);
        commandLine.format = Format::Table;
        const std::vector<std::string> table = Blocks(Answer(commandLine));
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
        // The reading at 1.5 GHz is named in a message, as the command line names it.
        record->messages.clear();

        const std::filesystem::path exported = folder / (std::string(c.name) + ".csv");
        record->saveAnswers.push_back(SaveChoice{Q(exported), 0});
        window.ExportCsvCommand();
        ASSERT_TRUE(record->messages.isEmpty()) << record->messages.join('\n').toStdString();
        EXPECT_EQ(testing::ReadBytes(exported), csv);

        window.CopyCommand();
        const std::vector<std::string> copied =
            Blocks(QApplication::clipboard()->text().toStdString());
        ASSERT_EQ(copied.size(), 1u);
        // The block opens with the title and the date.
        const Pairs summary = CopyPairs(copied[0], 2);
        EXPECT_EQ(TablePairs(table[1]), summary);
        if (c.detector) {
            ASSERT_GE(summary.size(), 5u);
            EXPECT_EQ(summary[4].first, "Note");
        }

        // Each reading: the table's cells, as Copy Table lists them between tabs.
        window.CopyTableCommand();
        std::vector<std::string> pasted;
        std::istringstream tabbed(QApplication::clipboard()->text().toStdString());
        for (std::string line; std::getline(tabbed, line);) {
            pasted.push_back(line);
        }
        std::vector<std::string> lines;
        std::istringstream in(table[0]);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), 6u);
        ASSERT_EQ(pasted.size(), 6u);
        for (std::size_t r = 1; r < 6; ++r) {
            SCOPED_TRACE(r);
            std::vector<std::string> cells;
            std::istringstream row(pasted[r]);
            for (std::string cell; std::getline(row, cell, '\t');) {
                cells.push_back(cell);
            }
            EXPECT_EQ(ColumnCells(lines[r]), cells);
        }
    }
}

// A receiver's two scans (horizontal and vertical, in its ASCII export with a decimal comma),
// merged and searched for peaks: the window's CSV export of every reading and of the suspects are
// the command line's, byte for byte, with and without --peaks.
std::string ReceiverExport(double offset) {
    std::string text =
        "Type;EMI Receiver;\r\nDetector;MAX PEAK;\r\nTrace 1:\r\nx-Unit;Hz;\r\n"
        "y-Unit;dBuV;\r\nValues;2000;\r\n";
    for (int i = 0; i < 2000; ++i) {
        const double f = 30e6 + i * 400e3;
        // A floor of 20 dBµV with a peak every 97 points, higher in one scan than the other.
        const double level = 20.0 + (i % 97 == 50 ? 25.0 + offset + (i % 7) : (i % 5) * 0.3);
        std::string line =
            std::to_string(static_cast<long long>(f)) + ";" + std::to_string(level) + ";\r\n";
        std::replace(line.begin(), line.end(), '.', ',');
        text += line;
    }
    return text;
}

// The window on the fixture chain and the two scans in `folder`, held to CISPR 32 class B.
void LoadTwoScans(EmissionWindow& window, PromptRecord& record,
                  const std::filesystem::path& folder) {
    record.openAnswers.push_back(Q(kFixtures / "chain.json"));
    window.OpenChainCommand();
    record.openAnswers.push_back(Q(folder / "horizontal.dat") + QLatin1Char('\n') +
                                 Q(folder / "vertical.dat"));
    window.LoadReadingsCommand();
    window.LimitList()->setCurrentIndex(0);
    emit window.LimitList()->activated(0);
    record.messages.clear();
}

TEST(EmissionAgreement, MergedScansAndTheirSuspects) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "horizontal.dat", ReceiverExport(0));
    testing::WriteBytes(folder / "vertical.dat", ReceiverExport(3));
    EmissionCommandLine commandLine;
    commandLine.chain = PathText(kFixtures / "chain.json");
    commandLine.readings = {PathText(folder / "horizontal.dat"), PathText(folder / "vertical.dat")};
    commandLine.limit = "cispr32-b";
    commandLine.distance = "3m";
    commandLine.format = Format::Csv;
    const std::string all = Answer(commandLine);
    commandLine.peaks = true;
    const std::string suspects = Answer(commandLine);
    ASSERT_NE(suspects.find(",vertical.dat\n"), std::string::npos) << suspects;

    auto record = std::make_shared<PromptRecord>();
    EmissionWindow window(kDotLocale, std::make_unique<RecordingToolPrompts>(record));
    LoadTwoScans(window, *record, folder.Path());
    record->saveAnswers.push_back(SaveChoice{Q(folder / "all.csv"), 0});
    window.ExportCsvCommand();
    record->saveAnswers.push_back(SaveChoice{Q(folder / "suspects.csv"), 0});
    window.ExportSuspectsCommand();
    EXPECT_TRUE(record->messages.isEmpty()) << record->messages.join('\n').toStdString();
    EXPECT_EQ(testing::ReadBytes(folder / "all.csv"), all);
    EXPECT_EQ(testing::ReadBytes(folder / "suspects.csv"), suspects);
}

// The test report of two merged scans with their suspects, headed by a title and notes that need
// escaping, dated by SOURCE_DATE_EPOCH: the window writes the command line's bytes, as HTML, and
// the same report as a PDF.
TEST(EmissionAgreement, TestReport) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "horizontal.dat", ReceiverExport(0));
    testing::WriteBytes(folder / "vertical.dat", ReceiverExport(3));
    const char* kept = std::getenv("SOURCE_DATE_EPOCH");
    const std::optional<std::string> before =
        kept ? std::optional<std::string>(kept) : std::nullopt;
    testing::SetVariable("SOURCE_DATE_EPOCH", "1700000000");

    EmissionCommandLine commandLine;
    commandLine.chain = PathText(kFixtures / "chain.json");
    commandLine.readings = {PathText(folder / "horizontal.dat"), PathText(folder / "vertical.dat")};
    commandLine.limit = "cispr32-b";
    commandLine.distance = "3m";
    commandLine.report = PathText(folder / "cli.html");
    commandLine.title = "EUT <42> & \"friends\"";
    commandLine.notes = {"Prescan, 3 m chamber.", "Mains 230 V / 50 Hz"};
    const std::string answer = Answer(commandLine);
    EXPECT_NE(answer.find("Verdict"), std::string::npos);
    const std::string html = testing::ReadBytes(folder / "cli.html");
    ASSERT_NE(html.find("<strong id=\"verdict\""), std::string::npos);
    EXPECT_NE(html.find("2023-11-14 22:13:20 UTC"), std::string::npos);
    EXPECT_NE(html.find("<h1 id=\"title\">EUT &lt;42&gt; &amp; &quot;friends&quot;</h1>"),
              std::string::npos);

    auto record = std::make_shared<PromptRecord>();
    EmissionWindow window(kDotLocale, std::make_unique<RecordingToolPrompts>(record));
    LoadTwoScans(window, *record, folder.Path());
    const HeadingChoice heading{
        QString::fromStdString(*commandLine.title),
        {QStringLiteral("Prescan, 3 m chamber."), QStringLiteral("Mains 230 V / 50 Hz")}};
    record->headingAnswers.push_back(heading);
    record->saveAnswers.push_back(SaveChoice{Q(folder / "window"), 0});
    window.ExportReportCommand();
    // The PDF by its filter, the title and notes offered again.
    record->headingAnswers.push_back(heading);
    record->saveAnswers.push_back(SaveChoice{Q(folder / "window"), 1});
    window.ExportReportCommand();
    EXPECT_TRUE(record->messages.isEmpty()) << record->messages.join('\n').toStdString();
    ASSERT_EQ(record->headingsShown.size(), 2u);
    EXPECT_EQ(record->headingsShown[1].title, heading.title);
    EXPECT_EQ(record->headingsShown[1].notes, heading.notes);
    EXPECT_EQ(testing::ReadBytes(folder / "window.html"), html);
    const std::string pdf = testing::ReadBytes(folder / "window.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_GT(pdf.size(), 10'000u);
    // The chart drawn as vectors: the document holds no picture of pixels.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);

    if (before) {
        testing::SetVariable("SOURCE_DATE_EPOCH", *before);
    } else {
        testing::UnsetVariable("SOURCE_DATE_EPOCH");
    }
}

}  // namespace
}  // namespace zantrix::cli
