// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/export_format.h"

#include <gtest/gtest.h>

#include <string>

namespace zantrix {
namespace {

// Each list is the span ChooseExportFormat receives, and its order matters: a filter index names a
// position in it, and an index outside it falls back to the first entry, as the Png rows below
// expect.
constexpr ExportFormat kImages[] = {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf};
constexpr ExportFormat kTable[] = {ExportFormat::Csv};
constexpr ExportFormat kReport[] = {ExportFormat::Html, ExportFormat::Pdf};

// One case: the path as typed, the formats offered, the filter index the dialog gave back, and the
// expected format or nullopt with the exact refusal text.
struct Row {
    const char* name;
    const char* path;
    std::span<const ExportFormat> offered;
    int filter;
    std::optional<ExportFormat> format;
    // The refusal defaults to "" so a row that expects a format need not spell it out; the test
    // still compares it exactly.
    const char* refusal = "";
};

// gtest prints a failing parameter through this, so a failure names its row instead of dumping the
// span and optional.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Traced: "/t/a.txt" with filter 2 gives Pdf, because .txt names no offered format; "/t/v1.png/a"
// and "/t/.png" give the filter's Svg, because only a final name with text before its point counts
// as having a suffix.
const Row kRows[] = {
    {"FilterWithoutSuffix", "/t/a", kImages, 1, ExportFormat::Svg},
    {"TypedSuffixBeatsTheFilter", "/t/a.png", kImages, 2, ExportFormat::Png},
    {"TypedSuffixInCapitals", "/t/A.PDF", kImages, 0, ExportFormat::Pdf},
    {"UnknownSuffixTakesTheFilter", "/t/a.txt", kImages, 2, ExportFormat::Pdf},
    {"PointInAFolderNameIsNoSuffix", "/t/v1.png/a", kImages, 1, ExportFormat::Svg},
    {"HiddenNameIsNoSuffix", "/t/.png", kImages, 1, ExportFormat::Svg},
    {"UnknownFilterTakesTheFirst", "/t/a", kImages, -1, ExportFormat::Png},
    {"FilterBeyondTheListTakesTheFirst", "/t/a", kImages, 7, ExportFormat::Png},
    {"TableAlone", "/t/curve", kTable, 0, ExportFormat::Csv},
    {"FormatNotOffered", "/t/a.csv", kImages, 0, std::nullopt,
     "the name ends in .csv, but this export writes PNG, SVG or PDF"},
    {"ImageNameForATable", "/t/a.svg", kTable, 0, std::nullopt,
     "the name ends in .svg, but this export writes CSV"},
    {"ReportAsPdfByItsFilter", "/t/report", kReport, 1, ExportFormat::Pdf},
    {"ShortHtmlSuffix", "/t/report.HTM", kReport, 1, ExportFormat::Html},
    {"PdfSuffixBeatsTheHtmlFilter", "/t/report.pdf", kReport, 0, ExportFormat::Pdf},
};

class ExportFormats : public ::testing::TestWithParam<Row> {};

// Both fields are compared, so a chosen format must come with an empty refusal and a refusal must
// come with no format.
TEST_P(ExportFormats, TheTypedSuffixThenTheFilterDecide) {
    const Row& row = GetParam();
    const ExportChoice choice = ChooseExportFormat(row.path, row.offered, row.filter);
    EXPECT_EQ(choice.format, row.format);
    EXPECT_EQ(choice.refusal, row.refusal);
}

// Each row's name becomes the test's name, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ExportFormat, ExportFormats, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The default suffix is what a save dialog adds to a name typed without one; RecordingToolPrompts
// does the same.
TEST(ExportFormat, FiltersCarryTheirSuffixAsTheDefault) {
    const FileFilter pdf = ExportFilter(ExportFormat::Pdf);
    EXPECT_EQ(pdf.label, "PDF document (*.pdf)");
    EXPECT_EQ(pdf.patterns, std::vector<std::string>{"*.pdf"});
    EXPECT_EQ(pdf.defaultSuffix, "pdf");
}

}  // namespace
}  // namespace zantrix
