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

}  // namespace zantrix
