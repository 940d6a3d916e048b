// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_budget/budget_choices.h"

#include <gtest/gtest.h>

#include <map>

namespace zantrix {
namespace {

using Stored = std::map<std::string, std::string>;

BudgetChoices Read(const Stored& stored) {
    return ReadBudgetChoices([&stored](const std::string& name) -> std::optional<std::string> {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

Stored Written(const BudgetChoices& choices) {
    Stored stored;
    for (const auto& [name, value] : BudgetChoiceEntries(choices)) {
        stored[name] = value;
    }
    return stored;
}

TEST(BudgetChoices, NothingStoredIsNoReceiverAndNoLoss) {
    const BudgetChoices choices = Read({});
    EXPECT_FALSE(choices.typedSensitivity);
    for (const auto& value : choices.values) {
        EXPECT_FALSE(value);
    }
    const LinkBudgetInputs inputs = BudgetInputsOf(choices);
    EXPECT_EQ(inputs.txFeederLoss_dB, 0.0);
    EXPECT_EQ(inputs.furtherLosses_dB, 0.0);
    const auto* noise = std::get_if<ReceiverNoise>(&inputs.receiver);
    ASSERT_NE(noise, nullptr);
    EXPECT_FALSE(noise->noiseBandwidth || noise->noiseFigure_dB || noise->requiredSnr_dB);
}

// Both forms of the receiver are kept; the one chosen is the budget's.
TEST(BudgetChoices, WhatIsWrittenReadsBackTheSame) {
    BudgetChoices choices;
    choices[BudgetInput::TxFeederLoss] = 2.0;
    choices[BudgetInput::FurtherLosses] = -0.1;  // a gain
    choices[BudgetInput::NoiseBandwidth] = 12500.0;
    choices[BudgetInput::NoiseFigure] = 3.0;
    choices[BudgetInput::RequiredSnr] = -4.5;
    choices[BudgetInput::Sensitivity] = -100.975;
    choices[BudgetInput::RxAntennaSize] = 0.6;
    choices[BudgetInput::ChosenMargin] = 10.0;
    choices[BudgetInput::FresnelPoint] = 250.0;
    choices.typedSensitivity = true;
    const BudgetChoices back = Read(Written(choices));
    EXPECT_EQ(back.values, choices.values);
    EXPECT_TRUE(back.typedSensitivity);
    EXPECT_EQ(Written(choices).at("Budget/rxFeederLoss"), "");
    EXPECT_EQ(Written(choices).at("Budget/receiver"), "sensitivity");

    const LinkBudgetInputs inputs = BudgetInputsOf(back);
    ASSERT_TRUE(std::holds_alternative<TypedSensitivity>(inputs.receiver));
    EXPECT_EQ(std::get<TypedSensitivity>(inputs.receiver).sensitivity_dBm, -100.975);
    choices.typedSensitivity = false;
    const auto noise = std::get<ReceiverNoise>(BudgetInputsOf(choices).receiver);
    EXPECT_EQ(noise.noiseBandwidth, 12500.0);
    EXPECT_EQ(noise.requiredSnr_dB, -4.5);
}

// The sensitivity form chosen without a sensitivity describes no receiver, rather than falling
// back to the noise that is not chosen.
TEST(BudgetChoices, SensitivityFormWithoutASensitivityIsNoReceiver) {
    BudgetChoices choices;
    choices[BudgetInput::NoiseBandwidth] = 1e6;
    choices.typedSensitivity = true;
    const LinkBudgetInputs inputs = BudgetInputsOf(choices);
    const auto* noise = std::get_if<ReceiverNoise>(&inputs.receiver);
    ASSERT_NE(noise, nullptr);
    EXPECT_FALSE(noise->noiseBandwidth);
}

// What was stored by anything else is checked as the budget checks its inputs, in both forms of
// the receiver; a refused value is dropped alone.
TEST(BudgetChoices, BadStoredValuesAreDroppedOneByOne) {
    const struct {
        const char* name;
        const char* key;
        const char* text;
    } cases[] = {
        {"NotANumber", "Budget/txFeederLoss", "two"},
        {"TrailingText", "Budget/noiseFigure", "3dB"},
        {"Empty", "Budget/chosenMargin", ""},
        {"BeyondTheDoubleRange", "Budget/furtherLosses", "1e999"},
        {"BandwidthZero", "Budget/noiseBandwidth", "0"},
        {"NoiseFigureBelowZero", "Budget/noiseFigure", "-1"},
        {"SizeNegative", "Budget/txAntennaSize", "-0.5"},
        {"FresnelPointZero", "Budget/fresnelPoint", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good value beside it stays, with the sensitivity form chosen: the noise form's
        // values are checked all the same.
        const BudgetChoices choices = Read({{c.key, c.text},
                                            {"Budget/rxFeederLoss", "1"},
                                            {"Budget/sensitivity", "-90"},
                                            {"Budget/receiver", "sensitivity"}});
        int given = 0;
        for (const auto& value : choices.values) {
            given += value.has_value();
        }
        EXPECT_EQ(given, 2);
        EXPECT_EQ(choices[BudgetInput::RxFeederLoss], 1.0);
        EXPECT_FALSE(RefusedBudgetInput(choices));
    }
    EXPECT_FALSE(Read({{"Budget/receiver", "typed"}}).typedSensitivity);
}

TEST(BudgetChoices, RefusedInputIsNamed) {
    BudgetChoices choices;
    choices[BudgetInput::NoiseFigure] = -0.5;
    choices.typedSensitivity = true;
    const auto refused = RefusedBudgetInput(choices);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Input(), BudgetInput::NoiseFigure);
    EXPECT_STREQ(refused->what(), "the noise figure must be a finite number of at least 0 dB");
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// The propagation's choices are kept and read back, the altitude, p, T and ρ whatever the gases
// chosen; what the budget takes follows the choice.
TEST(BudgetChoices, PropagationReadsBackAndMakesTheBudgetsInputs) {
    BudgetChoices choices;
    PropagationChoices& p = choices.propagation;
    p.gases = GasesChoice::Altitude;
    p.altitude = 1500.0;
    p.dryPressure_hPa = 900.0;
    p.temperature_K = 280.0;
    p.rainRate_mmh = 35.5;
    p.polarisation = Polarisation::Horizontal;
    p.availability_percent = 99.95;
    const Stored stored = Written(choices);
    EXPECT_EQ(stored.at("Budget/gases"), "altitude");
    EXPECT_EQ(stored.at("Budget/waterVapourDensity"), "");
    EXPECT_EQ(Read(stored).propagation, p);

    LinkBudgetInputs inputs = BudgetInputsOf(choices);
    ASSERT_TRUE(inputs.propagation.atmosphere && inputs.propagation.rain);
    EXPECT_EQ(std::get<ReferenceAltitude>(*inputs.propagation.atmosphere).altitude, 1500.0);
    EXPECT_EQ(inputs.propagation.rain->tilt_deg, 0.0);
    EXPECT_NEAR(inputs.propagation.rain->timePercent, 0.05, 1e-12);
    // Typed air needs all three of p, T and ρ.
    p.gases = GasesChoice::Typed;
    EXPECT_FALSE(BudgetInputsOf(choices).propagation.atmosphere);
    EXPECT_EQ(MissingGasInputs(p), "\u03C1");
    p.waterVapourDensity_gm3 = 5.0;
    EXPECT_TRUE(
        std::holds_alternative<GasConditions>(*BudgetInputsOf(choices).propagation.atmosphere));
    p.gases = GasesChoice::None;
    p.rainRate_mmh.reset();
    EXPECT_FALSE(BudgetInputsOf(choices).propagation.Any());
}

// Stored propagation values the methods refuse are dropped one by one, an unknown choice is
// its default, and an availability out of 99–99.999 % is 99.99 %.
TEST(BudgetChoices, BadStoredPropagationIsDropped) {
    const BudgetChoices choices = Read({{"Budget/gases", "humid"},
                                        {"Budget/altitude", "200000"},
                                        {"Budget/temperature", "-3"},
                                        {"Budget/dryPressure", "1013.25"},
                                        {"Budget/waterVapourDensity", "nan"},
                                        {"Budget/rainRate", "-1"},
                                        {"Budget/polarisation", "diagonal"},
                                        {"Budget/availability", "99.9999"}});
    const PropagationChoices& p = choices.propagation;
    EXPECT_EQ(p.gases, GasesChoice::None);
    EXPECT_FALSE(p.altitude || p.temperature_K || p.waterVapourDensity_gm3 || p.rainRate_mmh);
    EXPECT_EQ(p.dryPressure_hPa, 1013.25);
    EXPECT_EQ(p.polarisation, Polarisation::Circular);
    EXPECT_EQ(p.availability_percent, 99.99);
    const auto refused = RefusedPropagationInput({.availability_percent = 98.0});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Input(), PropagationInput::TimePercentage);
    EXPECT_EQ(refused->Description(), kAvailabilityRangeMessage);
}

}  // namespace
}  // namespace zantrix
