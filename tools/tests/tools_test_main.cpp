// The tool windows' tests run in one QApplication on Qt's offscreen platform, each test with
// empty preferences in a temporary folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "settings/tests/temp_folder.h"
#include "tools/tests/user_preferences.h"

namespace {

// Gives each test a fresh preferences folder; main appends it to gtest's listeners, so it runs
// around every test.
class FreshPreferencesPerTest : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo&) override {
        // The new folder must exist before UsePreferencesIn points QSettings' user scope at it and
        // clears the program's preferences there.
        folder_ = std::make_unique<zantrix::testing::TempFolder>();
        zantrix::testing::UsePreferencesIn(QString::fromStdString(folder_->path().string()));
    }
    // Drops this test's folder, so the next test starts with another.
    void OnTestEnd(const testing::TestInfo&) override { folder_.reset(); }

  private:
    std::unique_ptr<zantrix::testing::TempFolder> folder_;
};

// Swallows only messages beginning with "This plugin does not support"; all others still reach
// stderr in Qt's format.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    // Setting it only when empty lets a platform chosen in the environment win; it must precede
    // QApplication, which loads the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // gtest takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshPreferencesPerTest);
    return RUN_ALL_TESTS();
}
