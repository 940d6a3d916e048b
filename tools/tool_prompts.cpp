// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zantrix {

void QtToolPrompts::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zantrix"), text, QMessageBox::Ok, owner_);
    box.exec();
}

std::optional<SaveChoice> QtToolPrompts::ChooseSaveFile(const QString& title,
                                                        const QStringList& filters) {
    // Qt's own dialog on every platform, as the settings commands use it, so that the filters
    // behave alike everywhere.
    QFileDialog dialog(owner_, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace zantrix
