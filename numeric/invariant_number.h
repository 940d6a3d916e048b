// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// Numbers in the invariant syntax that files and command lines use, independent of any locale:
// an optional sign, digits with an optional "." and fraction (".5" and "5." included, at least
// one digit in all), and an optional exponent "E" or "e" with an optional sign and digits.

// The length of the number at the start of text; 0 when text does not start with one. An "e"
// without digits after it is not part of the number ("1e" is the number "1" and an "e").
std::size_t InvariantNumberLength(std::string_view text);

// The value of a text that is exactly one such number; none when it is not one or lies beyond the
// double range.
std::optional<double> InvariantNumberValue(std::string_view number);

// The shortest such text that InvariantNumberValue reads back as the same finite double ("0.1",
// "1e+300").
std::string InvariantNumberText(double value);

// Numbers in a display unit (a CSV cell, a JSON "value") carry fifteen significant digits, all that
// a spreadsheet keeps and all that a unit's round trip keeps: a typed -10 dBi comes back from its
// base value as -9.999999999999998 and is written -10. A level in a decibel unit carries the
// absolute error of its logarithm and offset (0 dBd comes back as -8.9e-16), so it is also cut to
// kDecibelDecimals decimals, a picobel, far below any meaning. Base values keep the shortest exact
// form above. Neither writes a negative zero.
inline constexpr int kDisplayDigits = 15;
inline constexpr int kDecibelDecimals = 12;

// `value` so written in the invariant syntax ("-10", "1000000000", "1.23456789012346e+20"); the
// end of what was written, or `last` when it does not fit (32 characters always do).
char* DisplayNumberChars(char* first, char* last, double value, bool decibel = false);
std::string DisplayNumberText(double value, bool decibel = false);
void AppendDisplayNumber(std::string& out, double value, bool decibel = false);

// `value` rounded so, for writers that take a double.
double DisplayNumber(double value, bool decibel = false);

}  // namespace zantrix
