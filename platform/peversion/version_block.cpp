// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/peversion/version_block.h"

#include <algorithm>
#include <type_traits>

#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// A node of the block: wLength, wValueLength, wType, the NUL-terminated UTF-16 key, padding to a
// 32-bit boundary, the value, padding, then the children up to the node's end.
constexpr std::size_t kNodeHeaderSize = 6;
constexpr std::uint16_t kTextType = 1;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) |
           (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

std::size_t Align4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

struct Node {
    std::size_t end = 0;  // never beyond the parent's end
    std::size_t keyStart = 0;
    std::size_t keyUnits = 0;
    std::size_t valueStart = 0;
    std::size_t valueSize = 0;
    std::size_t childrenStart = 0;
    bool isText = false;
};

// The node at start, within limit; nothing if its header or key do not fit.
std::optional<Node> ReadNode(std::span<const std::uint8_t> block, std::size_t start,
                             std::size_t limit) {
    if (start > limit || limit - start < kNodeHeaderSize) {
        return std::nullopt;
    }
    const std::uint16_t length = U16(block, start);
    if (length < kNodeHeaderSize) {
        return std::nullopt;
    }
    Node node;
    node.end = std::min(limit, start + length);
    node.isText = U16(block, start + 4) == kTextType;
    node.keyStart = start + kNodeHeaderSize;
    std::size_t pos = node.keyStart;
    while (true) {
        if (node.end - pos < 2) {
            return std::nullopt;  // the key runs past the node
        }
        if (U16(block, pos) == 0) {
            break;
        }
        pos += 2;
    }
    node.keyUnits = (pos - node.keyStart) / 2;
    node.valueStart = std::min(node.end, Align4(pos + 2));
    const std::size_t declared = U16(block, start + 2) * std::size_t{node.isText ? 2u : 1u};
    node.valueSize = std::min(declared, node.end - node.valueStart);
    node.childrenStart = std::min(node.end, Align4(node.valueStart + node.valueSize));
    return node;
}

// name holds UTF-16 units, or ASCII characters, each of which is its own UTF-16 unit.
template <typename Name>
bool KeyEquals(std::span<const std::uint8_t> block, const Node& node, Name name) {
    if (node.keyUnits != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto unit = static_cast<char16_t>(
            static_cast<std::make_unsigned_t<typename Name::value_type>>(name[i]));
        if (AsciiLower(static_cast<char16_t>(U16(block, node.keyStart + 2 * i))) !=
            AsciiLower(unit)) {
            return false;
        }
    }
    return true;
}

template <typename Name>
std::optional<Node> FindChild(std::span<const std::uint8_t> block, const Node& parent, Name name) {
    std::size_t at = parent.childrenStart;
    while (true) {
        const std::optional<Node> child = ReadNode(block, at, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (KeyEquals(block, *child, name)) {
            return child;
        }
        // Each node is at least a header long, so the walk always moves on.
        at = Align4(at + U16(block, at));
    }
}

}  // namespace

std::optional<VersionValue> QueryVersionValue(std::span<const std::uint8_t> block,
                                              std::string_view path) {
    std::optional<Node> node = ReadNode(block, 0, block.size());
    std::size_t pos = 0;
    while (node) {
        while (pos < path.size() && path[pos] == '\\') {
            ++pos;
        }
        if (pos == path.size()) {
            return VersionValue{block.subspan(node->valueStart, node->valueSize), node->isText};
        }
        const std::size_t end = std::min(path.find('\\', pos), path.size());
        // The keys of a version block are ASCII as a rule: those are compared as they stand,
        // others in UTF-16.
        const std::string_view part = path.substr(pos, end - pos);
        node = IsAsciiText(part) ? FindChild(block, *node, part)
                                 : FindChild(block, *node, std::u16string_view(Utf8ToUtf16(part)));
        pos = end;
    }
    return std::nullopt;
}

std::optional<FixedFileInfo> QueryFixedFileInfo(std::span<const std::uint8_t> block) {
    const auto value = QueryVersionValue(block, "\\");
    if (!value || value->bytes.size() < kFixedFileInfoSize) {
        return std::nullopt;
    }
    const auto b = value->bytes;
    return FixedFileInfo{U32(b, 0),  U32(b, 4),  U32(b, 8),  U32(b, 12), U32(b, 16),
                         U32(b, 20), U32(b, 24), U32(b, 28), U32(b, 32), U32(b, 36),
                         U32(b, 40), U32(b, 44), U32(b, 48)};
}

std::optional<std::vector<Translation>> QueryTranslations(std::span<const std::uint8_t> block) {
    const auto value = QueryVersionValue(block, "\\VarFileInfo\\Translation");
    if (!value || value->bytes.size() < 4) {
        return std::nullopt;
    }
    std::vector<Translation> pairs;
    for (std::size_t at = 0; at + 4 <= value->bytes.size(); at += 4) {
        pairs.push_back(Translation{U16(value->bytes, at), U16(value->bytes, at + 2)});
    }
    return pairs;
}

std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block,
                                            std::string_view path) {
    const auto value = QueryVersionValue(block, path);
    if (!value) {
        return std::nullopt;
    }
    std::u16string text;
    for (std::size_t at = 0; at + 2 <= value->bytes.size(); at += 2) {
        const std::uint16_t unit = U16(value->bytes, at);
        if (unit == 0) {
            break;
        }
        text.push_back(static_cast<char16_t>(unit));
    }
    return Utf16ToUtf8(text);
}

}  // namespace zantrix
