// The GUI tests run in one QApplication on Qt's offscreen platform, so they need no display.
// This main takes the place of GoogleTest's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "settings/tests/temp_folder.h"
#include "tools/tests/user_preferences.h"

namespace {

// The offscreen platform says so for every window feature it leaves out (raising a window,
// grabbing the keyboard); those notes are no findings of the tests.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The window reads and writes "Settings.ini" in the current directory at start and exit. Every
// test starts in a fresh empty folder of its own, so that no test sees another's file, also when
// CTest runs several test processes at once. The tool windows' preferences go there too.
class FreshFolderPerTest : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = std::make_unique<zantrix::testing::TempFolder>();
        std::filesystem::current_path(folder_->path());
        zantrix::testing::UsePreferencesIn(QString::fromStdString(folder_->path().string()));
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::filesystem::current_path(folder_->path().parent_path());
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
