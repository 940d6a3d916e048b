#include "platform/help/tests/help_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zantrix::test {

namespace {

// The viewer needs a QApplication; the test cases share one, made before the first case runs.
class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "help_viewer_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace

std::filesystem::path WriteVariant(const QTemporaryDir& folder, const std::string& name,
                                   const std::function<std::string(std::string)>& change) {
    std::ifstream in(BuiltHelpFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / name;
    std::ofstream out(path, std::ios::binary);
    const std::string changed = change(std::move(bytes));
    out.write(changed.data(), static_cast<std::streamsize>(changed.size()));
    return path;
}

int VisibleTopLevelWindows() {
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            ++visible;
        }
    }
    return visible;
}

}  // namespace zantrix::test
