// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/tool_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <memory>

#include "platform/dialogs/dialogs.h"
#include "tools/shared/report_heading_dialog.h"

namespace zantrix {

void QtToolPrompts::ShowMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(text, owner_));
    box->exec();
}

std::optional<SaveChoice> QtToolPrompts::ChooseSaveFile(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{
        dialog->selectedFiles().constFirst(),
        static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()))};
}

std::optional<QString> QtToolPrompts::ChooseOpenFile(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles().constFirst();
}

std::optional<QStringList> QtToolPrompts::ChooseOpenFiles(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles();
}

std::optional<HeadingChoice> QtToolPrompts::AskReportHeading(const QString& title,
                                                             const HeadingChoice& previous) {
    ReportHeadingDialog dialog(title, previous, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Heading();
}

std::unique_ptr<ToolPrompts> PromptsOr(std::unique_ptr<ToolPrompts> prompts, QWidget* owner) {
    if (!prompts) {
        return std::make_unique<QtToolPrompts>(owner);
    }
    return prompts;
}

}  // namespace zantrix
