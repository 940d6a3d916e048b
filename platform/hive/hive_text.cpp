// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hive/hive_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/hive/hive_chars.h"
#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix::hive {

namespace {

// Both the writer's choice of three octal digits and the reader's octal loop use this test, so
// they agree on what counts as a following digit.
bool IsOctalDigit(char16_t c) {
    return c >= '0' && c <= '7';
}

// Appends the character of raw text at source[p] and moves p past it: UTF-8 where the bytes form
// it, otherwise the one byte as a Latin-1 letter, as older hive files held them.
void AppendRawCharacter(std::string_view source, std::size_t& p, std::u16string& out) {
    // The first byte is taken before NextUtf8 moves p, because when the bytes do not form UTF-8 it
    // is that byte, widened to one code unit, that is appended.
    const auto byte = static_cast<unsigned char>(source[p]);
    bool malformed = false;
    const char32_t code = NextUtf8(source, p, &malformed);
    if (malformed) {
        out.push_back(byte);
    } else {
        AppendUtf16(out, code);
    }
}

// Ranges of upper-case letters that map to lower case by a fixed offset, and ranges where upper
// and lower case alternate (upper on the even or on the odd code point).
struct OffsetRange {
    char16_t first;
    char16_t last;
    int offset;
};
// Checked after the ASCII case and the three single exceptions. For example 'A' (0x41) lies in the
// first range and folds to 0x41 + 32 = 0x61, 'a'. A code point outside every range comes back
// unchanged.
constexpr OffsetRange kOffsetRanges[] = {
    {u'A', u'Z', 32},       {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0386, 0x0386, 38},
    {0x0388, 0x038A, 37},   {0x038C, 0x038C, 64}, {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32},
    {0x03A3, 0x03AB, 32},   {0x0400, 0x040F, 80}, {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48},
    {0x10A0, 0x10C5, 7264}, {0x2160, 0x216F, 16}, {0x24B6, 0x24CF, 26}, {0xFF21, 0xFF3A, 32},
};
struct AlternatingRange {
    char16_t first;
    char16_t last;
};
// Within a range the upper-case letter sits at an even distance from first: 0x0100 folds to
// 0x0101, while 0x0101 is at an odd distance and stays as it is.
constexpr AlternatingRange kAlternatingRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
    {0x0179, 0x017E}, {0x01A0, 0x01A5}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
    {0x0222, 0x0233}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF},
    {0x04C1, 0x04CE}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

}  // namespace

// The single exceptions are tested before the tables, so they win over any range. The first range
// that holds c decides, and anything not matched comes back as it is, lower-case letters included.
char16_t FoldCase(char16_t c) {
    if (c < 0x80) {
        return AsciiLower(c);
    }
    if (c == 0x0130) {
        return u'i';  // capital I with dot above
    }
    if (c == 0x0178) {
        return 0x00FF;  // capital Y with diaeresis
    }
    if (c == 0x04C0) {
        return 0x04CF;  // Cyrillic palochka
    }
    for (const OffsetRange& r : kOffsetRanges) {
        if (c >= r.first && c <= r.last) {
            return static_cast<char16_t>(c + r.offset);
        }
    }
    for (const AlternatingRange& r : kAlternatingRanges) {
        if (c >= r.first && c <= r.last) {
            return ((c - r.first) % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
        }
    }
    return c;
}

// Compares folded code unit values, not any locale order. "abc" against "ABd" first differs at the
// third unit, and 'c' < 'd' gives -1. "ab" against "ABC" agrees over two units, so the shorter
// name gives -1.
int CompareNames(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = FoldCase(a[i]);
        const char16_t y = FoldCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Folds unit by unit and keeps the length, so two names give equal results here exactly when
// NamesEqual holds for them.
std::u16string FoldedName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        c = FoldCase(c);
    }
    return out;
}

void AppendEscaped(std::string& out, std::u16string_view text, char delimiter1, char delimiter2) {
    // Indexed by a control code unit from 0 to 31. A '.' marks a unit without a letter escape,
    // which is then written in octal.
    static constexpr char kEscapes[33] = ".......abtnvfr.............e....";
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool hasNext = i + 1 < text.size();
        if (c > 127) {
            out += "\\x";
            // ParseEscaped reads up to four hex digits, so all four are written when a hex digit
            // follows. 0xE9 before 'a' gives \x00e9a, and before a blank just \xe9.
            const bool pad = hasNext && IsAsciiHexDigit(text[i + 1]);
            bool started = false;
            for (int shift = 12; shift >= 0; shift -= 4) {
                const unsigned digit = (c >> shift) & 0xF;
                // Leading zero digits are dropped unless padding; shift == 0 keeps at least the
                // last digit.
                if (digit != 0 || started || pad || shift == 0) {
                    out.push_back(kHex[digit]);
                    started = true;
                }
            }
        } else if (c < 32) {
            if (kEscapes[c] != '.') {
                out.push_back('\\');
                out.push_back(kEscapes[c]);
            } else if (hasNext && IsOctalDigit(text[i + 1])) {
                out.push_back('\\');
                out.push_back(static_cast<char>('0' + ((c >> 6) & 7)));
                out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
                out.push_back(static_cast<char>('0' + (c & 7)));
            } else {
                out.push_back('\\');
                // Otherwise the shortest octal form is used: 1 gives \1 and 17 gives \21. Here c
                // >> 3 is at most 3, since c < 32.
                if (c >= 8) {
                    out.push_back(static_cast<char>('0' + (c >> 3)));
                }
                out.push_back(static_cast<char>('0' + (c & 7)));
            }
        } else {
            const char ascii = static_cast<char>(c);
            // Units from 32 to 127 are copied as one byte each, DEL included. Only a backslash or
            // either delimiter gets a backslash first.
            if (ascii == '\\' || ascii == delimiter1 || ascii == delimiter2) {
                out.push_back('\\');
            }
            out.push_back(ascii);
        }
    }
}

std::optional<std::size_t> ParseEscaped(std::string_view source, char end, std::u16string& out) {
    std::size_t p = 0;
    // Past the end this reads NUL, which no digit test accepts, so the digit loops below stop at
    // the end without bounds checks of their own.
    const auto at = [&](std::size_t i) -> char { return i < source.size() ? source[i] : '\0'; };
    // An escaped end character goes through the default branch and is kept, so only an unescaped
    // one stops this loop.
    while (p < source.size() && source[p] != end) {
        const char c = source[p];
        if (c != '\\') {
            AppendRawCharacter(source, p, out);
            continue;
        }
        ++p;
        // A backslash as the last byte is an escape cut short.
        if (p >= source.size()) {
            return std::nullopt;
        }
        const char e = source[p];
        switch (e) {
            case 'a':
                out.push_back(u'\a');
                ++p;
                break;
            case 'b':
                out.push_back(u'\b');
                ++p;
                break;
            case 'e':
                out.push_back(u'\x1b');
                ++p;
                break;
            case 'f':
                out.push_back(u'\f');
                ++p;
                break;
            case 'n':
                out.push_back(u'\n');
                ++p;
                break;
            case 'r':
                out.push_back(u'\r');
                ++p;
                break;
            case 't':
                out.push_back(u'\t');
                ++p;
                break;
            case 'v':
                out.push_back(u'\v');
                ++p;
                break;
            case 'x': {
                ++p;
                // "\x" with no hex digit after it yields a plain 'x', and the character that
                // follows is read normally.
                if (!IsAsciiHexDigit(static_cast<unsigned char>(at(p)))) {
                    out.push_back(u'x');
                    break;
                }
                unsigned value = 0;
                // At most four hex digits are read, so value stays within 0xFFFF and the cast
                // loses nothing. A fifth digit is read as ordinary text.
                for (int n = 0; n < 4 && IsAsciiHexDigit(static_cast<unsigned char>(at(p))); ++n) {
                    value = value * 16 + static_cast<unsigned>(HexDigitValue(source[p]));
                    ++p;
                }
                out.push_back(static_cast<char16_t>(value));
                break;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7': {
                unsigned value = 0;
                // At most three octal digits are read, so the largest value is 0777 (511). "\0017"
                // gives code unit 1, then '7'.
                for (int n = 0; n < 3 && IsOctalDigit(static_cast<unsigned char>(at(p))); ++n) {
                    value = value * 8 + static_cast<unsigned>(source[p] - '0');
                    ++p;
                }
                out.push_back(static_cast<char16_t>(value));
                break;
            }
            default:  // any other character stands for itself
                AppendRawCharacter(source, p, out);
                break;
        }
    }
    // Reaching the end of source means no unescaped end character was found.
    if (p >= source.size()) {
        return std::nullopt;
    }
    // The count includes the end character. For source ab"=x with end '"', the loop stops at p 2
    // and 3 is returned.
    return p + 1;
}

}  // namespace zantrix::hive
