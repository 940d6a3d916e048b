// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_budget/budget_choices.h"

#include <limits>
#include <string>
#include <vector>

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

constexpr const char* kGases = "Budget/gases";
constexpr const char* kPolarisation = "Budget/polarisation";
constexpr const char* kAvailability = "Budget/availability";
constexpr double kDefaultAvailability = 99.99;

// The typed propagation inputs by the name each is kept under.
constexpr std::pair<PropagationInput, const char*> kPropagationNames[] = {
    {PropagationInput::Altitude, "Budget/altitude"},
    {PropagationInput::DryPressure, "Budget/dryPressure"},
    {PropagationInput::Temperature, "Budget/temperature"},
    {PropagationInput::WaterVapourDensity, "Budget/waterVapourDensity"},
    {PropagationInput::RainRate, "Budget/rainRate"},
};

constexpr std::pair<GasesChoice, const char*> kGasesNames[] = {
    {GasesChoice::None, "none"},
    {GasesChoice::Standard, "standard"},
    {GasesChoice::Altitude, "altitude"},
    {GasesChoice::Typed, "typed"},
};

constexpr std::pair<Polarisation, const char*> kPolarisationNames[] = {
    {Polarisation::Horizontal, "horizontal"},
    {Polarisation::Vertical, "vertical"},
    {Polarisation::Circular, "circular"},
};

// Circular, and any value outside the listed enumerators, falls through to kCircularTilt_deg.
double TiltOf(Polarisation polarisation) {
    switch (polarisation) {
        case Polarisation::Horizontal:
            return 0.0;
        case Polarisation::Vertical:
            return 90.0;
        case Polarisation::Circular:
            break;
    }
    return kCircularTilt_deg;
}

// The air of the gases chosen, where every input it needs is given.
std::optional<AtmosphereInput> AtmosphereOf(const PropagationChoices& c) {
    // None gives no air, Standard needs no typed values, and Altitude needs only the altitude.
    switch (c.gases) {
        case GasesChoice::None:
            return std::nullopt;
        case GasesChoice::Standard:
            return kStandardAtmosphere;
        case GasesChoice::Altitude:
            return c.altitude ? std::optional<AtmosphereInput>(ReferenceAltitude{*c.altitude})
                              : std::nullopt;
        case GasesChoice::Typed:
            break;
    }
    // Typed and any unlisted choice reach here, and all three gas values must be present or no air
    // is returned.
    if (c.dryPressure_hPa && c.temperature_K && c.waterVapourDensity_gm3) {
        return GasConditions{*c.dryPressure_hPa, *c.temperature_K, *c.waterVapourDensity_gm3};
    }
    return std::nullopt;
}

PropagationInputs PropagationOf(const PropagationChoices& c) {
    PropagationInputs inputs;
    inputs.atmosphere = AtmosphereOf(c);
    if (c.rainRate_mmh) {
        inputs.rain =
            RainInput{*c.rainRate_mmh, TiltOf(c.polarisation), 0.0, 100.0 - c.availability_percent};
    }
    return inputs;
}

// The index is cast straight to the enum, so kNames, the values array and BudgetInput must list
// the inputs in the same order.
BudgetInput InputAt(std::size_t index) {
    return static_cast<BudgetInput>(index);
}

// Builds the inputs for one receiver mode whatever the stored flag says, so RefusedBudgetInput can
// check both modes. Absent losses count as 0 dB, and the other optional values pass through
// unchanged, absent or not.
LinkBudgetInputs InputsWithReceiver(const BudgetChoices& choices, bool typedSensitivity) {
    LinkBudgetInputs inputs;
    inputs.txFeederLoss_dB = choices[BudgetInput::TxFeederLoss].value_or(0.0);
    inputs.rxFeederLoss_dB = choices[BudgetInput::RxFeederLoss].value_or(0.0);
    inputs.furtherLosses_dB = choices[BudgetInput::FurtherLosses].value_or(0.0);
    if (typedSensitivity) {
        if (const auto sensitivity = choices[BudgetInput::Sensitivity]) {
            // With typed sensitivity chosen but no value kept, the receiver is left as a
            // default-constructed LinkBudgetInputs sets it.
            inputs.receiver = TypedSensitivity{*sensitivity};
        }
    } else {
        // In noise mode the three optional values go in as they are, even when some are absent.
        inputs.receiver =
            ReceiverNoise{choices[BudgetInput::NoiseBandwidth], choices[BudgetInput::NoiseFigure],
                          choices[BudgetInput::RequiredSnr]};
    }
    inputs.txAntennaSize = choices[BudgetInput::TxAntennaSize];
    inputs.rxAntennaSize = choices[BudgetInput::RxAntennaSize];
    inputs.chosenMargin_dB = choices[BudgetInput::ChosenMargin];
    inputs.fresnelPoint = choices[BudgetInput::FresnelPoint];
    inputs.propagation = PropagationOf(choices.propagation);
    return inputs;
}

}  // namespace

// The receiver mode comes from the kept typedSensitivity flag.
LinkBudgetInputs BudgetInputsOf(const BudgetChoices& choices) {
    return InputsWithReceiver(choices, choices.typedSensitivity);
}

// Returns a pointer into choices so callers can read or reset the value in place. Inputs with no
// optional field, such as the time percentage, give nullptr, and callers must check for it.
std::optional<double>* PropagationValue(PropagationChoices& choices, PropagationInput input) {
    switch (input) {
        case PropagationInput::Altitude:
            return &choices.altitude;
        case PropagationInput::DryPressure:
            return &choices.dryPressure_hPa;
        case PropagationInput::Temperature:
            return &choices.temperature_K;
        case PropagationInput::WaterVapourDensity:
            return &choices.waterVapourDensity_gm3;
        case PropagationInput::RainRate:
            return &choices.rainRate_mmh;
        default:
            return nullptr;
    }
}

std::string MissingGasInputs(const PropagationChoices& choices) {
    if (choices.gases == GasesChoice::Altitude) {
        return choices.altitude ? "" : "the altitude";
    }
    // None and Standard need no typed values, so nothing is missing.
    if (choices.gases != GasesChoice::Typed) {
        return "";
    }
    std::string missing;
    const std::pair<const std::optional<double>*, const char*> parts[] = {
        {&choices.dryPressure_hPa, "p"},
        {&choices.temperature_K, "T"},
        {&choices.waterVapourDensity_gm3, "\u03C1"},
    };
    std::vector<const char*> names;
    for (const auto& [value, name] : parts) {
        if (!*value) {
            names.push_back(name);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name has no separator, the last is joined with " and " and the others with
        // commas. Missing p and T gives "p and T", and all three gives "p, T and" followed by the
        // density name.
        missing += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return missing;
}

std::optional<PropagationInputError> RefusedPropagationInput(const PropagationChoices& c) {
    // Each kept value on its own, as a part of the air it belongs to.
    constexpr double kAny = 1.0;
    try {
        if (c.altitude) {
            ResolveAtmosphere(ReferenceAltitude{*c.altitude});
        }
        // Absent values are replaced by kAny, so each given value is checked on its own without
        // the others being needed.
        CheckGasConditions({c.dryPressure_hPa.value_or(kAny), c.temperature_K.value_or(kAny),
                            c.waterVapourDensity_gm3.value_or(kAny)});
        // The full set is resolved together only when all three are given, which can refuse a
        // combination that passes value by value.
        if (c.dryPressure_hPa && c.temperature_K && c.waterVapourDensity_gm3) {
            ResolveAtmosphere(
                GasConditions{*c.dryPressure_hPa, *c.temperature_K, *c.waterVapourDensity_gm3});
        }
        if (c.rainRate_mmh) {
            // The rain rate is checked alone, with no atmosphere.
            CheckPropagationInputs(
                {.atmosphere = std::nullopt, .rain = RainInput{*c.rainRate_mmh}});
        }
    } catch (const PropagationInputError& error) {
        return error;
    }
    const double p = 100.0 - c.availability_percent;
    // Written as a negation so a NaN availability, for which both comparisons are false, is also
    // refused. For example, 99.99 % gives p = 0.01, which must lie within
    // kMinimumTimePercent..kMaximumTimePercent.
    if (!(p >= kMinimumTimePercent && p <= kMaximumTimePercent)) {
        return PropagationInputError(PropagationInput::TimePercentage,
                                     std::string(kAvailabilityRangeMessage));
    }
    return std::nullopt;
}

std::optional<BudgetInputError> RefusedBudgetInput(const BudgetChoices& choices) {
    // On an endless path every Fresnel point above 0 m lies between the ends.
    constexpr double kAnyLength = std::numeric_limits<double>::infinity();
    // Both receiver modes are checked, so the noise values and the sensitivity stay valid
    // whichever mode is in use now. The first refusal found is returned.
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
        // A stored text that does not parse leaves the value absent.
        if (const std::optional<std::string> text = lookup(kNames[i])) {
            choices.values[i] = InvariantNumberValue(*text);
        }
    }
    // Only the exact text "sensitivity" selects typed sensitivity. An absent or any other text
    // gives noise mode.
    choices.typedSensitivity = lookup(kReceiver) == std::optional<std::string>("sensitivity");
    // Each refusal names its input: that one is dropped, and the rest checked again.
    while (const std::optional<BudgetInputError> refused = RefusedBudgetInput(choices)) {
        choices[refused->Input()].reset();
    }

    PropagationChoices& p = choices.propagation;
    const std::optional<std::string> gases = lookup(kGases);
    // Unknown or absent text leaves p.gases at its default.
    for (const auto& [choice, name] : kGasesNames) {
        if (gases == std::optional<std::string>(name)) {
            p.gases = choice;
        }
    }
    for (const auto& [input, name] : kPropagationNames) {
        if (const std::optional<std::string> text = lookup(name)) {
            *PropagationValue(p, input) = InvariantNumberValue(*text);
        }
    }
    const std::optional<std::string> polarisation = lookup(kPolarisation);
    for (const auto& [choice, name] : kPolarisationNames) {
        if (polarisation == std::optional<std::string>(name)) {
            p.polarisation = choice;
        }
    }
    if (const std::optional<std::string> text = lookup(kAvailability)) {
        // An absent entry leaves the availability as it was, while a text that does not parse
        // falls back to 99.99 %.
        p.availability_percent = InvariantNumberValue(*text).value_or(kDefaultAvailability);
    }
    while (const std::optional<PropagationInputError> refused = RefusedPropagationInput(p)) {
        // A refusal whose input has no optional field, as with the time percentage, is met by
        // restoring the default availability.
        if (std::optional<double>* value = PropagationValue(p, refused->Input())) {
            value->reset();
        } else {
            p.availability_percent = kDefaultAvailability;
        }
    }
    return choices;
}

std::vector<std::pair<std::string, std::string>> BudgetChoiceEntries(const BudgetChoices& choices) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < kBudgetInputCount; ++i) {
        const std::optional<double>& value = choices[InputAt(i)];
        // Absent values are written as an empty string, so every name appears exactly once.
        entries.emplace_back(kNames[i], value ? InvariantNumberText(*value) : std::string());
    }
    // Any mode other than typed sensitivity is written as "noise", which ReadBudgetChoices reads
    // back as noise mode.
    entries.emplace_back(kReceiver, choices.typedSensitivity ? "sensitivity" : "noise");
    PropagationChoices p = choices.propagation;
    for (const auto& [choice, name] : kGasesNames) {
        if (p.gases == choice) {
            entries.emplace_back(kGases, name);
        }
    }
    for (const auto& [input, name] : kPropagationNames) {
        const std::optional<double>* value = PropagationValue(p, input);
        // PropagationValue gives a pointer for each name in kPropagationNames, so dereferencing it
        // here is fine for these five.
        entries.emplace_back(name, *value ? InvariantNumberText(**value) : std::string());
    }
    for (const auto& [choice, name] : kPolarisationNames) {
        if (p.polarisation == choice) {
            entries.emplace_back(kPolarisation, name);
        }
    }
    // The availability is always written, since it is a plain double and not optional.
    entries.emplace_back(kAvailability, InvariantNumberText(p.availability_percent));
    return entries;
}

}  // namespace zantrix
