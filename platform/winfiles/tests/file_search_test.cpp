// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "platform/winfiles/file_search.h"
#include "testsupport/test_prefix.h"

namespace zantrix {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The fixture holds three matching names in mixed case, a non-matching file, a hidden dot file and
// a folder whose name matches the pattern, so that each exclusion is tested; it also holds two INF
// files that differ in case.
class FileSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"mvc.dll", "MVa.dll", "mvB.dll", "other.dll", ".mvhidden.dll"}) {
            prefix_.WriteFile(std::string("vxipnp/bin/") + name, "x");
        }
        fs::create_directories(prefix_.DriveC() / "vxipnp" / "bin" / "mvfolder.dll");
        prefix_.WriteFile("windows/INF/mvusb.inf", "x");
        prefix_.WriteFile("windows/INF/MVUSB2.INF", "x");
    }
    testing::TestPrefix prefix_;
};

TEST_F(FileSearch, SortsWithoutRegardToCaseAndSkipsHiddenFilesAndFolders) {
    // The hidden file and the mvfolder.dll folder both fit "mv*.dll" but must be left out.
    EXPECT_EQ(FindFiles("C:\\VXIPNP\\BIN\\mv*.dll", prefix_.Root()),
              (Names{"MVa.dll", "mvB.dll", "mvc.dll"}));
}

TEST_F(FileSearch, PatternMatchesEitherCase) {
    // The lower-case folder "inf" reaches "INF", and the lower-case pattern matches both
    // spellings.
    EXPECT_EQ(FindFiles("C:\\windows\\inf\\mv*.inf", prefix_.Root()),
              (Names{"mvusb.inf", "MVUSB2.INF"}));
}

TEST_F(FileSearch, NothingForMissingFoldersAndFolderOnlyPatterns) {
    // The cases are a missing folder, a pattern that ends in a separator, a bare name with no
    // folder, and a drive path with no prefix; each gives no names.
    EXPECT_EQ(FindFiles("C:\\missing\\mv*.dll", prefix_.Root()), Names{});
    EXPECT_EQ(FindFiles("C:\\vxipnp\\bin\\", prefix_.Root()), Names{});
    EXPECT_EQ(FindFiles("mv*.dll", prefix_.Root()), Names{});
    EXPECT_EQ(FindFiles("C:\\vxipnp\\bin\\mv*.dll", std::nullopt), Names{});
}

TEST_F(FileSearch, ExistenceIsASearchWithOrdinaryAttributes) {
    // A name without wildcards in another case is found by the direct look-up; the hidden file,
    // the folder and the absent file must all be false.
    EXPECT_TRUE(FileExists("c:\\vxipnp\\bin\\MVC.DLL", prefix_.Root()));
    EXPECT_FALSE(FileExists("C:\\vxipnp\\bin\\.mvhidden.dll", prefix_.Root()));
    EXPECT_FALSE(FileExists("C:\\vxipnp\\bin\\mvfolder.dll", prefix_.Root()));
    EXPECT_FALSE(FileExists("C:\\vxipnp\\bin\\absent.dll", prefix_.Root()));
}

TEST_F(FileSearch, NativeFolderSearch) {
    // A native folder needs no prefix; only the name pattern is case-folded.
    const std::string native = (prefix_.DriveC() / "vxipnp" / "bin").string() + "/MV*.DLL";
    EXPECT_EQ(FindFiles(native, std::nullopt), (Names{"MVa.dll", "mvB.dll", "mvc.dll"}));
}

TEST_F(FileSearch, ReadsTheFileTimes) {
    const fs::path file = prefix_.DriveC() / "vxipnp" / "bin" / "mvc.dll";
    // utimensat takes access then modification; the 500 ms part checks that fractions of a second
    // are kept.
    const timespec times[2] = {{1'300'000'000, 0}, {1'200'000'000, 500'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const auto read = ReadFileTimes("C:\\VXIPNP\\bin\\MVC.dll", prefix_.Root());
    ASSERT_TRUE(read);
    using std::chrono::system_clock;
    EXPECT_EQ(system_clock::to_time_t(read->lastAccessed), 1'300'000'000);
    EXPECT_EQ(read->lastWritten - system_clock::from_time_t(1'200'000'000),
              std::chrono::milliseconds(500));
    // Creation time is checked only when the file system reports it.
    if (read->created) {  // only where the file system keeps it
        EXPECT_LE(*read->created, system_clock::now());
    }
    EXPECT_FALSE(ReadFileTimes("C:\\vxipnp\\bin\\absent.dll", prefix_.Root()));
}

// One zone, one moment, and the wall-clock fields expected for them.
struct LocalTimeCase {
    const char* name;
    const char* zone;  // POSIX TZ text, needs no zone database
    std::time_t moment;
    int year, month, day, hour, minute, second;
};

std::ostream& operator<<(std::ostream& out, const LocalTimeCase& c) {
    return out << c.name;
}

class LocalTimes : public ::testing::TestWithParam<LocalTimeCase> {
  protected:
    // Unsetting TZ and calling tzset again keeps a zone set by one case from leaking into later
    // tests.
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }
};

TEST_P(LocalTimes, ConvertsToTheWallClock) {
    const LocalTimeCase& c = GetParam();
    setenv("TZ", c.zone, 1);
    // tzset makes localtime_r pick up the TZ value just set.
    tzset();
    using namespace std::chrono;
    const local_seconds local = ToLocalTime(system_clock::from_time_t(c.moment));
    // floor to days splits the local value into a date and a time of day.
    const local_days dayPart = floor<days>(local);
    const year_month_day date{dayPart};
    const hh_mm_ss time{local - dayPart};
    EXPECT_EQ(static_cast<int>(date.year()), c.year);
    EXPECT_EQ(static_cast<unsigned>(date.month()), static_cast<unsigned>(c.month));
    EXPECT_EQ(static_cast<unsigned>(date.day()), static_cast<unsigned>(c.day));
    EXPECT_EQ(time.hours().count(), c.hour);
    EXPECT_EQ(time.minutes().count(), c.minute);
    EXPECT_EQ(time.seconds().count(), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTimes,
    ::testing::Values(LocalTimeCase{"Utc", "UTC0", 1'337'299'200, 2012, 5, 18, 0, 0, 0},
                      LocalTimeCase{"WestOfUtcPreviousDay", "EST5", 1'337'299'200, 2012, 5, 17, 19,
                                    0, 0},
                      LocalTimeCase{"EastOfUtc", "CET-1", 1'337'299'259, 2012, 5, 18, 1, 0, 59}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
