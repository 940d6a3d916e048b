// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot/plot_limit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"

namespace zantrix {
namespace {

PlotRequest Request(Key x, double from, double to, std::string_view xUnit, Key y,
                    std::string_view yUnit) {
    PlotRequest r;
    r.x = x;
    r.from = from;
    r.to = to;
    r.xUnit = FindUnit(x, xUnit);
    r.y = y;
    r.yUnit = FindUnit(y, yUnit);
    return r;
}

LimitOverlay Overlay(const LinkState& link, const PlotRequest& request, ExposureStandard standard,
                     double dutyPercent = 100.0, bool groundReflection = false) {
    return ComputeLimitOverlay(link, ComputePlotCurve(link, request),
                               {standard, dutyPercent, groundReflection});
}

// The built-in link (1 GHz, 20 W, 10 m) under ICNIRP 2020 public: at 1 GHz E_lim =
// 1.375·sqrt(1000) = 43.48132 V/m, a straight line against distance; S = 15.915 mW/m² against
// 5 W/m² gives the index 0.0031831 and the compliance distance 10·sqrt(index) = 0.564190 m.
TEST(PlotLimit, AgainstDistanceALineAndTheComplianceDistance) {
    const LimitOverlay overlay =
        Overlay(DefaultLink(), Request(Key::Distance, 0.1, 1000, "m", Key::EField, "V/m"),
                ExposureStandard::Icnirp2020Public);
    ASSERT_EQ(overlay.pieces.size(), 1u);
    EXPECT_EQ(overlay.pieces[0].size(), static_cast<std::size_t>(kCurvePoints));
    for (const CurvePoint& p : overlay.pieces[0]) {
        EXPECT_NEAR(p.y, 43.481318, 1e-6);
    }
    EXPECT_EQ(overlay.pieces[0].front().x, 0.1);
    EXPECT_EQ(overlay.pieces[0].back().x, 1000.0);
    ASSERT_TRUE(overlay.complianceDistance);
    EXPECT_NEAR(*overlay.complianceDistance, 0.5641896, 1e-7);
    EXPECT_TRUE(overlay.note.empty());
}

// With the RF exposure window's 50 % duty and ground reflection the link's field counts d·k =
// 0.5·2.56 = 1.28 times in power: the line falls to E_lim/sqrt(1.28) = 38.43242 V/m and S_lim/1.28
// = 3.90625 W/m², and the compliance distance grows by sqrt(1.28) to 0.638307 m, the exposure
// window's own figure.
TEST(PlotLimit, DutyCycleAndReflectionAsTheExposureWindowHasThem) {
    const LinkState link = DefaultLink();
    const LimitOverlay e = Overlay(link, Request(Key::Distance, 0.1, 1000, "m", Key::EField, "V/m"),
                                   ExposureStandard::Icnirp2020Public, 50.0, true);
    EXPECT_NEAR(e.pieces.at(0).front().y, 38.432418, 1e-6);
    ASSERT_TRUE(e.complianceDistance);
    EXPECT_NEAR(*e.complianceDistance, 0.6383076, 1e-7);
    const ExposureAssessment window =
        AssessExposure(link, {ExposureStandard::Icnirp2020Public, 50.0, true});
    EXPECT_DOUBLE_EQ(e.complianceDistanceBase, *window.complianceDistance);
    EXPECT_EQ(e.conditions, "50 % duty, ground reflection");

    const LimitOverlay s = Overlay(link, Request(Key::Distance, 0.1, 1000, "m", Key::PFlux, "W/m2"),
                                   ExposureStandard::Icnirp2020Public, 50.0, true);
    EXPECT_NEAR(s.pieces.at(0).front().y, 3.90625, 1e-12);
    EXPECT_DOUBLE_EQ(s.complianceDistanceBase, *window.complianceDistance);
    EXPECT_EQ(Overlay(link, Request(Key::Distance, 0.1, 1000, "m", Key::PFlux, "W/m2"),
                      ExposureStandard::Icnirp2020Public)
                  .conditions,
              "");
}

// The same limit in the y axis unit: 20·log10(43.48132·10^6) = 152.76605 dBuV/m; the compliance
// distance in km, and none when it lies outside the range.
TEST(PlotLimit, InTheAxisUnits) {
    const LimitOverlay overlay =
        Overlay(DefaultLink(), Request(Key::Distance, 0.1, 1000, "km", Key::EField, "dBuV/m"),
                ExposureStandard::Icnirp2020Public);
    EXPECT_NEAR(overlay.pieces.at(0).front().y, 152.766054, 1e-5);
    EXPECT_NEAR(*overlay.complianceDistance, 0.5641896e-3, 1e-10);
    EXPECT_FALSE(Overlay(DefaultLink(), Request(Key::Distance, 1, 1000, "m", Key::EField, "V/m"),
                         ExposureStandard::Icnirp2020Public)
                     .complianceDistance);
}

// Against frequency the limit follows the table. S under ICNIRP public from 10 MHz to 10 GHz:
// none up to 30 MHz (the row ">30-400 MHz" starts above it), 2 W/m² to 400 MHz, f/200 to 2 GHz
// (2 → 10), then 10; each row edge has a point just below it, one on it and one just above, so
// the drawn line steps there.
TEST(PlotLimit, AgainstFrequencyTheTable) {
    const LimitOverlay s =
        Overlay(DefaultLink(), Request(Key::Frequency, 10e6, 10e9, "Hz", Key::PFlux, "W/m2"),
                ExposureStandard::Icnirp2020Public);
    ASSERT_EQ(s.pieces.size(), 1u);
    const std::vector<CurvePoint>& piece = s.pieces[0];
    EXPECT_EQ(piece.front().x, 30e6 * (1 + 1e-9));
    EXPECT_EQ(piece.front().y, 2.0);
    EXPECT_EQ(piece.back().x, 10e9);
    EXPECT_EQ(piece.back().y, 10.0);
    const auto at = [&](double f) {
        for (const CurvePoint& p : piece) {
            if (p.xBase == f) {
                return p.y;
            }
        }
        ADD_FAILURE() << "no point at " << f;
        return 0.0;
    };
    EXPECT_EQ(at(400e6), 2.0);
    EXPECT_NEAR(at(2000e6 * (1 - 1e-9)), 10.0, 1e-6);
    EXPECT_EQ(at(2000e6), 10.0);
    EXPECT_FALSE(s.complianceDistance);

    // E stops at 2 GHz, which its row ">400-2000 MHz" includes: 300/10^0.7 = 59.85787 V/m at
    // 10 MHz, 1.375·sqrt(2000) = 61.49187 V/m at 2 GHz, nothing above.
    const LimitOverlay e =
        Overlay(DefaultLink(), Request(Key::Frequency, 10e6, 10e9, "Hz", Key::EField, "V/m"),
                ExposureStandard::Icnirp2020Public);
    ASSERT_EQ(e.pieces.size(), 1u);
    EXPECT_NEAR(e.pieces[0].front().y, 59.857868, 1e-5);
    EXPECT_EQ(e.pieces[0].back().x, 2000e6);
    EXPECT_NEAR(e.pieces[0].back().y, 61.491869, 1e-5);
}

TEST(PlotLimit, NothingToDraw) {
    const LimitOverlay power =
        Overlay(DefaultLink(), Request(Key::Distance, 0.1, 1000, "m", Key::RxPow, "W"),
                ExposureStandard::FccGeneral);
    EXPECT_TRUE(power.pieces.empty());
    EXPECT_EQ(power.note, "no exposure limit for the received power");

    LinkState low = DefaultLink();
    ApplyEdit(low, Key::Frequency, 50e3);
    const LimitOverlay below =
        Overlay(low, Request(Key::Distance, 0.1, 1000, "m", Key::EField, "V/m"),
                ExposureStandard::FccGeneral);
    EXPECT_TRUE(below.pieces.empty());
    EXPECT_EQ(below.note, "outside the range of FCC 47 CFR 1.1310: 300 kHz to 100 GHz");
    EXPECT_FALSE(below.complianceDistance);

    const LimitOverlay noE =
        Overlay(DefaultLink(), Request(Key::Distance, 0.1, 1000, "m", Key::EField, "V/m"),
                ExposureStandard::FccGeneral);  // 1 GHz: the FCC sets S alone
    EXPECT_TRUE(noE.pieces.empty());
    EXPECT_EQ(noE.note, "no limit of this quantity in the range");
    EXPECT_TRUE(noE.complianceDistance);
}

}  // namespace
}  // namespace zantrix
