// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/link_budget.h"
#include "core/typed_value.h"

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

}  // namespace zantrix
