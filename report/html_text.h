// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zantrix {

// Text from the user or from files (a title, a note, a file's or a limit's name) as the text of an
// HTML or SVG element or attribute: &, <, >, " and ' become character references, so that no text
// is read as markup; what a UTF-8 XML document cannot hold (a byte that starts no well-formed
// character, a control character other than tab and the line ends, U+FFFE and U+FFFF) becomes
// U+FFFD. Everything else passes as it is.
void AppendHtmlText(std::string& out, std::string_view text);
std::string HtmlText(std::string_view text);

}  // namespace zantrix
