// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <string>
#include <vector>

#include "platform/rtf/rich_text_view.h"

namespace zantrix {
namespace {

// Entry 0 is empty and the rest count from 1: black, red, green, blue, grey, dark green, orange,
// white, so \cf2 is red and \highlight8 white.
const std::string kColourTable =
    "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
    "\\red0\\green0\\blue255;\\red127\\green127\\blue127;\\red0\\green127\\blue0;"
    "\\red255\\green128\\blue0;\\red255\\green255\\blue255;}";

// Every block of the document: its alignment and its fragments with their formats.
std::vector<std::string> Describe(const QTextDocument& document) {
    // Each block gives its alignment letter, then one "|"-prefixed fragment each: weight, italic,
    // underline, the point size as std::to_string prints it with six decimals, foreground and
    // "/"background names only when set, then ":" and the text.
    std::vector<std::string> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment();
        // Justified and left blocks both print "L"; only centre and right are told apart.
        std::string line = a & Qt::AlignHCenter ? "C" : a & Qt::AlignRight ? "R" : "L";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            line += "|";
            line += f.fontWeight() == QFont::Bold ? "b" : "";
            line += f.fontItalic() ? "i" : "";
            line += f.fontUnderline() ? "u" : "";
            line += std::to_string(f.fontPointSize());
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                line += f.foreground().color().name().toStdString();
            }
            if (f.hasProperty(QTextFormat::BackgroundBrush)) {
                line += "/" + f.background().color().name().toStdString();
            }
            line += ":" + fragment.text().toStdString();
        }
        blocks.push_back(line);
    }
    return blocks;
}

std::string RunGroup(const std::string& codes, const std::string& text, bool newLine) {
    // The blank after the codes is their delimiter, so the text begins right after it.
    return "{" + codes + " " + text + (newLine ? "\\par" : "") + "}";
}

std::string Document(const std::string& buffer) {
    // \fs20 is in half-points, so the text shows at 10 pt.
    return "{\\plain\\fs20" + buffer + "}";
}

TEST(RichTextView, ShowsAReport) {
    RichTextView view;
    const std::string rtf =
        Document(kColourTable + RunGroup("\\b\\cf1\\ql", "Operating system", true) +
                 RunGroup("\\i\\cf1\\ql", " Country", false) +
                 RunGroup("\\cf2\\highlight8\\qc", "C:\\\\windows", true));
    view.SetTextRTF(rtf);
    // Each \par gives '\n' in Text and TextRTF hands back the source unchanged. The second block
    // is centred because the \qc group's \par closes it, and the last block "L" is the empty
    // paragraph after the final \par.
    EXPECT_EQ(view.Text(), QStringLiteral("Operating system\n CountryC:\\windows\n"));
    EXPECT_EQ(view.TextRTF(), rtf);
    EXPECT_EQ(Describe(*view.document()),
              (std::vector<std::string>{"L|b10.000000#000000:Operating system",
                                        "C|i10.000000#000000: Country|10.000000#ff0000/#ffffff:"
                                        "C:\\windows",
                                        "L"}));
}

TEST(RichTextView, LineBreaksStayInTheirParagraph) {
    RichTextView view;
    view.SetTextRTF("{a\\line b\\tab c}");
    EXPECT_EQ(view.document()->blockCount(), 1);
    // \line becomes U+2028, a line separator inside the block, so the document keeps one block;
    // \tab stays a tab.
    EXPECT_EQ(view.document()->begin().text(), QString::fromUtf16(u"a\u2028b\tc"));
}

// A report is handed over whole after each run; reading only the new part must show exactly what
// reading the whole document shows, whatever the runs hold.
TEST(RichTextView, GrowingDocumentShowsWhatAFreshReadShows) {
    // growing is handed each longer document in turn while fresh reads the same text from nothing;
    // the two must describe alike after every step.
    RichTextView growing;
    std::string buffer = kColourTable;
    const std::vector<std::string> runs = {
        RunGroup("\\b\\cf1\\ql", "Heading", true),   RunGroup("\\i\\cf1\\ql", " Label     ", false),
        RunGroup("\\cf1\\ql", "value", true),        RunGroup("\\i\\cf1\\ql", "", true),
        RunGroup("\\b\\cf1\\qc", "Centred", true),   RunGroup("\\cf1\\ql", "no line end", false),
        RunGroup("\\cf4\\ql", "\\{brace\\}", false), RunGroup("\\cf1\\qr", "\\u8364?", true),
        RunGroup("\\cf1\\ql", "last", false),
    };
    for (const std::string& run : runs) {
        buffer += run;
        growing.SetTextRTF(Document(buffer));
        RichTextView fresh;
        fresh.SetTextRTF(Document(buffer));
        // ASSERT stops at the first difference and names the run just added.
        ASSERT_EQ(Describe(*growing.document()), Describe(*fresh.document())) << run;
    }
    // A document that does not extend the shown one is read anew.
    growing.SetTextRTF(Document(kColourTable + RunGroup("\\cf2", "other", true)));
    RichTextView fresh;
    fresh.SetTextRTF(Document(kColourTable + RunGroup("\\cf2", "other", true)));
    EXPECT_EQ(Describe(*growing.document()), Describe(*fresh.document()));
    EXPECT_EQ(growing.Text(), QStringLiteral("other\n"));
}

TEST(RichTextView, PlainTextClearsTheDocument) {
    RichTextView view;
    view.SetTextRTF("{\\b bold}");
    view.SetText(QStringLiteral("plain"));
    EXPECT_EQ(view.Text(), QStringLiteral("plain"));
    // SetText drops the RTF source, so TextRTF is empty.
    EXPECT_EQ(view.TextRTF(), "");
    view.SetText(QString());
    view.SetTextRTF("");
    EXPECT_EQ(view.Text(), QString());
    view.SetTextRTF(kColourTable);
    // A colour table alone holds no text.
    EXPECT_EQ(view.Text(), QString());
}

TEST(RichTextView, CaretIsCutToTheDocument) {
    RichTextView view;
    view.SetTextRTF("{line one\\par line two\\par}");
    // The RTF's length lies past the end of the shown text, so the caret is cut to
    // characterCount() - 1, before the final paragraph separator; below, a negative start becomes
    // 0.
    view.SetSelStart(static_cast<qsizetype>(view.TextRTF().size()));
    EXPECT_EQ(view.SelStart(), view.document()->characterCount() - 1);
    view.SetSelStart(1);
    EXPECT_EQ(view.SelStart(), 1);
    view.SetSelStart(-4);
    EXPECT_EQ(view.SelStart(), 0);
}

TEST(RichTextView, ConsoleFaceFallsBackToAFixedPitchFace) {
    RichTextView view;
    view.SetFontName(QStringLiteral("Lucida Console"));
    EXPECT_EQ(view.FontName(), QStringLiteral("Lucida Console"));
    // The requested name is kept although the font in use is a fixed-pitch one, and reading RTF
    // leaves the name as it is.
    EXPECT_TRUE(QFontInfo(view.document()->defaultFont()).fixedPitch());
    view.SetTextRTF("{\\fs20 x}");
    EXPECT_EQ(view.FontName(), QStringLiteral("Lucida Console"));
}

TEST(RichTextView, ReadOnly) {
    RichTextView view;
    // A new view starts read-only.
    EXPECT_TRUE(view.isReadOnly());
}

}  // namespace
}  // namespace zantrix
