// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix::hive {

// Registry value types by their standard codes.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegDwordBigEndian = 5;
inline constexpr std::uint32_t kRegLink = 6;
inline constexpr std::uint32_t kRegMultiSz = 7;

// A value's type and its data bytes as Windows holds them: strings are UTF-16LE with their
// terminating NUL, numbers little-endian.
struct ValueData {
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const ValueData&, const ValueData&) = default;
};

// The data of a string value as UTF-16 code units (an odd last byte is dropped).
std::u16string DataUnits(const std::vector<std::uint8_t>& bytes);
// UTF-16 code units as value data bytes; the caller adds the terminator when one is wanted.
std::vector<std::uint8_t> UnitsData(std::u16string_view units);

// The line(s) Wine writes for a value, continuation lines joined by "\\\n  " and without the
// final newline: `"name"="text"`, `@=dword:0000002a`, `"b"=hex:01,02,...` and so on.
std::string FormatValue(std::u16string_view name, const ValueData& value);

// Reads the data part of a value line (everything after "=" and its blanks). More lines are
// requested through NextLine while a hex list ends in a backslash; NextLine returns nothing
// when the text has no more lines. Returns nothing for data Wine would reject.
class LineSource {
  public:
    virtual ~LineSource() = default;
    virtual std::optional<std::string_view> NextLine() = 0;
};
std::optional<ValueData> ParseValueData(std::string_view data, LineSource& more);

// Reads the name part of a value line: `@` or a quoted, escaped name, then blanks, "=" and blanks.
// Returns the name and the offset of the data part.
struct ValueName {
    std::u16string name;
    std::size_t dataOffset = 0;
};
std::optional<ValueName> ParseValueName(std::string_view line);

}  // namespace zantrix::hive
