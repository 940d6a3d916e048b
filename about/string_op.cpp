// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/string_op.h"

#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix {

std::string TrimEx(std::string_view text) {
    return std::string(TrimBlanksThenLineBreaks(text));
}

std::string PadText(std::string_view text, std::int64_t width, int alignment,
                    std::string_view fill) {
    // Width and length count characters, so "é" counts 1 even though it is 2 bytes.
    const auto length = static_cast<std::int64_t>(Utf8Length(text));
    if (length >= width) {
        return std::string(text);
    }
    if (alignment < 0 || alignment > 2) {
        return {};
    }
    if (fill.empty()) {
        return std::string(text);  // nothing to fill with
    }
    std::size_t pos = 0;
    // Only the first character of fill is used. It is taken whole even when it is several bytes
    // long.
    NextUtf8(fill, pos);
    const std::string_view unit = fill.substr(0, pos);
    const std::int64_t d = width - length;
    std::int64_t left = 0;
    if (alignment == 1) {
        left = d;
    } else if (alignment == 2) {
        // d / 2 rounded to the nearest whole number, halves to the even one.
        left = d / 2;
        // For d = 5, left = 2 is even and stays, leaving 3 blanks on the right. For d = 7, left =
        // 3 is odd and becomes 4, leaving 3 on the right.
        if (d % 2 != 0 && left % 2 != 0) {
            ++left;
        }
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(d) * unit.size() + text.size());
    for (std::int64_t i = 0; i < left; ++i) {
        out += unit;
    }
    out += text;
    for (std::int64_t i = left; i < d; ++i) {
        out += unit;
    }
    return out;
}

std::string NumText(std::int64_t number) {
    return std::to_string(number);
}

std::string LeftText(std::string_view text, std::int64_t count) {
    std::size_t pos = 0;
    // A count of 0 or less gives an empty text. A count beyond the length stops at the text's end
    // and gives all of it.
    for (std::int64_t i = 0; i < count && pos < text.size(); ++i) {
        NextUtf8(text, pos);
    }
    return std::string(text.substr(0, pos));
}

}  // namespace zantrix
