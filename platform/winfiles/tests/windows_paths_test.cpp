// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "platform/winfiles/windows_folders.h"
#include "platform/winfiles/windows_paths.h"
#include "testsupport/test_prefix.h"

namespace zantrix {
namespace {

namespace fs = std::filesystem;

// One mapping row, given by the Windows text and the expected spot relative to drive_c.
struct MapCase {
    const char* name;
    const char* windowsPath;
    const char* expected;  // below drive_c, or nullptr for "names nothing"
};

std::ostream& operator<<(std::ostream& out, const MapCase& c) {
    return out << c.name;
}

// The prefix is built once for the whole suite, with a mixed-case file, mixed-case folders with
// blanks in their names, and a dangling link.
class HostPaths : public ::testing::TestWithParam<MapCase> {
  protected:
    static void SetUpTestSuite() {
        // A static pointer keeps the prefix alive across all rows; TearDownTestSuite deletes it.
        prefix_ = new testing::TestPrefix();
        prefix_->WriteFile("windows/system32/Msi.dll", "x");
        prefix_->WriteFile("Program Files/IVI Foundation/IVI/Bin/mvScope.dll", "x");
        // The link's relative target does not exist, so the link dangles.
        fs::create_symlink("missing.dll", prefix_->DriveC() / "windows" / "dangling.dll");
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    static testing::TestPrefix* prefix_;
};

testing::TestPrefix* HostPaths::prefix_ = nullptr;

TEST_P(HostPaths, MapsIntoThePrefix) {
    const MapCase& c = GetParam();
    // Two-argument form with an explicit prefix root.
    const auto host = HostPathOf(c.windowsPath, prefix_->Root());
    if (c.expected == nullptr) {
        EXPECT_FALSE(host) << *host;
    } else {
        ASSERT_TRUE(host);
        // fs::equivalent compares files, not strings, so an expected "." still matches the drive
        // root however the host path is spelled.
        EXPECT_TRUE(fs::equivalent(*host, prefix_->DriveC() / c.expected)) << *host;
        // The host spelling is the one on disk, whatever case the Windows path used.
        if (std::string(c.expected) != ".") {
            EXPECT_EQ(host->filename(), fs::path(c.expected).filename());
        }
    }
}

// ".." drops the folder before it and "." and doubled separators are ignored, ".." at the drive
// root stays there, and a trailing backslash still names the folder; a file used as a folder, an
// unknown drive, a dangling link, a relative path, UNC and device paths, and an empty text all
// name nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostPaths,
    ::testing::Values(
        MapCase{"ExactCase", "C:\\windows\\system32\\Msi.dll", "windows/system32/Msi.dll"},
        MapCase{"OtherCase", "c:\\WINDOWS\\System32\\MSI.DLL", "windows/system32/Msi.dll"},
        MapCase{"ForwardSlashes", "C:/windows/system32/msi.dll", "windows/system32/Msi.dll"},
        MapCase{"DotsResolvedByName", "C:\\windows\\..\\WINDOWS\\.\\system32\\\\msi.dll",
                "windows/system32/Msi.dll"},
        MapCase{"NeverAboveTheRoot", "C:\\..\\..\\windows", "windows"},
        MapCase{"DriveRoot", "C:\\", "."}, MapCase{"DriveWithoutSeparator", "C:", "."},
        MapCase{"FolderWithBlanks", "C:\\program files\\ivi foundation\\IVI\\BIN",
                "Program Files/IVI Foundation/IVI/Bin"},
        MapCase{"TrailingBackslash", "C:\\Windows\\System32\\", "windows/system32"},
        MapCase{"MissingFile", "C:\\windows\\system32\\cvirte.dll", nullptr},
        MapCase{"FileUsedAsFolder", "C:\\windows\\system32\\msi.dll\\x", nullptr},
        MapCase{"UnknownDrive", "D:\\windows", nullptr},
        MapCase{"DanglingLink", "C:\\windows\\dangling.dll", nullptr},
        MapCase{"Relative", "windows\\system32\\msi.dll", nullptr},
        MapCase{"Unc", "\\\\server\\share\\msi.dll", nullptr},
        MapCase{"DevicePath", "\\\\?\\C:\\windows", nullptr}, MapCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Z: reaches the host root, so "Z:" in front of an absolute host path reaches that same file.
TEST(HostPathsOutsideDriveC, DriveZReachesTheHostRoot) {
    testing::TestPrefix prefix;
    const fs::path file = prefix.WriteFile("probe.txt", "x");
    const std::string throughZ = "Z:" + file.string();  // Z:/tmp/zantrix-.../drive_c/probe.txt
    const auto host = HostPathOf(throughZ, prefix.Root());
    ASSERT_TRUE(host);
    EXPECT_TRUE(fs::equivalent(*host, file));
}

// With no prefix, an existing native absolute path comes back unchanged.
TEST(HostPathsOutsideDriveC, NativeAbsolutePathIsTakenAsItStands) {
    testing::TempFolder folder;
    std::ofstream(folder.Path() / "Native.dll") << "x";
    EXPECT_EQ(HostPathOf((folder.Path() / "Native.dll").string(), std::nullopt),
              folder.Path() / "Native.dll");
    // Native paths are host paths: their case is not folded.
    EXPECT_FALSE(HostPathOf((folder.Path() / "native.dll").string(), std::nullopt));
}

// Drive letters map only through a prefix, so without one they name nothing.
TEST(HostPathsOutsideDriveC, WithoutPrefixDrivePathsNameNothing) {
    EXPECT_FALSE(HostPathOf("C:\\windows", std::nullopt));
}

// Install makes the test prefix the current one, which the one-argument HostPathOf picks up;
// system32 exists in a fresh TestPrefix.
TEST(HostPathsOutsideDriveC, CurrentPrefixComesFromTheEnvironment) {
    testing::TestPrefix prefix;
    prefix.Install();
    EXPECT_TRUE(HostPathOf("C:\\WINDOWS\\SYSTEM32"));
}

// Unlike HostPathOf, DrivePathInPrefix does not need the file to exist; it maps to
// dosdevices/<lower-case drive>: below the prefix.
TEST(DrivePathInPrefix, ExistingPartsTakeTheirSpellingAndTheRestStaysAsWritten) {
    testing::TestPrefix prefix;
    prefix.WriteFile("Program Files/Zantrix/ZantrixHelp.chm", "x");
    // The rows cover a fully existing path given the on-disk spelling; a missing folder kept as
    // written after the existing part; ".", and "x\.." cancelling, before ZANTRIX is respelled; a
    // path continuing below a file; and a drive other than C.
    const struct {
        const char* windowsPath;
        const char* expected;  // below the prefix
    } cases[] = {
        {"c:\\PROGRAM FILES\\zantrix\\zantrixhelp.CHM",
         "dosdevices/c:/Program Files/Zantrix/ZantrixHelp.chm"},
        {"C:\\program files\\Missing\\Sub\\Help.CHM",
         "dosdevices/c:/Program Files/Missing/Sub/Help.CHM"},
        {"C:\\program files\\.\\x\\..\\ZANTRIX\\New.chm",
         "dosdevices/c:/Program Files/Zantrix/New.chm"},
        {"C:/Program Files/Zantrix/ZantrixHelp.chm/x",
         "dosdevices/c:/Program Files/Zantrix/ZantrixHelp.chm/x"},
        {"D:\\Data\\File.txt", "dosdevices/d:/Data/File.txt"},
    };
    for (const auto& c : cases) {
        // Results are compared as whole paths, so both the spelling and the dosdevices form must
        // match exactly.
        EXPECT_EQ(DrivePathInPrefix(c.windowsPath, prefix.Root()), prefix.Root() / c.expected)
            << c.windowsPath;
    }
    // A prefix that is not there yet still gives the path the file would have.
    testing::TempFolder folder;
    // Even without a prefix on disk, the parts are kept exactly as written.
    EXPECT_EQ(DrivePathInPrefix("C:\\Windows", folder.Path() / "none"),
              folder.Path() / "none/dosdevices/c:/Windows");
    // UNC, native absolute, relative and empty texts are not drive paths, so they give nullopt.
    for (const char* other : {"\\\\server\\share\\x", "/opt/x", "relative\\x", ""}) {
        EXPECT_FALSE(DrivePathInPrefix(other, prefix.Root())) << other;
    }
}

// One pattern row: a file name, a pattern, and whether they must match.
struct PatternCase {
    const char* name;
    const char* file;
    const char* pattern;
    bool matches;
};

std::ostream& operator<<(std::ostream& out, const PatternCase& c) {
    return out << c.name;
}

class FilePatterns : public ::testing::TestWithParam<PatternCase> {};

// The file name comes first, then the pattern.
TEST_P(FilePatterns, MatchLikeWindows) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(MatchesFilePattern(c.file, c.pattern), c.matches);
}

// "*.*" and "mv*.*" match names with no dot, as Windows does; "?" takes exactly one character,
// here a whole two-byte UTF-8 letter, and never none; a long run of 'a' against several stars must
// still end false, and an empty pattern matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePatterns,
    ::testing::Values(PatternCase{"StarInTheMiddle", "mvScope.dll", "mv*.dll", true},
                      PatternCase{"StarForNothing", "mv.dll", "mv*.dll", true},
                      PatternCase{"CaseFolded", "MVUSB.INF", "mv*.inf", true},
                      PatternCase{"LongerExtension", "mvusb.info", "mv*.inf", false},
                      PatternCase{"WrongStart", "amv.dll", "mv*.dll", false},
                      PatternCase{"MissingExtension", "mv", "mv*.dll", false},
                      PatternCase{"QuestionMarkIsOneCharacter", "a.b", "?.?", true},
                      PatternCase{"QuestionMarkNotTwo", "ab.b", "?.?", false},
                      PatternCase{"QuestionMarkNotNone", ".b", "?.b", false},
                      PatternCase{"QuestionMarkTakesAWholeLetter", "\xC3\xA4.txt", "?.txt", true},
                      PatternCase{"StarDotStarWithoutDot", "README", "*.*", true},
                      PatternCase{"PrefixDotStarWithoutDot", "mvx", "mv*.*", true},
                      PatternCase{"NoWildcard", "Msi.dll", "msi.dll", true},
                      PatternCase{"SeveralStars", "abcabd", "a*b*d", true},
                      PatternCase{"BacktrackingFails", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*c",
                                  false},
                      PatternCase{"EmptyPattern", "x", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsFolders, PresentWhenThePrefixHoldsThem) {
    testing::TestPrefix prefix;
    // A fresh TestPrefix holds both folders, and they come back as Windows paths.
    EXPECT_EQ(GetWindowsDir(prefix.Root()), "C:\\windows");
    EXPECT_EQ(GetSystemDir(prefix.Root()), "C:\\windows\\system32");
}

// Each folder is reported only if it exists: without system32 the system folder is empty, while
// the Windows folder is still given.
TEST(WindowsFolders, SystemFolderMissing) {
    testing::TestPrefix prefix;
    fs::remove(prefix.DriveC() / "windows" / "system32");
    EXPECT_EQ(GetWindowsDir(prefix.Root()), "C:\\windows");
    EXPECT_EQ(GetSystemDir(prefix.Root()), "");
}

// Both no prefix and a folder that is not a prefix give empty strings.
TEST(WindowsFolders, EmptyWithoutPrefix) {
    EXPECT_EQ(GetWindowsDir(std::nullopt), "");
    EXPECT_EQ(GetSystemDir(std::nullopt), "");
    testing::TempFolder notAPrefix;
    EXPECT_EQ(GetWindowsDir(notAPrefix.Path()), "");
}

}  // namespace
}  // namespace zantrix
