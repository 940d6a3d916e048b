// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "emc/emc_failures.h"

namespace zantrix {
namespace {

using L = EmissionLimit;
// kOwn passes no detector, so the limit chooses its own and reports it in applied: quasi-peak at
// 1000 MHz for CISPR 32 class B at 3 m, but average just above it.
constexpr std::optional<Detector> kOwn = std::nullopt;
constexpr std::optional<Detector> kQp = Detector::QuasiPeak;
constexpr std::optional<Detector> kAv = Detector::Average;
constexpr std::optional<Detector> kPk = Detector::Peak;

// One frequency of a built-in limit, with the level and detector expected there. megahertz is
// multiplied by 1e6 before the call, and cases named Above multiply the edge by kUp.
struct EdgeCase {
    const char* name;
    EmissionLimit limit;
    double distance;
    std::optional<Detector> detector;
    // In MHz. Mains-port cases use fractions, e.g. 0.15 for 150 kHz.
    double megahertz;
    double level;      // dBµV/m
    Detector applied;  // the detector of the limit that applies
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// "Above" is the edge plus one part in 10^9. At an edge the lower limit applies. FCC levels are
// 20·log10 of the rule's µV/m: 90 → 39.0849, 100 → 40, 150 → 43.5218, 200 → 46.0206,
// 210 → 46.4444, 300 → 49.5424, 500 → 53.9794; the peak limit 20 dB above the average one.
constexpr double kUp = 1 + 1e-9;
// Plain detectors for the expected applied field, beside the optional kQp, kAv and kPk used for
// the requested one.
constexpr Detector QP = Detector::QuasiPeak;
constexpr Detector AV = Detector::Average;
constexpr Detector PK = Detector::Peak;

// Each level is checked to 5e-5 dB, so the FCC levels rounded to four decimals above, such as
// 20·log10(150) = 43.52183 written 43.5218, stay inside the tolerance.
const EdgeCase kEdges[] = {
    // CISPR 32 class B.
    {"CisprB10mAt30", L::Cispr32ClassB, 10, kOwn, 30, 30, QP},
    {"CisprB10mAt230", L::Cispr32ClassB, 10, kQp, 230, 30, QP},
    {"CisprB10mAbove230", L::Cispr32ClassB, 10, kQp, 230 * kUp, 37, QP},
    {"CisprB10mAt1000", L::Cispr32ClassB, 10, kQp, 1000, 37, QP},
    {"CisprB3mAt30", L::Cispr32ClassB, 3, kQp, 30, 40, QP},
    {"CisprB3mAt230", L::Cispr32ClassB, 3, kOwn, 230, 40, QP},
    {"CisprB3mAbove230", L::Cispr32ClassB, 3, kOwn, 230 * kUp, 47, QP},
    {"CisprB3mAt1000OwnDetectorIsQp", L::Cispr32ClassB, 3, kOwn, 1000, 47, QP},
    {"CisprB3mAt1000Average", L::Cispr32ClassB, 3, kAv, 1000, 50, AV},
    {"CisprB3mAbove1000OwnIsAverage", L::Cispr32ClassB, 3, kOwn, 1000 * kUp, 50, AV},
    {"CisprB3mAt3000Average", L::Cispr32ClassB, 3, kAv, 3000, 50, AV},
    {"CisprB3mAbove3000Average", L::Cispr32ClassB, 3, kAv, 3000 * kUp, 54, AV},
    {"CisprB3mAt6000Average", L::Cispr32ClassB, 3, kAv, 6000, 54, AV},
    {"CisprB3mAt1000Peak", L::Cispr32ClassB, 3, kPk, 1000, 70, PK},
    {"CisprB3mAt3000Peak", L::Cispr32ClassB, 3, kPk, 3000, 70, PK},
    {"CisprB3mAt6000Peak", L::Cispr32ClassB, 3, kPk, 6000, 74, PK},
    // CISPR 32 class A.
    {"CisprA10mAt30", L::Cispr32ClassA, 10, kOwn, 30, 40, QP},
    {"CisprA10mAt230", L::Cispr32ClassA, 10, kOwn, 230, 40, QP},
    {"CisprA10mAbove230", L::Cispr32ClassA, 10, kOwn, 230 * kUp, 47, QP},
    {"CisprA3mAt230", L::Cispr32ClassA, 3, kOwn, 230, 50, QP},
    {"CisprA3mAt1000", L::Cispr32ClassA, 3, kQp, 1000, 57, QP},
    // 1 GHz is the quasi-peak table's last frequency: its own detector is quasi-peak, not the
    // lower average limit of the table that starts there (56, or 45.54 converted to 10 m).
    {"CisprA3mAt1000OwnDetectorIsQp", L::Cispr32ClassA, 3, kOwn, 1000, 57, QP},
    {"CisprA10mAt1000OwnDetectorIsQp", L::Cispr32ClassA, 10, kOwn, 1000, 47, QP},
    {"CisprA3mAt1000Average", L::Cispr32ClassA, 3, kAv, 1000, 56, AV},
    {"CisprA3mAt3000Average", L::Cispr32ClassA, 3, kAv, 3000, 56, AV},
    {"CisprA3mAt6000Average", L::Cispr32ClassA, 3, kOwn, 6000, 60, AV},
    {"CisprA3mAt3000Peak", L::Cispr32ClassA, 3, kPk, 3000, 76, PK},
    {"CisprA3mAbove3000Peak", L::Cispr32ClassA, 3, kPk, 3000 * kUp, 80, PK},
    // FCC 15.109(a), class B, 3 m.
    {"FccBAt30", L::Fcc15ClassB, 3, kOwn, 30, 40, QP},
    {"FccBAt88", L::Fcc15ClassB, 3, kOwn, 88, 40, QP},
    {"FccBAbove88", L::Fcc15ClassB, 3, kOwn, 88 * kUp, 43.5218, QP},
    {"FccBAt216", L::Fcc15ClassB, 3, kQp, 216, 43.5218, QP},
    {"FccBAbove216", L::Fcc15ClassB, 3, kQp, 216 * kUp, 46.0206, QP},
    {"FccBAt960", L::Fcc15ClassB, 3, kOwn, 960, 46.0206, QP},
    {"FccBAbove960", L::Fcc15ClassB, 3, kOwn, 960 * kUp, 53.9794, QP},
    {"FccBAt1000", L::Fcc15ClassB, 3, kOwn, 1000, 53.9794, QP},
    {"FccBAbove1000", L::Fcc15ClassB, 3, kOwn, 1000 * kUp, 53.9794, AV},
    {"FccBAbove1000Peak", L::Fcc15ClassB, 3, kPk, 1000 * kUp, 73.9794, PK},
    {"FccBAt40GHz", L::Fcc15ClassB, 3, kAv, 40000, 53.9794, AV},
    // FCC 15.109(b), class A, 10 m.
    {"FccAAt30", L::Fcc15ClassA, 10, kOwn, 30, 39.0849, QP},
    {"FccAAt88", L::Fcc15ClassA, 10, kOwn, 88, 39.0849, QP},
    {"FccAAbove88", L::Fcc15ClassA, 10, kOwn, 88 * kUp, 43.5218, QP},
    {"FccAAbove216", L::Fcc15ClassA, 10, kOwn, 216 * kUp, 46.4444, QP},
    {"FccAAt960", L::Fcc15ClassA, 10, kOwn, 960, 46.4444, QP},
    {"FccAAbove960", L::Fcc15ClassA, 10, kOwn, 960 * kUp, 49.5424, QP},
    {"FccAAbove1000", L::Fcc15ClassA, 10, kAv, 1000 * kUp, 49.5424, AV},
    {"FccAAt40GHzPeak", L::Fcc15ClassA, 10, kPk, 40000, 69.5424, PK},
    // CISPR 32's fully anechoic room, class B: at 3 m 42 dBµV/m at 30 MHz falling linearly in
    // log f to 35 at 230 MHz (at 100 MHz 42 − 7·log(100/30)/log(230/30) = 37.862), then 42; at
    // 10 m 32 to 25, then 32; above 1 GHz the free-space tables. Class A 10 dB above below 1 GHz.
    {"FarB3mAt30", L::Cispr32FarClassB, 3, kOwn, 30, 42, QP},
    {"FarB3mOnTheSlope", L::Cispr32FarClassB, 3, kQp, 100, 37.8624, QP},
    {"FarB3mAt230IsTheLower", L::Cispr32FarClassB, 3, kOwn, 230, 35, QP},
    {"FarB3mAbove230", L::Cispr32FarClassB, 3, kOwn, 230 * kUp, 42, QP},
    {"FarB3mAt1000", L::Cispr32FarClassB, 3, kOwn, 1000, 42, QP},
    {"FarB3mAbove1000", L::Cispr32FarClassB, 3, kOwn, 1000 * kUp, 50, AV},
    {"FarB3mAt3000Peak", L::Cispr32FarClassB, 3, kPk, 3000, 70, PK},
    {"FarB10mAt30", L::Cispr32FarClassB, 10, kOwn, 30, 32, QP},
    {"FarB10mAt230", L::Cispr32FarClassB, 10, kOwn, 230, 25, QP},
    {"FarB10mAbove230", L::Cispr32FarClassB, 10, kOwn, 230 * kUp, 32, QP},
    {"FarA3mAt30", L::Cispr32FarClassA, 3, kOwn, 30, 52, QP},
    {"FarA3mAt230", L::Cispr32FarClassA, 3, kOwn, 230, 45, QP},
    {"FarA3mAbove230", L::Cispr32FarClassA, 3, kOwn, 230 * kUp, 52, QP},
    {"FarA10mAt230", L::Cispr32FarClassA, 10, kOwn, 230, 35, QP},
    {"FarA3mAbove1000", L::Cispr32FarClassA, 3, kAv, 2000, 56, AV},
    // The AC mains port, dBµV: class B quasi-peak 66 at 150 kHz falling linearly in log f to 56
    // at 500 kHz (at 250 kHz 66 − 10·log(250/150)/log(500/150) = 61.757), 56 to 5 MHz, 60 to
    // 30 MHz; average 10 dB lower; at 500 kHz and 5 MHz the lower limit applies.
    {"MainsBAt150kHz", L::Cispr32MainsClassB, 0, kQp, 0.15, 66, QP},
    {"MainsBOnTheSlope", L::Cispr32MainsClassB, 0, kQp, 0.25, 61.7572, QP},
    {"MainsBAt500kHz", L::Cispr32MainsClassB, 0, kQp, 0.5, 56, QP},
    {"MainsBAbove500kHz", L::Cispr32MainsClassB, 0, kQp, 0.5 * kUp, 56, QP},
    {"MainsBAt5MHzIsTheLower", L::Cispr32MainsClassB, 0, kQp, 5, 56, QP},
    {"MainsBAbove5MHz", L::Cispr32MainsClassB, 0, kQp, 5 * kUp, 60, QP},
    {"MainsBAt30MHz", L::Cispr32MainsClassB, 0, kQp, 30, 60, QP},
    {"MainsBAverageAt150kHz", L::Cispr32MainsClassB, 0, kAv, 0.15, 56, AV},
    {"MainsBAverageOnTheSlope", L::Cispr32MainsClassB, 0, kAv, 0.25, 51.7572, AV},
    {"MainsBAverageAt500kHz", L::Cispr32MainsClassB, 0, kAv, 0.5, 46, AV},
    {"MainsBAverageAt5MHz", L::Cispr32MainsClassB, 0, kAv, 5, 46, AV},
    {"MainsBAverageAbove5MHz", L::Cispr32MainsClassB, 0, kAv, 5 * kUp, 50, AV},
    // Class A: quasi-peak 79 to 500 kHz, then 73; average 66, then 60.
    {"MainsAAt150kHz", L::Cispr32MainsClassA, 0, kQp, 0.15, 79, QP},
    {"MainsAAt500kHzIsTheLower", L::Cispr32MainsClassA, 0, kQp, 0.5, 73, QP},
    {"MainsAAt30MHz", L::Cispr32MainsClassA, 0, kOwn, 30, 73, QP},
    {"MainsAAverageBelow500kHz", L::Cispr32MainsClassA, 0, kAv, 0.3, 66, AV},
    {"MainsAAverageAt500kHz", L::Cispr32MainsClassA, 0, kAv, 0.5, 60, AV},
    {"MainsAAverageAt30MHz", L::Cispr32MainsClassA, 0, kAv, 30, 60, AV},
    // 47 CFR 15.107 sets the same levels.
    {"Fcc107BOnTheSlope", L::Fcc15107ClassB, 0, kQp, 0.25, 61.7572, QP},
    {"Fcc107BAverageAbove5MHz", L::Fcc15107ClassB, 0, kAv, 10, 50, AV},
    {"Fcc107AAt500kHz", L::Fcc15107ClassA, 0, kQp, 0.5, 73, QP},
    {"Fcc107AAverageAt150kHz", L::Fcc15107ClassA, 0, kAv, 0.15, 66, AV},
};

class LimitEdges : public ::testing::TestWithParam<EdgeCase> {};

// Every distance in kEdges is a table's own (3 or 10 m) or 0 for a conducted limit, so no case may
// report a distance conversion.
TEST_P(LimitEdges, LowerLimitAtTheEdge) {
    const EdgeCase& c = GetParam();
    // A missing detector field makes the call take the limit's own detector, as kOwn does.
    const LimitAt at = EmissionLimitAt(c.limit, c.megahertz * 1e6, c.distance, c.detector);
    EXPECT_NEAR(at.level_dBuVm, c.level, 5e-5);
    EXPECT_EQ(at.detector, c.applied);
    EXPECT_FALSE(at.distanceConverted);
    // The result names the table it came from, and a non-empty name shows that a table was found.
    EXPECT_FALSE(at.table.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LimitEdges, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// A distance at which a limit has no table, or has a different one. tableDistance is the distance
// of the table that gets converted, correction is the dB added to that table's level, and level is
// the sum.
struct DistanceCase {
    const char* name;
    EmissionLimit limit;
    double distance;
    double megahertz;
    double tableDistance;
    double correction;  // dB
    double level;       // dBµV/m
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

// 20·log10(10/3) = 10.4576 dB; 20·log10(3/5) = −4.4370 dB; 20·log10(10/6) = 4.4370 dB.
const DistanceCase kDistances[] = {
    {"FccA10mLimitAt3m", L::Fcc15ClassA, 3, 100, 10, 10.4576, 43.5218 + 10.4576},
    {"CisprB5mTakesTheNearer3mTable", L::Cispr32ClassB, 5, 100, 3, -4.4370, 40 - 4.4370},
    {"CisprB6mTakesTheNearer10mTable", L::Cispr32ClassB, 6, 100, 10, 4.4370, 30 + 4.4370},
    {"CisprBAbove1GHzOnlyHas3m", L::Cispr32ClassB, 10, 1500, 3, -10.4576, 50 - 10.4576},
    {"FccB3mLimitAt10m", L::Fcc15ClassB, 10, 100, 3, -10.4576, 43.5218 - 10.4576},
    // The fully anechoic room's slope converted as its level at the frequency: 37.862 at 3 m.
    {"FarB5mTakesTheNearer3mSlope", L::Cispr32FarClassB, 5, 100, 3, -4.4370, 37.8624 - 4.4370},
};

// The correction is 20·log10(tableDistance/distance): a 10 m table used at 3 m gives +10.4576. The
// nearer table is judged by ratio, not by metres: 6 m lies 3 m from the 3 m table yet takes the 10
// m table, because 10/6 < 6/3, while 5 m takes the 3 m table, because 5/3 < 10/5.
class LimitDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(LimitDistance, ConvertsTheNearestTable) {
    const DistanceCase& c = GetParam();
    // No detector is passed, so each case uses the limit's own detector at that frequency. At 1500
    // MHz that is CISPR 32's average table, which exists only at 3 m.
    const LimitAt at = EmissionLimitAt(c.limit, c.megahertz * 1e6, c.distance);
    EXPECT_TRUE(at.distanceConverted);
    // Exact equality works because every table distance here is a whole number of metres.
    EXPECT_EQ(at.tableDistance, c.tableDistance);
    EXPECT_NEAR(at.distanceCorrection, c.correction, 5e-5);
    // The looser 1e-4 allows for the rounding in both the table level and the correction written
    // in the case.
    EXPECT_NEAR(at.level_dBuVm, c.level, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitDistance, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

// A frequency outside a limit's range, or outside the range of the requested detector's table.
// message is the whole what() text.
struct RefusedCase {
    const char* name;
    EmissionLimit limit;
    std::optional<Detector> detector;
    double megahertz;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Messages give the frequency in MHz or GHz without trailing zeros (6.000001 GHz, 2 GHz, 999 MHz).
// For detector-specific ranges they name the detector's table, e.g. peak for CISPR 32 class B
// covering only 1 GHz to 6 GHz.
const RefusedCase kRefused[] = {
    {"CisprBelowRange", L::Cispr32ClassB, kOwn, 29.9,
     "29.9 MHz is outside the range of CISPR 32 class B: 30 MHz to 6 GHz"},
    {"CisprAboveRange", L::Cispr32ClassA, kAv, 6000.001,
     "6.000001 GHz is outside the range of CISPR 32 class A: 30 MHz to 6 GHz"},
    {"FccAboveRange", L::Fcc15ClassB, kOwn, 40000.1,
     "40.0001 GHz is outside the range of FCC Part 15 class B: 30 MHz to 40 GHz"},
    {"CisprPeakBelow1GHz", L::Cispr32ClassB, kPk, 500,
     "500 MHz is outside the range of the peak limit of CISPR 32 class B: 1 GHz to 6 GHz"},
    {"CisprQuasiPeakAbove1GHz", L::Cispr32ClassA, kQp, 2000,
     "2 GHz is outside the range of the quasi-peak limit of CISPR 32 class A: 30 MHz to 1 GHz"},
    {"FccAverageBelow1GHz", L::Fcc15ClassA, kAv, 999,
     "999 MHz is outside the range of the average limit of FCC Part 15 class A: 1 GHz to 40 GHz"},
};

class LimitRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LimitRefused, NamesLimitAndRange) {
    const RefusedCase& c = GetParam();
    try {
        // Every case uses 3 m, a distance these limits accept, so any refusal comes from the
        // frequency alone.
        EmissionLimitAt(c.limit, c.megahertz * 1e6, 3, c.detector);
        FAIL() << "no failure";
    } catch (const OutOfRangeFailure& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LimitRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A conducted limit is measured at a port: no distance, none converted, none refused.
TEST(EmissionLimits, ConductedLimitsHaveNoDistance) {
    // At 0, 3 and 1e6 m the result is the same. 1e6 m would be refused for a radiated limit, as
    // the next test shows, but a conducted limit leaves the distance unused.
    for (const double distance : {0.0, 3.0, 1e6}) {
        const LimitAt at = EmissionLimitAt(L::Cispr32MainsClassB, 1e6, distance);
        EXPECT_FALSE(at.distanceConverted);
        EXPECT_EQ(at.distanceCorrection, 0.0);
        // For a conducted limit this field holds dBµV: 56 at 1 MHz is class B quasi-peak between
        // 500 kHz and 5 MHz.
        EXPECT_EQ(at.level_dBuVm, 56.0);
    }
    EXPECT_TRUE(BuiltInLimit(L::Fcc15107ClassA).Conducted());
    // The fully anechoic room is a radiated limit, so it is not conducted although it is one of
    // CISPR 32's.
    EXPECT_FALSE(BuiltInLimit(L::Cispr32FarClassA).Conducted());
    try {
        // 31 MHz is above the mains range, and the message names the port as part of the limit's
        // name.
        EmissionLimitAt(L::Cispr32MainsClassA, 31e6, 0);
        FAIL() << "no failure above 30 MHz";
    } catch (const OutOfRangeFailure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "31 MHz is outside the range of CISPR 32 class A, AC mains port: 150 kHz to 30 "
                  "MHz");
    }
}

// A site measures from 1 m to 100 m; 3 Mm or 1 mm would convert the limit by 120 dB.
TEST(EmissionLimits, MeasuringDistanceIsOneToHundredMetres) {
    // Returns what() of the refusal, or "" where the distance is accepted. 100 MHz lies inside
    // CISPR 32 class B, so only the distance can cause a refusal.
    const auto refusal = [](double distance) -> std::string {
        try {
            EmissionLimitAt(L::Cispr32ClassB, 100e6, distance);
        } catch (const EmcInputError& e) {
            return e.what();
        }
        return "";
    };
    // 3e6 prints as 3e+06, yet 100.000001 below keeps all its digits: the message is never rounded
    // so far that an out-of-range distance would show as 100.
    EXPECT_EQ(refusal(3e6), "the measuring distance is 1 m to 100 m, not 3e+06 m");
    EXPECT_EQ(refusal(0.001), "the measuring distance is 1 m to 100 m, not 0.001 m");
    EXPECT_EQ(refusal(0), "the measuring distance is 1 m to 100 m, not 0 m");
    EXPECT_EQ(refusal(-3), "the measuring distance is 1 m to 100 m, not -3 m");
    // NaN only has to be refused; its printed form is not fixed here.
    EXPECT_NE(refusal(std::nan("")), "");
    EXPECT_EQ(refusal(100.000001), "the measuring distance is 1 m to 100 m, not 100.000001 m");
    // Both bounds are inclusive: 1 m and 100 m are read without an error.
    EXPECT_EQ(refusal(1), "");
    EXPECT_EQ(refusal(100), "");
}

TEST(EmissionLimits, IdsOfTheCommandLine) {
    for (const LimitDefinition& info : EmissionLimits()) {
        // Each listed limit's id maps back to the same limit, so ids cannot repeat between limits.
        EXPECT_EQ(EmissionLimitFromId(info.id), info.limit);
    }
    EXPECT_EQ(EmissionLimitFromId("cispr32-b"), L::Cispr32ClassB);
    EXPECT_EQ(EmissionLimitFromId("fcc15-a"), L::Fcc15ClassA);
    // An id that is not known gives an empty optional rather than an exception.
    EXPECT_FALSE(EmissionLimitFromId("cispr22-b"));
    // Detector ids are matched in any letter case (QP, av, Pk). An unknown id such as rms gives an
    // empty optional.
    EXPECT_EQ(DetectorFromId("QP"), Detector::QuasiPeak);
    EXPECT_EQ(DetectorFromId("av"), Detector::Average);
    EXPECT_EQ(DetectorFromId("Pk"), Detector::Peak);
    EXPECT_FALSE(DetectorFromId("rms"));
}

// Every row lies inside its limit's range, and each limit's rows cover the range for its own
// detectors without a gap: the tables are data, and a typo in an edge would show here.
TEST(EmissionLimits, RowsCoverTheRange) {
    for (const LimitDefinition& info : EmissionLimits()) {
        // Steps through each range by 0.1%, about 5300 calls for 30 MHz to 6 GHz, with the limit's
        // own detector at 3 m. A gap between rows makes some call throw. The last f is the largest
        // step not above highest, so highest itself may not be hit exactly.
        for (double f = info.lowest; f <= info.highest; f *= 1.001) {
            EXPECT_NO_THROW(EmissionLimitAt(info.limit, f, 3)) << info.id << " " << f;
        }
        // Each row must lie inside its limit's range and must span a non-empty band, with lowest
        // strictly below highest.
        for (const EmissionLimitRow& row : info.rows) {
            EXPECT_GE(row.lowest, info.lowest) << info.id;
            EXPECT_LE(row.highest, info.highest) << info.id;
            EXPECT_LT(row.lowest, row.highest) << info.id;
        }
    }
}

}  // namespace
}  // namespace zantrix
