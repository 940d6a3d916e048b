// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/peversion/tests/version_block_builder.h"

namespace zantrix::testing {

namespace {

// Writes v little-endian into two bytes that already exist, so at + 1 must be below out.size();
// Write uses it to fill the header slots it reserved before the key.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Appends low byte first, so 0xFEEF04BD becomes BD 04 EF FE.
void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// Zero-fills to the next 32-bit boundary and adds nothing when the size is already a multiple of
// 4.
void Pad(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// The header is filled in only after the key, value and all children are written, so the true
// wLength covers everything that follows the node's start, the children's alignment padding
// included.
void Write(const VersionNode& node, std::vector<std::uint8_t>& out) {
    Pad(out);
    const std::size_t start = out.size();
    // Six placeholder bytes for wLength, wValueLength and wType.
    out.resize(start + 6);
    for (char16_t c : node.key) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    // Leaving the NUL out lets tests build keys that run on into the value or past the node's end.
    if (node.keyTerminated) {
        out.push_back(0);
        out.push_back(0);
    }
    Pad(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const VersionNode& child : node.children) {
        Write(child, out);
    }
    // Text values are counted in UTF-16 units and binary ones in bytes: "Marvane" with its NUL is
    // 16 bytes, so 8.
    const std::size_t trueValueLength = node.isText ? node.value.size() / 2 : node.value.size();
    // A set override replaces the computed length; a computed length above 0xFFFF would be cut to
    // 16 bits.
    Put16(out, start, node.length.value_or(static_cast<std::uint16_t>(out.size() - start)));
    Put16(out, start + 2, node.valueLength.value_or(static_cast<std::uint16_t>(trueValueLength)));
    Put16(out, start + 4, node.isText ? 1 : 0);
}

}  // namespace

VersionNode TextNode(std::u16string key, std::u16string text) {
    // The fields are in declaration order: key, value, isText, children, length, valueLength,
    // keyTerminated.
    VersionNode node{std::move(key), {}, true, {}, {}, {}, true};
    // The NUL is stored as part of the value, as resource compilers write it.
    text.push_back(u'\0');
    for (char16_t c : text) {
        node.value.push_back(static_cast<std::uint8_t>(c & 0xFF));
        node.value.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return node;
}

VersionNode BinaryNode(std::u16string key, std::vector<std::uint8_t> value) {
    return VersionNode{std::move(key), std::move(value), false, {}, {}, {}, true};
}

VersionNode Branch(std::u16string key, std::vector<VersionNode> children) {
    // Branches are marked as text with no value, so they get wType 1 and wValueLength 0.
    return VersionNode{std::move(key), {}, true, std::move(children), {}, {}, true};
}

std::vector<std::uint8_t> FixedInfoBytes(std::uint32_t fileMs, std::uint32_t fileLs,
                                         std::uint32_t flags, std::uint32_t os, std::uint32_t type,
                                         std::uint32_t subtype) {
    std::vector<std::uint8_t> out;
    // Thirteen words make 52 bytes: signature, structure version, the file version twice (the
    // second pair fills the product version), 0x3F in the flags-mask slot, then flags, OS, type,
    // subtype and two zero date words.
    for (std::uint32_t word : {0xFEEF04BDu, 0x00010000u, fileMs, fileLs, fileMs, fileLs, 0x3Fu,
                               flags, os, type, subtype, 0u, 0u}) {
        Append32(out, word);
    }
    return out;
}

std::vector<std::uint8_t> Serialize(const VersionNode& root) {
    std::vector<std::uint8_t> out;
    Write(root, out);
    return out;
}

VersionNode SampleBlock() {
    VersionNode root = BinaryNode(u"VS_VERSION_INFO",
                                  FixedInfoBytes(0x00010003, 0x00000007, 0x03, 0x00040004, 1, 0));
    // The tests reach these nodes by index, StringFileInfo as children[0] and VarFileInfo as
    // children[1], so this order must stay.
    root.children = {
        Branch(u"StringFileInfo", {Branch(u"040904E4", {TextNode(u"CompanyName", u"Marvane")})}),
        Branch(u"VarFileInfo", {BinaryNode(u"Translation", {0x09, 0x04, 0xE4, 0x04})}),
    };
    return root;
}

}  // namespace zantrix::testing
