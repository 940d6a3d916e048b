// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emc_failures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zantrix {
namespace {

using testing::TempFolder;

// The message of the refusal of a file, or "" where it reads.
std::string Refusal(const std::filesystem::path& path) {
    try {
        ReadFileBytes(path);
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), path);
        return e.Message();
    }
    return "";
}

TEST(ReadFileBytes, ReadsAFileWholeByteForByte) {
    TempFolder folder;
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7919);
    }
    testing::WriteBytes(folder / "scan.dat", bytes);
    EXPECT_EQ(ReadFileBytes(folder / "scan.dat"), bytes);
}

TEST(ReadFileBytes, RefusesWhatIsNoFileOrTooLarge) {
    TempFolder folder;
    EXPECT_EQ(Refusal(folder.Path()), "is a folder, not a file");
    EXPECT_EQ(Refusal(folder / "missing.csv"), "cannot be opened");
    // A sparse file one byte over the bound: refused by its size, nothing of it read.
    { std::ofstream(folder / "huge.csv", std::ios::binary); }
    std::filesystem::resize_file(folder / "huge.csv", kInputFileLimit + 1);
    EXPECT_EQ(Refusal(folder / "huge.csv"),
              "is larger than 256 MiB, the most a table, chain or "
              "scan file may hold");
#ifndef _WIN32
    // A device that never ends, and a pipe nobody writes to: read, either would take all memory
    // or wait for ever.
    EXPECT_EQ(Refusal("/dev/zero"), "is not a regular file (a device, pipe or socket is not read)");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(Refusal(folder / "fifo"),
              "is not a regular file (a device, pipe or socket is not read)");
#endif
}

}  // namespace
}  // namespace zantrix
