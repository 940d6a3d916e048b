// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/help_file_path.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace zantrix {
namespace {

// A Wine prefix in a temporary folder with drive C:, set as $WINEPREFIX while the test runs.
class FixturePrefix : public ::testing::Test {
  protected:
    // Builds a prefix whose dosdevices/c: is a relative link to ../drive_c, and puts a one-byte
    // help file under Program Files/Zantrix so the lookup has real names on disk to match. The old
    // WINEPREFIX is saved for TearDown.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        prefix_ = folder_.path().toStdString();
        std::filesystem::create_directories(prefix_ / "drive_c/Program Files/Zantrix");
        std::filesystem::create_directories(prefix_ / "dosdevices");
        // The expected paths below go through dosdevices/c: and not drive_c, so the mapping is
        // expected to leave this link unresolved.
        std::filesystem::create_directory_symlink("../drive_c", prefix_ / "dosdevices/c:");
        std::ofstream(prefix_ / "drive_c/Program Files/Zantrix/ZantrixHelp.chm") << "x";
        // If the variable is unset, oldPrefix_ stays empty, and TearDown then unsets the variable
        // again rather than setting it to an empty string.
        if (const char* old = std::getenv("WINEPREFIX")) {
            oldPrefix_ = old;
        }
        setenv("WINEPREFIX", prefix_.c_str(), 1);
    }
    void TearDown() override {
        if (oldPrefix_) {
            setenv("WINEPREFIX", oldPrefix_->c_str(), 1);
        } else {
            unsetenv("WINEPREFIX");
        }
    }

    QTemporaryDir folder_;
    std::filesystem::path prefix_;
    std::optional<std::string> oldPrefix_;
};

// Backslashes, other letter cases and a doubled slash all come out with the names as they are
// spelled on disk. A folder that does not exist gives nothing to match against.
TEST_F(FixturePrefix, DrivePathsMapIntoThePrefixWithoutRegardToCase) {
    const std::filesystem::path expected =
        prefix_ / "dosdevices/c:/Program Files/Zantrix/ZantrixHelp.chm";
    EXPECT_EQ(HelpFileHostPath("C:\\Program Files\\Zantrix\\ZantrixHelp.chm"), expected);
    EXPECT_EQ(HelpFileHostPath("c:\\PROGRAM FILES\\zantrix\\zantrixhelp.CHM"), expected);
    EXPECT_EQ(HelpFileHostPath("C:/Program Files//Zantrix/ZantrixHelp.chm"), expected);
    // A file that is not there keeps the name it was given.
    EXPECT_EQ(HelpFileHostPath("C:\\Program Files\\Missing\\ZantrixHelp.chm"),
              prefix_ / "dosdevices/c:/Program Files/Missing/ZantrixHelp.chm");
}

// This is a plain test without the fixture: a path with no drive letter is taken as a host path,
// and each backslash becomes a slash.
TEST(HelpFileHostPath, HostPathsTakeEitherSeparator) {
    EXPECT_EQ(HelpFileHostPath("/opt/zantrix/bin\\ZantrixHelp.chm"),
              std::filesystem::path("/opt/zantrix/bin/ZantrixHelp.chm"));
    EXPECT_EQ(HelpFileHostPath("\\ZantrixHelp.chm"), std::filesystem::path("/ZantrixHelp.chm"));
}

}  // namespace
}  // namespace zantrix
