#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "mainwindow/user_prompts.h"

namespace zantrix {

// Answers every message box at once and keeps its text, so that tests never wait on a modal
// loop. A test can also look at the window while a box is up.
class RecordingPrompts : public UserPrompts {
  public:
    void ShowMessage(const QString& text) override {
        messages.append(text);
        if (whileShown) {
            whileShown(text);
        }
    }

    QStringList messages;
    std::function<void(const QString&)> whileShown;
};

}  // namespace zantrix
