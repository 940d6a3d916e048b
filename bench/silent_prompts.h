// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "mainwindow/user_prompts.h"

namespace zantrix {

// Prompts that show nothing and cancel every dialog, so that a benchmark never waits on a user.
class SilentPrompts : public UserPrompts {
  public:
    void ShowMessage(const QString&) override {}
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
};

}  // namespace zantrix
