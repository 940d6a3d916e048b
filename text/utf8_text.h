// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace zantrix {

// Whether text is well-formed UTF-8 as Unicode defines it (Table 3-7 of its core chapter): no
// stray continuation byte, no sequence cut short, no overlong form, no surrogate, nothing above
// U+10FFFF. A name read from a file is checked with it before it reaches a view or a JSON
// writer, which take UTF-8 and nothing else.
bool IsUtf8Text(std::string_view text);

}  // namespace zantrix
