// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/user_prompts.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <memory>

namespace zantrix {

// Runs the box made by MakeMessageBox modally; the unique_ptr deletes it once exec returns.
void QtUserPrompts::ShowMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(text, owner_));
    box->exec();
}

std::optional<std::filesystem::path> QtUserPrompts::ChooseFile(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    // A cancelled dialog, or any result other than Accepted, gives nothing.
    if (dialog->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog->selectedFiles();
    // An accepted dialog with no selection or an empty first name also gives nothing; only the
    // first selected file is used.
    if (files.isEmpty() || files.first().isEmpty()) {
        return std::nullopt;
    }
    // QFile::encodeName gives the name in the local file-system encoding before it becomes a path.
    return std::filesystem::path(QFile::encodeName(files.first()).toStdString());
}

}  // namespace zantrix
