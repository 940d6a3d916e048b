// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <filesystem>
#include <optional>

#include "platform/dialogs/dialogs.h"

class QWidget;

namespace zantrix {

// Every message box and file dialog of the main window goes through this interface, so that
// tests can answer them without a modal loop.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // A modal message with only an OK button, no icon and the program's title as caption;
    // returns when the user has closed it.
    virtual void ShowMessage(const QString& text) = 0;

    // A modal file dialog as the request describes it; the chosen path, or nothing when the user
    // cancelled it or it failed.
    virtual std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) = 0;
};

// The message boxes and file dialogs a user sees.
class QtUserPrompts : public UserPrompts {
  public:
    explicit QtUserPrompts(QWidget* owner) : owner_(owner) {}

    void ShowMessage(const QString& text) override;
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;

  private:
    QWidget* owner_;
};

}  // namespace zantrix
