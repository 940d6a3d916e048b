// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& text) {
    // Copies the characters as bytes, with no terminating NUL.
    return Bytes(text.begin(), text.end());
}

Bytes TwoObjects() {
    Bytes stream;
    AppendObjectRecord(stream, "/Topics/A.htm", B("<html>a</html>"));
    AppendObjectRecord(stream, "/#IVB", Bytes{1, 0, 0, 0});
    return stream;
}

// Paths become lower-case keys. An empty stream parses to an empty map, not to a failure.
TEST(ObjectRecords, RoundTripWithLowerCasePaths) {
    const auto objects = ParseObjectRecords(TwoObjects());
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_EQ(objects->at("/topics/a.htm"), B("<html>a</html>"));
    EXPECT_EQ(objects->at("/#ivb"), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(ParseObjectRecords({}), ChmObjects{});
}

TEST(ObjectRecords, AStreamCutAnywhereButBetweenRecordsIsRefused) {
    const Bytes stream = TwoObjects();
    // The first record is a 4-byte path length, the 13-byte path, a 4-byte data length and the 14
    // data bytes, 35 bytes in all. Only a cut at 35 leaves whole records, so only that prefix
    // parses.
    const std::size_t firstEnd = 4 + 13 + 4 + 14;
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        const auto objects = ParseObjectRecords(Bytes(stream.begin(), stream.begin() + cut));
        EXPECT_EQ(objects.has_value(), cut == firstEnd) << cut;
    }
}

// "/A.HTM" lower-cases to the same key as "/a.htm", so the later record replaces the earlier one.
TEST(ObjectRecords, LaterObjectOfTheSamePathWins) {
    Bytes stream;
    AppendObjectRecord(stream, "/a.htm", B("old"));
    AppendObjectRecord(stream, "/A.HTM", B("new"));
    EXPECT_EQ(ParseObjectRecords(stream)->at("/a.htm"), B("new"));
}

struct BadCase {
    const char* name;
    Bytes stream;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedRecords, AreRefused) {
    EXPECT_FALSE(ParseObjectRecords(GetParam().stream));
}

void PutU32(Bytes& stream, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Least significant byte first, matching the record lengths that AppendObjectRecord
        // writes.
        stream.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// The head of a record: the lengths as given, whatever the path is.
Bytes Header(std::uint32_t pathLength, const std::string& path, std::uint32_t dataLength) {
    // The declared lengths may disagree with the path given, so records that lie about their sizes
    // can be built.
    Bytes stream;
    PutU32(stream, pathLength);
    stream.insert(stream.end(), path.begin(), path.end());
    PutU32(stream, dataLength);
    return stream;
}

// A path must be non-empty and start with '/'. It must hold no NUL and be at most
// kMaxChmPathLength long. Both lengths must fit in the stream, and no single object may exceed
// kMaxChmObjectBytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecords,
    ::testing::Values(BadCase{"emptyPath", Header(0, "", 0)},
                      BadCase{"pathWithoutSlash", Header(5, "a.htm", 0)},
                      BadCase{"pathWithNul", Header(3, std::string("/a\0", 3), 0)},
                      BadCase{"pathTooLong", Header(kMaxChmPathLength + 1,
                                                    "/" + std::string(kMaxChmPathLength, 'a'), 0)},
                      BadCase{"pathLongerThanStream", Header(100, "/a", 0)},
                      BadCase{"dataLongerThanStream", Header(2, "/a", 10)},
                      BadCase{"objectOverTheLimit",
                              Header(2, "/a", static_cast<std::uint32_t>(kMaxChmObjectBytes + 1))}),
    [](const auto& info) { return std::string(info.param.name); });

// The combined object data is capped as well: two full-size objects pass, but one more byte makes
// the whole stream refused.
TEST(ObjectRecords, TotalOverTheLimitIsRefused) {
    const Bytes big(kMaxChmObjectBytes, 'x');
    Bytes stream;
    AppendObjectRecord(stream, "/1", big);
    AppendObjectRecord(stream, "/2", big);
    EXPECT_TRUE(ParseObjectRecords(stream));
    AppendObjectRecord(stream, "/3", Bytes{1});
    EXPECT_FALSE(ParseObjectRecords(stream));
}

}  // namespace
}  // namespace zantrix
