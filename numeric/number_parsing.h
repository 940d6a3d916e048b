// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "numeric/number_locale.h"

namespace zantrix {

// Reads a number typed with the locale's separators, an optional exponent and an optional
// engineering prefix letter ("2.5M", "113.829 µ", "1e3k"). Never fails: any text that is not a
// number, and every overflow, reads as 0. `unit` receives the canonical prefix letter ("k", "µ",
// …, or "") once the prefix has been looked up; a text whose number run is too long to scan
// leaves it as it was.
double ValEx(std::string_view value, std::string& unit, const NumberLocale& locale) noexcept;
double ValEx(std::string_view value, const NumberLocale& locale) noexcept;

// True when ValEx reads value as a number, as opposed to the 0 it gives for a text that is not
// one: the part before any prefix letter passes IsNumericEx ("2.5k", "1k5" and "1e400" do; "",
// "abc" and "12 V" do not).
bool ReadsAsNumber(std::string_view value, const NumberLocale& locale);

// True when text is a number in the locale's syntax, or "." or "-." followed by one.
bool IsNumericEx(std::string_view text, const NumberLocale& locale);

// Strips blanks from both ends, then line feeds, carriage returns and NULs from both ends.
std::string TrimCrLf(std::string_view text);

}  // namespace zantrix
