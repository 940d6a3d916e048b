// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Character tests, case folding and trimming over ASCII alone. The C library's versions follow
// the process's locale; the file formats and Windows rules these serve do not, so every reader
// of outside text uses these instead.
namespace zantrix {

constexpr bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

constexpr bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The characters isspace() accepts in the C locale: blank, tab, line feed, vertical tab, form
// feed, carriage return.
constexpr bool IsAsciiSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}
inline constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";

// The value of a hexadecimal digit of either case, or -1 for any other character.
constexpr int HexDigitValue(char32_t c) {
    if (IsAsciiDigit(c)) {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a' + 10);
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A' + 10);
    }
    return -1;
}

constexpr bool IsAsciiHexDigit(char32_t c) {
    return HexDigitValue(c) >= 0;
}

// Whether every byte of text is ASCII; such UTF-8 text is its own UTF-16, one unit for each byte.
constexpr bool IsAsciiText(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// A..Z to a..z in any character type; everything else, UTF-8 bytes included, stays.
template <typename Char>
constexpr Char AsciiLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// a..z to A..Z in any character type; everything else stays.
template <typename Char>
constexpr Char AsciiUpper(Char c) {
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);

// Comparisons of names as Windows file systems and the help and settings files make them: only
// ASCII letters fold; every other byte compares as it is.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);
// Byte order after folding, for sorting names as Windows lists them.
bool LessIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text without any of chars at its start, its end, or both.
std::string_view TrimStart(std::string_view text, std::string_view chars);
std::string_view TrimEnd(std::string_view text, std::string_view chars);
std::string_view Trim(std::string_view text, std::string_view chars);

// The text without blanks at both ends, then without carriage returns, line feeds and NULs at its
// end and then at its start: blanks inside those stay ("abc \r\n" gives "abc "). This is how the
// program has always cleaned typed and read values.
std::string_view TrimBlanksThenLineBreaks(std::string_view text);

// U+2212 MINUS SIGN in UTF-8, as word processors and data sheets write a minus ("−3 dB").
inline constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";
// The text with every U+2212 made the ASCII "-" that numbers are read with.
std::string WithAsciiMinus(std::string_view text);

}  // namespace zantrix
