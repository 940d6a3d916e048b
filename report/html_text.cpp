// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_text.h"

#include "platform/utf/utf.h"

namespace zantrix {

namespace {

// Characters XML 1.0 allows in a document (its Char production) apart from the surrogates, which
// UTF-8 cannot hold and NextUtf8 never gives.
bool XmlCharacter(char32_t code) {
    // Below 0x20 only tab, newline and carriage return pass; U+0001, for instance, is rejected and
    // later replaced.
    if (code < 0x20) {
        return code == U'\t' || code == U'\n' || code == U'\r';
    }
    return code != 0xFFFE && code != 0xFFFF;
}

}  // namespace

// Each step decodes one code point and moves pos past its bytes. The five markup characters become
// entities, other allowed characters are copied as the input's own bytes from start to pos, and
// anything else becomes U+FFFD.
void AppendHtmlText(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t code = NextUtf8(text, pos);
        switch (code) {
            case U'&':
                out += "&amp;";
                break;
            case U'<':
                out += "&lt;";
                break;
            case U'>':
                out += "&gt;";
                break;
            case U'"':
                out += "&quot;";
                break;
            case U'\'':
                out += "&#39;";
                break;
            default:
                // A decoded U+FFFD is written out afresh rather than copied, so the output holds
                // its three-byte encoding whatever bytes NextUtf8 read at that place.
                if (code == 0xFFFD || !XmlCharacter(code)) {
                    AppendUtf8(out, 0xFFFD);
                } else {
                    out.append(text, start, pos - start);
                }
                break;
        }
    }
}

std::string HtmlText(std::string_view text) {
    std::string out;
    // Text needing no entities fits this reservation in one allocation; entities only make the
    // output longer.
    out.reserve(text.size());
    AppendHtmlText(out, text);
    return out;
}

}  // namespace zantrix
