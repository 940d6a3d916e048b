// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ascii.h"

#include <algorithm>

namespace zantrix {

namespace {

// Only A..Z fold to a..z; any byte at or above 0x80 has to be equal as it stands.
bool SameIgnoringCase(char a, char b) {
    return AsciiLower(a) == AsciiLower(b);
}

// Whether c is one of chars. The sets trimmed here hold a few characters, and ValEx trims at
// every commit: a plain loop, where string_view's search calls memchr once per character.
bool IsOneOf(std::string_view chars, char c) {
    return std::ranges::find(chars, c) != chars.end();
}

}  // namespace

std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    // Folds in place, so the result has the same length as the text.
    std::ranges::transform(out, out.begin(), AsciiLower<char>);
    return out;
}

std::string AsciiUppered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), AsciiUpper<char>);
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are never equal; otherwise each pair of characters is compared
    // through SameIgnoringCase.
    return std::ranges::equal(a, b, SameIgnoringCase);
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    // The size test comes first so that the substr offset cannot underflow; "Help.CHM" (8) against
    // ".chm" (4) compares ".CHM", and an empty suffix always matches.
    return text.size() >= suffix.size() &&
           EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
        // Casting to unsigned char sorts bytes at or above 0x80 after ASCII even where char is
        // signed; because of folding, "_x" (0x5F) sorts before "Ax" (lowered to 0x61).
        return static_cast<unsigned char>(AsciiLower(x)) <
               static_cast<unsigned char>(AsciiLower(y));
    });
}

std::string_view TrimStart(std::string_view text, std::string_view chars) {
    std::size_t first = 0;
    while (first < text.size() && IsOneOf(chars, text[first])) {
        ++first;
    }
    // A text made only of the given characters gives a default view, not an empty tail of the
    // text.
    return first == text.size() ? std::string_view{} : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view chars) {
    std::size_t size = text.size();
    while (size > 0 && IsOneOf(chars, text[size - 1])) {
        --size;
    }
    // As in TrimStart, an all-trimmed text gives a default view.
    return size == 0 ? std::string_view{} : text.substr(0, size);
}

std::string_view Trim(std::string_view text, std::string_view chars) {
    // The start is trimmed first, then the end; the result would be the same in either order.
    return TrimEnd(TrimStart(text, chars), chars);
}

std::string_view TrimBlanksThenLineBreaks(std::string_view text) {
    using namespace std::string_view_literals;
    // The sv literal keeps the NUL in the set; a plain literal would end the view before it.
    constexpr std::string_view kLineBreaksAndNul = "\r\n\0"sv;
    // For " \r\n abc", Trim gives "\r\n abc", TrimEnd leaves that unchanged, and TrimStart gives "
    // abc".
    return TrimStart(TrimEnd(Trim(text, " "), kLineBreaksAndNul), kLineBreaksAndNul);
}

std::string WithAsciiMinus(std::string_view text) {
    std::string out;
    // The output is never longer than the input, because each three-byte minus becomes one byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A sequence cut short at the end, such as "\xE2\x88", fails starts_with and is copied one
        // byte at a time.
        if (text.substr(at).starts_with(kUnicodeMinus)) {
            out += '-';
            at += kUnicodeMinus.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace zantrix
