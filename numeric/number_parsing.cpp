// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/number_parsing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// ValEx's scan counts positions in a 16-bit signed integer; a run of this many number characters
// overflows it and the text reads as 0.
constexpr std::size_t kMaxNumberRun = std::numeric_limits<std::int16_t>::max();

// The characters ValEx passes over while it looks for the prefix letter, as a table by byte.
constexpr std::array<bool, 256> kNumberChars = [] {
    std::array<bool, 256> table{};
    for (char32_t c = 0; c < table.size(); ++c) {
        table[c] = IsAsciiDigit(c) || c == U',' || c == U'.' || c == U' ' || c == U'-' ||
                   c == U'+' || c == U'E' || c == U'e';
    }
    return table;
}();

bool IsNumberChar(char c) {
    return kNumberChars[static_cast<unsigned char>(c)];
}

// Length of the UTF-8 character that starts text; a byte that starts no valid sequence counts
// as a character of its own, so garbage never reads as a prefix.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// Whether text holds s at pos. Separators are mostly one byte, and ValEx runs at every commit:
// that case is a plain comparison of bytes.
bool HoldsAt(std::string_view text, std::size_t pos, std::string_view s) {
    if (s.size() == 1) {
        return pos < text.size() && text[pos] == s[0];
    }
    return !s.empty() && text.substr(pos).starts_with(s);
}

// Where a number lies in a text that ScanLocaleNumber accepted.
struct NumberSpan {
    std::size_t first = 0;  // after the blanks and a "+" sign
    std::size_t last = 0;   // before the trailing blanks
    bool plain = true;      // the text between them is the ASCII form std::from_chars reads
};

// A number in the locale's syntax: blanks, sign, digits (group separators between digits),
// decimal separator and digits, exponent, blanks. Beyond the strict syntax it accepts an empty
// integer part before decimal digits ("-.5", "+.5") and a decimal separator without digits after
// it ("5."); with a decimal separator other than ".", a leading "." also stands for the decimal
// point (".5").
//
// std::from_chars reads the number in plain ASCII. Most texts already are that between their
// blanks (no "+" sign, no group separator, "." as decimal point): then the scan only marks where
// the number lies, and nothing is copied. Otherwise a second scan with ascii given writes the
// ASCII form there. Returns nothing when the whole text is not a number.
std::optional<NumberSpan> ScanLocaleNumber(std::string_view text, const NumberLocale& locale,
                                           std::string* ascii = nullptr) {
    const std::size_t size = text.size();
    const auto at = [text, size](std::size_t k) { return k < size ? text[k] : '\0'; };
    const auto endOfDigits = [text, size](std::size_t k) {
        while (k < size && IsAsciiDigit(text[k])) {
            ++k;
        }
        return k;
    };
    // Copies text[from, to) into the ASCII form, when one is being written.
    const auto copy = [text, ascii](std::size_t from, std::size_t to) {
        if (ascii) {
            ascii->append(text.substr(from, to - from));
        }
    };
    const auto emit = [ascii](char c) {
        if (ascii) {
            *ascii += c;
        }
    };

    NumberSpan span;
    std::size_t pos = 0;
    while (at(pos) == ' ') {
        ++pos;
    }
    const bool plus = at(pos) == '+';
    if (plus) {
        ++pos;
    }
    span.first = pos;
    if (!plus && at(pos) == '-') {
        emit('-');
        ++pos;
    }
    // Integer digits, with group separators allowed only between two digits.
    std::size_t end = endOfDigits(pos);
    copy(pos, end);
    std::size_t intDigits = end - pos;
    pos = end;
    const std::string_view group = locale.groupSeparator;
    const std::string_view point = locale.decimalPoint;
    // A locale whose group separator is its decimal separator writes no groups.
    const bool grouping =
        !group.empty() && !(group.size() == point.size() && HoldsAt(point, 0, group));
    if (intDigits > 0 && grouping) {
        while (HoldsAt(text, pos, group) && IsAsciiDigit(at(pos + group.size()))) {
            span.plain = false;
            pos += group.size();
            end = endOfDigits(pos);
            copy(pos, end);
            intDigits += end - pos;
            pos = end;
        }
    }
    bool decimal = false;
    if (HoldsAt(text, pos, point)) {
        decimal = true;
        pos += point.size();
        span.plain = span.plain && point.size() == 1 && point[0] == '.';
    } else if (intDigits == 0 && at(pos) == '.') {
        decimal = true;
        ++pos;
    }
    std::size_t fracDigits = 0;
    if (decimal) {
        emit('.');
        end = endOfDigits(pos);
        copy(pos, end);
        fracDigits = end - pos;
        pos = end;
    }
    if (intDigits == 0 && fracDigits == 0) {
        return std::nullopt;
    }
    if (at(pos) == 'E' || at(pos) == 'e') {
        emit('e');
        ++pos;
        if (at(pos) == '+' || at(pos) == '-') {
            emit(text[pos++]);
        }
        end = endOfDigits(pos);
        if (end == pos) {
            return std::nullopt;
        }
        copy(pos, end);
        pos = end;
    }
    span.last = pos;
    while (at(pos) == ' ') {
        ++pos;
    }
    if (pos != size) {
        return std::nullopt;
    }
    return span;
}

bool IsLocaleNumber(std::string_view text, const NumberLocale& locale) {
    return ScanLocaleNumber(text, locale).has_value();
}

// The double of number, a number in ASCII that std::from_chars has read with result; false when
// it lies beyond the double range.
bool Accepted(std::string_view number, std::from_chars_result result, double& value) {
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range on the large side is a failure; on the small side the number is 0
        // for every purpose of this program.
        const std::size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && number[e + 1] == '-') {
            value = 0.0;
            return true;
        }
        return false;
    }
    return result.ec == std::errc() && result.ptr == number.data() + number.size() &&
           std::isfinite(value);
}

// Where "." is the decimal separator, most texts are a number that std::from_chars reads whole
// between blanks and an optional "+". The pattern std::from_chars reads there is the locale's
// syntax without group separators, except for the words "inf" and "nan", which the first
// character after the sign rules out; a text it does not read whole goes to the full scan.
// Returns nothing when the text is not such a text.
std::optional<bool> ConvertPlainNumber(std::string_view text, const NumberLocale& locale,
                                       double& value) {
    if (locale.decimalPoint.size() != 1 || locale.decimalPoint[0] != '.') {
        return std::nullopt;
    }
    const auto at = [text](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    std::size_t first = 0;
    while (at(first) == ' ') {
        ++first;
    }
    const bool plus = at(first) == '+';
    first += plus ? 1 : 0;
    const std::size_t lead = first + (!plus && at(first) == '-' ? 1 : 0);
    if (!IsAsciiDigit(at(lead)) && at(lead) != '.') {
        return std::nullopt;
    }
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data() + first, end, value);
    if (result.ec == std::errc::invalid_argument ||
        !std::all_of(result.ptr, end, [](char c) { return c == ' '; })) {
        return std::nullopt;
    }
    return Accepted(text.substr(first, static_cast<std::size_t>(result.ptr - text.data()) - first),
                    result, value);
}

// The double that text stands for, or nothing when the text is not a number or lies beyond the
// double range.
bool ConvertLocaleNumber(std::string_view text, const NumberLocale& locale, double& value) {
    if (const std::optional<bool> plain = ConvertPlainNumber(text, locale, value)) {
        return *plain;
    }
    const std::optional<NumberSpan> span = ScanLocaleNumber(text, locale);
    if (!span) {
        return false;
    }
    std::string ascii;
    std::string_view number = text.substr(span->first, span->last - span->first);
    if (!span->plain) {
        ScanLocaleNumber(text, locale, &ascii);
        number = ascii;
    }
    return Accepted(number, std::from_chars(number.data(), number.data() + number.size(), value),
                    value);
}

// The part of a text that ValEx converts: the trimmed text, cut before a prefix letter where the
// scan over the number characters stops at one.
struct NumberPart {
    std::string_view number;
    const ParsePrefix* prefix = nullptr;
    std::string_view rest;  // what follows the prefix letter, which ValEx does not read
    bool tooLong = false;   // the scan's position counter would overflow
};

NumberPart SplitNumberPart(std::string_view value) {
    NumberPart part;
    std::string_view t = TrimBlanksThenLineBreaks(value);
    const std::size_t end = std::min(t.size(), kMaxNumberRun);
    std::size_t i = 0;
    while (i < end && IsNumberChar(t[i])) {
        ++i;
    }
    if (i >= kMaxNumberRun) {
        part.tooLong = true;
        return part;
    }
    const std::size_t letter = i < t.size() ? CharacterLength(t.substr(i)) : 0;
    part.prefix = i < t.size() ? FindParsePrefix(t.substr(i, letter)) : nullptr;
    part.number = part.prefix ? t.substr(0, i) : t;
    if (part.prefix) {
        part.rest = t.substr(i + letter);
    }
    return part;
}

// Whether text holds a separator that is not the locale's decimal one: "." or ",", or the
// locale's group separator.
bool HoldsForeignSeparator(std::string_view text, const NumberLocale& locale) {
    const std::string_view point = locale.decimalPoint;
    for (const std::string_view separator :
         {std::string_view("."), std::string_view(","), std::string_view(locale.groupSeparator)}) {
        if (!separator.empty() && separator != point &&
            text.find(separator) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string TrimCrLf(std::string_view text) {
    return std::string(TrimBlanksThenLineBreaks(text));
}

bool IsNumericEx(std::string_view text, const NumberLocale& locale) {
    if (IsLocaleNumber(text, locale)) {
        return true;
    }
    if (text.starts_with('.') && IsLocaleNumber(text.substr(1), locale)) {
        return true;
    }
    return text.starts_with("-.") && IsLocaleNumber(text.substr(2), locale);
}

namespace {

// ValEx with the unit letter written where unit is given.
double ReadValue(std::string_view value, std::string* unit, const NumberLocale& locale) noexcept {
    try {
        const NumberPart part = SplitNumberPart(value);
        if (part.tooLong) {
            return 0.0;
        }
        if (unit) {
            unit->assign(part.prefix ? part.prefix->canonical : std::string_view());
        }
        const double multiplier = part.prefix ? part.prefix->multiplier : 1.0;
        // Every text the conversion reads is one that IsNumericEx accepts; the texts it accepts
        // beyond that (".5.3") are ones the conversion refuses, which reads as 0 all the same.
        double number = 0.0;
        if (!ConvertLocaleNumber(part.number, locale, number)) {
            return 0.0;
        }
        const double result = number * multiplier;
        return std::isfinite(result) ? result : 0.0;
    } catch (...) {
        // Only an allocation can throw here; ValEx reads every text as some number.
        return 0.0;
    }
}

}  // namespace

double ValEx(std::string_view value, std::string& unit, const NumberLocale& locale) noexcept {
    return ReadValue(value, &unit, locale);
}

bool ReadsAsNumber(std::string_view value, const NumberLocale& locale) {
    const NumberPart part = SplitNumberPart(value);
    return !part.tooLong && IsNumericEx(part.number, locale);
}

double ValEx(std::string_view value, const NumberLocale& locale) noexcept {
    return ReadValue(value, nullptr, locale);
}

ExactNumber ReadExactNumber(std::string_view text, const NumberLocale& locale) {
    const NumberPart part = SplitNumberPart(text);
    const std::string_view number = part.tooLong ? TrimBlanksThenLineBreaks(text) : part.number;
    if (HoldsForeignSeparator(number, locale) &&
        std::any_of(number.begin(), number.end(), [](char c) { return IsAsciiDigit(c); })) {
        return {0.0, NumberFault::ForeignSeparator};
    }
    if (part.tooLong || !Trim(part.rest, " ").empty()) {
        return {0.0, NumberFault::NotANumber};
    }
    // Without a group separator the scan takes only the decimal separator between digits.
    NumberLocale withoutGroups = locale;
    withoutGroups.groupSeparator.clear();
    double value = 0.0;
    if (!ConvertLocaleNumber(number, withoutGroups, value)) {
        return {0.0, IsLocaleNumber(number, withoutGroups) ? NumberFault::BeyondRange
                                                           : NumberFault::NotANumber};
    }
    value *= part.prefix ? part.prefix->multiplier : 1.0;
    if (!std::isfinite(value)) {
        return {0.0, NumberFault::BeyondRange};
    }
    return {value, NumberFault::None, part.prefix != nullptr};
}

}  // namespace zantrix
