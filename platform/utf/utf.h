// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zantrix {

// Appends the UTF-8 form of a code point; surrogates and values beyond U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// Appends the UTF-16 form of a code point (a surrogate pair beyond U+FFFF); surrogates and values
// beyond U+10FFFF become U+FFFD.
void AppendUtf16(std::u16string& out, char32_t code);

// Reads one character of UTF-8 text at pos and moves pos past it. A byte that does not start a
// well-formed sequence is taken alone and returned as U+FFFD with *malformed set; callers that
// read byte formats can then give the byte a meaning of their own.
char32_t NextUtf8(std::string_view text, std::size_t& pos, bool* malformed = nullptr);

// UTF-16 text to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 text to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// Number of characters (code points) in UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace zantrix
