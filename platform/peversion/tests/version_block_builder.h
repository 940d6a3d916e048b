// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zantrix::testing {

// One node of a hand-made version block, for blocks that no resource compiler writes: damaged
// lengths, keys without their NUL, values that overrun their node.
struct VersionNode {
    std::u16string key;
    std::vector<std::uint8_t> value;
    bool isText = false;
    std::vector<VersionNode> children;
    std::optional<std::uint16_t> length;       // wLength to write instead of the true one
    std::optional<std::uint16_t> valueLength;  // wValueLength to write instead of the true one
    bool keyTerminated = true;
};

// A text node whose value is the UTF-16 text with its NUL.
VersionNode TextNode(std::u16string key, std::u16string text);

// A binary node.
VersionNode BinaryNode(std::u16string key, std::vector<std::uint8_t> value);

// A branch node without a value.
VersionNode Branch(std::u16string key, std::vector<VersionNode> children);

// The 52-byte fixed file information with the given version words, flags and types.
std::vector<std::uint8_t> FixedInfoBytes(std::uint32_t fileMs, std::uint32_t fileLs,
                                         std::uint32_t flags, std::uint32_t os, std::uint32_t type,
                                         std::uint32_t subtype);

std::vector<std::uint8_t> Serialize(const VersionNode& root);

// A well-formed block: fixed information for version 1.3.0.7 of an application, the string
// "CompanyName" = "Marvane" under 040904E4, and the translation 0x0409/0x04E4.
VersionNode SampleBlock();

}  // namespace zantrix::testing
