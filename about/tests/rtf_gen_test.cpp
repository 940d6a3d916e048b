// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <ostream>
#include <string>

#include "about/rtf_gen.h"
#include "platform/rtf/rich_text_view.h"

namespace zantrix {
namespace {

// One colour value and the text-colour and background codes expected for it.
struct ColorCase {
    const char* name;
    std::int64_t color;
    const char* textCode;
    const char* backgroundCode;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) {
    return out << c.name;
}

class ColorCodes : public ::testing::TestWithParam<ColorCase> {};

// Each colour in the table maps to its 1-based position in kReportColorTable, as \cfN for text and
// \highlightN for background; -1 or any value outside the table gives black text (\cf1) and no
// background code at all.
TEST_P(ColorCodes, MapToTheTable) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(TextColorCode(c.color), c.textCode);
    EXPECT_EQ(BackgroundCode(c.color), c.backgroundCode);
}

// Colour values keep red in the low byte, so 255 is red, 65280 green and 16711680 (0xFF0000) blue.
INSTANTIATE_TEST_SUITE_P(Colors, ColorCodes,
                         ::testing::Values(ColorCase{"Black", 0, "\\cf1", "\\highlight1"},
                                           ColorCase{"Red", 255, "\\cf2", "\\highlight2"},
                                           ColorCase{"Green", 65280, "\\cf3", "\\highlight3"},
                                           ColorCase{"Blue", 16711680, "\\cf4", "\\highlight4"},
                                           ColorCase{"Silver", 12632256, "\\cf5", "\\highlight5"},
                                           ColorCase{"MediumGreen", 49152, "\\cf6", "\\highlight6"},
                                           ColorCase{"Orange", 33023, "\\cf7", "\\highlight7"},
                                           ColorCase{"White", 16777215, "\\cf8", "\\highlight8"},
                                           ColorCase{"None", -1, "\\cf1", ""},
                                           ColorCase{"NotInTheTable", 123, "\\cf1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0, 1 and 2 give left, right and centre; every other value, negative ones included, gives an
// empty code.
TEST(AlignmentCodes, LeftRightCentreOrNothing) {
    EXPECT_EQ(AlignmentCode(0), "\\ql");
    EXPECT_EQ(AlignmentCode(1), "\\qr");
    EXPECT_EQ(AlignmentCode(2), "\\qc");
    EXPECT_EQ(AlignmentCode(3), "");
    EXPECT_EQ(AlignmentCode(-1), "");
}

// The arguments of one RtfAppend call and the group it must add after the colour table.
struct AppendCase {
    const char* name;
    std::string text;
    bool newLine, bold, italic, underline;
    std::int64_t color;
    int alignment;
    std::int64_t background;
    std::string group;
};

std::ostream& operator<<(std::ostream& out, const AppendCase& c) {
    return out << c.name;
}

class AppendedRuns : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendedRuns, AddOneGroupToTheBuffer) {
    const AppendCase& c = GetParam();
    RichTextView view;
    std::string buffer;
    // RtfBegin leaves only kReportColorTable in the buffer, so whatever follows it is the appended
    // group; the final false keeps the view untouched.
    RtfBegin(view, buffer, "Lucida Console", 20);
    RtfAppend(view, buffer, c.text, c.newLine, c.bold, c.italic, c.underline, c.color, c.alignment,
              c.background, false);
    EXPECT_EQ(buffer, std::string(kReportColorTable) + c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AppendedRuns,
    ::testing::Values(
        AppendCase{"Heading", "Operating system", true, true, false, false, 0, 0, -1,
                   "{\\b\\cf1\\ql Operating system\\par}"},
        AppendCase{"Label", " Country            ", false, false, true, false, 0, 0, -1,
                   "{\\i\\cf1\\ql  Country            }"},
        AppendCase{"EmptyLine", "", true, false, true, false, 0, 0, -1, "{\\i\\cf1\\ql \\par}"},
        AppendCase{"CodesInOrder", "x", false, true, true, false, 255, 2, -1,
                   "{\\b\\i\\cf2\\qc x}"},
        AppendCase{"UnderlineBackgroundRight", "y", false, false, false, true, 16711680, 1,
                   16777215, "{\\ul\\cf4\\highlight8\\qr y}"},
        AppendCase{"NoAlignmentCode", "z", false, false, false, false, 7, 9, 3, "{\\cf1 z}"},
        AppendCase{"PathBackslashesDoubled", "C:\\windows\\system32\\msi.dll", true, false, false,
                   false, 0, 0, -1, "{\\cf1\\ql C:\\\\windows\\\\system32\\\\msi.dll\\par}"},
        AppendCase{"BracesEscaped", "mv{x}.dll", false, false, false, false, 0, 0, -1,
                   "{\\cf1\\ql mv\\{x\\}.dll}"},
        AppendCase{"BeyondAsciiAsUnicode", "Ger\xC3\xA4t \xE2\x82\xAC \xF0\x9F\x98\x80", false,
                   false, false, false, 0, 0, -1,
                   "{\\cf1\\ql Ger\\u228?t \\u8364? \\u-10179?\\u-8704?}"}),
    [](const auto& info) { return std::string(info.param.name); });

// RtfBegin throws away the old buffer and view text, records 20 as ReportFontSize, sets the view's
// font name, and shows the bare colour table.
TEST(RtfBegin, StartsAnEmptyReport) {
    RichTextView view;
    view.SetText(QStringLiteral("old"));
    std::string buffer = "old";
    RtfBegin(view, buffer, "Lucida Console", 20);
    EXPECT_EQ(buffer, kReportColorTable);
    EXPECT_EQ(ReportFontSize(), 20);
    EXPECT_EQ(view.FontName(), QStringLiteral("Lucida Console"));
    EXPECT_EQ(view.TextRTF(), kReportColorTable);
    EXPECT_EQ(view.Text(), QString());
}

// With show set, the view receives the whole buffer wrapped as {\plain\fsN …} with N from
// ReportFontSize; every \par becomes a line break in the plain text, and alignment 2 on the second
// run centres block 1.
TEST(RtfAppend, ShowPutsTheWholeDocumentIntoTheView) {
    RichTextView view;
    std::string buffer;
    RtfBegin(view, buffer, "Lucida Console", 20);
    RtfAppend(view, buffer, "Operating system", true, true, false, false, 0, 0, -1, true);
    RtfAppend(view, buffer, "C:\\windows\\{x}", true, false, false, false, 0, 2, -1, true);
    EXPECT_EQ(view.TextRTF(), "{\\plain\\fs20" + buffer + "}");
    EXPECT_EQ(view.Text(), QStringLiteral("Operating system\nC:\\windows\\{x}\n"));
    EXPECT_EQ(view.document()->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    // The caret goes to the end, so the view shows the last lines.
    EXPECT_EQ(view.SelStart(), view.document()->characterCount() - 1);
}

// With show off, the run only extends the buffer; the view keeps the last shown document until a
// later call shows again.
TEST(RtfAppend, WithoutShowOnlyTheBufferChanges) {
    RichTextView view;
    std::string buffer;
    RtfBegin(view, buffer, "Lucida Console", 20);
    RtfAppend(view, buffer, "shown", true, false, false, false, 0, 0, -1, true);
    const std::string shown = view.TextRTF();
    RtfAppend(view, buffer, "pending", true, false, false, false, 0, 0, -1, false);
    EXPECT_EQ(view.TextRTF(), shown);
    EXPECT_NE(buffer.find("pending"), std::string::npos);
}

// ReportFontSize is a single value shared by every report: the second RtfBegin sets 28, so the
// first view, shown afterwards, also gets \fs28; RtfShow with a size sets it once more, here to
// 16.
TEST(RtfShow, TheLastSizeWinsForEveryReport) {
    RichTextView first;
    RichTextView second;
    std::string a;
    std::string b;
    RtfBegin(first, a, "Lucida Console", 20);
    RtfBegin(second, b, "Lucida Console", 28);
    RtfAppend(first, a, "x", true, false, false, false, 0, 0, -1, true);
    EXPECT_EQ(first.TextRTF(), "{\\plain\\fs28" + a + "}");
    RtfShow(second, b, 16);
    EXPECT_EQ(ReportFontSize(), 16);
    EXPECT_EQ(second.TextRTF(), "{\\plain\\fs16" + b + "}");
}

}  // namespace
}  // namespace zantrix
