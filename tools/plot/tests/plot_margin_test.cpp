// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's margin: each point is the margin the Link Budget window shows for the link at that
// point, and the greatest range marked against distance is the budget's own.
#include <gtest/gtest.h>

#include <cmath>

#include "core/link_budget_rows.h"
#include "core/tests/default_link.h"
#include "tools/plot/plot_limit.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {
namespace {

// The worked budget of the help topic: 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW; feeders 2 dB and
// 1 dB, 3 dB further losses; a receiver of 1 MHz, NF 3 dB, SNR 10 dB: margin 23.923 dB,
// greatest range 15709.377 m.
LinkState WorkedLink() {
    return LinkWith(2.4e9, std::pow(10.0, 0.6), std::pow(10.0, 0.3), 1000, 0.1);
}

LinkBudgetInputs WorkedInputs() {
    LinkBudgetInputs inputs;
    inputs.txFeederLoss_dB = 2;
    inputs.rxFeederLoss_dB = 1;
    inputs.furtherLosses_dB = 3;
    inputs.receiver = ReceiverNoise{1e6, 3.0, 10.0};
    return inputs;
}

PlotRequest MarginRequest(Key x, double from, double to, std::string_view xUnit,
                          bool logarithmic = true) {
    PlotRequest r;
    r.x = x;
    r.from = from;
    r.to = to;
    r.xUnit = FindUnit(x, xUnit);
    r.y = PlotY::Margin();
    r.yUnit = &PlotYUnits(r.y).front();
    r.logarithmic = logarithmic;
    r.budget = WorkedInputs();
    return r;
}

// The margin row of the budget of `link` edited to xBase, as the window shows it.
double BudgetMargin(const LinkState& link, Key x, double xBase) {
    LinkState edited = link;
    ApplyEdit(edited, x, xBase);
    return *FindRow(LinkBudgetRows(edited, WorkedInputs(), {}), "margin_dB")->value;
}

TEST(MarginCurve, EachPointIsTheBudgetsMarginForTheLinkAtThatPoint) {
    const LinkState link = WorkedLink();
    for (const Key x : {Key::Distance, Key::Frequency}) {
        SCOPED_TRACE(Quantity(x).name);
        const PlotRequest request = x == Key::Distance ? MarginRequest(x, 10.0, 1e5, "m")
                                                       : MarginRequest(x, 1e8, 1e11, "GHz");
        const PlotCurve curve = ComputePlotCurve(link, request);
        ASSERT_EQ(curve.points.size(), 1000u);
        EXPECT_FALSE(curve.logY);  // decibels on a linear axis
        for (const std::size_t i : {0u, 1u, 333u, 998u, 999u}) {
            const CurvePoint& p = curve.points[i];
            EXPECT_EQ(p.y, BudgetMargin(link, x, p.xBase)) << i;
        }
        ASSERT_TRUE(curve.operatingPoint);
        EXPECT_EQ(curve.operatingPoint->y,
                  *FindRow(LinkBudgetRows(link, WorkedInputs(), {}), "margin_dB")->value);
        EXPECT_NEAR(curve.operatingPoint->y, 23.923, 5e-4);
    }
}

// Worked by hand from the margin 23.9232 dB at 1 km: twice the distance costs 20·log10(2) =
// 6.0206 dB, 17.9026 dB left at 2 km; at 10 GHz the gains stay and the received power falls with
// λ², by 20·log10(10/2.4) = 12.3958 dB, 11.5274 dB left.
TEST(MarginCurve, HandWorkedPoints) {
    const LinkState link = WorkedLink();
    const PlotCurve far =
        ComputePlotCurve(link, MarginRequest(Key::Distance, 1000, 2000, "m", false));
    EXPECT_NEAR(far.points.back().y, 17.9026, 5e-5);
    EXPECT_NEAR(far.points.front().y, 23.9232, 5e-5);
    const PlotCurve high =
        ComputePlotCurve(link, MarginRequest(Key::Frequency, 1e9, 1e10, "GHz", false));
    EXPECT_NEAR(high.points.back().y, 11.5274, 5e-5);
}

TEST(MarginCurve, GreatestRangeIsTheBudgetsWhereTheCurveCrossesZero) {
    const LinkState link = WorkedLink();
    const PlotCurve curve = ComputePlotCurve(link, MarginRequest(Key::Distance, 10.0, 1e5, "km"));
    ASSERT_TRUE(curve.greatestRange);
    const double range =
        *FindRow(LinkBudgetRows(link, WorkedInputs(), {}), "greatestRange_m")->value;
    EXPECT_EQ(curve.greatestRange->xBase, range);
    EXPECT_NEAR(range, 15709.377, 5e-4);
    EXPECT_DOUBLE_EQ(curve.greatestRange->x, range / 1000.0);  // in the axis unit, km
    EXPECT_EQ(curve.greatestRange->y, 0.0);
    // The curve changes sign there, and the margin at that distance is 0 dB.
    std::size_t first = 0;
    while (curve.points[first].xBase < range) {
        ++first;
    }
    EXPECT_GT(curve.points[first - 1].y, 0.0);
    EXPECT_LT(curve.points[first].y, 0.0);
    EXPECT_NEAR(BudgetMargin(link, Key::Distance, range), 0.0, 1e-12);
}

TEST(MarginCurve, GreatestRangeOnlyWhereItIsInTheRangeOfDistances) {
    const LinkState link = WorkedLink();
    EXPECT_FALSE(ComputePlotCurve(link, MarginRequest(Key::Distance, 10, 1e4, "m")).greatestRange);
    EXPECT_FALSE(
        ComputePlotCurve(link, MarginRequest(Key::Frequency, 1e8, 1e11, "GHz")).greatestRange);
    PlotRequest field = MarginRequest(Key::Distance, 10, 1e5, "m");
    field.y = Key::EField;
    field.yUnit = FindUnit(Key::EField, "V/m");
    EXPECT_FALSE(ComputePlotCurve(link, field).greatestRange);
}

// A Fresnel point refuses the budget of a path shorter than it; the margin does not depend on it,
// so every point of a shorter distance is drawn all the same.
TEST(MarginCurve, AFresnelPointRefusesNoPoint) {
    PlotRequest request = MarginRequest(Key::Distance, 10, 1e5, "m");
    request.budget.fresnelPoint = 900.0;
    const PlotCurve curve = ComputePlotCurve(WorkedLink(), request);
    EXPECT_EQ(curve.points.size(), 1000u);
    EXPECT_TRUE(curve.greatestRange);
}

TEST(MarginCurve, WithoutAReceiverTheReasonIsGiven) {
    PlotRequest request = MarginRequest(Key::Distance, 10, 1e5, "m");
    request.budget.receiver = ReceiverNoise{1e6, 3.0, std::nullopt};
    const PlotCurve curve = ComputePlotCurve(WorkedLink(), request);
    EXPECT_TRUE(curve.points.empty());
    EXPECT_FALSE(curve.operatingPoint);
    EXPECT_FALSE(curve.greatestRange);
    EXPECT_EQ(curve.firstFailure,
              "no margin without the receiver's sensitivity, or its noise bandwidth, noise "
              "figure and required SNR (Tools > Link Budget)");
}

TEST(MarginCurve, NamesUnitAndNoExposureLimit) {
    EXPECT_EQ(AxisName(PlotY::Margin()), "Margin");
    EXPECT_EQ(PlotYFromName("Margin"), PlotY::Margin());
    EXPECT_EQ(PlotYFromName("EField"), PlotY(Key::EField));
    EXPECT_FALSE(PlotYFromName("Distance"));
    EXPECT_NE(PlotY::Margin(), PlotY(Key::RxPow));
    const PlotCurve curve =
        ComputePlotCurve(WorkedLink(), MarginRequest(Key::Distance, 10, 1e5, "m"));
    EXPECT_EQ(CurveCsv(curve).substr(0, 25), "Distance (m),Margin (dB)\r");
    const LimitOverlay overlay =
        ComputeLimitOverlay(WorkedLink(), curve, {ExposureStandard::Icnirp2020Public});
    EXPECT_TRUE(overlay.pieces.empty());
    EXPECT_EQ(overlay.note, "no exposure limit for the margin");
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

LinkBudgetInputs WithGasesAndRain() {
    LinkBudgetInputs inputs = WorkedInputs();
    inputs.propagation.atmosphere = GasConditions{1013.25, 288.15, 7.5};
    inputs.propagation.rain = RainInput{.rainRate_mmh = 42.0};
    return inputs;
}

PlotRequest AttenuationRequest() {
    PlotRequest r;
    r.x = Key::Frequency;
    const auto [from, to] = DefaultRange(WorkedLink(), r.x, PlotY::SpecificAttenuation());
    r.from = from;
    r.to = to;
    r.xUnit = FindUnit(r.x, "GHz");
    r.y = PlotY::SpecificAttenuation();
    r.yUnit = &PlotYUnits(r.y).front();
    r.budget = WithGasesAndRain();
    return r;
}

// Against frequency from 1 to 1000 GHz (the range the plot starts with) the total γ and its
// parts γo, γw and γR: each point the sum of its parts, the oxygen at 60 GHz and the water
// vapour at 22 GHz standing above their surroundings, γw the validation workbook's at 23 GHz.
TEST(SpecificAttenuationCurve, PartsAndLinesOver1To1000GHz) {
    const PlotRequest request = AttenuationRequest();
    EXPECT_EQ(request.from, 1e9);
    EXPECT_EQ(request.to, 1e12);
    const PlotCurve curve = ComputePlotCurve(WorkedLink(), request);
    ASSERT_EQ(curve.points.size(), 1000u);
    ASSERT_EQ(curve.companions.size(), 3u);
    EXPECT_EQ(curve.companions[0].name, "\u03B3o oxygen");
    for (const CompanionCurve& c : curve.companions) {
        ASSERT_EQ(c.points.size(), 1000u) << c.name;
    }
    for (std::size_t i = 0; i < curve.points.size(); i += 97) {
        EXPECT_NEAR(curve.points[i].y,
                    curve.companions[0].points[i].y + curve.companions[1].points[i].y +
                        curve.companions[2].points[i].y,
                    1e-12 * curve.points[i].y);
    }
    // The point nearest each frequency, and the largest of a part within a band.
    const auto at = [&](const std::vector<CurvePoint>& points, double ghz) {
        return std::min_element(points.begin(), points.end(),
                                [ghz](const auto& a, const auto& b) {
                                    return std::fabs(a.x - ghz) < std::fabs(b.x - ghz);
                                })
            ->y;
    };
    const auto& oxygen = curve.companions[0].points;
    const auto& water = curve.companions[1].points;
    EXPECT_GT(at(oxygen, 60.0), 10.0 * at(oxygen, 40.0));
    EXPECT_GT(at(oxygen, 60.0), 10.0 * at(oxygen, 80.0));
    EXPECT_GT(at(water, 22.2), 1.5 * at(water, 17.0));
    EXPECT_GT(at(water, 22.2), 1.3 * at(water, 30.0));
    // The operating point at the link's 2.4 GHz.
    ASSERT_TRUE(curve.operatingPoint);
    EXPECT_NEAR(curve.operatingPoint->x, 2.4, 1e-12);
}

// The margin against frequency takes the gases and rain of the budget at each frequency: every
// point is the budget's margin there, the losses included, and below 1 GHz there is none.
TEST(MarginCurve, TakesTheLossesOfThePath) {
    PlotRequest request = MarginRequest(Key::Frequency, 1e9, 1e11, "GHz");
    request.budget = WithGasesAndRain();
    const LinkState link = WorkedLink();
    const PlotCurve curve = ComputePlotCurve(link, request);
    ASSERT_EQ(curve.points.size(), 1000u);
    for (std::size_t i = 0; i < curve.points.size(); i += 111) {
        LinkState edited = link;
        ApplyEdit(edited, Key::Frequency, curve.points[i].xBase);
        EXPECT_NEAR(curve.points[i].y,
                    *FindRow(LinkBudgetRows(edited, request.budget, {}), "margin_dB")->value, 1e-9);
        EXPECT_LT(curve.points[i].y, BudgetMargin(link, Key::Frequency, curve.points[i].xBase));
    }
    request.from = 1e8;
    const PlotCurve below = ComputePlotCurve(link, request);
    EXPECT_GT(below.failedPoints, 0u);
    EXPECT_NE(below.firstFailure.find("1 GHz to 1000 GHz"), std::string::npos);
}

// Without gases or rain chosen there is no specific attenuation, and the reason says where to
// choose them.
TEST(SpecificAttenuationCurve, WithoutGasesOrRainTheReasonIsGiven) {
    PlotRequest request = AttenuationRequest();
    request.budget = WorkedInputs();
    const PlotCurve curve = ComputePlotCurve(WorkedLink(), request);
    EXPECT_TRUE(curve.points.empty());
    EXPECT_NE(curve.firstFailure.find("Tools > Link Budget"), std::string::npos);
}

}  // namespace
}  // namespace zantrix
