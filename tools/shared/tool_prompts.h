// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/dialogs/file_dialog_request.h"
#include "tools/shared/image_size.h"

class QWidget;

namespace zantrix {

// A file name chosen in a save dialog and the position of the filter that was selected.
struct SaveChoice {
    QString path;
    int filter = 0;
};

// What a report is headed with, as the user types it: a title and notes, one a line.
struct HeadingChoice {
    QString title;
    QStringList notes;
};

// The message boxes and file dialogs of the tool windows, behind one interface so that tests
// answer them without a modal loop.
class ToolPrompts {
  public:
    virtual ~ToolPrompts() = default;

    // A modal message with only an OK button, no icon and the program's title as caption.
    virtual void ShowMessage(const QString& text) = 0;

    // A modal save dialog as the request describes it; the chosen name and filter, or nothing
    // when it was cancelled.
    virtual std::optional<SaveChoice> ChooseSaveFile(const FileDialogRequest& request) = 0;

    // A modal open dialog as the request describes it; the chosen file, or nothing when it was
    // cancelled.
    virtual std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) = 0;

    // A modal dialog that asks for the width and the height of an exported image, each within
    // kLeastImageSide to kMostImageSide, `proposed` filled in; the size given, or nothing when it
    // was cancelled.
    virtual std::optional<ImageSize> ChooseImageSize(const ImageSize& proposed) = 0;
    // The same where several files may be chosen at once (the scans of one test); each chosen
    // file, or nothing when it was cancelled.
    virtual std::optional<QStringList> ChooseOpenFiles(const FileDialogRequest& request) = 0;

    // A modal dialog titled `title` that asks for a report's title and notes, filled with
    // `previous`; what was typed, or nothing when it was cancelled.
    virtual std::optional<HeadingChoice> AskReportHeading(const QString& title,
                                                          const HeadingChoice& previous) = 0;
};

// The program's message box and file dialog, owned by `owner`.
class QtToolPrompts : public ToolPrompts {
  public:
    explicit QtToolPrompts(QWidget* owner) : owner_(owner) {}

    void ShowMessage(const QString& text) override;
    std::optional<SaveChoice> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<ImageSize> ChooseImageSize(const ImageSize& proposed) override;
    std::optional<QStringList> ChooseOpenFiles(const FileDialogRequest& request) override;
    std::optional<HeadingChoice> AskReportHeading(const QString& title,
                                                  const HeadingChoice& previous) override;

  private:
    QWidget* owner_;
};

// `prompts`, or where none is given (tests give theirs) the program's own, owned by `owner`.
std::unique_ptr<ToolPrompts> PromptsOr(std::unique_ptr<ToolPrompts> prompts, QWidget* owner);

// The prompts of one window, whose file dialogs open in the folder of the file last chosen in
// that window, to open or to save, rather than in the program's start folder. The folder is kept
// in the user's preferences under `preference` ("Plot/dialogFolder"), so that the window opens
// there again the next time; a folder that is gone leaves the dialog in the current folder.
std::unique_ptr<ToolPrompts> KeepingDialogFolder(std::unique_ptr<ToolPrompts> prompts,
                                                 const QString& preference);

}  // namespace zantrix
