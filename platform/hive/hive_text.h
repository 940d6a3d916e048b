// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix::hive {

// Registry names and string data are UTF-16 code units; the rest of the program speaks UTF-8 and
// converts with platform/utf/utf.h.

// Registry names compare without regard to case: each code unit is folded to lower case, and of
// two names that agree as far as the shorter goes the shorter sorts first. This is also the order
// in which Wine writes keys and values.
char16_t FoldCase(char16_t c);
int CompareNames(std::u16string_view a, std::u16string_view b);
inline bool NamesEqual(std::u16string_view a, std::u16string_view b) {
    return CompareNames(a, b) == 0;
}
std::u16string FoldedName(std::u16string_view name);

// Appends text with Wine's escapes: backslash and the two given delimiters get a backslash;
// control characters become C escapes (\a \b \t \n \v \f \r \e) or octal; every code unit above
// 127 becomes \x with its hex digits, padded to four digits only where a hex digit follows.
void AppendEscaped(std::string& out, std::u16string_view text, char delimiter1, char delimiter2);

// Reads escaped text up to the unescaped end character. Returns the number of bytes consumed
// including the end character, or nothing when the end character is missing or the text ends
// in the middle of an escape. Raw UTF-8 is accepted beside the escapes.
std::optional<std::size_t> ParseEscaped(std::string_view source, char end, std::u16string& out);

}  // namespace zantrix::hive
