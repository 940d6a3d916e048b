// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/link_budget.h"
#include "core/link_budget_fields.h"
#include "tools/shared/choice_lookup.h"

namespace zantrix {

// How the window takes the gases of the path: not at all, the standard air (the reference
// atmosphere at sea level), the reference atmosphere at a typed altitude, or typed p, T and ρ.
enum class GasesChoice { None, Standard, Altitude, Typed };

// The rain's polarisation, by its tilt: horizontal 0°, vertical 90°, circular 45°.
enum class Polarisation { Horizontal, Vertical, Circular };

// The availabilities offered in a list; any other from 99 % to 99.999 % may be typed.
inline constexpr double kOfferedAvailabilities[] = {99.0, 99.9, 99.99, 99.999};

// The window's propagation inputs, each kept whether or not its choice uses it, so that going
// back to a choice finds what was typed for it.
struct PropagationChoices {
    GasesChoice gases = GasesChoice::None;
    std::optional<double> altitude{};  // m
    std::optional<double> dryPressure_hPa{};
    std::optional<double> temperature_K{};
    std::optional<double> waterVapourDensity_gm3{};
    std::optional<double> rainRate_mmh{};  // R0.01; no rain where none is given
    Polarisation polarisation = Polarisation::Circular;
    double availability_percent = 99.99;  // 100 - p

    bool operator==(const PropagationChoices&) const = default;
};

// The value kept for a typed propagation input; null for the frequency, the path length and the
// time percentage, which the window does not type as such.
std::optional<double>* PropagationValue(PropagationChoices& choices, PropagationInput input);

// The Link Budget window's inputs as they are kept between runs, and read by the plot for its
// margin. Both forms of the receiver are kept, so that switching between them loses neither.
struct BudgetChoices {
    // Each input by BudgetInput, in dB, dBm, Hz or m; empty where none is given (a loss not given
    // is 0 dB).
    std::array<std::optional<double>, kBudgetInputCount> values{};
    // The receiver is described by the sensitivity typed for it, not by its noise.
    bool typedSensitivity = false;
    PropagationChoices propagation{};

    std::optional<double>& operator[](BudgetInput input) { return values[Index(input)]; }
    const std::optional<double>& operator[](BudgetInput input) const {
        return values[Index(input)];
    }
};

// What the budget is computed from: the losses (0 dB where not given), the chosen form of the
// receiver (a sensitivity form without a sensitivity describes no receiver), the optional
// inputs, and the gases and rain chosen (gases whose altitude, or one of p, T and ρ, is not
// given are none; the rain needs R0.01). The path is taken as horizontal.
LinkBudgetInputs BudgetInputsOf(const BudgetChoices& choices);

// The inputs of the gases chosen that are still to be typed, as the window names them ("the
// altitude", "T and ρ"); empty when the choice is complete.
std::string MissingGasInputs(const PropagationChoices& choices);

// The first propagation input the methods refuse among those kept (checked whatever the gases
// chosen), with the availability refused as the availability; none when all are accepted.
std::optional<PropagationInputError> RefusedPropagationInput(const PropagationChoices& choices);

// The availability's refusal, as the window and a stored value give it.
inline constexpr std::string_view kAvailabilityRangeMessage =
    "the availability must be from 99 % to 99.999 %";

// The first input the budget refuses in either form of the receiver, on a path of any length
// (a Fresnel point is refused only when it is not above 0 m); none when all are accepted.
std::optional<BudgetInputError> RefusedBudgetInput(const BudgetChoices& choices);

// Reads the kept inputs ("Budget/txFeederLoss", ..., "Budget/receiver", then "Budget/gases",
// "Budget/altitude", "Budget/dryPressure", "Budget/temperature", "Budget/waterVapourDensity",
// "Budget/rainRate", "Budget/polarisation", "Budget/availability"). What is stored is outside
// input: a value that does not read whole as a number, or that the budget refuses, is not
// given; a receiver form other than "noise" or "sensitivity" is the noise, a gases choice other
// than "standard", "altitude" or "typed" is none, a polarisation other than "horizontal" or
// "vertical" is circular, and an availability not given or refused is 99.99 %.
BudgetChoices ReadBudgetChoices(const ChoiceLookup& lookup);

// The names and texts that ReadBudgetChoices reads back as `choices`: each value in its shortest
// exact form, an empty text for one not given.
std::vector<std::pair<std::string, std::string>> BudgetChoiceEntries(const BudgetChoices& choices);

}  // namespace zantrix
