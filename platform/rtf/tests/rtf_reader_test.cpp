// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rtf/rtf_reader.h"

namespace zantrix {
namespace {

std::string Hex(const RtfColor& c) {
    // Six hex digits and the terminating NUL fit in 8 bytes.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

// One line per paragraph: the alignment letter, '|', then the runs, each as its format and its
// text ("b,i,u,fs20,c000000,hFFFF00:text"), separated by '|'.
std::vector<std::string> Dump(const std::vector<RtfParagraph>& paragraphs) {
    std::vector<std::string> lines;
    for (const RtfParagraph& p : paragraphs) {
        // Indexed by the enum order Left, Right, Center, Justify.
        std::string line(1, "LRCJ"[static_cast<int>(p.alignment)]);
        for (const RtfRun& run : p.runs) {
            std::vector<std::string> flags;
            if (run.bold)
                flags.push_back("b");
            if (run.italic)
                flags.push_back("i");
            if (run.underline)
                flags.push_back("u");
            // Default formats print nothing, so a plain run shows as ":text" and a paragraph with
            // no runs as its letter alone.
            if (run.fontSize != 24)
                flags.push_back("fs" + std::to_string(run.fontSize));
            if (run.color)
                flags.push_back("c" + Hex(*run.color));
            if (run.highlight)
                flags.push_back("h" + Hex(*run.highlight));
            line += '|';
            for (std::size_t i = 0; i < flags.size(); ++i) {
                line += (i ? "," : "") + flags[i];
            }
            line += ':' + run.text;
        }
        lines.push_back(line);
    }
    return lines;
}

struct ReadCase {
    // Also the gtest name of the case, so it may hold only letters, digits and underscores.
    const char* name;
    std::string rtf;
    std::vector<std::string> expected;
};

// Lets gtest print a failing case by its name rather than by its bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class RtfRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RtfRead, GivesTheDocument) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Dump(ReadRtf(c.rtf)), c.expected);
}

// Fed in two pieces cut anywhere, or byte by byte, the document comes out the same.
TEST_P(RtfRead, AnyCutGivesTheSameDocument) {
    const ReadCase& c = GetParam();
    // Cuts run from 0 to the full size, so both an empty first piece and an empty second piece are
    // tried.
    for (std::size_t cut = 0; cut <= c.rtf.size(); ++cut) {
        RtfReader reader;
        reader.Feed(std::string_view(c.rtf).substr(0, cut));
        // Taken before copying, so the copy holds only reader state and the open paragraph; the
        // paragraphs handed out do not come back through it.
        std::vector<RtfParagraph> paragraphs = reader.TakeParagraphs();
        RtfReader copy = reader;  // reading on from a copy is the same as reading on
        copy.Feed(std::string_view(c.rtf).substr(cut));
        copy.Finish();
        for (RtfParagraph& p : copy.TakeParagraphs()) {
            paragraphs.push_back(std::move(p));
        }
        // As in ReadRtf, the open paragraph ends the list.
        paragraphs.push_back(copy.OpenParagraph());
        EXPECT_EQ(Dump(paragraphs), c.expected) << "cut at " << cut;
    }
    // One byte per Feed makes every control word, number and UTF-8 sequence wait at least once.
    RtfReader bytewise;
    for (char byte : c.rtf) {
        bytewise.Feed(std::string_view(&byte, 1));
    }
    bytewise.Finish();
    std::vector<RtfParagraph> paragraphs = bytewise.TakeParagraphs();
    paragraphs.push_back(bytewise.OpenParagraph());
    EXPECT_EQ(Dump(paragraphs), c.expected);
}

// Entry 0 is empty, then black, red and green; \cf4 lies past the end.
const std::string kTable =
    "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRead,
    ::testing::Values(
        ReadCase{"PlainText", "{\\rtf1 Hello}", {"L|:Hello"}}, ReadCase{"Empty", "", {"L"}},
        ReadCase{"ReportRuns",
                 "{\\plain\\fs20" + kTable +
                     "{\\b\\cf1\\ql Operating system\\par}{\\i\\cf1\\ql  Country    }"
                     "{\\cf1\\ql United States\\par}}",
                 {"L|b,fs20,c000000:Operating system",
                  "L|i,fs20,c000000: Country    |fs20,c000000:United States", "L"}},
        ReadCase{"EmptyLineInTheRunsStyle", kTable + "{\\i\\cf1\\ql \\par}", {"L", "L"}},
        ReadCase{"CentredBoldRed", kTable + "{\\b\\i\\cf2\\qc x\\par}", {"C|b,i,cFF0000:x", "L"}},
        ReadCase{"ToggleOff",
                 "\\b a\\b0 b\\i c\\i0 d\\ul e\\ul0 f\\ul g\\ulnone h",
                 {"L|b:a|:b|i:c|:d|u:e|:f|u:g|:h"}},
        ReadCase{"GroupsRestoreTheFormat", "{\\b a{\\i b}c}d", {"L|b:a|b,i:b|b:c|:d"}},
        ReadCase{"PlainResets",
                 "{\\b\\i\\ul\\fs40" + kTable + "\\cf2 x\\plain y}",
                 {"L|b,i,u,fs40,cFF0000:x|:y"}},
        ReadCase{"EscapedPath",
                 "{\\cf1 C:\\\\windows\\\\system32\\\\\\par}",
                 {"L|:C:\\windows\\system32\\", "L"}},
        ReadCase{"EscapedBraces", "a\\{b\\}c", {"L|:a{b}c"}},
        ReadCase{"HexBytesInCodePage1252",
                 "caf\\'e9 \\'80\\'81\\'FF",
                 {"L|:caf\xC3\xA9 \xE2\x82\xAC\xC2\x81\xC3\xBF"}},
        ReadCase{"BadHexDropsTheMark", "\\'zz\\'4", {"L|:zz4"}},
        ReadCase{"UnicodeWithFallback",
                 "\\u8364?x\\u-10179?\\u-8704?\\uc0\\u228 y",
                 {"L|:\xE2\x82\xACx\xF0\x9F\x98\x80\xC3\xA4y"}},
        ReadCase{"UnicodeFallbackIsAHexByte", "\\u228\\'e4!", {"L|:\xC3\xA4!"}},
        ReadCase{"LoneSurrogates",
                 "\\u-10179?a\\u-8704?",
                 {"L|:\xEF\xBF\xBD"
                  "a\xEF\xBF\xBD"}},
        ReadCase{"RawUtf8AndRawLatin1", "Ger\xC3\xA4t \xE4", {"L|:Ger\xC3\xA4t \xC3\xA4"}},
        ReadCase{"LineTabAndControlSymbols",
                 "a\\line b\\tab c\tX\\~Y\\-Z\\_W",
                 {"L|:a\nb\tc\tX\xC2\xA0YZ\xE2\x80\x91W"}},
        ReadCase{"SourceLineEndsAreNotText", "a\r\nb\\\nc", {"L|:ab", "L|:c"}},
        ReadCase{"Alignments",
                 "{\\qc c\\par}{\\qr r\\par}{\\qj j\\par}\\qc\\pard l",
                 {"C|:c", "R|:r", "J|:j", "L|:l"}},
        ReadCase{"AlignmentAtTheParagraphMark", "\\qc a\\ql\\par b", {"L|:a", "L|:b"}},
        ReadCase{"SkippedDestinations",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\generator Gen;}"
                 "{\\*\\unknown {\\b nested}}{\\info{\\title T}}{\\stylesheet{\\s0 N;}}text}",
                 {"L|:text"}},
        ReadCase{"UnknownWordsIgnoredTheirTextKept", "\\foo12 a\\bar-3 b\\zz c", {"L|:abc"}},
        ReadCase{"Highlights",
                 "{\\colortbl;\\red255\\green255\\blue0;}{\\highlight1 h}{\\highlight0 n}"
                 "{\\highlight9 o}",
                 {"L|hFFFF00:h|:no"}},
        ReadCase{"ColourIndexes",
                 kTable + "{\\cf0 auto}{\\cf3 green}{\\cf4 beyond}{\\cf-2 negative}",
                 {"L|:auto|c00FF00:green|:beyondnegative"}},
        ReadCase{"ColourTableReplaced",
                 "{\\colortbl;\\red1\\green2\\blue3;}{\\colortbl;\\red4\\green5\\blue6;}\\cf1 x",
                 {"L|c040506:x"}},
        ReadCase{
            "FontSizes", "\\fs0 a\\fs99999 b\\fs c\\fs-4 d\\fs21 e", {"L|:a|fs3276:b|:cd|fs21:e"}},
        ReadCase{"BinaryDataSkipped", "a\\bin3 {}\\b", {"L|:ab"}},
        ReadCase{"BinaryInASkippedGroup", "{\\*\\x\\bin2 }}}a", {"L|:a"}},
        ReadCase{"Unbalanced", "}}{{x}", {"L|:x"}}, ReadCase{"BackslashAtTheEnd", "x\\", {"L|:x"}},
        ReadCase{"ParameterCutAtTenDigits", "\\fs123456789012 x", {"L|fs3276:12 x"}},
        ReadCase{"WordCutAt32Letters", "\\abcdefghijklmnopqrstuvwxyzabcdefXYZ", {"L|:XYZ"}},
        ReadCase{"ParAtTheEnd", "a\\par", {"L|:a", "L"}},
        ReadCase{"ControlCharactersDropped",
                 std::string("a\x01\x1F"
                             "b\0c",
                             6),
                 {"L|:abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
