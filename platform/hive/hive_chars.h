#pragma once

#include <cstdint>
#include <string>

// Character tests and hex digits as Wine's hive reader and writer use them (the C locale).
namespace zantrix::hive {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr unsigned HexValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return static_cast<unsigned>(c - 'A' + 10);
}

// Lower-case hex digits, at least min_digits of them (printf's "%0Nx").
inline void AppendHex(std::string& out, std::uint32_t value, int min_digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = kHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = n; i < min_digits; ++i) {
        out.push_back('0');
    }
    while (n > 0) {
        out.push_back(buffer[--n]);
    }
}

}  // namespace zantrix::hive
