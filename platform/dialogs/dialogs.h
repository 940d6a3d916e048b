// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/dialogs/file_dialog_request.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zantrix {

// The program's title, the caption of its window and of its message boxes.
QString ProgramTitle();

// A modal message box with only an OK button, no icon and the program's title as caption, ready
// to be run; the caller owns it.
QMessageBox* MakeMessageBox(const QString& text, QWidget* owner);

// The file dialog a request describes, ready to be run; the caller owns it. It is Qt's own dialog
// on every platform, so that the filters match alike everywhere: each filter shows its label, and
// matches by its patterns ("All Files (*.*)" matches every name, also one without a period).
// With `existingFoldersOnly` it refuses a name in a folder that does not exist, and it asks
// before replacing an existing file when saving with `confirmReplace`. A name typed without a
// suffix gets the chosen filter's default suffix first, so that the question names the file
// that is chosen.
QFileDialog* MakeFileDialog(const FileDialogRequest& request, QWidget* owner);

}  // namespace zantrix
