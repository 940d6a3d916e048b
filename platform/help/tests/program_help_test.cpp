// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/program_help.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "platform/help/help_window.h"
#include "platform/help/html_help.h"
#include "platform/help/robohelp_csh.h"
#include "platform/help/tests/help_test_support.h"

namespace zantrix {
namespace {

// Closes every help window after each test, so the visible-window counts in the next test start
// from zero.
class ProgramHelp : public ::testing::Test {
  protected:
    void TearDown() override { HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0); }
};

// `folder` is passed as the program folder, and `expected` is the exact path string that
// ProgramHelpPath must return.
struct PathCase {
    const char* name;
    const char* folder;
    const char* expected;
};

// Prints the case by its name in gtest output.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpPath : public ::testing::TestWithParam<PathCase> {};

// The file name is joined with a backslash, and a trailing separator of either kind is dropped
// first: "/opt/zantrix/bin/" gives "/opt/zantrix/bin\ZantrixHelp.chm", and "/" gives
// "\ZantrixHelp.chm".
TEST_P(HelpPath, IsTheProgramFolderAndTheFileName) {
    EXPECT_EQ(ProgramHelpPath(QString::fromUtf8(GetParam().folder)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpPath,
                         ::testing::Values(PathCase{"hostFolder", "/opt/zantrix/bin",
                                                    "/opt/zantrix/bin\\ZantrixHelp.chm"},
                                           PathCase{"trailingSeparator", "/opt/zantrix/bin/",
                                                    "/opt/zantrix/bin\\ZantrixHelp.chm"},
                                           PathCase{"root", "/", "\\ZantrixHelp.chm"},
                                           PathCase{"windowsFolder", "C:\\Program Files\\Zantrix\\",
                                                    "C:\\Program Files\\Zantrix\\ZantrixHelp.chm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the program looks in an installation: <prefix>/bin/zantrix finds the help file beside
// itself first, then in <prefix>/share/zantrix.
struct LookupCase {
    // Used as the test case name.
    const char* name;
    bool beside;     // bin/ZantrixHelp.chm exists
    bool installed;  // share/zantrix/ZantrixHelp.chm exists
    // The path that should be returned, relative to the temporary prefix, in the form
    // ProgramHelpPath builds it.
    const char* expected;
};

// Prints the case by its name in gtest output.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpLookup : public ::testing::TestWithParam<LookupCase> {};

// Builds bin and share/zantrix under a temporary prefix and creates empty files as the case asks.
// Only existence matters here, not content.
TEST_P(HelpLookup, PrefersTheFileBesideTheProgram) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("share/zantrix"));
    const auto touch = [&](const char* relative) {
        // Opening for writing creates an empty file, which is closed when the QFile goes out of
        // scope.
        QFile file(prefix.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    if (GetParam().beside) {
        touch("bin/ZantrixHelp.chm");
    }
    if (GetParam().installed) {
        touch("share/zantrix/ZantrixHelp.chm");
    }
    const QString expected = prefix.path() + QString::fromUtf8(GetParam().expected);
    EXPECT_EQ(ProgramHelpPath(prefix.filePath("bin")), expected.toStdString());
    // The folder as QCoreApplication names it, and with a trailing separator.
    EXPECT_EQ(ProgramHelpPath(prefix.filePath("bin") + "/"), expected.toStdString());
}

// When neither file exists, the path beside the program is returned, so the missing file is
// reported at its first place.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLookup,
    ::testing::Values(LookupCase{"both", true, true, "/bin\\ZantrixHelp.chm"},
                      LookupCase{"besideOnly", true, false, "/bin\\ZantrixHelp.chm"},
                      LookupCase{"installedOnly", false, true, "/share/zantrix\\ZantrixHelp.chm"},
                      LookupCase{"neither", false, false, "/bin\\ZantrixHelp.chm"}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory named ZantrixHelp.chm in bin is passed over, and the real file in share/zantrix is
// chosen.
TEST(HelpLookupFolders, AFolderNamedLikeTheFileIsNoHelpFile) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin/ZantrixHelp.chm"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/zantrix"));
    QFile installed(prefix.filePath("share/zantrix/ZantrixHelp.chm"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    EXPECT_EQ(ProgramHelpPath(prefix.filePath("bin")),
              (prefix.path() + "/share/zantrix\\ZantrixHelp.chm").toStdString());
}

// The help window opens from an installed layout, with no copy beside the program.
TEST_F(ProgramHelp, InstalledHelpFileOpensAtTheFirstTopic) {
    // Only share/zantrix gets a copy, so the help can open only through the installed location.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("share/zantrix"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(test::BuiltHelpFile().string()),
                            prefix.filePath("share/zantrix/ZantrixHelp.chm")));
    RoboHelp_CSH help;
    EXPECT_TRUE(
        help.RH_ShowHelp(nullptr, ProgramHelpPath(prefix.filePath("bin")), HH_HELP_CONTEXT, 1));
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

// The test program finds the help file beside itself, as the program does.
TEST_F(ProgramHelp, HelpCommandShowsTheFirstTopicOfTheFileBesideTheProgram) {
    // A precondition of the build: a copy of the help file must sit beside the test program.
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/ZantrixHelp.chm"));
    EXPECT_TRUE(ShowProgramHelp(nullptr));
    ASSERT_EQ(test::VisibleTopLevelWindows(), 1);
    HelpWindow* window = nullptr;
    // Keeps the last visible top-level widget. dynamic_cast leaves it null if that widget is not a
    // help window, and the ASSERT below then fails.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            window = dynamic_cast<HelpWindow*>(widget);
        }
    }
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Browser()->source().path(), "/topics/overview.htm");
    // Again from the same window: still one help window.
    ShowProgramHelp(nullptr);
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

// The other windows' Help buttons open their own topics by context number.
TEST_F(ProgramHelp, TopicsOpenByTheirContextNumbers) {
    // Each context number from 11 to 14 maps to one topic, shown in the same help window.
    const struct {
        int context;
        const char* topic;
    } topics[] = {{11, "/topics/plot.htm"},
                  {12, "/topics/link_details.htm"},
                  {13, "/topics/rf_exposure.htm"},
                  {14, "/topics/command_line.htm"}};
    for (const auto& t : topics) {
        // Labels any failure inside this iteration with the context number being checked.
        SCOPED_TRACE(t.context);
        EXPECT_TRUE(ShowProgramHelpTopic(t.context));
        HelpWindow* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                window = dynamic_cast<HelpWindow*>(widget);
            }
        }
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Browser()->source().path(), t.topic);
    }
}

// Unchanged bytes under an upper-case .CHM name must still be accepted.
TEST_F(ProgramHelp, RoboHelpPassesChmPathsOnInAnyLetterCase) {
    QTemporaryDir folder;
    const auto upper = test::WriteVariant(folder, "HELP.CHM", [](std::string b) { return b; });
    RoboHelp_CSH help;
    EXPECT_TRUE(help.RH_ShowHelp(nullptr, upper.string(), HH_HELP_CONTEXT, 1));
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

// The bytes are a valid help file; only the .hlp name makes RH_ShowHelp refuse it.
TEST_F(ProgramHelp, RoboHelpShowsNoOtherHelpFormats) {
    QTemporaryDir folder;
    // A good help file under another name is not handed to the HTML Help viewer.
    const auto other = test::WriteVariant(folder, "help.hlp", [](std::string b) { return b; });
    RoboHelp_CSH help;
    EXPECT_FALSE(help.RH_ShowHelp(nullptr, other.string(), HH_HELP_CONTEXT, 1));
    EXPECT_EQ(test::VisibleTopLevelWindows(), 0);
}

}  // namespace
}  // namespace zantrix
