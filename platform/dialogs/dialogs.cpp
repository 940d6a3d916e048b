// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "platform/dialogs/qt_text.h"

namespace zantrix {

namespace {

// Qt reads a filter's patterns from the parentheses at its end, so "All Files (*.*)" alone would
// match only names with a period. Each filter is handed over as its label followed by its own
// patterns, and the dialog is told to show the label alone.
QString QtNameFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) {
        patterns << FromUtf8(pattern);
    }
    return FromUtf8(filter.label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

class FileDialog : public QFileDialog {
  public:
    FileDialog(QWidget* owner, bool existingFoldersOnly)
        : QFileDialog(owner), existingFoldersOnly_(existingFoldersOnly) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (existingFoldersOnly_ && !files.isEmpty()) {
            const QFileInfo chosen(files.first());
            if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
                // The dialog stays open for another choice.
                const std::unique_ptr<QMessageBox> box(MakeMessageBox(
                    QDir::toNativeSeparators(chosen.absolutePath()) +
                        QStringLiteral("\nThis folder does not exist. Check the path and try "
                                       "again."),
                    this));
                box->exec();
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    bool existingFoldersOnly_;
};

}  // namespace

QString ProgramTitle() {
    return QStringLiteral("Zantrix");
}

QMessageBox* MakeMessageBox(const QString& text, QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    // Some styles put a picture on the OK button; the box shows text alone.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    return box;
}

QFileDialog* MakeFileDialog(const FileDialogRequest& request, QWidget* owner) {
    auto* dialog = new FileDialog(owner, request.existingFoldersOnly);
    dialog->setWindowTitle(FromUtf8(request.title));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmReplace);
    // The chosen file need not exist, also when opening: a name typed into an existing folder is
    // taken as it is.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                        : QFileDialog::AcceptOpen);
    QStringList filters;
    QStringList suffixes;
    for (const FileFilter& filter : request.filters) {
        filters << QtNameFilter(filter);
        suffixes << FromUtf8(filter.defaultSuffix);
    }
    if (!request.folder.empty()) {
        dialog->setDirectory(FromUtf8(request.folder));
    }
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) {
        dialog->selectNameFilter(filters.first());
        dialog->setDefaultSuffix(suffixes.first());
    }
    // The suffix follows the filter, so that the question before replacing a file names the file
    // that is written.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog, filters, suffixes](const QString& filter) {
                         const qsizetype index = filters.indexOf(filter);
                         dialog->setDefaultSuffix(index >= 0 ? suffixes[index] : QString());
                     });
    return dialog;
}

}  // namespace zantrix
