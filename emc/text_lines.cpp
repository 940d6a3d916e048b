// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/text_lines.h"

#include <charconv>

namespace zantrix {

namespace {

// Only a mark at the very start is dropped; the same bytes later in the text stay part of a line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedLength = 40;

}  // namespace

TextLines::TextLines(std::string_view text) : rest_(text) {
    if (rest_.starts_with(kByteOrderMark)) {
        rest_.remove_prefix(kByteOrderMark.size());
    }
}

bool TextLines::Next() {
    if (done_) {
        return false;
    }
    std::size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') {
        ++end;
    }
    line_ = rest_.substr(0, end);
    ++number_;
    if (end == rest_.size()) {
        done_ = true;
        // What follows the last line end is a line only when it holds something.
        return !line_.empty();
    }
    // CR LF counts as one break, so "a\r\nb" gives two lines, while "a\r\rb" gives three with an
    // empty middle one; a final line end adds no empty line, though the number still advances.
    const std::size_t breakLength =
        rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
    rest_.remove_prefix(end + breakLength);
    return true;
}

std::string Quoted(std::string_view text) {
    if (text.size() > kQuotedLength) {
        return "'" + std::string(text.substr(0, kQuotedLength)) + "...'";
    }
    return "'" + std::string(text) + "'";
}

std::string NumberText(double value) {
    char buffer[32];
    // With no format given, std::to_chars writes the shortest text that reads back to the same
    // double, and 32 chars hold any double.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace zantrix
