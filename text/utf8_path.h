// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File-system paths to and from UTF-8 text, the text of the whole program. A path built from a
// plain std::string takes the text in the system's narrow encoding: UTF-8 on Linux, but on
// Windows the ANSI code page, which cannot hold every file name (a Greek or CJK name in none of
// the Western ones) and turns UTF-8 bytes into other characters; and what path::string() gives
// back on Windows differs between standard libraries. These convert through char8_t on every
// system.
namespace zantrix {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace zantrix
