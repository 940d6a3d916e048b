#include "numeric/number_parsing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// ValEx's scan counts positions in a 16-bit signed integer; a run of this many number characters
// overflows it and the text reads as 0.
constexpr std::size_t kMaxNumberRun = std::numeric_limits<std::int16_t>::max();

// The characters ValEx passes over while it looks for the prefix letter.
bool IsNumberChar(char c) {
    return IsAsciiDigit(c) || c == ',' || c == '.' || c == ' ' || c == '-' || c == '+' ||
           c == 'E' || c == 'e';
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

// A number in the locale's syntax, gathered as plain ASCII for std::from_chars:
// blanks, sign, digits (group separators between digits), decimal separator and digits,
// exponent, blanks. Beyond the strict syntax it accepts an empty integer part before decimal
// digits ("-.5", "+.5") and a decimal separator without digits after it ("5."); with a decimal
// separator other than ".", a leading "." also stands for the decimal point (".5").
class LocaleNumberReader {
  public:
    LocaleNumberReader(std::string_view text, const NumberLocale& locale)
        : text_(text), locale_(locale) {}

    // True when the whole text is a number; canonical() then holds it in ASCII.
    bool Read() {
        SkipBlanks();
        if (Peek('+') || Peek('-')) {
            if (text_[pos_] == '-') {
                out_ += '-';
            }
            ++pos_;
        }
        const std::size_t intDigits = ReadIntegerDigits();
        std::size_t fracDigits = 0;
        bool decimal = false;
        if (Accept(locale_.decimalPoint) || (intDigits == 0 && Accept("."))) {
            decimal = true;
            out_ += '.';
            fracDigits = ReadDigits();
        }
        if (intDigits == 0 && fracDigits == 0) {
            return false;
        }
        if (intDigits == 0 && !decimal) {
            return false;
        }
        if (Peek('E') || Peek('e')) {
            ++pos_;
            out_ += 'e';
            if (Peek('+') || Peek('-')) {
                out_ += text_[pos_++];
            }
            if (ReadDigits() == 0) {
                return false;
            }
        }
        SkipBlanks();
        return pos_ == text_.size();
    }

    const std::string& canonical() const { return out_; }

  private:
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool Accept(std::string_view s) {
        if (!s.empty() && text_.substr(pos_).starts_with(s)) {
            pos_ += s.size();
            return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (Peek(' ')) {
            ++pos_;
        }
    }

    std::size_t ReadDigits() {
        std::size_t n = 0;
        while (pos_ < text_.size() && IsAsciiDigit(text_[pos_])) {
            out_ += text_[pos_++];
            ++n;
        }
        return n;
    }

    // Digits with group separators allowed only between two digits.
    std::size_t ReadIntegerDigits() {
        std::size_t n = ReadDigits();
        while (n > 0) {
            const std::string_view group = locale_.groupSeparator;
            const std::size_t after = pos_ + group.size();
            if (group.empty() || group == locale_.decimalPoint ||
                !text_.substr(pos_).starts_with(group) || after >= text_.size() ||
                !IsAsciiDigit(text_[after])) {
                break;
            }
            pos_ = after;
            n += ReadDigits();
        }
        return n;
    }

    std::string_view text_;
    const NumberLocale& locale_;
    std::size_t pos_ = 0;
    std::string out_;
};

bool IsLocaleNumber(std::string_view text, const NumberLocale& locale) {
    return LocaleNumberReader(text, locale).Read();
}

// The double that text stands for, or nothing when the text is not a number or lies beyond the
// double range.
bool ConvertLocaleNumber(std::string_view text, const NumberLocale& locale, double& value) {
    LocaleNumberReader reader(text, locale);
    if (!reader.Read()) {
        return false;
    }
    const std::string& s = reader.canonical();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range on the large side is a failure; on the small side the number is 0
        // for every purpose of this program.
        const std::size_t e = s.find('e');
        if (e != std::string::npos && s[e + 1] == '-') {
            value = 0.0;
            return true;
        }
        return false;
    }
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

// The part of a text that ValEx converts: the trimmed text, cut before a prefix letter where the
// scan over the number characters stops at one.
struct NumberPart {
    std::string_view number;
    const ParsePrefix* prefix = nullptr;
    bool tooLong = false;  // the scan's position counter would overflow
};

NumberPart SplitNumberPart(std::string_view value) {
    NumberPart part;
    std::string_view t = TrimBlanksThenLineBreaks(value);
    std::size_t i = 0;
    while (i < t.size() && IsNumberChar(t[i])) {
        ++i;
        if (i >= kMaxNumberRun) {
            part.tooLong = true;
            return part;
        }
    }
    part.prefix =
        i < t.size() ? FindParsePrefix(t.substr(i, CharacterLength(t.substr(i)))) : nullptr;
    part.number = part.prefix ? t.substr(0, i) : t;
    return part;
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

double ValEx(std::string_view value, std::string& unit, const NumberLocale& locale) noexcept {
    try {
        const NumberPart part = SplitNumberPart(value);
        if (part.tooLong) {
            return 0.0;
        }
        unit = part.prefix ? std::string(part.prefix->canonical) : std::string();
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

bool ReadsAsNumber(std::string_view value, const NumberLocale& locale) {
    const NumberPart part = SplitNumberPart(value);
    return !part.tooLong && IsNumericEx(part.number, locale);
}

double ValEx(std::string_view value, const NumberLocale& locale) noexcept {
    std::string unit;
    return ValEx(value, unit, locale);
}

}  // namespace zantrix
