// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/peversion/tests/version_block_builder.h"
#include "platform/peversion/version_block.h"

namespace zantrix {
namespace {

using testing::Branch;
using testing::SampleBlock;
using testing::Serialize;
using testing::TextNode;
using testing::VersionNode;

// Returns the 040904E4 table of a SampleBlock tree by index; the reference points into root's
// child vectors, so it is valid only while those vectors are not resized.
VersionNode& Strings(VersionNode& root) {
    return root.children[0].children[0];
}

// change edits the sample tree before it is serialized and may be null; an expected nullopt means
// the path must name no node.
struct TextCase {
    const char* name;
    std::function<void(VersionNode&)> change;
    const char* path;
    std::optional<std::string> expected;
};

// Lets gtest print a case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.name;
}

class VersionText : public ::testing::TestWithParam<TextCase> {};

// Each case starts from the well-formed sample, so only the change separates it from the "String"
// case.
TEST_P(VersionText, AnswersLikeVerQueryValue) {
    const TextCase& c = GetParam();
    VersionNode root = SampleBlock();
    if (c.change) {
        c.change(root);
    }
    const std::vector<std::uint8_t> block = Serialize(root);
    EXPECT_EQ(QueryVersionText(block, c.path), c.expected);
}

const char* kCompany = "\\StringFileInfo\\040904E4\\CompanyName";

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionText,
    ::testing::Values(
        TextCase{"String", nullptr, kCompany, "Marvane"},
        TextCase{"NamesIgnoreCase", nullptr, "\\stringfileinfo\\040904e4\\COMPANYNAME", "Marvane"},
        TextCase{"RepeatedBackslashes", nullptr, "\\\\StringFileInfo\\040904E4\\\\CompanyName\\",
                 "Marvane"},
        TextCase{"MissingName", nullptr, "\\StringFileInfo\\040904E4\\ProductName", std::nullopt},
        TextCase{"MissingLanguage", nullptr, "\\StringFileInfo\\040704E4\\CompanyName",
                 std::nullopt},
        TextCase{"PrefixOfAName", nullptr, "\\StringFileInfo\\040904E4\\Company", std::nullopt},
        TextCase{"BelowALeaf", nullptr, "\\VarFileInfo\\Translation\\x", std::nullopt},
        TextCase{"BranchHasEmptyText", nullptr, "\\StringFileInfo", ""},
        TextCase{"UpToTheFirstNul",
                 [](VersionNode& r) {
                     // The length 5 is needed to keep the embedded NUL, which a literal would end
                     // at; the reader stops at that first NUL, leaving "ab".
                     Strings(r).children = {TextNode(u"CompanyName", std::u16string(u"ab\0cd", 5))};
                 },
                 kCompany, "ab"},
        TextCase{"BeyondAscii",
                 [](VersionNode& r) {
                     // ä is one UTF-16 unit and U+1F4E1 is a surrogate pair; they come out as two
                     // and four UTF-8 bytes.
                     Strings(r).children = {TextNode(u"CompanyName", u"Ger\u00e4t \U0001F4E1")};
                 },
                 kCompany, "Ger\xC3\xA4t \xF0\x9F\x93\xA1"},
        TextCase{"LoneSurrogate",
                 [](VersionNode& r) {
                     // A high surrogate with no low one after it is expected to come out as
                     // U+FFFD, whose UTF-8 form is EF BF BD.
                     Strings(r).children = {TextNode(u"CompanyName", std::u16string(1, u'\xD800'))};
                 },
                 kCompany, "\xEF\xBF\xBD"},
        TextCase{"ValueWithoutNulEndsWithItsNode",
                 [](VersionNode& r) {
                     VersionNode& n = Strings(r).children[0];
                     // Removes the two NUL bytes, so the text has to end at the end of its node.
                     n.value.resize(n.value.size() - 2);
                 },
                 kCompany, "Marvane"},
        TextCase{"ValueLengthBeyondTheNodeIsCut",
                 [](VersionNode& r) { Strings(r).children[0].valueLength = 0x7FFF; }, kCompany,
                 "Marvane"},
        TextCase{"RootLongerThanTheBlock", [](VersionNode& r) { r.length = 0xFFFF; }, kCompany,
                 "Marvane"},
        TextCase{"ChildLongerThanItsParentIsCut",
                 [](VersionNode& r) {
                     Strings(r).children.push_back(TextNode(u"Label", u"x"));
                     // Label is the last child, so its oversized length can only be clipped to its
                     // parent's end.
                     Strings(r).children[1].length = 0x7FFF;
                 },
                 "\\StringFileInfo\\040904E4\\Label", "x"},
        TextCase{"ZeroLengthChildEndsTheSearch",
                 [](VersionNode& r) {
                     VersionNode& strings = Strings(r);
                     strings.children.insert(strings.children.begin(), TextNode(u"A", u"a"));
                     // A length of 0 is below the six-byte header, so reading the first child
                     // fails and the search ends before CompanyName.
                     strings.children[0].length = 0;
                 },
                 kCompany, std::nullopt},
        TextCase{"ChildShorterThanItsHeader",
                 [](VersionNode& r) {
                     VersionNode& strings = Strings(r);
                     strings.children.insert(strings.children.begin(), TextNode(u"A", u"a"));
                     // 5 is one byte short of the header, so this child is rejected like the
                     // zero-length one.
                     strings.children[0].length = 5;
                 },
                 kCompany, std::nullopt},
        TextCase{"KeyWithoutNul",
                 [](VersionNode& r) {
                     VersionNode& n = Strings(r).children[0];
                     // With the value cleared, the key ends exactly at the node's end, so the scan
                     // for its NUL finds none inside the node.
                     n.keyTerminated = false;
                     n.value.clear();
                 },
                 kCompany, std::nullopt},
        TextCase{"SiblingsAfterAShortChild",
                 [](VersionNode& r) {
                     VersionNode& strings = Strings(r);
                     // A well-formed sibling ahead of CompanyName checks that the walk steps past
                     // it by its length.
                     strings.children.insert(strings.children.begin(), TextNode(u"A", u"a"));
                 },
                 kCompany, "Marvane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionBlock, FixedFileInfo) {
    const std::vector<std::uint8_t> block = Serialize(SampleBlock());
    const auto info = QueryFixedFileInfo(block);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->signature, 0xFEEF04BDu);
    EXPECT_EQ(info->fileVersionMs, 0x00010003u);
    EXPECT_EQ(info->fileVersionLs, 7u);
    EXPECT_EQ(info->fileFlags, 3u);
    EXPECT_EQ(info->fileOs, 0x00040004u);
    EXPECT_EQ(info->fileType, 1u);
    const auto root = QueryVersionValue(block, "\\");
    ASSERT_TRUE(root);
    // The root value is the 52-byte fixed information, stored as binary.
    EXPECT_EQ(root->bytes.size(), kFixedFileInfoSize);
    EXPECT_FALSE(root->isText);
    // An empty path is the root as well.
    EXPECT_EQ(QueryVersionValue(block, "")->bytes.size(), kFixedFileInfoSize);
}

TEST(VersionBlock, ShortFixedFileInfoIsNone) {
    VersionNode root = SampleBlock();
    // One byte short of the fixed information.
    root.value.resize(51);
    EXPECT_FALSE(QueryFixedFileInfo(Serialize(root)));
}

TEST(VersionBlock, Translations) {
    VersionNode root = SampleBlock();
    EXPECT_EQ(QueryTranslations(Serialize(root))->size(), 1u);
    // Nine bytes hold two whole pairs and a trailing byte, which is ignored; 07 00 B0 04 reads as
    // language 0x0007 and code page 0x04B0.
    root.children[1].children[0].value = {0x07, 0x00, 0xB0, 0x04, 0x09, 0x04, 0xE4, 0x04, 0x01};
    const auto pairs = QueryTranslations(Serialize(root));
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0].language, 0x0007);
    EXPECT_EQ((*pairs)[0].codePage, 0x04B0);
    EXPECT_EQ((*pairs)[1].language, 0x0409);
    // Three bytes are less than one pair.
    root.children[1].children[0].value = {0x09, 0x04, 0xE4};
    EXPECT_FALSE(QueryTranslations(Serialize(root)));
    // Without VarFileInfo the Translation node is missing.
    root.children.pop_back();
    EXPECT_FALSE(QueryTranslations(Serialize(root)));
}

// Every truncation of the block must either answer nothing or give a prefix of the full text,
// never bytes from outside the cut.
TEST(VersionBlock, EveryCutOfABlockAnswersWithinIt) {
    const std::vector<std::uint8_t> whole = Serialize(SampleBlock());
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(size));
        const auto text = QueryVersionText(cut, kCompany);
        EXPECT_TRUE(!text || std::string("Marvane").starts_with(*text)) << size;
        // 6 is the header, and 32 is "VS_VERSION_INFO" as 15 UTF-16 units plus its NUL.
        if (size < 6 + 32) {  // not even the root's header and key
            EXPECT_FALSE(QueryVersionValue(cut, "\\")) << size;
        }
    }
}

}  // namespace
}  // namespace zantrix
