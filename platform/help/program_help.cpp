// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/program_help.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <system_error>

#include "platform/help/help_file_path.h"
#include "platform/help/robohelp_csh.h"

namespace zantrix {
namespace {

// Trailing separators are stripped so that "C:\Prog\" and "C:\Prog" both give
// "C:\Prog\ZantrixHelp.chm". The file name is always joined with a backslash, even where
// toNativeSeparators leaves '/'.
std::string HelpPathIn(const QString& folder) {
    QString native = QDir::toNativeSeparators(folder);
    while (native.endsWith(QLatin1Char('/')) || native.endsWith(QLatin1Char('\\'))) {
        native.chop(1);
    }
    return (native + QStringLiteral("\\ZantrixHelp.chm")).toStdString();
}

bool IsFile(const std::string& helpPath) {
    // The error_code overload turns a missing folder or a denied access into false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(HelpFileHostPath(helpPath), error);
}

}  // namespace

std::string ProgramHelpPath(const QString& programFolder) {
    const std::string beside = HelpPathIn(programFolder);
    // A help file beside the program wins over an installed copy.
    if (IsFile(beside)) {
        return beside;
    }
    // An installation keeps programs in <prefix>/bin and their data in <prefix>/share/<name>.
    const std::string installed =
        HelpPathIn(QDir::cleanPath(programFolder + QStringLiteral("/../share/zantrix")));
    // When neither file exists, the path beside the program is still returned; showing it later
    // fails quietly.
    return IsFile(installed) ? installed : beside;
}

bool ShowProgramHelp(QWidget* mainWindow) {
    (void)mainWindow;
    return ShowProgramHelpTopic(1);
}

bool ShowProgramHelpTopic(int context) {
    RoboHelp_CSH help;
    // A negative context turns into a huge value. Where uintptr_t is wider than 32 bits,
    // ShowContext refuses it.
    return help.RH_ShowHelp(nullptr, ProgramHelpPath(QCoreApplication::applicationDirPath()),
                            HH_HELP_CONTEXT, static_cast<std::uintptr_t>(context));
}

}  // namespace zantrix
