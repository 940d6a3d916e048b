// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_context_map.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <utility>

namespace zantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Writes the value least significant byte first: 0x0C becomes 0C 00 00 00.
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A /#IVB stream: the byte count (the real one unless given), then the pairs.
Bytes Ivb(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
          std::optional<std::uint32_t> count = std::nullopt) {
    Bytes bytes;
    // Each pair takes eight bytes, so two pairs give a count of 16 unless a count is passed to
    // test mismatches.
    PutU32(bytes, count.value_or(static_cast<std::uint32_t>(pairs.size() * 8)));
    for (const auto& [context, offset] : pairs) {
        PutU32(bytes, context);
        PutU32(bytes, offset);
    }
    return bytes;
}

// "\0topics/a.htm\0/abs/topics/b.htm\0\0tail-without-nul": offsets 1, 14, 32, 33.
Bytes Strings() {
    // The length 49 must be given because the text holds NULs. Tracing it: "topics/a.htm" fills
    // bytes 1 to 12, and "/abs/topics/b.htm" fills 14 to 30. The tail fills 33 to 48, and offset
    // 49 is just past the end.
    const std::string text("\0topics/a.htm\0/abs/topics/b.htm\0\0tail-without-nul", 49);
    return Bytes(text.begin(), text.end());
}

struct MapCase {
    const char* name;
    Bytes ivb;
    std::uint32_t context;
    std::optional<std::string> expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class ContextMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(ContextMap, FindsTheStoredTopicText) {
    const MapCase& c = GetParam();
    EXPECT_EQ(FindContextTopic(c.ivb, Strings(), c.context), c.expected);
}

// A count of 4000 is cut to the pairs present. A count of 8 covers only the first pair, and a
// count of 7 covers no complete pair at all. Offset 0 points at a NUL and gives no topic. The tail
// without a NUL ends where the stream ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextMap,
    ::testing::Values(
        MapCase{"first", Ivb({{1, 1}, {2, 14}}), 1, "topics/a.htm"},
        MapCase{"second", Ivb({{1, 1}, {2, 14}}), 2, "/abs/topics/b.htm"},
        MapCase{"firstPairWins", Ivb({{7, 14}, {7, 1}}), 7, "/abs/topics/b.htm"},
        MapCase{"unknownContext", Ivb({{1, 1}, {2, 14}}), 3, std::nullopt},
        MapCase{"countBeyondStreamIsCut", Ivb({{1, 1}, {2, 14}}, 4000), 2, "/abs/topics/b.htm"},
        MapCase{"countHidesLaterPairs", Ivb({{1, 1}, {2, 14}}, 8), 2, std::nullopt},
        MapCase{"countOfAPartialPair", Ivb({{1, 1}}, 7), 1, std::nullopt},
        MapCase{"offsetPastStrings", Ivb({{1, 49}}), 1, std::nullopt},
        MapCase{"offsetFarPastStrings", Ivb({{1, 0xFFFFFFFF}}), 1, std::nullopt},
        MapCase{"emptyText", Ivb({{1, 0}}), 1, std::nullopt},
        MapCase{"textWithoutNulEndsWithTheStream", Ivb({{1, 33}}), 1, "tail-without-nul"},
        MapCase{"streamShorterThanItsCount", Bytes{8, 0, 0}, 1, std::nullopt},
        MapCase{"emptyStream", Bytes{}, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextMap, PartialPairAtTheEndIsIgnored) {
    Bytes ivb = Ivb({{1, 1}});
    // A count of 12 covers one full pair plus the four-byte context of a second pair. That second
    // pair has no offset, so context 2 is missing while context 1 still resolves.
    ivb[0] = 12;
    PutU32(ivb, 2);  // context of a pair whose offset is missing
    EXPECT_EQ(FindContextTopic(ivb, Strings(), 2), std::nullopt);
    EXPECT_EQ(FindContextTopic(ivb, Strings(), 1), "topics/a.htm");
}

struct CandidateCase {
    const char* name;
    std::string stored;
    std::vector<std::string> expected;
};

void PrintTo(const CandidateCase& c, std::ostream* os) {
    *os << c.name;
}

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, DropLeadingFoldersInTurn) {
    EXPECT_EQ(TopicPathCandidates(GetParam().stored), GetParam().expected);
}

// These cases pin the rules. Both separators become '/', and empty and "." segments are dropped.
// Each candidate starts with '/', and each later one drops one more leading folder. A drive such
// as "C:" stays a segment. The part after '#' is tried first, then the part before it. Text with
// only separators, empty text, or text over kMaxTopicTextLength gives no candidates.
INSTANTIATE_TEST_SUITE_P(
    Cases, Candidates,
    ::testing::Values(
        CandidateCase{"relative", "topics/a.htm", {"/topics/a.htm", "/a.htm"}},
        CandidateCase{"absoluteHostPath",
                      "/home/u/help/topics/a.htm",
                      {"/home/u/help/topics/a.htm", "/u/help/topics/a.htm", "/help/topics/a.htm",
                       "/topics/a.htm", "/a.htm"}},
        CandidateCase{"backslashes", "topics\\a.htm", {"/topics/a.htm", "/a.htm"}},
        CandidateCase{"windowsPath",
                      "C:\\Help\\topics\\a.htm",
                      {"/C:/Help/topics/a.htm", "/Help/topics/a.htm", "/topics/a.htm", "/a.htm"}},
        CandidateCase{"mixedAndDoubledSeparators", ".\\topics//a.htm", {"/topics/a.htm", "/a.htm"}},
        CandidateCase{"pathAfterHash", "IDH_A#topics/a.htm", {"/topics/a.htm", "/a.htm", "/IDH_A"}},
        CandidateCase{"anchorAfterPath", "a.htm#part", {"/part", "/a.htm"}},
        CandidateCase{"onlySeparators", "\\/", {}}, CandidateCase{"empty", "", {}},
        CandidateCase{"tooLong", std::string(kMaxTopicTextLength + 1, 'a'), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveTopicPath, TakesTheFirstCandidateTheArchiveHolds) {
    const std::set<std::string> archive{"/topics/a.htm", "/a.htm"};
    const auto exists = [&](const std::string& path) { return archive.count(path) > 0; };
    // "/build/help/project/topics/a.htm" is shortened folder by folder until "/topics/a.htm"
    // matches. "/build/b.htm" never matches.
    EXPECT_EQ(ResolveTopicPath("/build/help/project/topics/a.htm", exists), "/topics/a.htm");
    EXPECT_EQ(ResolveTopicPath("D:\\x\\a.htm", exists), "/a.htm");
    EXPECT_EQ(ResolveTopicPath("/build/b.htm", exists), std::nullopt);
}

}  // namespace
}  // namespace zantrix
