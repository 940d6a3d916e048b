// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/limit_line_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "emc/emc_failures.h"
#include "emc/emission_results.h"
#include "emc/sha256.h"
#include "emc/tests/flat_table.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

// The worked example: a quasi-peak line from 50 dBµV/m at 30 MHz down to 40 at 100 MHz (linearly
// in log f), a step down to 35 there, and 35 on to 1 GHz, at 3 m.
constexpr std::string_view kExample =
    "# name: Example product limit, class 2\n"
    "# unit: dBuV/m\n"
    "# distance: 3 m\n"
    "# interpolation: log\n"
    "Frequency [MHz],Limit,Detector\n"
    "30,50,qp\n"
    "100,40,qp\n"
    "100,35,qp\n"
    "1000,35,qp\n";

// Swaps only the interpolation item of kExample, keeping its other lines and line numbers. The
// find relies on kExample holding "# interpolation: log".
std::string WithInterpolation(std::string_view interpolation) {
    std::string text(kExample);
    const std::string log = "# interpolation: log";
    text.replace(text.find(log), log.size(), "# interpolation: " + std::string(interpolation));
    return text;
}

// A file-based check holding the definition through a shared pointer to const. detector stays
// unset unless given.
EmissionCheck CheckOf(LimitDefinition definition, double distance = 3.0,
                      std::optional<Detector> detector = std::nullopt) {
    EmissionCheck check;
    check.limit = EmissionLimit::File;
    check.distance = distance;
    check.detector = detector;
    check.file = std::make_shared<const LimitDefinition>(std::move(definition));
    return check;
}

// A chain that adds nothing: each field equals its reading.
MeasurementChain Unity() {
    // A flat 0 dB antenna factor from 1 kHz to 100 GHz. The range is wider than any limit line
    // here, so the chain never refuses a frequency, and each field equals its reading.
    std::vector<Transducer> elements;
    elements.push_back(testing::Flat(TransducerKind::AntennaFactor, 0.0, 1e3, 1e11));
    return MeasurementChain(std::move(elements));
}

TEST(LimitLineFile, ExampleGivesItsRows) {
    // Only the file name is passed, so the id "product.csv" is the path's last part and file keeps
    // the path as given.
    const LimitDefinition limit = ParseLimitLineFile(kExample, "limits/product.csv");
    EXPECT_EQ(limit.limit, EmissionLimit::File);
    EXPECT_EQ(limit.id, "product.csv");
    EXPECT_EQ(limit.name, "Example product limit, class 2");
    EXPECT_EQ(limit.quantity, LimitQuantity::Field);
    EXPECT_EQ(limit.interpolation, LimitInterpolation::LogFrequency);
    EXPECT_EQ(limit.lowest, 30e6);
    EXPECT_EQ(limit.highest, 1e9);
    EXPECT_EQ(limit.file, "limits/product.csv");
    // The digest is taken over the exact text parsed, so any change to the bytes, such as another
    // interpolation, changes it.
    EXPECT_EQ(limit.sha256, Sha256Hex(kExample));
    // The step at 100 MHz makes no row of its own: two rows meet there.
    ASSERT_EQ(limit.rows.size(), 2u);
    // A row spans two consecutive points of one detector: 30 to 100 MHz sloping from 50 to 40. The
    // second point at 100 MHz starts the next row, which stays at 35 up to 1 GHz.
    const EmissionLimitRow& slope = limit.rows[0];
    EXPECT_EQ(slope.distance, 3.0);
    EXPECT_EQ(slope.lowest, 30e6);
    EXPECT_EQ(slope.highest, 100e6);
    EXPECT_EQ(slope.detector, Detector::QuasiPeak);
    EXPECT_EQ(slope.level_dBuVm, 50.0);
    EXPECT_EQ(slope.highLevel_dBuVm, 40.0);
    EXPECT_EQ(slope.table, "limit-line file Example product limit, class 2 (product.csv)");
    EXPECT_EQ(limit.rows[1].lowest, 100e6);
    EXPECT_EQ(limit.rows[1].level_dBuVm, 35.0);
    EXPECT_EQ(limit.rows[1].highLevel_dBuVm, 35.0);
}

struct ExampleCase {
    const char* name;
    const char* interpolation;
    double megahertz;
    // Both levels below are in dBµV/m.
    double distance;  // the measuring distance, m
    double limit;     // dBµV/m
};

void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << c.name;
}

// 50 − 10·log(50/30)/log(100/30) = 45.7572; linearly in f 50 − 10·20/70 = 47.1429. At the step
// the lower level, 35, applies. At 10 m the 3 m line less 20·log10(10/3) = 10.4576 dB.
const ExampleCase kExampleCases[] = {
    {"LowestEnd", "log", 30, 3, 50},
    {"OnTheLogSlope", "log", 50, 3, 45.757166},
    {"OnTheLinearSlope", "linear", 50, 3, 47.142857},
    {"AtTheStepTheLowerLevel", "log", 100, 3, 35},
    {"JustBelowTheStep", "log", 100 * (1 - 1e-9), 3, 40},
    {"AfterTheStep", "linear", 500, 3, 35},
    {"HighestEnd", "log", 1000, 3, 35},
    {"ConvertedToTenMetres", "log", 50, 10, 45.757166 - 10.457575},
};

class LimitLineExample : public ::testing::TestWithParam<ExampleCase> {};

// With Unity a reading of limit − 1 gives a field of limit − 1, so the margin is +1 dB and the
// verdict is a pass; limit + 1 fails. A line that is not at 3 m is converted to the check's
// distance.
TEST_P(LimitLineExample, HoldsAReadingToTheLine) {
    const ExampleCase& c = GetParam();
    const EmissionCheck check =
        CheckOf(ParseLimitLineFile(WithInterpolation(c.interpolation), "product.csv"), c.distance);
    // A reading 1 dB under the line passes with a margin of 1 dB, one 1 dB over it fails.
    const double f = c.megahertz * 1e6;
    const ReadingResult under = EvaluateReading(Unity(), check, f, c.limit - 1);
    EXPECT_NEAR(under.limit.level_dBuVm, c.limit, 1e-5);
    EXPECT_EQ(under.detector, Detector::QuasiPeak);
    EXPECT_NEAR(under.margin_dB, 1.0, 1e-5);
    EXPECT_EQ(under.verdict, Verdict::Pass);
    EXPECT_EQ(EvaluateReading(Unity(), check, f, c.limit + 1).verdict, Verdict::Fail);
    EXPECT_EQ(under.limit.distanceConverted, c.distance != 3.0);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitLineExample, ::testing::ValuesIn(kExampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LimitLineFile, ReadingOutsideTheLineIsRefused) {
    const EmissionCheck check = CheckOf(ParseLimitLineFile(kExample, "product.csv"));
    // 29 MHz lies below the line's 30 MHz and 1.001 GHz above its 1 GHz, so neither has a limit.
    EXPECT_THROW(EvaluateReading(Unity(), check, 29e6, 20), OutOfRangeFailure);
    EXPECT_THROW(EvaluateReading(Unity(), check, 1.001e9, 20), OutOfRangeFailure);
    // The file sets no average limit: an average reading is refused, saying so.
    try {
        // The file has only quasi-peak rows, so an average reading has no limit, and the error
        // text names the line.
        EvaluateReading(Unity(), check, 50e6, 20, Detector::Average);
        FAIL() << "evaluated";
    } catch (const ArithmeticFailure& e) {
        EXPECT_NE(
            std::string(e.what()).find("Example product limit, class 2 sets no average limit"),
            std::string::npos)
            << e.what();
    }
}

// A conducted line: quasi-peak and average rows interleaved, sloped from 150 to 500 kHz, in a
// file written with a semicolon, kHz, "dBµV" and upper-case detectors.
constexpr std::string_view kConducted =
    "# A mains-port limit of our own\n"
    "# Name: Mains, product class 2\n"
    "# UNIT: dB\xC2\xB5V\n"
    "Frequency [kHz];Limit [dBuV];Detector\n"
    "150;66;QP\n"
    "150;56;AV\n"
    "500;56;QP\n"
    "500;46;AV\n"
    "30000;56;QP\n"
    "# the average line ends here too\n"
    "30000;46;AV\n";

TEST(LimitLineFile, ConductedLineHasNoDistance) {
    // Both the semicolon separator and the kHz unit are read, so 150 kHz becomes 150e3 Hz. The row
    // count is 4: two per detector, 150 to 500 kHz sloping and 500 kHz to 30 MHz flat.
    const LimitDefinition limit = ParseLimitLineFile(kConducted, "mains.txt");
    EXPECT_EQ(limit.quantity, LimitQuantity::Voltage);
    EXPECT_TRUE(limit.Conducted());
    EXPECT_EQ(limit.name, "Mains, product class 2");
    EXPECT_EQ(limit.lowest, 150e3);
    EXPECT_EQ(limit.highest, 30e6);
    ASSERT_EQ(limit.rows.size(), 4u);
    for (const EmissionLimitRow& row : limit.rows) {
        EXPECT_EQ(row.distance, 0.0);
    }
    // The measuring distance means nothing to a conducted limit.
    const EmissionCheck check = CheckOf(limit, 1e6);
    // 66 − 10·log(300/150)/log(500/150) = 60.2428 dBµV quasi-peak, 50.2428 average. A reading
    // naming no detector is a peak one: over the average limit and under the quasi-peak one it
    // is to be checked.
    const ReadingResult peak = EvaluateReading(Unity(), check, 300e3, 55);
    // With no detector named, the reading counts as peak. It is held against the average line and
    // judged Check, because 55 lies between 50.24 and 60.24.
    EXPECT_EQ(peak.detector, Detector::Peak);
    EXPECT_EQ(peak.limit.detector, Detector::Average);
    EXPECT_NEAR(peak.limit.level_dBuVm, 50.242834, 1e-5);
    EXPECT_FALSE(peak.limit.distanceConverted);
    EXPECT_EQ(peak.verdict, Verdict::Check);
    const ReadingResult qp = EvaluateReading(Unity(), check, 300e3, 55, Detector::QuasiPeak);
    EXPECT_NEAR(qp.limit.level_dBuVm, 60.242834, 1e-5);
}

// A line of peak rows alone, as a prescan's limit line: a reading that names no detector is
// held to it.
TEST(LimitLineFile, PeakLineAloneIsTheBandsOwn) {
    // The distance "10m" is read without a space, and the GHz column scales 1 and 6 to 1e9 and 6e9
    // Hz.
    const LimitDefinition limit = ParseLimitLineFile(
        "# name: Prescan\n# unit: dBuV/m\n# distance: 10m\nFrequency [GHz],Limit,Detector\n"
        "1,60,pk\n6,60,pk\n",
        "prescan.csv");
    // At 2 GHz the peak line gives 60, so a reading of 61 exceeds it by 1 dB and fails.
    const ReadingResult result = EvaluateReading(Unity(), CheckOf(limit, 10), 2e9, 61);
    EXPECT_EQ(result.detector, Detector::Peak);
    EXPECT_EQ(result.limit.level_dBuVm, 60);
    EXPECT_EQ(result.verdict, Verdict::Fail);
}

struct AcceptedCase {
    const char* name;
    const char* text;
    LimitQuantity quantity;
    double distance;  // of the rows
    std::size_t rows;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

// The first case takes "#name:" with no space, a Greek mu in an upper-case unit, a distance with
// no unit, and Hz frequencies in exponent form. The second takes a byte-order mark, CRLF ends,
// tabs, a blank line and comment lines, including one with a colon; its step at 230 MHz gives two
// rows. The third gives one row for each block, the average block then the peak block.
const AcceptedCase kAccepted[] = {
    {"GreekMuAnyCaseAndPlainDistance",
     "#name:A\n# unit : DB\xCE\xBCV/M\n# distance: 3\nf [Hz],L [dBuV/m],D\n30e6,40,qp\n1e9,40,qp\n",
     LimitQuantity::Field, 3, 1},
    {"TabsBomCrLfCommentsAndAddresses",
     "\xEF\xBB\xBF# name: B\r\n# see https://example.org/limits: the source\r\n# unit: dBuV/m\r\n"
     "# distance: 10 m\r\n\r\nFrequency [MHz]\tLimit\tDetector\r\n# between\r\n"
     "30\t30\tqp\r\n230\t30\tqp\r\n230\t37\tqp\r\n1000\t37\tqp\r\n",
     LimitQuantity::Field, 10, 2},
    {"DetectorsInBlocks",
     "# name: C\n# unit: dBuV/m\n# distance: 3 m\n# interpolation: LINEAR\nFrequency [GHz],Limit,"
     "Detector\n1,50,av\n6,54,av\n1,70,pk\n6,74,pk\n",
     LimitQuantity::Field, 3, 2},
};

class LimitLineAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(LimitLineAccepted, Reads) {
    const AcceptedCase& c = GetParam();
    const LimitDefinition limit = ParseLimitLineFile(c.text, "t.csv");
    EXPECT_EQ(limit.quantity, c.quantity);
    ASSERT_EQ(limit.rows.size(), c.rows);
    EXPECT_EQ(limit.rows.front().distance, c.distance);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitLineAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// line is the line the error must name, counting the file's first line as 1.
struct RefusedCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* message;  // a part of EmcInputError::Message() that says what is wrong
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// A radiated file's items and header row (lines 1 to 4) before `rows`, which begin on line 5.
std::string Radiated(std::string_view rows) {
    return "# name: T\n# unit: dBuV/m\n# distance: 3 m\nFrequency [MHz],Limit,Detector\n" +
           std::string(rows);
}

// The items given, then a header row and two rows.
std::string Items(std::string_view items) {
    return std::string(items) + "Frequency [MHz],Limit,Detector\n30,40,qp\n1000,40,qp\n";
}

const std::string kLine = "30,40,qp\n1000,40,qp\n";

const RefusedCase kRefused[] = {
    {"EmptyFile", "", 1, "no '# name:' item before the header row"},
    {"NoName", Items("# unit: dBuV/m\n# distance: 3 m\n"), 3, "no '# name:' item"},
    {"EmptyName", Items("# name:   \n"), 1, "the name is empty"},
    {"NameTwice", Items("# name: A\n# NAME: B\n"), 2, "'# name:' is given twice (first on line 1)"},
    {"NameNotUtf8",
     Items("# name: Pr\xFC"
           "fling\n"),
     1, "the name is not UTF-8 text"},
    {"NameWithEscape", Items("# name: a\x1B[31m\n"), 1, "the name holds a control character"},
    {"NoUnit", Items("# name: A\n# distance: 3 m\n"), 3, "no '# unit:' item"},
    {"UnitDbm", Items("# name: A\n# unit: dBm\n"), 2,
     "unknown unit 'dBm' (dBuV/m for a radiated limit, dBuV for a conducted one)"},
    {"UnitTwice", Items("# name: A\n# unit: dBuV\n# unit: dBuV\n"), 3, "given twice"},
    {"RadiatedWithoutDistance", Items("# name: A\n# unit: dBuV/m\n"), 3,
     "no '# distance:' item before the header row: a radiated limit"},
    {"ConductedWithDistance", Items("# name: A\n# distance: 3 m\n# unit: dBuV\n"), 2,
     "a conducted limit (dBuV) has no measuring distance"},
    {"DistanceNotANumber", Items("# name: A\n# unit: dBuV/m\n# distance: far\n"), 3,
     "the distance 'far': not a number (a distance such as '3 m')"},
    {"DistanceBeyondTheSites", Items("# name: A\n# unit: dBuV/m\n# distance: 0.3 km\n"), 3,
     "the measuring distance is 1 m to 100 m, not 300 m"},
    {"DistanceNegative", Items("# name: A\n# unit: dBuV/m\n# distance: -3 m\n"), 3,
     "the distance '-3 m': Check numeric value, must be > 0!"},
    {"UnknownInterpolation", Items("# name: A\n# interpolation: cubic\n"), 2,
     "unknown interpolation 'cubic' (log"},
    {"UnknownItem", Items("# name: A\n# date: 2024-05-01\n"), 2,
     "unknown header item 'date' (the items are name, unit, distance, interpolation)"},
    {"ItemAfterTheHeaderRow", Radiated("30,40,qp\n# interpolation: linear\n1000,40,qp\n"), 6,
     "the header item 'interpolation' stands after the header row (line 4)"},
    {"NoHeaderRow", "# name: T\n# unit: dBuV/m\n# distance: 3 m\n" + kLine, 4,
     "no header row before the rows"},
    {"FrequencyUnitNotNamed",
     "# name: T\n# unit: dBuV/m\n# distance: 3 m\nFrequency,Limit,Det\n" + kLine, 4,
     "the frequency column names no unit"},
    {"UnknownFrequencyUnit",
     "# name: T\n# unit: dBuV/m\n# distance: 3 m\nf [THz],Limit,Det\n" + kLine, 4,
     "unknown frequency unit 'THz'"},
    {"LimitColumnInAnotherUnit",
     "# name: T\n# unit: dBuV/m\n# distance: 3 m\nf [MHz],Limit [dBuV],Detector\n" + kLine, 4,
     "the limit column's unit 'dBuV' is not the file's unit dBuV/m (line 2)"},
    {"HeaderOfTwoColumns", "# name: T\n# unit: dBuV/m\n# distance: 3 m\nf [MHz],Limit\n30,40\n", 4,
     "2 cells where 3 are expected (frequency, limit and detector)"},
    {"RowWithoutDetector", Radiated("30,40,qp\n1000,40,\n"), 6, "no detector"},
    {"RowOfTwoCells", Radiated("30,40,qp\n1000,40\n"), 6, "2 cells where 3 are expected"},
    {"UnknownDetector", Radiated("30,40,rms\n"), 5, "unknown detector 'rms' (qp, av or pk)"},
    {"LevelNotANumber", Radiated("30,forty,qp\n"), 5, "'forty' is not a number"},
    {"LevelBeyond200", Radiated("30,250,qp\n1000,40,qp\n"), 5,
     "the limit 250 dBuV/m is outside -200 to 200 dBuV/m"},
    {"FrequencyZero", Radiated("0,40,qp\n"), 5, "is not above 0 Hz"},
    {"FrequencyBelowOneHertz", Radiated("1e-7,40,qp\n1000,40,qp\n"), 5, "is below 1 Hz"},
    {"FrequencyGoesBack", Radiated("30,40,qp\n30,40,av\n1000,40,qp\n300,40,qp\n1000,40,av\n"), 8,
     "300 MHz comes after 1 GHz (line 7) in the quasi-peak rows"},
    {"ThirdRowAtOneFrequency", Radiated("30,40,qp\n100,40,qp\n100,35,qp\n100,30,qp\n"), 8,
     "a third quasi-peak row at 100 MHz (lines 6 and 7)"},
    {"StepAtTheFirstFrequency", Radiated("30,40,qp\n30,35,qp\n1000,35,qp\n"), 6,
     "a step at the first frequency of the quasi-peak limit"},
    {"StepAtTheLastFrequency", Radiated("30,40,qp\n1000,40,qp\n1000,35,qp\n"), 7,
     "a step at the last frequency of the quasi-peak limit"},
    {"OneRowOfADetector", Radiated("30,40,qp\n1000,40,qp\n1000,60,pk\n"), 7, "the only peak row"},
    {"NoRows", Radiated("# nothing yet\n"), 4, "no rows"},
    {"GapBetweenDetectors", Radiated("30,40,qp\n230,40,qp\n1000,50,av\n6000,50,av\n"), 7,
     "no limit from 230 MHz to 1 GHz"},
};

class LimitLineRefused : public ::testing::TestWithParam<RefusedCase> {};

// The error must name the path passed to the parser, the expected line, and a message containing
// the expected part.
TEST_P(LimitLineRefused, NamesTheLine) {
    const RefusedCase& c = GetParam();
    try {
        ParseLimitLineFile(c.text, "t.csv");
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), "t.csv");
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LimitLineRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LimitLineFile, ReadsAFileAndNamesItsBytes) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder / "product limit.csv";
    testing::WriteBytes(file, kExample);
    // Reading from disk gives the id as the bare file name, spaces included, and file as the whole
    // path. The digest is taken over the bytes written.
    const std::shared_ptr<const LimitDefinition> limit = ReadLimitLineFile(file);
    EXPECT_EQ(limit->id, "product limit.csv");
    EXPECT_EQ(limit->file, PathText(file));
    EXPECT_EQ(limit->sha256, Sha256Hex(kExample));
    // A file that does not exist is refused as an input error.
    EXPECT_THROW(ReadLimitLineFile(folder / "missing.csv"), EmcInputError);
}

}  // namespace
}  // namespace zantrix
