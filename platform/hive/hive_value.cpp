// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hive/hive_value.h"

#include <limits>

#include "platform/hive/hive_chars.h"
#include "platform/hive/hive_text.h"
#include "text/ascii.h"

namespace zantrix::hive {

namespace {

// Returns s.size() when only blanks remain.
std::size_t SkipSpaces(std::string_view s, std::size_t pos) {
    while (pos < s.size() && IsAsciiSpace(s[pos])) {
        ++pos;
    }
    return pos;
}

// strtoul(s, &end, 16) as the C library does it on a 64-bit host: leading blanks, a sign, an
// optional 0x, saturation on overflow. `consumed` is 0 when no digit was read.
std::uint64_t StrToUl16(std::string_view s, std::size_t& consumed) {
    std::size_t p = SkipSpaces(s, 0);
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    // The 0x prefix is taken only when a hex digit follows it. So "0x" alone reads as 0 with
    // consumed 1, pointing at the 'x'.
    if (p + 2 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X') &&
        IsAsciiHexDigit(s[p + 2])) {
        p += 2;
    }
    const std::size_t firstDigit = p;
    std::uint64_t value = 0;
    bool overflow = false;
    while (p < s.size() && IsAsciiHexDigit(s[p])) {
        // Set once a shift would push bits out of the top. Later digits are still consumed, so
        // consumed covers the whole number while the result saturates; seventeen hex digits
        // "10000000000000000" give the maximum.
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) {
            overflow = true;
        }
        value = (value << 4) | static_cast<unsigned>(HexDigitValue(s[p]));
        ++p;
    }
    if (p == firstDigit) {
        consumed = 0;
        return 0;
    }
    consumed = p;
    if (overflow) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    // A minus sign negates in unsigned arithmetic: "-1" gives all 64 bits set, and
    // ParseValueData's 32-bit cast turns that into 0xFFFFFFFF.
    return negative ? (~value + 1) : value;
}

// Wine's list of hex bytes: "01,02 ,03". Appends the bytes and returns the offset after the list,
// or nothing when a number is larger than a byte.
std::optional<std::size_t> ParseHexList(std::string_view s, std::vector<std::uint8_t>& out) {
    std::size_t p = 0;
    // The list ends at the first place, after blanks and an optional comma, where no hex digit
    // stands, and that offset is returned. "01,02 ,03" appends three bytes, while "zz" stops at
    // once at offset 0 with nothing appended.
    while (p < s.size() && IsAsciiHexDigit(s[p])) {
        std::size_t consumed = 0;
        const std::uint64_t value = StrToUl16(s.substr(p), consumed);
        // Each item must fit a byte, so "100" fails the whole list.
        if (consumed == 0 || value > 0xFF) {
            return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(value));
        p = SkipSpaces(s, p + consumed);
        if (p < s.size() && s[p] == ',') {
            ++p;
        }
        p = SkipSpaces(s, p);
    }
    return p;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::u16string DataUnits(const std::vector<std::uint8_t>& bytes) {
    // Units are built from little-endian byte pairs, and size / 2 drops an odd last byte, so
    // {0x61,0,0,0,0} gives the two units 'a' and 0.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return units;
}

std::vector<std::uint8_t> UnitsData(std::u16string_view units) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t c : units) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

std::string FormatValue(std::u16string_view name, const ValueData& value) {
    std::string out;
    // count is the column on the current output line. Only the hex form below uses it, to decide
    // where to wrap.
    std::size_t count = 0;
    if (!name.empty()) {
        out.push_back('"');
        AppendEscaped(out, name, '"', '"');
        out += "\"=";
        count = out.size();
    } else {
        out += "@=";
        count = 2;
    }

    const std::vector<std::uint8_t>& bytes = value.bytes;
    switch (value.type) {
        case kRegSz:
        case kRegExpandSz:
        case kRegMultiSz:
            // Only NUL-terminated UTF-16 is written as a string; the terminator is left out.
            if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes[bytes.size() - 1] == 0 &&
                bytes[bytes.size() - 2] == 0) {
                // REG_SZ is written bare and the other two with str(type):. A value that fails the
                // check above, such as the five bytes {0x61,0,0,0,0}, drops to the hex form below
                // as a hex(1): list.
                if (value.type != kRegSz) {
                    out += "str(";
                    AppendHex(out, value.type, 1);
                    out += "):";
                }
                out.push_back('"');
                const std::u16string units = DataUnits(bytes);
                // The last unit is the NUL terminator checked above, so substr drops exactly it;
                // the two bytes {0,0} are written as "".
                AppendEscaped(out, std::u16string_view(units).substr(0, units.size() - 1), '"',
                              '"');
                out.push_back('"');
                return out;
            }
            break;
        case kRegDword:
            // Only exactly four bytes make a dword line; the two bytes {1,2} go to the hex form
            // under type 4.
            if (bytes.size() == 4) {
                out += "dword:";
                AppendHex(
                    out,
                    static_cast<std::uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)) |
                        (static_cast<std::uint32_t>(bytes[3]) << 24),
                    8);
                return out;
            }
            break;
        default:
            break;
    }

    const std::size_t tagStart = out.size();
    if (value.type == kRegBinary) {
        out += "hex:";
    } else {
        out += "hex(";
        AppendHex(out, value.type, 1);
        out += "):";
    }
    // count now includes the tag. For the name "b", the text "b"= is 4 columns and "hex:" makes it
    // 8.
    count += out.size() - tagStart;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        AppendHex(out, bytes[i], 2);
        count += 2;
        if (i + 1 < bytes.size()) {
            out.push_back(',');
            // Each byte and its comma add 3 columns. Starting at 8, ++count first exceeds 76 after
            // the 23rd byte (8 + 3*23 = 77). A continuation line starts at 2 for its two blanks
            // and holds 25 bytes. No comma or wrap follows the last byte.
            if (++count > 76) {
                out += "\\\n  ";
                count = 2;
            }
        }
    }
    return out;
}

std::optional<ValueName> ParseValueName(std::string_view line) {
    ValueName result;
    std::size_t p = 0;
    if (line.empty()) {
        return std::nullopt;
    }
    // '@' is the default value, returned with an empty name.
    if (line[0] == '@') {
        p = 1;
    } else if (line[0] == '"') {
        const auto consumed = ParseEscaped(line.substr(1), '"', result.name);
        if (!consumed) {
            return std::nullopt;
        }
        // ParseEscaped counts through the closing quote, and the opening quote adds 1.
        p = 1 + *consumed;
    } else {
        return std::nullopt;
    }
    p = SkipSpaces(line, p);
    if (p >= line.size() || line[p] != '=') {
        return std::nullopt;
    }
    // An offset into line after the blanks that follow '='. In "a" = dword:2a it points at the
    // 'd'.
    result.dataOffset = SkipSpaces(line, p + 1);
    return result;
}

std::optional<ValueData> ParseValueData(std::string_view data, LineSource& more) {
    ValueData value;
    enum class Parse { String, Dword, Binary } parse;
    std::size_t p = 0;
    // Only str:, str(2): and str(7): are string forms, so str(9): fails. hex( accepts any type
    // number.
    if (StartsWith(data, "\"")) {
        value.type = kRegSz, parse = Parse::String, p = 1;
    } else if (StartsWith(data, "str:\"")) {
        value.type = kRegSz, parse = Parse::String, p = 5;
    } else if (StartsWith(data, "str(2):\"")) {
        value.type = kRegExpandSz, parse = Parse::String, p = 8;
    } else if (StartsWith(data, "str(7):\"")) {
        value.type = kRegMultiSz, parse = Parse::String, p = 8;
    } else if (StartsWith(data, "hex:")) {
        value.type = kRegBinary, parse = Parse::Binary, p = 4;
    } else if (StartsWith(data, "dword:")) {
        value.type = kRegDword, parse = Parse::Dword, p = 6;
    } else if (StartsWith(data, "hex(")) {
        std::size_t consumed = 0;
        // The type is read like strtoul and cut to 32 bits. "hex(b):01" gives consumed 1 and p 5,
        // where "):" must follow, and then p becomes 7.
        value.type = static_cast<std::uint32_t>(StrToUl16(data.substr(4), consumed));
        p = 4 + consumed;
        if (data.substr(p, 2) != "):") {
            return std::nullopt;
        }
        parse = Parse::Binary;
        p += 2;
    } else {
        return std::nullopt;
    }
    data.remove_prefix(p);

    switch (parse) {
        case Parse::String: {
            std::u16string units;
            if (!ParseEscaped(data, '"', units)) {
                return std::nullopt;
            }
            // Text after the closing quote is ignored. The terminator is added so the bytes end in
            // a NUL unit as Windows holds them: "" becomes {0,0}.
            units.push_back(u'\0');
            value.bytes = UnitsData(units);
            return value;
        }
        case Parse::Dword: {
            std::size_t consumed = 0;
            // consumed is not checked, so "dword:" with no digits gives 0 and trailing text is
            // ignored. "2a" gives {0x2a,0,0,0}, low byte first.
            const auto number = static_cast<std::uint32_t>(StrToUl16(data, consumed));
            value.bytes = {
                static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
            return value;
        }
        case Parse::Binary:
            // After each list only blanks are accepted, which ends the value (so "hex:" alone
            // gives no bytes), or a backslash, which fetches the next line without its leading
            // blanks. Anything else fails, such as the 'z' of "hex:zz", and so does a missing next
            // line.
            for (;;) {
                const auto end = ParseHexList(data, value.bytes);
                if (!end) {
                    return std::nullopt;
                }
                const std::size_t rest = SkipSpaces(data, *end);
                if (rest >= data.size()) {
                    return value;
                }
                if (data[rest] != '\\') {
                    return std::nullopt;
                }
                const auto next = more.NextLine();
                if (!next) {
                    return std::nullopt;
                }
                data = next->substr(SkipSpaces(*next, 0));
            }
    }
    return std::nullopt;
}

}  // namespace zantrix::hive
