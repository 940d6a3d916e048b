// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/prefixes.h"

#include <array>
#include <cmath>

namespace zantrix {

namespace {

constexpr std::string_view kMicro = "\u00B5";  // MICRO SIGN; the Greek small letter mu is no prefix

constexpr std::array<ParsePrefix, 20> kParsePrefixes{{
    {"k", 1e3, "k"},     {"K", 1e3, "k"},   {"M", 1e6, "M"},        {"g", 1e9, "G"},
    {"G", 1e9, "G"},     {"t", 1e12, "T"},  {"T", 1e12, "T"},       {"P", 1e15, "P"},
    {"Z", 1e21, "Z"},    {"m", 1e-3, "m"},  {kMicro, 1e-6, kMicro}, {"u", 1e-6, kMicro},
    {"U", 1e-6, kMicro}, {"n", 1e-9, "n"},  {"N", 1e-9, "n"},       {"p", 1e-12, "p"},
    {"f", 1e-15, "f"},   {"a", 1e-18, "a"}, {"z", 1e-21, "z"},      {"y", 1e-24, "y"},
}};

// The one prefix spelled with more than one byte.
constexpr std::size_t kMicroIndex = [] {
    for (std::size_t i = 0; i < kParsePrefixes.size(); ++i) {
        if (kParsePrefixes[i].letter == kMicro) {
            return i;
        }
    }
    throw "the table has a micro sign";
}();

// ValEx looks a letter up at every prefixed text: the one-byte letters by their byte, built from
// the table above.
constexpr std::array<signed char, 128> kAsciiPrefixIndex = [] {
    std::array<signed char, 128> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < kParsePrefixes.size(); ++i) {
        const std::string_view letter = kParsePrefixes[i].letter;
        if (letter.size() == 1) {
            index[static_cast<unsigned char>(letter[0])] = static_cast<signed char>(i);
        }
    }
    return index;
}();

// Large values are divided by the band's scale; small ones are multiplied by the reciprocal power
// of ten, each in one double operation. Values from 10^18 up to 10^21 are written in peta
// ("2000.000 P"): "E" reads as an exponent marker, so a text written with an exa prefix could
// never be read back.
constexpr std::array<FormatBand, 16> kFormatBands{{
    {1e21, 1e24, 1e21, true, " Z"},
    {1e18, 1e21, 1e15, true, " P"},
    {1e15, 1e18, 1e15, true, " P"},
    {1e12, 1e15, 1e12, true, " T"},
    {1e9, 1e12, 1e9, true, " G"},
    {1e6, 1e9, 1e6, true, " M"},
    {1e3, 1e6, 1e3, true, " k"},
    {1.0, 1e3, 1.0, true, " "},
    {1e-3, 1.0, 1e3, false, " m"},
    {1e-6, 1e-3, 1e6, false, " \u00B5"},
    {1e-9, 1e-6, 1e9, false, " n"},
    {1e-12, 1e-9, 1e12, false, " p"},
    {1e-15, 1e-12, 1e15, false, " f"},
    {1e-18, 1e-15, 1e18, false, " a"},
    {1e-21, 1e-18, 1e21, false, " z"},
    {1e-24, 1e-21, 1e24, false, " y"},
}};

}  // namespace

std::span<const ParsePrefix> ParsePrefixes() {
    return kParsePrefixes;
}

std::span<const FormatBand> FormatBands() {
    return kFormatBands;
}

const ParsePrefix* FindParsePrefix(std::string_view character) {
    if (character.size() == 1) {
        const auto byte = static_cast<unsigned char>(character[0]);
        const int index = byte < kAsciiPrefixIndex.size() ? kAsciiPrefixIndex[byte] : -1;
        return index < 0 ? nullptr : &kParsePrefixes[static_cast<std::size_t>(index)];
    }
    return character == kMicro ? &kParsePrefixes[kMicroIndex] : nullptr;
}

const FormatBand* FindFormatBand(double v) {
    const double magnitude = std::fabs(v);
    for (const FormatBand& band : kFormatBands) {
        if (magnitude >= band.lower && magnitude < band.upper) {
            return &band;
        }
    }
    return nullptr;
}

}  // namespace zantrix
