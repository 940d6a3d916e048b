// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace zantrix {
namespace {

using Standard = ExposureStandard;

// Each case is one standard at one frequency, given in MHz and multiplied by 1e6 before LimitsAt
// sees it. It says whether the standard covers that frequency and gives the expected E (V/m), H
// (A/m) and S (W/m²) limits. An empty optional means no limit for that quantity.
struct LimitCase {
    // Used by PrintTo and as the generated test name, so each entry in kLimits needs its own name
    // made of characters gtest allows, hence "1_34" rather than "1.34".
    const char* name;
    Standard standard;
    double megahertz;
    // When false, RowEdges checks only that LimitsAt returns nothing, so e, h and s stay empty in
    // those rows.
    bool inRange;
    std::optional<double> e, h, s;
};

// gtest finds PrintTo by argument-dependent lookup when it prints a failing parameter; printing
// the name alone replaces a dump of the struct's bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// "Below" is the edge less one part in 10^9, "Above" the edge plus one: the lower row's law
// evaluated right at the edge, then the upper row's. "At" is the edge itself: ICNIRP's rows
// (">30-400 MHz") take their upper edge, so it belongs to the lower row there; an FCC edge
// belongs to the upper row, except for the last edge of the table. The laws give,
// with f in MHz:
//   ICNIRP occupational: 660/30^0.7 = 61.0322, 4.9/30 = 0.163333, 3·400^0.5 = 60,
//     0.008·20 = 0.16, 400/40 = 10; 3·2000^0.5 = 134.164, 0.008·44.7214 = 0.357771, 2000/40 = 50.
//   ICNIRP public: 300/0.1^0.7 = 1503.56, 2.2/0.1 = 22, 300/30^0.7 = 27.7419, 2.2/30 = 0.0733333,
//     1.375·20 = 27.5, 0.0037·20 = 0.074, 400/200 = 2, 1.375·44.7214 = 61.4919, 2000/200 = 10.
//   FCC general: 824/1.34 = 614.925, 2.19/1.34 = 1.634328, 1800/1.34² = 1002.450; 824/30 =
//     27.4667, 2.19/30 = 0.073, 1800/900 = 2; 300/150 = 2, 1500/150 = 10.
//   FCC occupational: 1842/3 = 614, 4.89/3 = 1.63, 9000/9 = 1000; 1842/30 = 61.4, 4.89/30 =
//     0.163, 9000/900 = 10; 300/30 = 10, 1500/30 = 50.
constexpr double kDown = 1 - 1e-9;
// One part in 10^9 is about ten million times the double's relative precision, so the two
// frequencies never round onto the edge. It is also small enough that a law changes by far less
// than ExpectLimit's 2e-6 tolerance: at 30 MHz the points are 29.99999997 and 30.00000003 MHz.
constexpr double kUp = 1 + 1e-9;

// Each standard runs from just below its lowest edge to just above its highest, with Below, At and
// Above cases around the inner edges and some cases inside rows. Per-quantity presence is checked
// as well: ICNIRP above 2000 MHz and FCC from 300 MHz expect S alone.
const LimitCase kLimits[] = {
    // ICNIRP 2020, general public.
    {"IcnirpPublicBelowRange", Standard::Icnirp2020Public, 0.1 * kDown, false, {}, {}, {}},
    {"IcnirpPublicAtLowestEdge", Standard::Icnirp2020Public, 0.1, true, 1503.5617, 22, {}},
    {"IcnirpPublicInsideFirstRow", Standard::Icnirp2020Public, 10, true, 59.85787, 0.22, {}},
    {"IcnirpPublicBelow30", Standard::Icnirp2020Public, 30 * kDown, true, 27.741911, 0.0733333, {}},
    {"IcnirpPublicAt30", Standard::Icnirp2020Public, 30, true, 27.741911, 0.0733333, {}},
    {"IcnirpPublicAbove30", Standard::Icnirp2020Public, 30 * kUp, true, 27.7, 0.073, 2},
    {"IcnirpPublicInsideSecondRow", Standard::Icnirp2020Public, 100, true, 27.7, 0.073, 2},
    {"IcnirpPublicBelow400", Standard::Icnirp2020Public, 400 * kDown, true, 27.7, 0.073, 2},
    {"IcnirpPublicAt400", Standard::Icnirp2020Public, 400, true, 27.7, 0.073, 2},
    {"IcnirpPublicAbove400", Standard::Icnirp2020Public, 400 * kUp, true, 27.5, 0.074, 2},
    {"IcnirpPublicInsideThirdRow", Standard::Icnirp2020Public, 900, true, 41.25, 0.111, 4.5},
    {"IcnirpPublicBelow2000", Standard::Icnirp2020Public, 2000 * kDown, true, 61.491869, 0.165469,
     10},
    {"IcnirpPublicAt2000", Standard::Icnirp2020Public, 2000, true, 61.491869, 0.165469, 10},
    {"IcnirpPublicAbove2000", Standard::Icnirp2020Public, 2000 * kUp, true, {}, {}, 10},
    {"IcnirpPublicAtHighestEdge", Standard::Icnirp2020Public, 300000, true, {}, {}, 10},
    {"IcnirpPublicAboveRange", Standard::Icnirp2020Public, 300000 * kUp, false, {}, {}, {}},
    // ICNIRP 2020, occupational.
    {"IcnirpOccupationalBelowRange",
     Standard::Icnirp2020Occupational,
     0.1 * kDown,
     false,
     {},
     {},
     {}},
    {"IcnirpOccupationalAtLowestEdge",
     Standard::Icnirp2020Occupational,
     0.1,
     true,
     3307.8357,
     49,
     {}},
    {"IcnirpOccupationalBelow30",
     Standard::Icnirp2020Occupational,
     30 * kDown,
     true,
     61.032205,
     0.1633333,
     {}},
    {"IcnirpOccupationalAt30",
     Standard::Icnirp2020Occupational,
     30,
     true,
     61.032205,
     0.1633333,
     {}},
    {"IcnirpOccupationalAbove30", Standard::Icnirp2020Occupational, 30 * kUp, true, 61, 0.16, 10},
    {"IcnirpOccupationalBelow400", Standard::Icnirp2020Occupational, 400 * kDown, true, 61, 0.16,
     10},
    {"IcnirpOccupationalAt400", Standard::Icnirp2020Occupational, 400, true, 61, 0.16, 10},
    {"IcnirpOccupationalAbove400", Standard::Icnirp2020Occupational, 400 * kUp, true, 60, 0.16, 10},
    {"IcnirpOccupationalInsideThirdRow", Standard::Icnirp2020Occupational, 900, true, 90, 0.24,
     22.5},
    {"IcnirpOccupationalBelow2000", Standard::Icnirp2020Occupational, 2000 * kDown, true, 134.16408,
     0.3577709, 50},
    {"IcnirpOccupationalAt2000", Standard::Icnirp2020Occupational, 2000, true, 134.16408, 0.3577709,
     50},
    {"IcnirpOccupationalAbove2000", Standard::Icnirp2020Occupational, 2000 * kUp, true, {}, {}, 50},
    {"IcnirpOccupationalAtHighestEdge", Standard::Icnirp2020Occupational, 300000, true, {}, {}, 50},
    {"IcnirpOccupationalAboveRange",
     Standard::Icnirp2020Occupational,
     300000 * kUp,
     false,
     {},
     {},
     {}},
    // FCC 47 CFR 1.1310, general population/uncontrolled.
    {"FccGeneralBelowRange", Standard::FccGeneral, 0.3 * kDown, false, {}, {}, {}},
    {"FccGeneralAtLowestEdge", Standard::FccGeneral, 0.3, true, 614, 1.63, 1000},
    {"FccGeneralBelow1_34", Standard::FccGeneral, 1.34 * kDown, true, 614, 1.63, 1000},
    {"FccGeneralAt1_34", Standard::FccGeneral, 1.34, true, 614.92537, 1.6343284, 1002.4504},
    {"FccGeneralBelow3", Standard::FccGeneral, 3 * kDown, true, 274.66667, 0.73, 200},
    {"FccGeneralAbove3", Standard::FccGeneral, 3 * kUp, true, 274.66667, 0.73, 200},
    {"FccGeneralInsideThirdRow", Standard::FccGeneral, 10, true, 82.4, 0.219, 18},
    {"FccGeneralBelow30", Standard::FccGeneral, 30 * kDown, true, 27.466667, 0.073, 2},
    {"FccGeneralAt30", Standard::FccGeneral, 30, true, 27.5, 0.073, 2},
    {"FccGeneralBelow300", Standard::FccGeneral, 300 * kDown, true, 27.5, 0.073, 2},
    {"FccGeneralAt300", Standard::FccGeneral, 300, true, {}, {}, 2},
    {"FccGeneralInsideFifthRow", Standard::FccGeneral, 900, true, {}, {}, 6},
    {"FccGeneralBelow1500", Standard::FccGeneral, 1500 * kDown, true, {}, {}, 10},
    {"FccGeneralAt1500", Standard::FccGeneral, 1500, true, {}, {}, 10},
    {"FccGeneralAtHighestEdge", Standard::FccGeneral, 100000, true, {}, {}, 10},
    {"FccGeneralAboveRange", Standard::FccGeneral, 100000 * kUp, false, {}, {}, {}},
    // FCC 47 CFR 1.1310, occupational/controlled.
    {"FccOccupationalBelowRange", Standard::FccOccupational, 0.3 * kDown, false, {}, {}, {}},
    {"FccOccupationalAt1_34", Standard::FccOccupational, 1.34, true, 614, 1.63, 1000},
    {"FccOccupationalBelow3", Standard::FccOccupational, 3 * kDown, true, 614, 1.63, 1000},
    {"FccOccupationalAbove3", Standard::FccOccupational, 3 * kUp, true, 614, 1.63, 1000},
    {"FccOccupationalInsideThirdRow", Standard::FccOccupational, 10, true, 184.2, 0.489, 90},
    {"FccOccupationalBelow30", Standard::FccOccupational, 30 * kDown, true, 61.4, 0.163, 10},
    {"FccOccupationalAt30", Standard::FccOccupational, 30, true, 61.4, 0.163, 10},
    {"FccOccupationalBelow300", Standard::FccOccupational, 300 * kDown, true, 61.4, 0.163, 10},
    {"FccOccupationalAt300", Standard::FccOccupational, 300, true, {}, {}, 10},
    {"FccOccupationalBelow1500", Standard::FccOccupational, 1500 * kDown, true, {}, {}, 50},
    {"FccOccupationalAt1500", Standard::FccOccupational, 1500, true, {}, {}, 50},
    {"FccOccupationalAtHighestEdge", Standard::FccOccupational, 100000, true, {}, {}, 50},
    {"FccOccupationalAboveRange", Standard::FccOccupational, 100000 * kUp, false, {}, {}, {}},
};

// Presence is compared before value, so an empty optional is never dereferenced. A failed ASSERT
// here returns only from ExpectLimit, and RowEdges still checks the remaining quantities.
void ExpectLimit(const std::optional<double>& got, const std::optional<double>& expected,
                 const char* what) {
    ASSERT_EQ(got.has_value(), expected.has_value()) << what;
    if (expected) {
        // Comparing the ratio lets one relative tolerance serve limits from 0.073 to 3307.8;
        // dividing is sound because no expected limit in kLimits is zero. For example, 27.741911
        // against 27.7419 is a ratio of about 1 + 4e-7, inside 2e-6.
        EXPECT_NEAR(*got / *expected, 1.0, 2e-6) << what << ": " << *got << " vs " << *expected;
    }
}

// Carries no state; TEST_P and INSTANTIATE_TEST_SUITE_P need a named fixture type to hang the
// parameter on.
class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, RowEdges) {
    const LimitCase& c = GetParam();
    // LimitsAt takes hertz: "IcnirpPublicBelowRange" passes 0.1 × (1 − 1e-9) × 1e6 = 99999.9999
    // Hz.
    const std::optional<ExposureLimits> got = LimitsAt(c.standard, c.megahertz * 1e6);
    // A mismatch in coverage ends the case here, so the limit checks run only when LimitsAt and
    // the table agree.
    ASSERT_EQ(got.has_value(), c.inRange);
    if (got) {
        ExpectLimit(got->eField, c.e, "E");
        ExpectLimit(got->hField, c.h, "H");
        ExpectLimit(got->powerDensity, c.s, "S");
    }
}

// The lambda gives each instance its case name, so a failure reads as
// ExposureLimits/Limits.RowEdges/FccGeneralAt30 rather than a bare index.
INSTANTIATE_TEST_SUITE_P(ExposureLimits, Limits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return info.param.name; });

// The FCC table sets no rule for its edges, which is sound only because its laws meet there: at
// every inner edge, each limit that both neighbouring rows set agrees within the rounding of the
// table's printed coefficients (824/1.34 = 614.9 against 614; 1800/1.34² = 1002.5 against 1000).
TEST(ExposureLimits, FccLimitsMeetAtTheirEdges) {
    for (const Standard standard : {Standard::FccGeneral, Standard::FccOccupational}) {
        // The edges come in hertz in ascending order and include both ends of the range, as the
        // TableEdges test shows: seven edges for FCC occupational.
        const std::vector<double> edges = TableEdges(standard);
        // Starting at 1 and stopping before the last edge skips the two outer edges, where one
        // side lies out of range. For seven edges the loop checks 1.34, 3, 30, 300 and 1500 MHz.
        for (std::size_t i = 1; i + 1 < edges.size(); ++i) {
            const auto below = LimitsAt(standard, edges[i] * kDown);
            const auto above = LimitsAt(standard, edges[i] * kUp);
            // ASSERT ends the whole test at the first edge where either side has no limits, so the
            // later dereferences never see an empty optional.
            ASSERT_TRUE(below && above) << edges[i];
            // Compares only where both rows set the quantity. At 300 MHz the row below sets E and
            // H but the row above sets S alone, so E and H are skipped there.
            const auto meet = [&](const std::optional<double>& lower,
                                  const std::optional<double>& upper, const char* what) {
                if (lower && upper) {
                    // The 0.005 tolerance takes in the printed coefficients: at 1.34 MHz, E is
                    // 614.925/614 = 1.0015 and S is 1002.45/1000 = 1.00245.
                    EXPECT_NEAR(*upper / *lower, 1.0, 0.005) << what << " at " << edges[i];
                }
            };
            meet(below->eField, above->eField, "E");
            meet(below->hField, above->hField, "H");
            // Unlike E and H, S must be present on both sides of every inner edge; every in-range
            // FCC row in kLimits sets S.
            ASSERT_TRUE(below->powerDensity && above->powerDensity) << edges[i];
            meet(below->powerDensity, above->powerDensity, "S");
        }
    }
}

TEST(ExposureLimits, NotANumberIsOutOfRange) {
    // Loops over every listed standard, so a standard added to ExposureStandards gets this check
    // without a new test.
    for (const ExposureStandardInfo& info : ExposureStandards()) {
        // LimitsAt must give no limits for NaN or infinity, which a caller can check in the same
        // way as an ordinary out-of-range frequency.
        EXPECT_FALSE(LimitsAt(info.standard, std::numeric_limits<double>::quiet_NaN()));
        EXPECT_FALSE(LimitsAt(info.standard, std::numeric_limits<double>::infinity()));
    }
}

// The message names the document and its range, not the audience: both ICNIRP standards give the
// same text.
TEST(ExposureLimits, OutOfRangeMessages) {
    EXPECT_EQ(OutOfRangeMessage(Standard::Icnirp2020Public),
              "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(OutOfRangeMessage(Standard::Icnirp2020Occupational),
              "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(OutOfRangeMessage(Standard::FccGeneral),
              "outside the range of FCC 47 CFR 1.1310: 300 kHz to 100 GHz");
    // Exact equality holds because 300e3 and 100e9 are whole numbers that a double represents
    // exactly.
    EXPECT_EQ(LowestFrequency(Standard::FccOccupational), 300e3);
    EXPECT_EQ(HighestFrequency(Standard::FccOccupational), 100e9);
}

// Compared with exact vector equality, so each edge must come out as the same double as the
// literal, e.g. 100000 for 0.1e6.
TEST(ExposureLimits, TableEdges) {
    EXPECT_EQ(TableEdges(Standard::Icnirp2020Public),
              (std::vector<double>{0.1e6, 30e6, 400e6, 2000e6, 300000e6}));
    EXPECT_EQ(TableEdges(Standard::FccOccupational),
              (std::vector<double>{0.3e6, 1.34e6, 3e6, 30e6, 300e6, 1500e6, 100000e6}));
}

// Each id maps back to its own standard, and StandardInfo must return a reference to that same
// entry of the list, which the address comparison proves.
TEST(ExposureLimits, IdsNameEveryStandardOnce) {
    for (const ExposureStandardInfo& info : ExposureStandards()) {
        EXPECT_EQ(StandardFromId(info.id), info.standard);
        EXPECT_EQ(&StandardInfo(info.standard), &info);
    }
    // Any string that is not a listed id, the empty string included, gives no standard rather than
    // a default.
    EXPECT_FALSE(StandardFromId("ICNIRP2020-public"));
    EXPECT_FALSE(StandardFromId(""));
}

}  // namespace
}  // namespace zantrix
