#include "numeric/number_format.h"

#include <array>
#include <charconv>
#include <cmath>

#include "numeric/arithmetic_failure.h"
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

// v rounded exactly to the pattern's decimals. A negative value that rounds to zero is written
// without its sign: a level a hair below 0 dB shows as "0.000", not "-0.000".
void AppendLayout(std::string& out, double v, int decimals, const NumberLocale& locale) {
    // The largest finite double has 309 integer digits.
    std::array<char, 309 + 2 + 40> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        throw ArithmeticFailure(FailureKind::Overflow);
    }
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);
    }
    for (const char c : text) {
        if (c == '.') {
            out += locale.decimalPoint;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string NumFormat(double value, std::string_view baseUnit, std::string_view formatString,
                      bool useKMG, const NumberLocale& locale) {
    CheckResult(value);
    const int decimals = PatternDecimals(formatString);
    std::string s;
    s.reserve(24);
    if (useKMG && value == 0.0) {
        s = "0 ";
        s += baseUnit;
    } else if (const FormatBand* band = useKMG ? FindFormatBand(value) : nullptr) {
        const double scaled = CheckResult(band->divide ? value / band->scale : value * band->scale);
        AppendLayout(s, scaled, decimals, locale);
        s += band->text;
        s += baseUnit;
    } else {
        AppendLayout(s, value, decimals, locale);
        s += ' ';
        s += baseUnit;
    }
    return std::string(Trim(s, " "));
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
