// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Record(Bytes& bytes, unsigned code, const std::string& data, int length = -1) {
    // A negative length means the real data size. Any other value is written as given, so a record
    // can claim more bytes than it holds.
    const unsigned n =
        length < 0 ? static_cast<unsigned>(data.size()) : static_cast<unsigned>(length);
    // Code and length are two bytes each, least significant byte first, and the data follows them.
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8),
                  static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)});
    bytes.insert(bytes.end(), data.begin(), data.end());
}

TEST(SystemInfo, ReadsTheNamedFilesAndTheTitle) {
    // The records start after these four leading bytes.
    Bytes bytes{3, 0, 0, 0};
    Record(bytes, 9, std::string("HHA Version 4.74\0", 17));
    Record(bytes, 2, std::string("topics/overview.htm\0", 20));
    Record(bytes, 3, std::string("Zantrix Help\0", 13));
    // Code 9 is skipped. A value stops at its first NUL, so "junk" is ignored. A record without a
    // NUL, such as the index name, is taken whole.
    Record(bytes, 0, std::string("contents.hhc\0junk", 17));
    Record(bytes, 1, "index.hhk");  // without its NUL
    const ChmSystemInfo info = ReadSystemInfo(bytes);
    EXPECT_EQ(info.defaultTopic, "topics/overview.htm");
    EXPECT_EQ(info.title, "Zantrix Help");
    EXPECT_EQ(info.contentsFile, "contents.hhc");
    EXPECT_EQ(info.indexFile, "index.hhk");
}

TEST(SystemInfo, ARecordRunningPastTheStreamEndsTheReading) {
    Bytes bytes{3, 0, 0, 0};
    Record(bytes, 3, std::string("Title\0", 6));
    // This record claims 200 bytes but holds 12. Reading stops there, the title read earlier is
    // kept, and the contents name stays empty.
    Record(bytes, 0, "contents.hhc", 200);
    const ChmSystemInfo info = ReadSystemInfo(bytes);
    EXPECT_EQ(info.title, "Title");
    EXPECT_EQ(info.contentsFile, "");
}

TEST(SystemInfo, ShortStreamsGiveNothing) {
    // An empty stream, a two-byte one and one that ends within a record head all leave every field
    // empty.
    for (const Bytes& bytes : {Bytes{}, Bytes{3, 0}, Bytes{3, 0, 0, 0, 3, 0}}) {
        const ChmSystemInfo info = ReadSystemInfo(bytes);
        EXPECT_EQ(info.title, "");
        EXPECT_EQ(info.contentsFile, "");
    }
}

}  // namespace
}  // namespace zantrix
