// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "numeric/number_locale.h"

namespace zantrix {

// The two layout patterns the program uses.
inline constexpr std::string_view kPattern3Decimals = "#0.000";
inline constexpr std::string_view kPattern1Decimal = "#0.0";

// Writes value with a fixed-decimals pattern ("#0.000", "#0.0"), the locale's decimal separator
// and no grouping; with useKMG an engineering prefix is chosen first so that the number before it
// lies between 1 and 1000 (1e9 → "1.000 G"). The band is chosen from the unrounded value.
// A value that is not finite raises ArithmeticFailure.
std::string NumFormat(double value, std::string_view baseUnit, std::string_view formatString,
                      bool useKMG, const NumberLocale& locale);

// The same for a text value: every "," is read as ".", independently of the locale, and the
// leading number of the text is taken; a text without one is 0. Never fails.
std::string NumFormatText(std::string_view value, std::string_view baseUnit,
                          std::string_view formatString, bool useKMG, const NumberLocale& locale);

// NumFormat(value, "", "#0.000", true); engFormat has no effect.
std::string Convert(double value, bool engFormat, const NumberLocale& locale);

// The leading number of text with "." or "," as decimal point, 0 when there is none.
double LeadingInvariantNumber(std::string_view text);

}  // namespace zantrix
