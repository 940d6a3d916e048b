// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/invariant_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "text/ascii.h"

namespace zantrix {

std::size_t InvariantNumberLength(std::string_view text) {
    std::size_t i = 0;
    // Past the end at() yields '\0', which matches no sign, digit, point or exponent letter, so no
    // scan needs its own bounds check.
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-') {
        ++i;
    }
    std::size_t digits = 0;
    for (; IsAsciiDigit(at(i)); ++i) {
        ++digits;
    }
    if (at(i) == '.') {
        for (++i; IsAsciiDigit(at(i)); ++i) {
            ++digits;
        }
    }
    // A lone sign or point, or text with no digits, is no number.
    if (digits == 0) {
        return 0;
    }
    // The exponent is taken only when a digit follows its optional sign: "1e+" gives length 1.
    if (at(i) == 'E' || at(i) == 'e') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-') {
            ++j;
        }
        if (IsAsciiDigit(at(j))) {
            while (IsAsciiDigit(at(j))) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

std::optional<double> InvariantNumberValue(std::string_view number) {
    if (number.empty() || InvariantNumberLength(number) != number.size()) {
        return std::nullopt;
    }
    // from_chars takes a "-" but no "+".
    const bool negative = number.front() == '-';
    if (number.front() == '+' || negative) {
        number.remove_prefix(1);
    }
    double value = 0.0;
    const char* last = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), last, value);
    // A value beyond the double range fails here, through the error code or the finiteness test.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string InvariantNumberText(double value) {
    char buffer[32];
    // The shortest round-trip form of a double fits well within 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

char* DisplayNumberChars(char* first, char* last, double value, bool decibel) {
    std::to_chars_result result{};
    // From 1000 up, twelve decimals would exceed fifteen significant digits, so the general form
    // is used.
    const bool fixed = decibel && std::fabs(value) < 1000.0;  // else 15 digits are fewer decimals
    if (fixed) {
        result = std::to_chars(first, last, value, std::chars_format::fixed, kDecibelDecimals);
    } else {
        result = std::to_chars(first, last, value, std::chars_format::general, kDisplayDigits);
    }
    if (result.ec != std::errc()) {
        return last;
    }
    char* end = result.ptr;
    if (fixed) {
        // Without the zeros a fraction ends in, as the general form writes it: "-10", "2.15".
        while (*(end - 1) == '0') {
            --end;
        }
        if (*(end - 1) == '.') {
            --end;
        }
    }
    // "-0" comes from a negative zero or from a tiny negative level such as -8.9e-16 dB and is
    // rewritten as "0".
    if (end - first == 2 && first[0] == '-' && first[1] == '0') {
        first[0] = '0';
        end = first + 1;
    }
    return end;
}

std::string DisplayNumberText(double value, bool decibel) {
    char buffer[32];
    return std::string(buffer, DisplayNumberChars(buffer, buffer + sizeof buffer, value, decibel));
}

void AppendDisplayNumber(std::string& out, double value, bool decibel) {
    char buffer[32];
    out.append(buffer, DisplayNumberChars(buffer, buffer + sizeof buffer, value, decibel));
}

double DisplayNumber(double value, bool decibel) {
    // Infinities and NaN are returned unchanged. For the rest the written text is read back,
    // giving the rounded double.
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[32];
    const char* end = DisplayNumberChars(buffer, buffer + sizeof buffer, value, decibel);
    double rounded = value;
    std::from_chars(buffer, end, rounded);
    return rounded;
}

}  // namespace zantrix
