// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>

namespace zantrix {

// The text of std::to_chars(first, last, v, std::chars_format::fixed, decimals), character for
// character: v rounded exactly to the decimals, a tie to the even last digit. Values below 2^52
// with at most three decimals, which is every value the display writes, are laid out with
// integer arithmetic at a fraction of the cost; the rest go to std::to_chars.
std::to_chars_result FixedChars(char* first, char* last, double v, int decimals);

}  // namespace zantrix
