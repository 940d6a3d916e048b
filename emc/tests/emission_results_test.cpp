// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "emc/tests/allocation_counter.h"
#include "emc/tests/flat_table.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

// The folder of fixture files, taken from the ZANTRIX_EMC_FIXTURES macro.
const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

using testing::Flat;

// Takes the elements by value and moves them into the chain, so a test can pass a braced list
// inline.
MeasurementChain Chain(std::vector<Transducer> elements) {
    return MeasurementChain(std::move(elements));
}

// 52.5 dBµV + 7.4 dB/m + 2.1 dB cable − 30 dB amplifier (a net gain of 27.9 dB) = 32.0 dBµV/m,
// and 10^(32/20) = 39.81 µV/m.
TEST(EmissionResults, FieldOfOneReading) {
    const MeasurementChain chain =
        Chain({Flat(TransducerKind::AntennaFactor, 7.4), Flat(TransducerKind::Cable, 2.1),
               Flat(TransducerKind::Amplifier, 30)});
    // The correction adds the antenna factor and cable loss and subtracts the amplifier's gain:
    // 7.4 + 2.1 − 30 = −20.5, and 52.5 − 20.5 = 32.0 dBµV/m.
    const FieldStrength field = FieldFromReading(chain, 100e6, 52.5);
    EXPECT_NEAR(field.field_dBuVm, 32.0, 1e-9);
    EXPECT_NEAR(field.field_uVm, 39.8107, 1e-4);
    EXPECT_NEAR(field.correction.total, -20.5, 1e-9);
    // ReadingFromField undoes the same correction: 32.0 + 20.5 gives back 52.5.
    EXPECT_NEAR(ReadingFromField(chain, 100e6, 32.0), 52.5, 1e-9);
}

// 10·log10(50) + 90 = 106.9897 dB.
TEST(EmissionResults, DbmAndDbuv) {
    // 0 dBm is 1 mW, which across 50 Ω is √0.05 V ≈ 223607 µV, and 20·log10 of that is 106.9897.
    EXPECT_NEAR(DbmToDbuv(0), 106.9897, 1e-4);
    EXPECT_NEAR(DbuvToDbm(106.9897), 0, 1e-4);
}

TEST(EmissionResults, CallersDetectorForReadingsWithoutOne) {
    const MeasurementChain chain = Chain({Flat(TransducerKind::AntennaFactor, 10)});
    const EmissionCheck peak{EmissionLimit::Cispr32ClassB, 3, Detector::Peak};
    // The reading carries no detector, so the check's Peak applies: 70 dBµV/m at 1.5 GHz for class
    // B at 3 m.
    EXPECT_NEAR(EvaluateReading(chain, peak, 1.5e9, 55).limit.level_dBuVm, 70, 1e-9);
    // The reading's own detector comes first.
    EXPECT_NEAR(EvaluateReading(chain, peak, 1.5e9, 55, Detector::Average).limit.level_dBuVm, 50,
                1e-9);
    // There is no peak limit below 1 GHz: the peak reading's margin is against the lowest limit
    // there, the quasi-peak one, and a reading over it is to be checked (the prescan rule).
    const ReadingResult below = EvaluateReading(chain, peak, 500e6, 30);
    EXPECT_EQ(below.detector, Detector::Peak);
    EXPECT_EQ(below.limit.detector, Detector::QuasiPeak);
    // The margin is the limit minus the field: 47 − (30 + 10) = 7, and a positive margin passes.
    EXPECT_NEAR(below.margin_dB, 47 - 40, 1e-9);
    EXPECT_EQ(below.verdict, Verdict::Pass);
    // An average reading has no limit of its detector below 1 GHz: refused, never compared with
    // another detector's limit.
    EXPECT_THROW(
        EvaluateReading(chain, {EmissionLimit::Cispr32ClassB, 3, Detector::Average}, 500e6, 30),
        OutOfRangeFailure);
}

TEST(EmissionResults, TenMetreLimitMeasuredAtThreeMetres) {
    const MeasurementChain chain = Chain({Flat(TransducerKind::AntennaFactor, 10)});
    // {} leaves the detector empty, so the limit's own quasi-peak applies at 100 MHz.
    const ReadingResult r =
        EvaluateReading(chain, EmissionCheck{EmissionLimit::Fcc15ClassA, 3, {}}, 100e6, 40);
    EXPECT_TRUE(r.limit.distanceConverted);
    EXPECT_NEAR(r.limit.distanceCorrection, 10.4576, 5e-5);
    // The field is 40 + 10 = 50 dBµV/m against the 10 m limit of 43.5218 raised by 10.4576 for 3
    // m.
    EXPECT_NEAR(r.margin_dB, 43.5218 + 10.4576 - 50, 1e-4);
}

TEST(EmissionResults, EvaluatingAReadingDoesNotAllocate) {
    // 1000 points from 30 MHz to 30 + 999·6 = 6024 MHz, with levels cycling through 10 to 16.
    std::vector<TablePoint> points;
    for (int i = 0; i < 1000; ++i) {
        points.push_back({30e6 + i * 6e6, 10.0 + (i % 7)});
    }
    std::vector<Transducer> elements;
    elements.emplace_back(TransducerKind::AntennaGain, "g",
                          TransducerTable(points, Interpolation::Log));
    elements.emplace_back(TransducerKind::Cable, "c",
                          TransducerTable(points, Interpolation::Linear));
    elements.emplace_back(TransducerKind::Amplifier, "a",
                          TransducerTable(points, Interpolation::Linear));
    elements.push_back(Transducer::Attenuator(6));
    const MeasurementChain chain(std::move(elements));
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 10, {}};
    // The limits' tables are made on first use, before the readings.
    EvaluateReading(chain, check, 100e6, 40);
    const long before = testing::AllocationCount();
    // The comma operator allocates a one-element vector and then reads the count. This shows the
    // counter registers allocations, without which the equality below would pass for nothing.
    EXPECT_GT((std::vector<int>(1), testing::AllocationCount()), before);  // the counter counts
    const long start = testing::AllocationCount();
    double sum = 0;
    for (int i = 0; i < 1000; ++i) {
        // Frequencies run from 30 MHz to 5924.1 MHz, inside both the tables and CISPR 32's range.
        // Above 1 GHz the 3 m table is converted to 10 m.
        sum += EvaluateReading(chain, check, 30e6 + i * 5.9e6, 40).margin_dB;
    }
    EXPECT_EQ(testing::AllocationCount(), start);
    // Adding up the margins uses every result, and a finite sum shows that no margin was NaN or
    // infinite.
    EXPECT_TRUE(std::isfinite(sum));
}

// readings_dbm.csv: a [dBm] header, CR LF, a detector column with one cell left out; −57 dBm is
// −57 + 106.9897 = 49.9897 dBµV.
TEST(EmissionResults, ReadingsFileInDbm) {
    const std::vector<Reading> readings = ReadReadings(kFixtures / "readings_dbm.csv");
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_EQ(readings[0].frequency, 100e6);
    EXPECT_NEAR(readings[0].level_dBuV, 49.9897, 1e-4);
    EXPECT_EQ(readings[0].detector, Detector::QuasiPeak);
    EXPECT_EQ(readings[1].detector, std::nullopt);
    EXPECT_EQ(readings[2].detector, Detector::Average);
    EXPECT_EQ(readings[3].detector, Detector::Peak);
    EXPECT_EQ(readings[3].line, 5u);
}

TEST(EmissionResults, ReadingsInDbuvAsWritten) {
    // The micro sign, the Greek mu, the plain u and any letter case all name dBµV, and such levels
    // are kept unchanged.
    for (const char* unit : {"dBuV", "dBµV", "dBμV", "DBUV"}) {
        const std::vector<Reading> readings =
            ParseReadings("f [MHz],V [" + std::string(unit) + "]\n100,40\n", "r.csv");
        EXPECT_EQ(readings.at(0).level_dBuV, 40.0) << unit;
    }
}

struct RefusedCase {
    const char* name;
    const char* text;
    std::size_t line;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase kRefused[] = {
    {"UnknownDetector", "f [MHz],V\n100,40,qp\n200,41,rms\n", 3,
     "unknown detector 'rms' (qp, av, pk)"},
    {"UnknownLevelUnit", "f [MHz],V [dBW]\n100,40\n", 1,
     "readings are in dBuV, dBm or dBmV, not 'dBW'"},
    {"NoReadings", "f [MHz],V\n# none\n", 1, "no readings"},
    {"UnreadableLevel", "100e6,40\n200e6,4O\n", 2, "'4O' is not a number"},
};

class ReadingsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadingsRefused, NamesTheLine) {
    const RefusedCase& c = GetParam();
    try {
        ParseReadings(c.text, "r.csv");
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        // Only the line and message are compared here; the file name and what() are checked in the
        // CSV reader's tests.
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingsRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
