// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Hex digits as Wine's hive writer prints them.
namespace zantrix::hive {

// Lower-case hex digits, at least minDigits of them (printf's "%0Nx").
inline void AppendHex(std::string& out, std::uint32_t value, int minDigits) {
    static constexpr char kHex[] = "0123456789abcdef";
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = kHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i) {
        out.push_back('0');
    }
    while (n > 0) {
        out.push_back(buffer[--n]);
    }
}

}  // namespace zantrix::hive
