// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/touchstone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

// Checks that ParseTouchstone reads two-port Touchstone text of version 1 and 2.0 into points
// holding a frequency in Hz, S21 in dB and a line number, and that it refuses what it cannot read
// with an EmcInputError carrying a line and a message. Three parameterized suites run over tables:
// fixture files from the folder ZANTRIX_EMC_FIXTURES, inline texts that show which pair of a
// record is taken as S21, and refused texts. Each table row carries a name, which both its PrintTo
// and the instantiation's name generator use, so a failure is reported by that name. VersionTwo
// wraps given order, extra keywords and data in a fixed 2.0 header so cases differ only where they
// matter.
const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

// One expected point: the frequency after the option line's unit is applied, S21 in dB, and the
// line ParseTouchstone reports for that record.
struct Point {
    double frequency;
    double s21_dB;
    std::size_t line;
};

struct FixtureCase {
    const char* name;
    const char* file;
    int version;
    std::vector<Point> points;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name instead of
// dumping the struct's bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.name;
}

// By hand: MA 0.9 → 20·log10(0.9) = -0.915150 dB, 0.5 → -6.020600 dB; RI 6 + 8j → |10| →
// 20 dB, -12 + 16j → |20| → 26.020600 dB; the version 2.0 file's order 21_12 puts S21 (30, 28,
// 25 dB) before S12 (-40, -40, -45 dB).
const FixtureCase kFixtureCases[] = {
    {"VersionOneDecibels", "cable_db.s2p", 1, {{30e6, -0.5, 3}, {1e9, -2.5, 4}}},
    {"VersionOneMagnitudeWrappedInGHz",
     "cable_ma.s2p",
     1,
     {{30e6, -0.915150, 3}, {1e9, -6.020600, 6}}},
    {"VersionOneRealImaginaryWithNoiseData",
     "preamp_ri.s2p",
     1,
     {{30e6, 20.0, 3}, {1e9, 26.020600, 4}}},
    {"VersionTwoTwentyOneFirst", "amp_v2.s2p", 2, {{30e6, 30, 12}, {300e6, 28, 13}, {1e9, 25, 14}}},
};

class TouchstoneFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(TouchstoneFixture, GivesS21InDecibels) {
    const FixtureCase& c = GetParam();
    // The path is passed along with the bytes, so any refusal would name the fixture file.
    const TouchstoneData data =
        ParseTouchstone(testing::ReadBytes(kFixtures / c.file), kFixtures / c.file);
    EXPECT_EQ(data.version, c.version);
    // Asserted rather than expected, so the loop below never indexes past either vector.
    ASSERT_EQ(data.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(data.points[i].frequency, c.points[i].frequency) << i;
        // The tolerance covers the six-decimal expectations: 20·log10(0.9) is -0.9151498…, within
        // 2e-7 of -0.915150.
        EXPECT_NEAR(data.points[i].s21_dB, c.points[i].s21_dB, 1e-6) << i;
        EXPECT_EQ(data.points[i].line, c.points[i].line) << i;
    }
}

// The generated test names come from the rows' names, which must be unique and hold only letters,
// digits and underscores for GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P(Table, TouchstoneFixture, ::testing::ValuesIn(kFixtureCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string VersionTwo(std::string_view order, std::string_view extra, std::string_view data) {
    return "[Version] 2.0\n# MHz S DB\n[Number of Ports] 2\n[Two-Port Data Order] " +
           std::string(order) + "\n[Number of Frequencies] 2\n" + std::string(extra) +
           "[Network Data]\n" + std::string(data) + "[End]\n";
}

// Each record is a frequency and four pairs in dB and angle: the first record's pairs are 0, -1,
// -2 and 0 dB, so the second pair gives -1 and the third -2, which tells the two orders apart.
constexpr std::string_view kTwoRecords = "1 0 0 -1 0 -2 0 0 0\n2 0 0 -3 0 -4 0 0 0\n";

struct S21Case {
    const char* name;
    std::string text;
    std::vector<double> s21;  // dB, at each frequency
};

void PrintTo(const S21Case& c, std::ostream* os) {
    *os << c.name;
}

// Without an option line the data is GHz and magnitude-angle: a magnitude of 0.1 reads as
// 20·log10(0.1) = -20 dB. CommentsAnywhere splits one record across two lines, so records are
// counted by numbers, not by lines.
const S21Case kS21Cases[] = {
    {"VersionOneIsS11S21S12S22", "# MHz DB\n" + std::string(kTwoRecords), {-1, -3}},
    {"OrderTwelveFirst", VersionTwo("12_21", "", kTwoRecords), {-2, -4}},
    {"OrderTwentyOneFirst", VersionTwo("21_12", "", kTwoRecords), {-1, -3}},
    // Lower gives S11 S21 S22, Upper S11 S12 S22: the second pair either way.
    {"LowerMatrix",
     VersionTwo("12_21", "[Matrix Format] Lower\n", "1 0 0 -5 0 0 0\n2 0 0 -6 0 0 0\n"),
     {-5, -6}},
    {"UpperMatrix",
     VersionTwo("12_21", "[Matrix Format] upper\n", "1 0 0 -5 0 0 0\n2 0 0 -6 0 0 0\n"),
     {-5, -6}},
    {"KeywordsInAnyCaseAndReferenceOnNextLine",
     "[version] 2.0\n# mhz s db r 75\n[NUMBER OF PORTS] 2\n[two-port data order] 21_12\n"
     "[Number of Frequencies] 2\n[Number of Noise Frequencies] 1\n[Reference] 50\n75\n"
     "[Network Data]\n" +
         std::string(kTwoRecords) + "[Noise Data]\n1 2 0.3 40 0.5\n[End]\nafter the end\n",
     {-1, -3}},
    {"CommentsAnywhere",
     "! head\n# MHz DB ! unit and format\n1 0 0 -1 0 ! wrapped\n -2 0 0 0\n2 0 0 -3 0 -4 0 0 0 !\n",
     {-1, -3}},
    {"NoOptionLineIsGHzMagnitude", "1 0 0 0.1 0 0 0 0 0\n", {-20}},
};

class TouchstoneS21 : public ::testing::TestWithParam<S21Case> {};

TEST_P(TouchstoneS21, TakesTheRightPair) {
    const S21Case& c = GetParam();
    // The name "t.s2p" only labels the text; nothing is read from disk.
    const TouchstoneData data = ParseTouchstone(c.text, "t.s2p");
    ASSERT_EQ(data.points.size(), c.s21.size());
    for (std::size_t i = 0; i < c.s21.size(); ++i) {
        EXPECT_NEAR(data.points[i].s21_dB, c.s21[i], 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TouchstoneS21, ::testing::ValuesIn(kS21Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Touchstone, OptionLineSetsUnitAndResistance) {
    // Frequency 1 in kHz is 1e3 Hz, and the real-imaginary pair 1 + 0j has magnitude 1, so S21 is
    // exactly 0 dB and exact equality holds.
    const TouchstoneData data = ParseTouchstone("# kHz s ri R 75\n1 0 0 1 0 0 0 0 0\n", "t.s2p");
    EXPECT_EQ(data.referenceResistance, 75.0);
    EXPECT_EQ(data.points.at(0).frequency, 1e3);
    EXPECT_EQ(data.points.at(0).s21_dB, 0.0);
}

struct RefusedCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase kRefused[] = {
    {"YParameters", "! admittances\n# MHz Y RI R 50\n", 2,
     "Y-parameters are not read: a transducer needs S-parameters"},
    {"ZParameters", "# z\n", 1, "Z-parameters are not read: a transducer needs S-parameters"},
    {"HParameters", "# H MA\n", 1, "H-parameters are not read: a transducer needs S-parameters"},
    {"GParameters", "# g\n", 1, "G-parameters are not read: a transducer needs S-parameters"},
    {"UnknownOption", "# MHz S DB Q 50\n", 1,
     "unknown option 'Q' (Hz, kHz, MHz, GHz; S; DB, MA, RI; R and a resistance)"},
    {"TwoUnits", "# MHz GHz\n", 1, "the option line names a frequency unit twice"},
    // The frequency units are read in any letter case as everywhere, but mHz, which a typed value
    // reads as a millihertz, is never taken for MHz.
    {"MillihertzIsNoUnit", "# mHz S DB\n", 1,
     "unknown option 'mHz' (Hz, kHz, MHz, GHz; S; DB, MA, RI; R and a resistance)"},
    {"ResistanceMissing", "# MHz S DB R\n", 1, "the option line's R has no resistance after it"},
    {"ResistanceZero", "# R 0\n", 1, "the reference resistance is above 0 Ω, not '0'"},
    {"SecondOptionLine", "# MHz\n# GHz\n", 2, "a second option line (the first is on line 1)"},
    {"OptionLineAfterData", "1 0 0 1 0 0 0 0 0\n# MHz\n", 2,
     "the option line comes before the data"},
    {"NotANumber", "# MHz DB\n1 0 0 -1 0 x 0 0 0\n", 2, "'x' is not a number"},
    {"DecimalComma", "# MHz DB\n1 0 0 -1,5 0 0 0 0 0\n", 2, "'-1,5' is not a number"},
    {"IncompleteRecordAtEnd", "# MHz DB\n1 0 0 -1 0 0 0 0 0\n2 0 0 -1\n", 3,
     "the record that begins here is incomplete: 4 of 9 numbers"},
    {"RecordEndsMidLine", "# MHz DB\n1 0 0 -1 0\n0 0 0 0 2 0 0\n", 3,
     "more numbers than a record of 9 (the frequency and the two-port's pairs) holds"},
    {"OnePortData", "# MHz DB\n1 0 0\n2 0 0\n3 0 0\n4 0 0\n", 5,
     "the record that begins here is incomplete: 3 of 9 numbers"},
    {"MagnitudeZero", "# MHz MA\n1 0 0 0 0 0 0 0 0\n", 2, "S21 of magnitude 0 has no level in dB"},
    {"RealImaginaryZero", "# MHz RI\n1 0 0 0 0 0 0 0 0\n", 2,
     "S21 of magnitude 0 has no level in dB"},
    {"FrequencyZero", "# MHz DB\n0 0 0 0 0 0 0 0 0\n", 2,
     "the frequency 0 is not above 0 Hz or beyond the number range"},
    {"NoiseLineOfWrongLength", "# MHz DB\n2 0 0 -1 0 0 0 0 0\n1 1 0.5 10 0.2\n1 1 1\n", 4,
     "a noise-parameter line holds 5 numbers, not 3"},
    {"FallingFrequencyIsNoNoiseLine", "# MHz DB\n2 0 0 -1 0 0 0 0 0\n1 0 0 -1 0 0 0 0 0\n", 0,
     nullptr},  // read; the table refuses the order
    {"Empty", "! nothing\n", 0, "no network data"},
    {"KeywordInVersionOne", "# MHz\n[Number of Ports] 2\n", 2,
     "the keyword [Number of Ports] in a version 1 file (a version 2.0 file begins with "
     "[Version] 2.0)"},
    {"VersionNotFirst", "[Number of Ports] 2\n", 1,
     "a version 2.0 file begins with [Version] 2.0, not [Number of Ports]"},
    {"OtherVersion", "[Version] 1.1\n", 1, "Touchstone version '1.1' is not read; 2.0 is"},
    {"VersionTwice", "[Version] 2.0\n[Version] 2.0\n", 2, "[Version] more than once"},
    {"FourPorts", "[Version] 2.0\n# MHz\n[Number of Ports] 4\n", 3,
     "a transducer needs a 2-port file, not 4 ports"},
    {"OnePort", "[Version] 2.0\n[Number of Ports] 1\n", 2,
     "a transducer needs a 2-port file, not 1 port"},
    {"BadPortCount", "[Version] 2.0\n[Number of Ports] two\n", 2,
     "[Number of Ports] needs a whole number, not 'two'"},
    {"BadOrder", "[Version] 2.0\n[Number of Ports] 2\n[Two-Port Data Order] 12-21\n", 3,
     "[Two-Port Data Order] is 12_21 or 21_12, not '12-21'"},
    {"UnknownKeyword", "[Version] 2.0\n[Network Type] S\n", 2, "unknown keyword [Network Type]"},
    {"UnclosedKeyword", "[Version] 2.0\n[Number of Ports 2\n", 2,
     "the keyword '[Number of Ports 2' has no closing ']'"},
    {"MixedMode", "[Version] 2.0\n[Mixed-Mode Order] D2,1 C2,1\n", 2,
     "mixed-mode data is not read: a transducer needs single-ended S-parameters"},
    {"NetworkDataWithoutOrder",
     "[Version] 2.0\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n", 4,
     "[Network Data] before [Two-Port Data Order]"},
    {"DataBeforeNetworkData", "[Version] 2.0\n1 0 0 0 0 0 0 0 0\n", 2,
     "data before [Network Data]"},
    {"MoreFrequenciesThanCounted",
     VersionTwo("12_21", "", std::string(kTwoRecords) + "3 0 0 1 0 1 0 0 0\n"), 9,
     "more frequencies than [Number of Frequencies] 2"},
    {"FewerFrequenciesThanCounted", VersionTwo("12_21", "", "1 0 0 1 0 1 0 0 0\n"), 8,
     "[Number of Frequencies] gives 2, the network data holds 1"},
    {"ReferenceIncomplete",
     "[Version] 2.0\n[Number of Ports] 2\n[Reference] 50\n[Two-Port Data Order] 12_21\n", 4,
     "[Reference] needs one resistance for each of the 2 ports"},
    {"InformationNotEnded", "[Version] 2.0\n[Begin Information]\n", 2,
     "[Begin Information] without [End Information]"},
    {"KeywordInsideNetworkData", VersionTwo("12_21", "", "1 0 0 1 0 1 0 0 0\n[Reference] 50 50\n"),
     8, "[Reference] after the network data"},
};

class TouchstoneRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TouchstoneRefused, NamesTheLine) {
    const RefusedCase& c = GetParam();
    // Rows with no message only check that the text is read; their line is not compared.
    if (c.message == nullptr) {
        EXPECT_NO_THROW(ParseTouchstone(c.text, "t.s2p"));
        return;
    }
    try {
        // Were nothing thrown, FAIL records a fatal failure and returns from the test; any
        // exception other than EmcInputError escapes the catch and GoogleTest reports it as a
        // failure of its own.
        ParseTouchstone(c.text, "t.s2p");
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        // Both the line and the whole message are compared exactly, so a change to either wording
        // or numbering fails the matching row.
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TouchstoneRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
