#include "platform/help/program_help.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/help/robohelp_csh.h"

namespace zantrix {

std::string ProgramHelpPath(const QString& programFolder) {
    QString folder = QDir::toNativeSeparators(programFolder);
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        folder.chop(1);
    }
    return (folder + QStringLiteral("\\ZantrixHelp.chm")).toStdString();
}

void ShowProgramHelp(QWidget* mainWindow) {
    (void)mainWindow;
    RoboHelp_CSH help;
    help.RH_ShowHelp(nullptr, ProgramHelpPath(QCoreApplication::applicationDirPath()),
                     HH_HELP_CONTEXT, 1);
}

}  // namespace zantrix
