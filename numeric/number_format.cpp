// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "numeric/arithmetic_failure.h"
#include "numeric/fixed_chars.h"
#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// Decimals of a pattern "#0" or "#0." followed by zeros.
int PatternDecimals(std::string_view pattern) {
    if (!pattern.starts_with("#0")) {
        throw ArithmeticFailure(FailureKind::InvalidArgument);
    }
    pattern.remove_prefix(2);
    if (pattern.empty()) {
        return 0;
    }
    if (pattern.front() != '.' || pattern.find_first_not_of('0', 1) != std::string_view::npos) {
        throw ArithmeticFailure(FailureKind::InvalidArgument);
    }
    return static_cast<int>(pattern.size() - 1);
}

// Room for a layout: the largest finite double has 309 integer digits.
constexpr std::size_t kLayoutRoom = 309 + 2 + 40;

// Writes v rounded exactly to the pattern's decimals at out, with point as its decimal
// separator, and returns the end. A negative value that rounds to zero is written without its
// sign: a level a hair below 0 dB shows as "0.000", not "-0.000". There must be room for
// kLayoutRoom characters and the point.
char* WriteLayout(char* out, double v, int decimals, std::string_view point) {
    const auto [end, ec] = FixedChars(out, out + kLayoutRoom, v, decimals);
    if (ec != std::errc()) {
        throw ArithmeticFailure(FailureKind::Overflow);
    }
    std::string_view text(out, static_cast<std::size_t>(end - out));
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);
        std::copy(text.begin(), text.end(), out);
    }
    char* last = out + text.size();
    if (decimals > 0) {
        // The decimals follow the layout's one ".".
        char* const decimalsStart = last - decimals;
        if (point.size() == 1) {
            decimalsStart[-1] = point[0];
        } else {
            char* const shifted = last + point.size() - 1;
            std::copy_backward(decimalsStart, last, shifted);
            std::copy(point.begin(), point.end(), decimalsStart - 1);
            last = shifted;
        }
    }
    return last;
}

}  // namespace

std::string NumFormat(double value, std::string_view baseUnit, std::string_view formatString,
                      bool useKMG, const NumberLocale& locale) {
    CheckResult(value);
    const int decimals = PatternDecimals(formatString);
    const bool zero = useKMG && value == 0.0;
    const FormatBand* band = useKMG && !zero ? FindFormatBand(value) : nullptr;
    const std::string_view prefix = band ? band->text : std::string_view(" ");

    // The number, the prefix and the unit are written into one buffer, which becomes the string
    // in one go: the display writes nine numbers at every commit.
    std::array<char, 512> local;
    std::string large;
    const std::size_t room =
        kLayoutRoom + locale.decimalPoint.size() + prefix.size() + baseUnit.size();
    char* const text = room <= local.size() ? local.data() : (large.resize(room), large.data());
    char* end = text;
    if (zero) {
        *end++ = '0';
    } else {
        const double shown =
            band ? CheckResult(band->divide ? value / band->scale : value * band->scale) : value;
        end = WriteLayout(text, shown, decimals, locale.decimalPoint);
    }
    end = std::copy(prefix.begin(), prefix.end(), end);
    end = std::copy(baseUnit.begin(), baseUnit.end(), end);
    return std::string(Trim(std::string_view(text, end), " "));
}

double LeadingInvariantNumber(std::string_view text) {
    std::string s;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at(i) == ' ') {
        ++i;
    }
    if (at(i) == '+' || at(i) == '-') {
        if (at(i) == '-') {
            s += '-';
        }
        ++i;
    }
    std::size_t digits = 0;
    for (; IsAsciiDigit(at(i)); ++i, ++digits) {
        s += at(i);
    }
    if (at(i) == '.' || at(i) == ',') {
        s += '.';
        for (++i; IsAsciiDigit(at(i)); ++i, ++digits) {
            s += at(i);
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if ((at(i) == 'e' || at(i) == 'E')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (at(k) == '+' || at(k) == '-') {
            exponent += at(k++);
        }
        if (IsAsciiDigit(at(k))) {
            for (; IsAsciiDigit(at(k)); ++k) {
                exponent += at(k);
            }
            s += exponent;
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)ptr;
    return ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

std::string NumFormatText(std::string_view value, std::string_view baseUnit,
                          std::string_view formatString, bool useKMG, const NumberLocale& locale) {
    return NumFormat(LeadingInvariantNumber(value), baseUnit, formatString, useKMG, locale);
}

std::string Convert(double value, bool /*engFormat*/, const NumberLocale& locale) {
    return NumFormat(value, "", kPattern3Decimals, true, locale);
}

}  // namespace zantrix
