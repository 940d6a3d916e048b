// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/tests/help_test_support.h"

#include "testsupport/temp_folder.h"

namespace zantrix::test {

// Reads the whole built help file, passes its bytes by value to `change`, writes the result under
// `name` in the folder and returns that path. A `change` that returns its input gives a
// byte-for-byte copy under a new name.
std::filesystem::path WriteVariant(const QTemporaryDir& folder, const std::string& name,
                                   const std::function<std::string(std::string)>& change) {
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / name;
    testing::WriteBytes(path, change(testing::ReadBytes(BuiltHelpFile())));
    return path;
}

// Hidden top-level widgets, such as a closed window that is not yet deleted, are not counted.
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
