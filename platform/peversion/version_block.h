// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// Queries over version data (a VS_VERSIONINFO block, as ReadVersionResource returns it) that
// answer as Windows' VerQueryValue does. A query path names nodes from the root, separated by
// backslashes ("\" is the root itself, "\VarFileInfo\Translation",
// "\StringFileInfo\040904E4\CompanyName"); names match without regard to ASCII case. Every node
// length and offset is checked against the block and its parent, so a damaged block answers
// nothing rather than reading beyond it.

// The value of the node at the path: binary bytes, or for a text node its UTF-16 code units as
// bytes (little-endian). Nothing if the path names no node.
struct VersionValue {
    std::span<const std::uint8_t> bytes;
    bool isText = false;
};
std::optional<VersionValue> QueryVersionValue(std::span<const std::uint8_t> block,
                                              std::string_view path);

// The fixed file information of the root ("\"): 52 bytes, thirteen 32-bit words in this order.
struct FixedFileInfo {
    std::uint32_t signature = 0;  // 0xFEEF04BD
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOs = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMs = 0;
    std::uint32_t fileDateLs = 0;
};
constexpr std::size_t kFixedFileInfoSize = 52;

// Nothing if the root holds fewer than 52 bytes of value.
std::optional<FixedFileInfo> QueryFixedFileInfo(std::span<const std::uint8_t> block);

// The language and code-page pairs of "\VarFileInfo\Translation". Nothing if the node is missing
// or holds less than one pair.
struct Translation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};
std::optional<std::vector<Translation>> QueryTranslations(std::span<const std::uint8_t> block);

// The value at the path read as UTF-16 text up to its first NUL (or the end of the value), as
// UTF-8. Nothing if the path names no node.
std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block,
                                            std::string_view path);

}  // namespace zantrix
