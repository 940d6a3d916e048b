#include "platform/help/program_help.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "platform/help/help_window.h"
#include "platform/help/html_help.h"
#include "platform/help/robohelp_csh.h"
#include "platform/help/tests/help_test_support.h"

namespace zantrix {
namespace {

class ProgramHelp : public ::testing::Test {
  protected:
    void TearDown() override { HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0); }
};

struct PathCase {
    const char* name;
    const char* folder;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpPath : public ::testing::TestWithParam<PathCase> {};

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

// The test program finds the help file beside itself, as the program does.
TEST_F(ProgramHelp, HelpCommandShowsTheFirstTopicOfTheFileBesideTheProgram) {
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/ZantrixHelp.chm"));
    ShowProgramHelp(nullptr);
    ASSERT_EQ(test::VisibleTopLevelWindows(), 1);
    HelpWindow* window = nullptr;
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

TEST_F(ProgramHelp, RoboHelpPassesChmPathsOnInAnyLetterCase) {
    QTemporaryDir folder;
    const auto upper = test::WriteVariant(folder, "HELP.CHM", [](std::string b) { return b; });
    RoboHelp_CSH help;
    EXPECT_TRUE(help.RH_ShowHelp(nullptr, upper.string(), HH_HELP_CONTEXT, 1));
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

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
