// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zantrix {

// Small text routines of the reports and the version reader. Texts are UTF-8; lengths and widths
// count characters, not bytes.

// The text without blanks at both ends, then without carriage returns, line feeds and NUL
// characters at its end and then at its start. Blanks inside those characters stay: "abc \r\n"
// gives "abc ".
std::string TrimEx(std::string_view text);

// The text filled out to width characters with the first character of fill: alignment 0 puts
// the fill after the text, 1 before it, 2 on both sides (the left share is half the fill,
// rounded half to even). A text already as wide is returned as it is, never cut, and so is any
// text when the fill is empty; any other alignment gives an empty text.
std::string PadText(std::string_view text, std::int64_t width, int alignment,
                    std::string_view fill);

// The first count characters of the text (all of it when it is shorter).
std::string LeftText(std::string_view text, std::int64_t count);

// A whole number in decimal: a minus sign when negative, no blanks, no separators.
std::string NumText(std::int64_t number);

}  // namespace zantrix
