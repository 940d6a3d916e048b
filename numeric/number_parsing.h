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

// What ReadExactNumber finds wrong with a text.
enum class NumberFault {
    None,
    NotANumber,
    // A "." or "," that is not the locale's decimal separator, or the locale's group separator,
    // in a text that holds digits: "0,5" where the decimal separator is ".".
    ForeignSeparator,
    BeyondRange,  // a number, or a number with its prefix, beyond the double range
};

struct ExactNumber {
    double value = 0.0;  // with its prefix
    NumberFault fault = NumberFault::None;
    bool prefixed = false;  // a prefix letter follows the number
};

// Reads a number where every character of the text counts, as the tool windows read their boxes:
// ValEx's syntax with the locale's decimal separator, without group separators, with at most one
// prefix letter and nothing but blanks after it. Where ValEx passes over a group separator ("0,5"
// as 5 where "." is the decimal separator), ignores what follows the prefix letter ("1k5" as 1000)
// or reads 0 for a text it cannot convert (".5.3", "1e400"), this says what is wrong. An empty or
// blank text is no number.
ExactNumber ReadExactNumber(std::string_view text, const NumberLocale& locale);

// True when text is a number in the locale's syntax, or "." or "-." followed by one.
bool IsNumericEx(std::string_view text, const NumberLocale& locale);

// Strips blanks from both ends, then line feeds, carriage returns and NULs from both ends.
std::string TrimCrLf(std::string_view text);

}  // namespace zantrix
