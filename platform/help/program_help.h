// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace zantrix {

// The program's help file: the folder that holds the program file, without a trailing separator,
// followed by "\ZantrixHelp.chm". When there is no such file but an installed copy lies in
// "../share/zantrix" relative to that folder (bin/ and share/ of one installation prefix), the
// path of that copy instead; when neither exists, the path beside the program.
std::string ProgramHelpPath(const QString& programFolder);

// The Help command of the main window: a fresh RoboHelp_CSH shows context 1 of the program's help
// file, with no owner window, and its result is not examined. When the file is missing or cannot
// be shown nothing appears and nothing is reported. `mainWindow` is the window the command came
// from; the help window does not belong to it. Returns whether the help window shows the topic,
// for callers other than the Help command.
bool ShowProgramHelp(QWidget* mainWindow);

// The topic with context number `context` of the program's help file, shown as the Help command
// shows its first topic; the Help buttons of the program's other windows use it. Returns whether
// the help window shows the topic.
bool ShowProgramHelpTopic(int context);

}  // namespace zantrix
