// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace zantrix {

// A prefix letter that ValEx accepts. Letters are compared exactly: "M" is mega and "m" milli,
// "P" peta and "p" pico, "Z" zetta and "z" zepto. There is no exa prefix: "E" and "e" always
// belong to the number as its exponent marker.
struct ParsePrefix {
    std::string_view letter;     // UTF-8, one character
    double multiplier;           // the double nearest to the power of ten
    std::string_view canonical;  // what ValEx reports as the unit letter
};

// A band of magnitudes that NumFormat writes with one prefix: lower <= |v| < upper. Every band's
// prefix is one ValEx reads, so every text NumFormat writes reads back.
struct FormatBand {
    double lower;
    double upper;
    double scale;  // v is divided by it (divide) or multiplied by it (!divide)
    bool divide;
    std::string_view text;  // begins with a blank
};

std::span<const ParsePrefix> ParsePrefixes();
std::span<const FormatBand> FormatBands();

// The prefix spelled by the UTF-8 character at the start of text, if any.
const ParsePrefix* FindParsePrefix(std::string_view character);

// The band holding |v|, or none (zero, non-finite, or outside 1e-24 .. 1e24).
const FormatBand* FindFormatBand(double v);

}  // namespace zantrix
