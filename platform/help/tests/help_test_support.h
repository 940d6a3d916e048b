// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace zantrix::test {

// The help file as the build makes it.
inline std::filesystem::path BuiltHelpFile() {
    return ZANTRIX_HELP_FILE;
}

// A help file that makes chmlib divide by zero while it opens the archive.
inline std::filesystem::path CrashingHelpFile() {
    return std::filesystem::path(ZANTRIX_HELP_FIXTURES) / "divides-by-zero.chm";
}

// A help file whose directory sends chmlib round a loop for ever.
inline std::filesystem::path LoopingHelpFile() {
    return std::filesystem::path(ZANTRIX_HELP_FIXTURES) / "loops-for-ever.chm";
}

// Writes a copy of the built help file, cut or changed as `change` says, into `folder`.
std::filesystem::path WriteVariant(const QTemporaryDir& folder, const std::string& name,
                                   const std::function<std::string(std::string)>& change);

// The top-level widgets that are visible: a help window, a message box, anything.
int VisibleTopLevelWindows();

}  // namespace zantrix::test
