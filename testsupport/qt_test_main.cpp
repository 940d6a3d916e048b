// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test of Qt widgets, in place of GoogleTest's own: one QApplication for the
// whole run, on Qt's offscreen platform unless the environment names another, so the tests need
// no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "testsupport/temp_folder.h"

namespace {

// The offscreen platform says so for every window feature it leaves out (raising a window,
// grabbing the keyboard); those notes are no findings of the tests.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The main window reads and writes "Settings.ini" in the current directory at start and exit.
// Every test starts in a fresh empty folder of its own, so that no test sees another's file, also
// when CTest runs several test processes at once. The user's preferences (QSettings: the plot's
// remembered choices) go into that folder too, so that no test reads or writes the user's own.
class FreshFolderPerTest : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = std::make_unique<zantrix::testing::TempFolder>();
        std::filesystem::current_path(folder_->Path());
        const QString preferences = QString::fromStdString(folder_->Path().string());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, preferences);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::filesystem::current_path(folder_->Path().parent_path());
        folder_.reset();
    }

  private:
    std::unique_ptr<zantrix::testing::TempFolder> folder_;
};

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
    return RUN_ALL_TESTS();
}
