// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <streambuf>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// The file the program writes at exit after a start without a settings file and no Enter.
constexpr std::string_view kDefaultExitFile =
    "1000000000\r\n1\r\n1\r\n10\r\n20\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "\"\"\r\n";

// Only the five inputs are set; positions and lastEnterKey keep the struct's defaults, and the
// saved-file test shows that an unset key writes no fifteenth line.
SettingsSnapshot DefaultSnapshot() {
    SettingsSnapshot s;
    s.inputs = {1e9, 1.0, 1.0, 10.0, 20.0};
    return s;
}

// ---- numbers --------------------------------------------------------------------------------

struct FormatCase {
    // Becomes the test's name suffix through the name generator of the instantiation.
    const char* name;
    double value;
    const char* text;
};

class SettingsNumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SettingsNumberFormat, WritesInvariantForm) {
    EXPECT_EQ(FormatSettingsNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SettingsNumberFormat,
    ::testing::Values(FormatCase{"giga", 1e9, "1000000000"}, FormatCase{"one", 1.0, "1"},
                      FormatCase{"zero", 0.0, "0"}, FormatCase{"negativeZero", -0.0, "0"},
                      FormatCase{"half", 0.5, "0.5"}, FormatCase{"negative", -2.5, "-2.5"},
                      FormatCase{"dipoleGain", 1.64000057, "1.64000057"},
                      FormatCase{"fifteenDigits", 1.0 / 3.0, "0.333333333333333"},
                      FormatCase{"roundsAtFifteen", 2.0 / 3.0 * 1e9, "666666666.666667"},
                      FormatCase{"largestFixed", 999999999999999.0, "999999999999999"},
                      FormatCase{"firstExponent", 1e15, "1E+15"},
                      FormatCase{"largeExponent", 123456789012345678.0, "1.23456789012346E+17"},
                      FormatCase{"smallestFixed", 1e-4, "0.0001"},
                      FormatCase{"smallExponent", 1.5e-7, "1.5E-07"},
                      FormatCase{"negativeSmall", -2e-5, "-2E-05"},
                      FormatCase{"largestDouble", DBL_MAX, "1.79769313486231E+308"},
                      FormatCase{"lowestDouble", -DBL_MAX, "-1.79769313486231E+308"},
                      FormatCase{"nearLargest", 1.797693134862315e308, "1.79769313486231E+308"},
                      FormatCase{"belowTheCut", 1.79769313486231e308, "1.79769313486231E+308"},
                      FormatCase{"subnormal", std::numeric_limits<double>::denorm_min(),
                                 "4.94065645841247E-324"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    // An empty optional means the text must be rejected.
    std::optional<double> value;
};

class SettingsNumberParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsNumberParse, Reads) {
    EXPECT_EQ(ParseSettingsNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// Accepted: an optional sign, digits with a period on either side or none, an optional E or e
// exponent with an optional sign, and surrounding blanks or tabs. Rejected: empty or blank text,
// trailing words, a second number, commas, a lone period, hex, inf, nan, values beyond the range
// of a double and a quoted key line.
INSTANTIATE_TEST_SUITE_P(
    Examples, SettingsNumberParse,
    ::testing::Values(
        ParseCase{"whole", "1000000000", 1e9}, ParseCase{"leadingPeriod", ".5", 0.5},
        ParseCase{"negativeLeadingPeriod", "-.25", -0.25}, ParseCase{"plus", "+3", 3.0},
        ParseCase{"trailingPeriod", "7.", 7.0}, ParseCase{"blanks", " \t12 ", 12.0},
        ParseCase{"exponent", "1E+15", 1e15}, ParseCase{"lowerExponent", "1.5e-7", 1.5e-7},
        ParseCase{"exponentNoSign", "2E3", 2000.0}, ParseCase{"empty", "", std::nullopt},
        ParseCase{"blank", "  ", std::nullopt}, ParseCase{"text", "abc", std::nullopt},
        ParseCase{"unitAfter", "10 m", std::nullopt}, ParseCase{"twoNumbers", "1 2", std::nullopt},
        ParseCase{"comma", "1,5", std::nullopt}, ParseCase{"period", ".", std::nullopt},
        ParseCase{"doubleSign", "--1", std::nullopt}, ParseCase{"bareExponent", "1E", std::nullopt},
        ParseCase{"hex", "0x10", std::nullopt}, ParseCase{"infinity", "inf", std::nullopt},
        ParseCase{"notANumber", "nan", std::nullopt},
        ParseCase{"beyondDouble", "1E999", std::nullopt},
        ParseCase{"quotedKey", "\"Frequency\"", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsNumber, NulByteIsNoBlank) {
    // The explicit length keeps the NUL inside the view, where it counts as trailing text rather
    // than as a blank.
    EXPECT_EQ(ParseSettingsNumber(std::string_view("1\0", 2)), std::nullopt);
}

// Fifteen significant digits leave a relative error below about 5e-15, inside the 1e-14 bound;
// text that is formatted, parsed and formatted again must also come out unchanged.
TEST(SettingsNumber, WrittenTextReadsBackToItself) {
    for (const double v : {1e9, 1.0 / 3.0, 2.0 / 7.0 * 1e-9, 123456789.123456789, 1.64000057,
                           -19.99178, 6.02214076e23, DBL_MAX, 1e-300}) {
        const std::string text = FormatSettingsNumber(v);
        const std::optional<double> read = ParseSettingsNumber(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(FormatSettingsNumber(*read), text);
        EXPECT_NEAR(*read, v, std::abs(v) * 1e-14) << text;
    }
}

struct RoundCase {
    double in;
    double out;
};

TEST(SettingsNumber, PositionsRoundHalfToEven) {
    // Exact halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), and
    // anything off the half goes to the nearest whole number; -0.5 and -0.4 may give -0.0, which
    // compares equal to 0.0, and 1e300 has no fraction left to round.
    const RoundCase cases[] = {{0.5, 0.0},    {1.5, 2.0},    {2.5, 2.0},    {3.5, 4.0},
                               {2.4999, 2.0}, {2.5001, 3.0}, {-0.5, 0.0},   {-1.5, -2.0},
                               {-2.5, -2.0},  {-0.4, 0.0},   {1e300, 1e300}};
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    }
}

// ---- writing --------------------------------------------------------------------------------

TEST(SettingsFileText, DefaultExitFileIsExact) {
    SettingsSnapshot s = DefaultSnapshot();
    // An empty key is still written, as the quoted empty line "", so the exit file has fifteen
    // lines, each ended by CRLF.
    s.lastEnterKey = "";
    EXPECT_EQ(SettingsFileText(s), kDefaultExitFile);
}

TEST(SettingsFileText, SavedFileHasFourteenLinesAndExitFileTheKey) {
    SettingsSnapshot s = DefaultSnapshot();
    // Positions are written as whole numbers without a period, one per line after the five inputs.
    s.positions = {3, 1, 0, 1, 2, 3, 2, 2, 2};
    const std::string saved = SettingsFileText(s);
    EXPECT_EQ(saved,
              "1000000000\r\n1\r\n1\r\n10\r\n20\r\n3\r\n1\r\n0\r\n1\r\n2\r\n3\r\n2\r\n2\r\n2\r\n");
    // Setting the key only appends the quoted key line and leaves the first fourteen lines as they
    // were.
    s.lastEnterKey = "Frequency";
    EXPECT_EQ(SettingsFileText(s), saved + "\"Frequency\"\r\n");
}

// ---- reading --------------------------------------------------------------------------------

void ExpectDefaults(const SettingsRead& r) {
    EXPECT_EQ(r.inputs[0], 1e9);
    EXPECT_EQ(r.inputs[1], 1.0);
    EXPECT_EQ(r.inputs[2], 1.0);
    EXPECT_EQ(r.inputs[3], 10.0);
    EXPECT_EQ(r.inputs[4], 20.0);
    for (const auto& p : r.positions) {
        EXPECT_EQ(p, 0.0);
    }
}

// True when no input and no position tests true, the state a read of nothing usable leaves behind.
bool Empty(const SettingsRead& r) {
    for (const auto& v : r.inputs) {
        if (v) {
            return false;
        }
    }
    for (const auto& p : r.positions) {
        if (p) {
            return false;
        }
    }
    return true;
}

// The default set as fourteen lines, the empty key as line 15 when asked, each line ended by
// `ending` except, when asked, the last one.
std::string Lines(std::string_view ending, bool withKey = true, bool finalEnding = true) {
    std::vector<std::string> lines = {"1000000000", "1", "1", "10", "20"};
    // Pads the five inputs with "0" lines up to kSettingsLineCount, fourteen lines in all.
    lines.resize(kSettingsLineCount, "0");
    if (withKey) {
        lines.push_back("\"\"");
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // Only the last line can go without its ending, as in noFinalLineEnd, whose text ends in
        // "0".
        if (i + 1 < lines.size() || finalEnding) {
            text += ending;
        }
    }
    return text;
}

struct LayoutCase {
    const char* name;
    // A std::string, so the binary and BOM cases keep every byte.
    std::string bytes;
};

class SettingsLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SettingsLayouts, ReadAlike) {
    ExpectDefaults(ParseSettings(GetParam().bytes));
}

// Each layout must read as the defaults: CRLF, LF-only or CR-only endings, no final ending, a
// leading UTF-8 byte order mark, anything after the fourteenth line, and other spellings of the
// same values, among them the positions 0.4, -0.5 and .0, which all round to 0.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLayouts,
    ::testing::Values(
        LayoutCase{"exitFile", std::string(kDefaultExitFile)},
        LayoutCase{"savedFile", Lines("\r\n", false)}, LayoutCase{"lineFeedsOnly", Lines("\n")},
        LayoutCase{"carriageReturnsOnly", Lines("\r")},
        LayoutCase{"noFinalLineEnd", Lines("\r\n", false, false)},
        LayoutCase{"byteOrderMark", "\xEF\xBB\xBF" + Lines("\r\n")},
        LayoutCase{"textAfterLine14", Lines("\r\n", false) + "7\r\n\x01\x02garbage\r\n9\r\n"},
        LayoutCase{"blanksAndOtherSpellings",
                   "1E9\r\n 1 \r\n1.0\r\n+10\r\n20.\r\n0\r\n0.4\r\n-0.5\r\n.0\r\n0\r\n0\r\n0\r\n"
                   "0\r\n0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRead, ShortFileReadsAsFarAsItGoes) {
    // Entries past the end of the data stay unread rather than taking defaults; only the first two
    // inputs get values.
    const SettingsRead r = ParseSettings("5E9\r\n2\r\n");
    EXPECT_EQ(r.inputs[0], 5e9);
    EXPECT_EQ(r.inputs[1], 2.0);
    EXPECT_FALSE(r.inputs[2]);
    EXPECT_FALSE(r.positions[0]);
    EXPECT_TRUE(Empty(ParseSettings("")));
}

TEST(SettingsRead, EachBadLineIsSkippedAlone) {
    // Text in line 2, an empty line 4, an over-long line 6, a blank position in line 9.
    const std::string longLine(kMaxSettingsLineLength + 1, '1');
    const std::string bytes = "1000\r\nabc\r\n3\r\n\r\n5\r\n" + longLine + "\r\n1\r\n1\r\nx\r\n" +
                              "2.5\r\n3.5\r\n-1\r\n7\r\n2\r\n";
    // A bad line leaves only its own entry unread and shifts none of the others; "2.5" becomes
    // position 2 and "3.5" becomes position 4 through half-even rounding.
    const SettingsRead r = ParseSettings(bytes);
    EXPECT_EQ(r.inputs[0], 1000.0);
    EXPECT_FALSE(r.inputs[1]);
    EXPECT_EQ(r.inputs[2], 3.0);
    EXPECT_FALSE(r.inputs[3]);
    EXPECT_EQ(r.inputs[4], 5.0);
    EXPECT_FALSE(r.positions[0]);
    EXPECT_EQ(r.positions[1], 1.0);
    EXPECT_EQ(r.positions[2], 1.0);
    EXPECT_FALSE(r.positions[3]);
    EXPECT_EQ(r.positions[4], 2.0);
    EXPECT_EQ(r.positions[5], 4.0);
    EXPECT_EQ(r.positions[6], -1.0);
    EXPECT_EQ(r.positions[7], 7.0);
    EXPECT_EQ(r.positions[8], 2.0);
}

TEST(SettingsRead, LineOfTheLimitLengthIsStillRead) {
    // This line is exactly kMaxSettingsLineLength bytes long and still reads; one blank more and
    // the whole line is dropped.
    const std::string padded = "1" + std::string(kMaxSettingsLineLength - 1, ' ');
    EXPECT_EQ(ParseSettings(padded + "\r\n").inputs[0], 1.0);
    EXPECT_FALSE(ParseSettings(padded + " \r\n").inputs[0]);
}

TEST(SettingsRead, BrokenByteOrderMarkSpoilsOnlyTheFirstLine) {
    // Only the complete three-byte mark is skipped. The two bytes here stay in front of "1" and
    // make that line text, and the second line still reads.
    const SettingsRead r = ParseSettings(
        "\xEF\xBB"
        "1\r\n2\r\n");
    EXPECT_FALSE(r.inputs[0]);
    EXPECT_EQ(r.inputs[1], 2.0);
}

TEST(SettingsRead, BinaryBytesGiveNothing) {
    std::string bytes;
    // Every byte value appears once; CR and LF split the bytes into lines, but no line is a
    // number.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    EXPECT_TRUE(Empty(ParseSettings(bytes)));
}

// An endless stream that repeats `pattern` and counts the bytes it handed out.
class EndlessBuffer : public std::streambuf {
  public:
    explicit EndlessBuffer(std::string pattern) : pattern_(std::move(pattern)) {
        // The block holds 64 copies of the pattern; for "2\r\n" that is 192 bytes for each
        // underflow.
        for (int i = 0; i < 64; ++i) {
            block_ += pattern_;
        }
    }
    std::size_t delivered() const { return delivered_; }

  protected:
    int_type underflow() override {
        delivered_ += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        // setg has just pointed the get area at the block; returning its first byte without
        // advancing is what underflow must do.
        return traits_type::to_int_type(block_[0]);
    }

  private:
    std::string pattern_;
    std::string block_;
    std::size_t delivered_ = 0;
};

TEST(SettingsRead, EndlessLineStopsAtTheByteLimit) {
    // No pattern contains a line ending, so each makes one endless line. The reader must give up
    // on it, both without a value and within twice kMaxSettingsReadBytes of delivered input.
    for (const std::string& pattern :
         {std::string("1"), std::string(1, '\0'), std::string("9E9 ")}) {
        EndlessBuffer buffer(pattern);
        std::istream in(&buffer);
        EXPECT_TRUE(Empty(ParseSettings(in))) << pattern;
        EXPECT_LE(buffer.delivered(), 2 * kMaxSettingsReadBytes);
    }
}

TEST(SettingsRead, EndlessLinesStopAfterLineFourteen) {
    EndlessBuffer buffer("2\r\n");
    std::istream in(&buffer);
    const SettingsRead r = ParseSettings(in);
    EXPECT_EQ(r.inputs[4], 2.0);
    EXPECT_EQ(r.positions[8], 2.0);
    // All fourteen lines fit in the first 192-byte block, so this bound allows only one underflow:
    // reading has to stop right after the fourteenth line.
    EXPECT_LE(buffer.delivered(), 64u * 3u);
}

TEST(SettingsRead, HugeSparseFilesAreReadQuickly) {
    TempFolder folder;
    constexpr std::uintmax_t kGigabyte = std::uintmax_t{1} << 30;
    const auto sparse = [&](const char* name, std::string_view head) {
        const std::filesystem::path path = folder / name;
        WriteBytes(path, head);
        // Extending the file fills it with zero bytes without writing them one by one. The
        // five-second bound checks that the reader stops at its limits and does not walk the whole
        // gigabyte.
        std::filesystem::resize_file(path, kGigabyte);
        return path;
    };
    const auto start = std::chrono::steady_clock::now();
    // Fourteen good lines and then a gigabyte of NULs; one gigabyte-long line of NULs.
    ExpectDefaults(ReadSettingsRecord(sparse("good-head.ini", Lines("\r\n", false))));
    EXPECT_TRUE(Empty(ReadSettingsRecord(sparse("all-nul.ini", ""))));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(SettingsRead, WhatIsNoReadableFileGivesNothing) {
    TempFolder folder;
    // A missing file and a folder both read as nothing.
    EXPECT_TRUE(Empty(ReadSettingsRecord(folder / "missing.ini")));
    EXPECT_TRUE(Empty(ReadSettingsRecord(folder.Path())));
#ifndef _WIN32
    // A pipe without a writer would block an open for reading (Windows has no named pipes in
    // folders).
    const std::filesystem::path pipe = folder / "pipe.ini";
    // A FIFO with no writer also has to give nothing, and the read must not block, or the test
    // would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(Empty(ReadSettingsRecord(pipe)));
#endif
}

TEST(SettingsRead, FileOnDiskReadsAsItsBytes) {
    TempFolder folder;
    // Writing kDefaultExitFile byte for byte and reading it from disk must give the same defaults
    // as parsing the bytes directly.
    WriteBytes(folder / "a.ini", kDefaultExitFile);
    ExpectDefaults(ReadSettingsRecord(folder / "a.ini"));
}

}  // namespace
}  // namespace zantrix
