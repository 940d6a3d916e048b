#pragma once

#include <QString>
#include <string>

class QWidget;

namespace zantrix {

// The program's help file: the folder that holds the program file, without a trailing separator,
// followed by "\ZantrixHelp.chm".
std::string ProgramHelpPath(const QString& programFolder);

// The Help command of the main window: a fresh RoboHelp_CSH shows context 1 of the program's help
// file, with no owner window, and its result is not examined. When the file is missing or cannot
// be shown nothing appears and nothing is reported. `mainWindow` is the window the command came
// from; the help window does not belong to it.
void ShowProgramHelp(QWidget* mainWindow);

}  // namespace zantrix
