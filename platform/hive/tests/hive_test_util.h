// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hive/hive_document.h"
#include "platform/utf/utf.h"

namespace zantrix::hive::test {

// A hive file written by a real Wine 8 prefix, from the test data folder.
inline std::string ReadFixture(const std::string& name) {
    // The file is opened in binary mode so that CRLF line ends reach the tests unchanged. A
    // missing file fails the check and yields an empty string.
    std::ifstream in(std::string(ZANTRIX_HIVE_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Tests write paths in UTF-8 with single backslashes between components; they are converted to
// UTF-16 before splitting.
inline KeyPath Path(std::string_view utf8) {
    return SplitKeyPath(Utf8ToUtf16(utf8));
}

// getline drops the '\n' but keeps a '\r'. A last line without a line end is still included, and a
// final '\n' adds no empty line.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Appends the terminating NUL, so the data matches a value read from text such as "1". The type
// defaults to kRegSz.
inline ValueData StringData(std::u16string_view text, std::uint32_t type = kRegSz) {
    std::u16string units(text);
    units.push_back(u'\0');
    return ValueData{type, UnitsData(units)};
}

// Converts names to UTF-8 so that failures print readably and compare against plain string
// literals.
inline std::vector<std::string> Names(const std::vector<std::u16string>& names) {
    std::vector<std::string> out;
    for (const auto& name : names) {
        out.push_back(Utf16ToUtf8(name));
    }
    return out;
}

}  // namespace zantrix::hive::test
