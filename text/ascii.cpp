// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ascii.h"

#include <algorithm>

namespace zantrix {

namespace {

bool SameIgnoringCase(char a, char b) {
    return AsciiLower(a) == AsciiLower(b);
}

}  // namespace

std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), AsciiLower<char>);
    return out;
}

std::string AsciiUppered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), AsciiUpper<char>);
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, SameIgnoringCase);
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
        return static_cast<unsigned char>(AsciiLower(x)) <
               static_cast<unsigned char>(AsciiLower(y));
    });
}

std::string_view TrimStart(std::string_view text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view chars) {
    const std::size_t last = text.find_last_not_of(chars);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view chars) {
    return TrimEnd(TrimStart(text, chars), chars);
}

std::string_view TrimBlanksThenLineBreaks(std::string_view text) {
    using namespace std::string_view_literals;
    constexpr std::string_view kLineBreaksAndNul = "\r\n\0"sv;
    return TrimStart(TrimEnd(Trim(text, " "), kLineBreaksAndNul), kLineBreaksAndNul);
}

}  // namespace zantrix
