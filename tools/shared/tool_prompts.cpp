// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/tool_prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <memory>

#include "platform/dialogs/dialogs.h"
#include "tools/shared/report_heading_dialog.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

// The box is deleted when this returns, after exec's modal loop ends.
void QtToolPrompts::ShowMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(text, owner_));
    box->exec();
}

// The filter index is the selected filter's position in nameFilters; indexOf gives -1 if it is
// missing, and ChooseExportFormat then takes the first format. An accepted dialog with no file
// counts as cancelled.
std::optional<SaveChoice> QtToolPrompts::ChooseSaveFile(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{
        dialog->selectedFiles().constFirst(),
        static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()))};
}

// Only the first selected file is returned.
std::optional<QString> QtToolPrompts::ChooseOpenFile(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles().constFirst();
}

std::optional<QStringList> QtToolPrompts::ChooseOpenFiles(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, owner_));
    // Set after MakeFileDialog builds the dialog, so several existing files may be chosen whatever
    // mode the request gives.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog->selectedFiles();
}

std::optional<HeadingChoice> QtToolPrompts::AskReportHeading(const QString& title,
                                                             const HeadingChoice& previous) {
    // The dialog lives on the stack, and Heading is read only after it is accepted.
    ReportHeadingDialog dialog(title, previous, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Heading();
}

// Each side is limited to kLeastImageSide..kMostImageSide, and QSpinBox clamps a proposed value
// outside that into the range. The boxes, buttons and layout are all children of the dialog and go
// with it.
std::optional<ImageSize> QtToolPrompts::ChooseImageSize(const ImageSize& proposed) {
    QDialog dialog(owner_);
    dialog.setWindowTitle(QStringLiteral("Image Size"));
    dialog.setWindowModality(Qt::ApplicationModal);
    const auto side = [&dialog](int value) {
        auto* box = new QSpinBox(&dialog);
        box->setRange(kLeastImageSide, kMostImageSide);
        box->setValue(value);
        box->setSuffix(QStringLiteral(" px"));
        return box;
    };
    QSpinBox* width = side(proposed.width);
    QSpinBox* height = side(proposed.height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    // BuddyLabel ties each label to its box, so the label's marked letter moves focus there.
    form->addRow(BuddyLabel(QStringLiteral("&Width"), width, &dialog), width);
    form->addRow(BuddyLabel(QStringLiteral("H&eight"), height, &dialog), height);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The values are read only after OK, while the dialog still exists.
    return ImageSize{width->value(), height->value()};
}

namespace {

// Wraps other prompts: file dialogs open in a folder kept under a preference key, and each chosen
// file's folder is stored back. Messages, image sizes and headings pass straight through.
class FolderKeepingPrompts : public ToolPrompts {
  public:
    FolderKeepingPrompts(std::unique_ptr<ToolPrompts> prompts, const QString& preference)
        : prompts_(std::move(prompts)), preference_(preference) {}

    void ShowMessage(const QString& text) override { prompts_->ShowMessage(text); }
    std::optional<SaveChoice> ChooseSaveFile(const FileDialogRequest& request) override {
        // The folder is stored only when a file is chosen; cancelling leaves the preference as it
        // was.
        std::optional<SaveChoice> chosen = prompts_->ChooseSaveFile(InTheFolder(request));
        if (chosen) {
            Keep(chosen->path);
        }
        return chosen;
    }
    std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) override {
        std::optional<QString> chosen = prompts_->ChooseOpenFile(InTheFolder(request));
        if (chosen) {
            Keep(*chosen);
        }
        return chosen;
    }
    std::optional<QStringList> ChooseOpenFiles(const FileDialogRequest& request) override {
        std::optional<QStringList> chosen = prompts_->ChooseOpenFiles(InTheFolder(request));
        // An empty list stores nothing; otherwise only the first file's folder is kept.
        if (chosen && !chosen->isEmpty()) {
            Keep(chosen->constFirst());
        }
        return chosen;
    }
    std::optional<ImageSize> ChooseImageSize(const ImageSize& proposed) override {
        return prompts_->ChooseImageSize(proposed);
    }
    std::optional<HeadingChoice> AskReportHeading(const QString& title,
                                                  const HeadingChoice& previous) override {
        return prompts_->AskReportHeading(title, previous);
    }

  private:
    // The request is taken by value, so the caller's copy is unchanged. A folder the caller set
    // wins, and the stored one is used only while it is still a directory.
    FileDialogRequest InTheFolder(FileDialogRequest request) const {
        const QString folder = UserPreferences().value(preference_).toString();
        if (request.folder.empty() && !folder.isEmpty() && QFileInfo(folder).isDir()) {
            request.folder = folder.toStdString();
        }
        return request;
    }
    void Keep(const QString& file) const {
        // absolutePath is the file's folder: "/t/a.png" stores "/t".
        UserPreferences().setValue(preference_, QFileInfo(file).absolutePath());
    }

    std::unique_ptr<ToolPrompts> prompts_;
    QString preference_;
};

}  // namespace

// The returned prompts own the wrapped ones.
std::unique_ptr<ToolPrompts> KeepingDialogFolder(std::unique_ptr<ToolPrompts> prompts,
                                                 const QString& preference) {
    return std::make_unique<FolderKeepingPrompts>(std::move(prompts), preference);
}

// With no prompts given, the real Qt dialogs are used under owner; anything given, such as test
// prompts, is returned as it is.
std::unique_ptr<ToolPrompts> PromptsOr(std::unique_ptr<ToolPrompts> prompts, QWidget* owner) {
    if (!prompts) {
        return std::make_unique<QtToolPrompts>(owner);
    }
    return prompts;
}

}  // namespace zantrix
