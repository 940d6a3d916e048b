// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_propagation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/link_budget.h"
#include "core/link_budget_rows.h"
#include "core/propagation_rows.h"
#include "core/tests/default_link.h"
#include "numeric/levels.h"

namespace zantrix {
namespace {

// A 23 GHz link of 10 km between two 30 dBi antennas, 100 mW, a receiver of -90 dBm.
LinkState Link23GHz(double distance = 10e3) {
    return LinkWith(23e9, 1000.0, 1000.0, distance, 0.1);
}

LinkBudgetInputs WithPropagation(double timePercent) {
    LinkBudgetInputs inputs;
    inputs.receiver = TypedSensitivity{-90.0};
    inputs.chosenMargin_dB = 3.0;
    inputs.propagation.atmosphere = kStandardAtmosphere;
    inputs.propagation.rain = RainInput{.rainRate_mmh = 42.0, .timePercent = timePercent};
    return inputs;
}

TEST(PathAir, TheThreeFormsOfTheAir) {
    // p given: P = p + e, e = 7.5·288.15/216.7 = 9.972889 hPa.
    const PathAir dry = ResolveAtmosphere(GasConditions{1013.25, 288.15, 7.5});
    EXPECT_DOUBLE_EQ(dry.totalPressure_hPa, 1013.25 + 7.5 * 288.15 / 216.7);
    // P given: p = P - e.
    const PathAir total = ResolveAtmosphere(TotalPressureAir{1013.25, 288.15, 7.5});
    EXPECT_DOUBLE_EQ(total.conditions.dryPressure_hPa, 1013.25 - 7.5 * 288.15 / 216.7);
    EXPECT_EQ(total.totalPressure_hPa, 1013.25);
    // An altitude in m: 5 km of the reference atmosphere (T = 255.675543 K).
    const PathAir high = ResolveAtmosphere(ReferenceAltitude{5000.0});
    EXPECT_NEAR(high.conditions.temperature_K, 255.67554322180348, 1e-9);
    EXPECT_NEAR(high.totalPressure_hPa, 540.482809123109, 1e-9);
}

TEST(PathAir, ATotalPressureBelowTheVapourPressureIsRefused) {
    try {
        ResolveAtmosphere(TotalPressureAir{5.0, 300.0, 20.0});  // e = 27.7 hPa
        FAIL();
    } catch (const PropagationInputError& error) {
        EXPECT_EQ(error.Input(), PropagationInput::TotalPressure);
    }
    EXPECT_THROW(ResolveAtmosphere(ReferenceAltitude{100.5e3}), PropagationInputError);
}

// The power at the receiver input falls by the gaseous and rain losses of the rows; the nine
// quantities of the link stay free space.
TEST(BudgetWithPropagation, InputPowerTakesTheLossesOfThePath) {
    const LinkState link = Link23GHz();
    LinkBudgetInputs freeSpace = WithPropagation(0.01);
    freeSpace.propagation = {};
    const LinkBudget plain = ComputeLinkBudget(link, freeSpace);
    const Report rows = LinkBudgetRows(link, WithPropagation(0.01), {});
    const double gas = *FindRow(rows, "gasLoss_dB")->value;
    const double rain = *FindRow(rows, "rainLoss_dB")->value;
    // 10 km of γ at 23 GHz and of the worked rain example of the P.530 test (30.971455 dB).
    EXPECT_NEAR(gas, 10.0 * *FindRow(rows, "gammaGas_dBkm")->value, 1e-12);
    EXPECT_NEAR(rain, 30.971455031883053, 1e-9);
    EXPECT_NEAR(*FindRow(rows, "inputPower_dBm")->value, *plain.inputPower_dBm - gas - rain, 1e-9);
    EXPECT_NEAR(*FindRow(rows, "margin_dB")->value, *plain.margin_dB - gas - rain, 1e-9);
    EXPECT_EQ(FindRow(rows, "availability_percent")->text, "99.99 %");
    EXPECT_EQ(FindRow(rows, "pathLoss_dB")->value,
              FindRow(LinkBudgetRows(link, freeSpace, {}), "pathLoss_dB")->value);
}

// The greatest range and the range for a chosen margin are where a link of that length, with
// its own gaseous and rain losses, has a margin of 0 dB and of the chosen margin: inward from a
// link without margin (0.01 %) and outward from one with margin (0.1 %).
TEST(BudgetWithPropagation, RangesAreSolvedWithTheLossesOfTheirLength) {
    for (const double percent : {0.01, 0.1}) {
        SCOPED_TRACE(percent);
        const LinkBudgetInputs inputs = WithPropagation(percent);
        const LinkBudget budget = ComputeLinkBudget(Link23GHz(), inputs);
        ASSERT_TRUE(budget.zeroMarginRange && budget.chosenMarginRange);
        EXPECT_EQ(*budget.margin_dB > 0, *budget.zeroMarginRange > 10e3);
        const LinkBudget atRange = ComputeLinkBudget(Link23GHz(*budget.zeroMarginRange), inputs);
        EXPECT_NEAR(*atRange.margin_dB, 0.0, 1e-9);
        const LinkBudget atChosen = ComputeLinkBudget(Link23GHz(*budget.chosenMarginRange), inputs);
        EXPECT_NEAR(*atChosen.margin_dB, 3.0, 1e-9);
        // The free-space rule on the same margin, blind to the losses changing with the length,
        // would put it elsewhere: farther outward, nearer inward.
        const double freeSpaceRule = RangeForMargin(10e3, *budget.margin_dB);
        EXPECT_EQ(*budget.zeroMarginRange<freeSpaceRule, *budget.margin_dB> 0);
        EXPECT_GT(std::fabs(*budget.zeroMarginRange / freeSpaceRule - 1.0), 0.01);
    }
}

// Outside 1–1000 GHz the losses cannot be computed: the power at the input, the margin and the
// ranges stay empty rather than read free space, the propagation's figures read "-", and the
// reason stands once in the failures.
TEST(BudgetWithPropagation, AFrequencyOutsideTheMethodsLeavesThePowerEmpty) {
    const LinkState link = LinkWith(446e6, 1.0, 1.0, 2000.0, 0.5);
    const LinkBudget budget = ComputeLinkBudget(link, WithPropagation(0.01));
    EXPECT_FALSE(budget.propagation);
    EXPECT_FALSE(budget.inputPower_dBm);
    EXPECT_FALSE(budget.margin_dB);
    EXPECT_FALSE(budget.zeroMarginRange);
    ASSERT_EQ(budget.failures.size(), 1u);
    EXPECT_NE(budget.failures[0].find("1 GHz to 1000 GHz"), std::string::npos);
    const Report rows = LinkBudgetRows(link, WithPropagation(0.01), {});
    EXPECT_EQ(FindRow(rows, "gasLoss_dB")->text, "-");
    EXPECT_EQ(FindRow(rows, "timePercent")->text, "0.01 %");
    EXPECT_EQ(LinkPropagationRows(link, WithPropagation(0.01).propagation, kDotLocale)[0].text,
              budget.failures[0]);
}

// A refused input of the air or the rain is refused by the budget, named.
TEST(BudgetWithPropagation, RefusedPropagationInputs) {
    LinkBudgetInputs inputs = WithPropagation(0.01);
    inputs.propagation.rain->timePercent = 2.0;
    try {
        ComputeLinkBudget(Link23GHz(), inputs);
        FAIL();
    } catch (const PropagationInputError& error) {
        EXPECT_EQ(error.Input(), PropagationInput::TimePercentage);
    }
    inputs = WithPropagation(0.01);
    inputs.propagation.atmosphere = GasConditions{1013.25, 0.0, 7.5};
    EXPECT_THROW(ComputeLinkBudget(Link23GHz(), inputs), PropagationInputError);
}

TEST(PropagationRows, KeysInOrderForWhatIsGiven) {
    const LinkBudgetInputs inputs = WithPropagation(0.1);
    std::string keys;
    for (const ReportRow& row : LinkPropagationRows(Link23GHz(), inputs.propagation, kDotLocale)) {
        keys += row.key + " ";
        EXPECT_TRUE(PropagationRowKey(row.key)) << row.key;
    }
    EXPECT_EQ(keys,
              "dryAirPressure_hPa totalPressure_hPa temperature_K waterVapourDensity_gm3 "
              "waterVapourPressure_hPa gammaOxygen_dBkm gammaWaterVapour_dBkm gammaGas_dBkm "
              "gasLoss_dB rainK rainAlpha gammaRain_dBkm rainLoss_dB timePercent "
              "availability_percent ");
    PropagationInputs rainOnly{.atmosphere = std::nullopt, .rain = RainInput{.rainRate_mmh = 10.0}};
    EXPECT_EQ(LinkPropagationRows(Link23GHz(), rainOnly, kDotLocale).size(), 6u);
    EXPECT_FALSE(PropagationRowKey("margin_dB"));
}

}  // namespace
}  // namespace zantrix
