// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/plot_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/link_calculation.h"
#include "core/link_figures.h"
#include "core/tests/default_link.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"

namespace zantrix {
namespace {

// FindUnit's result is dereferenced unchecked, so every unit name passed must exist in that key's
// unit list.
const UnitRule& U(Key key, std::string_view name) {
    return *FindUnit(key, name);
}

// from and to are in base units; the units only set how the axes are drawn.
// Request(Key::Frequency, 1e8, 1e10, "GHz", ...) gives a first point with x 0.1 and xBase 1e8.
PlotRequest Request(Key x, double from, double to, std::string_view xUnit, Key y,
                    std::string_view yUnit, bool logarithmic = true) {
    PlotRequest r;
    r.x = x;
    r.from = from;
    r.to = to;
    r.xUnit = &U(x, xUnit);
    r.y = y;
    r.yUnit = &U(y, yUnit);
    r.logarithmic = logarithmic;
    return r;
}

TEST(CurveAbscissae, GeometricStepsEndExactlyAtBothEnds) {
    // The test asserts 1000 points, which is the count kCurvePoints gives here.
    const auto xs = CurveAbscissae(0.1, 1000.0, kCurvePoints, true);
    ASSERT_EQ(xs.size(), 1000u);
    EXPECT_EQ(xs.front(), 0.1);
    EXPECT_EQ(xs.back(), 1000.0);
    // Four decades in 999 equal ratios.
    const double ratio = std::pow(1e4, 1.0 / 999.0);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        // Streaming i names the index that failed.
        EXPECT_NEAR(xs[i] / xs[i - 1], ratio, 1e-12) << i;
    }
}

TEST(CurveAbscissae, LinearStepsAreEqual) {
    const auto xs = CurveAbscissae(1.0, 1000.0, kCurvePoints, false);
    ASSERT_EQ(xs.size(), 1000u);
    EXPECT_EQ(xs.front(), 1.0);
    EXPECT_EQ(xs.back(), 1000.0);
    // (1000 − 1) / 999 = 1, so every linear step, xs[500] − xs[499] among them, is 1.
    EXPECT_NEAR(xs[500] - xs[499], 1.0, 1e-9);
}

// A point of the curve is the value the main window computes for the same input: ApplyEdit on
// the link, then the unit's rule.
struct PointCase {
    const char* name;
    Key x;
    // The abscissa in base units (m, Hz), not in any axis unit.
    double xBase;
    Key y;
    const char* unit;
    // The formatted text uses kDotLocale and may carry a prefix: 3.979e-3 W/m2 shows as "3.979 m".
    const char* shown;  // what the window's box shows for it
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class CurvePoints : public ::testing::TestWithParam<PointCase> {};

// The curve's value is compared exactly, not within a tolerance, with the window's own path on an
// edited copy, so both must do the same arithmetic. At 20 m, E is √6/2 ≈ 1.2247, shown as "1.225".
TEST_P(CurvePoints, EqualTheWindowsValue) {
    const PointCase& c = GetParam();
    const LinkState link = DefaultLink();
    const double y = CurveValueAt(link, c.x, c.xBase, c.y, U(c.y, c.unit));
    LinkState edited = link;
    ApplyEdit(edited, c.x, c.xBase);
    EXPECT_EQ(y, U(c.y, c.unit).shownFromBase(edited[c.y]));
    EXPECT_EQ(DisplayText(U(c.y, c.unit), edited[c.y], kDotLocale), c.shown);
}

// Doubling R quarters S and Prx and halves E; 1 MHz leaves E and raises Prx by 60 dB.
INSTANTIATE_TEST_SUITE_P(
    Table, CurvePoints,
    ::testing::Values(
        PointCase{"E_at_20m", Key::Distance, 20.0, Key::EField, "V/m", "1.225"},
        PointCase{"S_at_20m", Key::Distance, 20.0, Key::PFlux, "W/m2", "3.979 m"},
        PointCase{"Prx_dBm_at_1MHz", Key::Frequency, 1e6, Key::RxPow, "dBm", "50.563"},
        PointCase{"E_dBuV_at_1MHz", Key::Frequency, 1e6, Key::EField, "dBuV/m", "127.782"},
        PointCase{"H_at_1km", Key::Distance, 1000.0, Key::HField, "uA/m", "64.975"}),
    [](const auto& info) { return std::string(info.param.name); });

// The default link puts R at 10 m with E = √6 V/m there. From 0.1 m to 1000 m, a 1/R field changes
// by 1000/0.1 = 1e4 between the ends.
TEST(ComputePlotCurve, ThousandPointsAndTheOperatingPoint) {
    const LinkState link = DefaultLink();
    const PlotCurve curve =
        ComputePlotCurve(link, Request(Key::Distance, 0.1, 1000.0, "m", Key::EField, "V/m"));
    ASSERT_EQ(curve.points.size(), 1000u);
    EXPECT_EQ(curve.failedPoints, 0u);
    EXPECT_TRUE(curve.logX);
    EXPECT_TRUE(curve.logY);
    ASSERT_TRUE(curve.operatingPoint);
    // Exactly 10, because the operating point is the link's own distance, drawn in m.
    EXPECT_EQ(curve.operatingPoint->x, 10.0);
    EXPECT_DOUBLE_EQ(curve.operatingPoint->y, std::sqrt(6.0));
    // The field falls as 1/R over the whole range.
    EXPECT_NEAR(curve.points.front().y / curve.points.back().y, 1e4, 1e-6);
}

// A GHz axis divides x by 1e9 while xBase keeps Hz. A dBm quantity gets a linear y axis even
// though the request asks for logarithmic.
TEST(ComputePlotCurve, XIsDrawnInTheAxisUnitAndDecibelsOnALinearAxis) {
    const PlotCurve curve = ComputePlotCurve(
        DefaultLink(), Request(Key::Frequency, 1e8, 1e10, "GHz", Key::RxPow, "dBm"));
    EXPECT_TRUE(curve.logX);
    EXPECT_FALSE(curve.logY);
    EXPECT_EQ(curve.points.front().x, 0.1);
    EXPECT_EQ(curve.points.front().xBase, 1e8);
    ASSERT_TRUE(curve.operatingPoint);
    EXPECT_EQ(curve.operatingPoint->x, 1.0);
    EXPECT_NEAR(curve.operatingPoint->y, -9.437, 5e-4);
    // Prx falls 20 dB a decade of frequency.
    EXPECT_NEAR(curve.points.front().y - curve.points.back().y, 40.0, 1e-9);
}

// The range 100–1000 m excludes R = 10 m, so there is no operating point, yet all 1000 points are
// still computed.
TEST(ComputePlotCurve, AnOperatingPointOutsideTheRangeIsNotDrawn) {
    const PlotCurve curve =
        ComputePlotCurve(DefaultLink(), Request(Key::Distance, 100, 1000, "m", Key::EField, "V/m"));
    EXPECT_FALSE(curve.operatingPoint);
    EXPECT_EQ(curve.points.size(), 1000u);
}

TEST(ComputePlotCurve, PointsThatCannotBeShownAreLeftOutAndCounted) {
    // A transmitter gain of 0: S is 0 everywhere, which has no level in dB and no place on a
    // logarithmic axis.
    LinkState link = DefaultLink();
    // With a gain of 0 every field is 0, so each of the 1000 points is dropped and counted in
    // failedPoints. The operating point is dropped too.
    ApplyEdit(link, Key::TxGain, 0.0);
    for (const char* unit : {"dBuV/m", "V/m"}) {
        const PlotCurve curve =
            ComputePlotCurve(link, Request(Key::Distance, 1, 100, "m", Key::EField, unit));
        EXPECT_TRUE(curve.points.empty()) << unit;
        EXPECT_EQ(curve.failedPoints, 1000u) << unit;
        EXPECT_FALSE(curve.operatingPoint) << unit;
    }
    // On a linear axis a field of 0 is a point like any other.
    const PlotCurve linear =
        ComputePlotCurve(link, Request(Key::Distance, 1, 100, "m", Key::EField, "V/m", false));
    EXPECT_EQ(linear.points.size(), 1000u);
}

TEST(NearField, EdgeOnADistanceAxisIsTheBoundary) {
    const LinkState link = DefaultLink();
    // The boundary is computed independently and compared exactly with the curve's edge. For the
    // default link it is about 0.0477 m, and the shaded span starts at the range's start, 0.001 m.
    const double boundary = NearFieldBoundary(Wavelength(link), link.pi);
    const PlotCurve curve =
        ComputePlotCurve(link, Request(Key::Distance, 0.001, 1000.0, "m", Key::EField, "V/m"));
    ASSERT_TRUE(curve.nearField);
    EXPECT_EQ(curve.nearField->from, 0.001);
    EXPECT_EQ(curve.nearField->to, boundary);
    EXPECT_NEAR(boundary, 0.0477135, 1e-7);
    // Drawn in km, the edge moves with the unit.
    const PlotCurve km =
        ComputePlotCurve(link, Request(Key::Distance, 0.001, 1000.0, "km", Key::EField, "V/m"));
    // In km the edge is the boundary divided by exactly 1000.
    EXPECT_EQ(km.nearField->to, boundary / 1000.0);
}

TEST(NearField, EdgeOnAFrequencyAxisPutsTheDistanceOnTheBoundary) {
    const LinkState link = DefaultLink();  // R = 10 m: the edge is c0/(2π·10) = 4.771 MHz
    // On a frequency axis the boundary moves with f. The span ends at the frequency where the
    // boundary equals R; the check edits a copy to that frequency and recomputes.
    const auto span = NearFieldSpan(link, Key::Frequency, 1e3, 1e9);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, 1e3);
    LinkState atEdge = link;
    ApplyEdit(atEdge, Key::Frequency, span->second);
    EXPECT_NEAR(NearFieldBoundary(Wavelength(atEdge), atEdge.pi), 10.0, 1e-12);
    // c0/(2π·10) ≈ 4.7713e6 Hz, checked within 1 Hz.
    EXPECT_NEAR(span->second, 4.7713451592e6, 1.0);
    // Below the range's start there is nothing to shade; a range inside it is shaded whole.
    EXPECT_FALSE(NearFieldSpan(link, Key::Frequency, 1e7, 1e9));
    const auto inside = NearFieldSpan(link, Key::Frequency, 1e3, 1e5);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->second, 1e5);
}

// Distance 10 m gives 0.1–1000 m; the default frequency, 1e9 Hz, gives 1e7–1e11 Hz.
TEST(DefaultRange, AHundredthToAHundredTimesTheLink) {
    const LinkState link = DefaultLink();
    EXPECT_EQ(DefaultRange(link, Key::Distance), std::make_pair(0.1, 1000.0));
    EXPECT_EQ(DefaultRange(link, Key::Frequency), std::make_pair(1e7, 1e11));
}

// CheckRange tests true when it finds a fault: an end below the start, or equal ends.
TEST(CheckRange, TheEndsMustRise) {
    EXPECT_FALSE(CheckRange(1.0, 2.0));
    EXPECT_TRUE(CheckRange(2.0, 1.0));
    EXPECT_TRUE(CheckRange(1.0, 1.0));
}

// Written as the main window writes the unit: no prefix on a distance, whose unit list already
// says m or km ("100.000 m" beside the unit m would read as 100 m), and small ends keep digits.
TEST(RangeText, AsTheMainWindowWritesTheUnitAndKeepingSmallEnds) {
    // Traced: 0.15 m in km is 1.5e-4, written "0.000150" so its digits are not lost to "0.000". A
    // Hz end gets an SI prefix: 1e8 is written "100.000 M".
    const struct {
        double base;
        Key key;
        const char* unit;
        const NumberLocale* locale;
        const char* text;
    } cases[] = {
        {0.1, Key::Distance, "m", &kDotLocale, "0.100"},
        {1000.0, Key::Distance, "m", &kDotLocale, "1000.000"},
        {2000.0, Key::Distance, "km", &kDotLocale, "2.000"},
        {0.15, Key::Distance, "km", &kDotLocale, "0.000150"},
        {1.5e-4, Key::Distance, "m", &kCommaLocale, "0,000150"},
        {1e8, Key::Frequency, "Hz", &kDotLocale, "100.000 M"},
        {1e7, Key::Frequency, "MHz", &kCommaLocale, "10,000"},
        {2.5e4, Key::Frequency, "GHz", &kDotLocale, "0.0000250"},
    };
    for (const auto& c : cases) {
        // Streaming the expected text identifies the failing case.
        EXPECT_EQ(RangeText(c.base, U(c.key, c.unit), *c.locale), c.text) << c.text;
    }
}

// Four significant digits: 12.3 gives "12.30", 1234.4 gives "1234", and 0.0012344 V/m moves to the
// prefix as "1.234 mV/m".
TEST(PointText, FourSignificantDigits) {
    const struct {
        const char* symbol;
        double value;
        Key key;
        const char* unit;
        const char* text;
    } cases[] = {
        {"R", 12.3, Key::Distance, "m", "R = 12.30 m"},
        {"E", 1.234, Key::EField, "V/m", "E = 1.234 V/m"},
        {"E", 0.0012344, Key::EField, "V/m", "E = 1.234 mV/m"},
        {"Prx", -9.4371, Key::RxPow, "dBm", "Prx = -9.437 dBm"},
        {"f", 2.4e9, Key::Frequency, "Hz", "f = 2.400 GHz"},
        {"R", 1234.4, Key::Distance, "m", "R = 1234 m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointText(c.symbol, c.value, U(c.key, c.unit), kDotLocale), c.text);
    }
    // The comma locale changes only the decimal separator.
    EXPECT_EQ(PointText("R", 12.3, U(Key::Distance, "m"), kCommaLocale), "R = 12,30 m");
}

// The header is "name (unit)" for each column. Lines end in CR LF, so getline leaves '\r' at each
// end. Every row must parse back to DisplayNumber of its point, taken in the order of points.
TEST(CurveCsv, HeaderWithUnitsAndNumbersInFifteenDigits) {
    const PlotCurve curve = ComputePlotCurve(
        DefaultLink(), Request(Key::Distance, 0.1, 1000.0, "m", Key::EField, "dBuV/m"));
    const std::string csv = CurveCsv(curve);
    std::istringstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "Distance (m),Electric Field Strength (dBuV/m)\r");
    std::size_t rows = 0;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        const auto comma = line.find(',');
        double x = 0.0;
        double y = 0.0;
        // from_chars stops at the comma for x; the y field ends before the trailing '\r'.
        std::from_chars(line.data(), line.data() + comma, x);
        std::from_chars(line.data() + comma + 1, line.data() + line.size() - 1, y);
        EXPECT_EQ(x, DisplayNumber(curve.points[rows].x));
        EXPECT_EQ(y, DisplayNumber(curve.points[rows].y, true));
        ++rows;
    }
    // Exactly one data row per point, with nothing after them.
    EXPECT_EQ(rows, 1000u);
}

}  // namespace
}  // namespace zantrix
