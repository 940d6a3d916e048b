// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_budget/budget_choices.h"

#include <limits>

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

// The names under which each input is kept, in the order of BudgetInput.
constexpr std::array<const char*, kBudgetInputCount> kNames = {
    "Budget/txFeederLoss",  "Budget/rxFeederLoss", "Budget/furtherLosses", "Budget/noiseBandwidth",
    "Budget/noiseFigure",   "Budget/requiredSnr",  "Budget/sensitivity",   "Budget/txAntennaSize",
    "Budget/rxAntennaSize", "Budget/chosenMargin", "Budget/fresnelPoint",
};
constexpr const char* kReceiver = "Budget/receiver";

BudgetInput InputAt(std::size_t index) {
    return static_cast<BudgetInput>(index);
}

LinkBudgetInputs InputsWithReceiver(const BudgetChoices& choices, bool typedSensitivity) {
    LinkBudgetInputs inputs;
    inputs.txFeederLoss_dB = choices[BudgetInput::TxFeederLoss].value_or(0.0);
    inputs.rxFeederLoss_dB = choices[BudgetInput::RxFeederLoss].value_or(0.0);
    inputs.furtherLosses_dB = choices[BudgetInput::FurtherLosses].value_or(0.0);
    if (typedSensitivity) {
        if (const auto sensitivity = choices[BudgetInput::Sensitivity]) {
            inputs.receiver = TypedSensitivity{*sensitivity};
        }
    } else {
        inputs.receiver =
            ReceiverNoise{choices[BudgetInput::NoiseBandwidth], choices[BudgetInput::NoiseFigure],
                          choices[BudgetInput::RequiredSnr]};
    }
    inputs.txAntennaSize = choices[BudgetInput::TxAntennaSize];
    inputs.rxAntennaSize = choices[BudgetInput::RxAntennaSize];
    inputs.chosenMargin_dB = choices[BudgetInput::ChosenMargin];
    inputs.fresnelPoint = choices[BudgetInput::FresnelPoint];
    return inputs;
}

}  // namespace

LinkBudgetInputs BudgetInputsOf(const BudgetChoices& choices) {
    return InputsWithReceiver(choices, choices.typedSensitivity);
}

std::optional<BudgetInputError> RefusedBudgetInput(const BudgetChoices& choices) {
    // On an endless path every Fresnel point above 0 m lies between the ends.
    constexpr double kAnyLength = std::numeric_limits<double>::infinity();
    for (const bool typedSensitivity : {false, true}) {
        try {
            CheckBudgetInputs(InputsWithReceiver(choices, typedSensitivity), kAnyLength);
        } catch (const BudgetInputError& error) {
            return error;
        }
    }
    return std::nullopt;
}

BudgetChoices ReadBudgetChoices(const ChoiceLookup& lookup) {
    BudgetChoices choices;
    for (std::size_t i = 0; i < kBudgetInputCount; ++i) {
        if (const std::optional<std::string> text = lookup(kNames[i])) {
            choices.values[i] = InvariantNumberValue(*text);
        }
    }
    choices.typedSensitivity = lookup(kReceiver) == std::optional<std::string>("sensitivity");
    // Each refusal names its input: that one is dropped, and the rest checked again.
    while (const std::optional<BudgetInputError> refused = RefusedBudgetInput(choices)) {
        choices[refused->Input()].reset();
    }
    return choices;
}

std::vector<std::pair<std::string, std::string>> BudgetChoiceEntries(const BudgetChoices& choices) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < kBudgetInputCount; ++i) {
        const std::optional<double>& value = choices[InputAt(i)];
        entries.emplace_back(kNames[i], value ? InvariantNumberText(*value) : std::string());
    }
    entries.emplace_back(kReceiver, choices.typedSensitivity ? "sensitivity" : "noise");
    return entries;
}

}  // namespace zantrix
