// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/link_budget.h"
#include "core/typed_value.h"
#include "propagation/propagation_input.h"

namespace zantrix {

// The number of the budget's inputs, one for each BudgetInput.
inline constexpr std::size_t kBudgetInputCount = 11;

constexpr std::size_t Index(BudgetInput input) {
    return static_cast<std::size_t>(input);
}

// A budget input as it is typed in a window: the losses, the noise figure, the required SNR and
// the chosen margin in dB, the sensitivity in dBm (a level, kept as it is typed: its base unit is
// dBm), the noise bandwidth as a frequency (Hz with its prefixes, or kHz, MHz, GHz), the antenna
// sizes and the Fresnel point as a distance (m, km). No decibel field takes a prefix.
const TypedField& BudgetInputField(BudgetInput input);

// Reads a typed budget input, in the unit typed after the number or else the field's first, with
// the one reader of typed values. Beyond its refusals, the budget's own checks
// (CheckBudgetInputs) still apply: a noise figure below 0 dB reads here.
TypedValue ReadBudgetInput(BudgetInput input, std::string_view text, const TypedReading& reading);

// The text a window's box shows for a value of the input, which ReadBudgetInput reads back: the
// shortest number that is the value, with the locale's decimal separator, an engineering prefix
// for the bandwidth, and the unit: "2 dB", "-100.975 dBm", "12.5 kHz", "0.6 m".
std::string BudgetInputText(BudgetInput input, double value, const NumberLocale& locale);

// The propagation's inputs as they are typed, in a window's box or a part of a command-line
// option: the pressures in hPa, the temperature in K, the water-vapour density in g/m³ (or
// "g/m3"), the altitude as a distance (m, km), the rain rate in mm/h, the polarisation tilt and
// the path elevation in degrees ("°" or "deg"), the time percentage in %. The frequency and the
// path length are the link's and are not typed. No field takes a prefix but the altitude.
const TypedField& PropagationInputField(PropagationInput input);

// Reads a typed propagation input as ReadBudgetInput reads a budget input; the ranges are the
// methods' own checks (CheckPropagationInputs).
TypedValue ReadPropagationInput(PropagationInput input, std::string_view text,
                                const TypedReading& reading);

// The text a box shows for a value, which ReadPropagationInput reads back: "1013.25 hPa",
// "42 mm/h", "45 °", "0.01 %", "1.5 km" for an altitude of 1500 m.
std::string PropagationInputText(PropagationInput input, double value, const NumberLocale& locale);

}  // namespace zantrix
