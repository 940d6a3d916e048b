// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/fixed_chars.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zantrix {

namespace {

constexpr std::array<std::uint64_t, 4> kPowersOfTen = {1, 10, 100, 1000};

// The longest text of the integer path: sign, 16 integer digits (below 2^52 · 1000 / 1000),
// point and three decimals, with room to spare.
constexpr std::ptrdiff_t kIntegerPathRoom = 32;

}  // namespace

std::to_chars_result FixedChars(char* first, char* last, double v, int decimals) {
    const double magnitude = std::fabs(v);
    if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size()) ||
        !(magnitude < 0x1p52) || last - first < kIntegerPathRoom) {
        return std::to_chars(first, last, v, std::chars_format::fixed, decimals);
    }
    const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(decimals)];
    // magnitude = mantissa / 2^shift exactly, read from the bits of the double (IEEE 754
    // binary64: 52 fraction bits, exponent bias 1075 for an integer mantissa): a mantissa below
    // 2^53 and, below 2^52, a shift of 1 or more. mantissa · 1000 stays below 2^63.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fractionBits = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa =
        biased == 0 ? fractionBits : fractionBits | (std::uint64_t{1} << 52);
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    const std::uint64_t scaled = mantissa * power;
    // magnitude · 10^decimals rounded to an integer, a tie to even. With a shift of 64 or more
    // the scaled value lies below 2^63, less than half of 2^shift: it rounds to 0.
    std::uint64_t units = 0;
    if (shift < 64) {
        units = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0)) {
            ++units;
        }
    }

    char* out = first;
    if (std::signbit(v)) {
        *out++ = '-';  // as std::to_chars writes it, also for a value that rounds to zero
    }
    out = std::to_chars(out, last, units / power).ptr;
    if (decimals > 0) {
        *out++ = '.';
        std::uint64_t rest = units % power;
        for (int k = decimals; k-- > 0;) {
            out[k] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        out += decimals;
    }
    return {out, std::errc()};
}

}  // namespace zantrix
