// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/utf/utf.h"

namespace zantrix {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Whether a code point may stand in text: neither a surrogate nor beyond U+10FFFF.
bool IsScalarValue(char32_t code) {
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Continuation bytes have 10 as their top two bits, which is the range 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The byte count depends on the range of the value; for example, 0xE9 is below 0x800, so it gives
// 0xC0|3 = C3 and 0x80|0x29 = A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (!IsScalarValue(code)) {
        code = kReplacement;
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Worked pair for U+1F600: 0x1F600 - 0x10000 = 0xF600; shifting right by 10 gives 0x3D, so the
// high unit is D83D; the low 10 bits are 0x200, so the low unit is DE00.
void AppendUtf16(std::u16string& out, char32_t code) {
    if (!IsScalarValue(code)) {
        code = kReplacement;
    }
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
}

// Precondition: pos < text.size(), because the lead byte is read without a bounds check; the loops
// in this file keep that.
char32_t NextUtf8(std::string_view text, std::size_t& pos, bool* malformed) {
    if (malformed) {
        *malformed = false;
    }
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // Leads C0, C1 and F5 to FF leave length at 0 and are always malformed, as are stray
    // continuation bytes 80 to BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    }
    // The whole sequence must lie inside the text before any continuation byte is read.
    bool ok = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; ok && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        ok = IsContinuation(byte);
        // Bits are gathered even from a bad byte, but once ok is false the value is thrown away.
        code = (code << 6) | (byte & 0x3F);
    }
    // The minimum rejects overlong forms, such as E0 80 80 decoding to 0, which is below 0x800;
    // IsScalarValue rejects surrogates and values above U+10FFFF.
    if (ok && code >= minimum && IsScalarValue(code)) {
        pos += length;
        return code;
    }
    // Only the lead byte is consumed on failure, so a valid character inside a cut-short sequence
    // is read on the next call.
    ++pos;
    if (malformed) {
        *malformed = true;
    }
    return kReplacement;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Each UTF-16 unit gives at least one byte, so the input size is a lower bound for the output.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Worked example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate turns into U+FFFD there
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Each character takes no more UTF-16 units than UTF-8 bytes, so this reserve is always
    // enough.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        AppendUtf16(out, NextUtf8(text, pos));
    }
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // Each malformed byte counts as one character, in the same way Utf8ToUtf16 turns it into one
    // U+FFFD.
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        NextUtf8(text, pos);
    }
    return count;
}

}  // namespace zantrix
