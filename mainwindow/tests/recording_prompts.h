// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "mainwindow/user_prompts.h"

namespace zantrix {

// Answers every message box and file dialog at once and keeps what they asked, so that tests
// never wait on a modal loop. A test can also look at the window while a box is up.
class RecordingPrompts : public UserPrompts {
  public:
    void ShowMessage(const QString& text) override {
        messages.append(text);
        if (whileShown) {
            whileShown(text);
        }
    }

    // Each dialog takes the next answer; without one left it is cancelled.
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        if (fileAnswers.empty()) {
            return std::nullopt;
        }
        std::optional<std::filesystem::path> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    QStringList messages;
    std::function<void(const QString&)> whileShown;

    std::deque<std::optional<std::filesystem::path>> fileAnswers;
    std::vector<FileDialogRequest> dialogs;
};

}  // namespace zantrix
