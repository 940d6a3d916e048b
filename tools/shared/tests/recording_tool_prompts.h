// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "tools/shared/tool_prompts.h"

namespace zantrix {

// Answers the tool windows' dialogs from a queue and keeps every message, so that tests run
// without a modal loop. The record lives on when the window that owns the prompts is gone.
struct PromptRecord {
    QStringList messages;
    std::deque<std::optional<SaveChoice>> saveAnswers;  // an empty queue cancels
    std::deque<std::optional<QString>> openAnswers;     // an empty queue cancels
    // The size dialog's answers; an empty queue takes the size proposed, as Enter does.
    std::deque<std::optional<ImageSize>> sizeAnswers;
    std::deque<std::optional<HeadingChoice>> headingAnswers;  // an empty queue cancels
    std::vector<HeadingChoice> headingsShown;  // what each heading dialog was filled with
    QStringList dialogTitles;
    std::vector<FileDialogRequest> requests;  // each with the folder the dialog opens in
    std::vector<ImageSize> proposedSizes;
    // Called while a message is shown, as a modal message box would stand over the window.
    std::function<void()> whileMessageShown;
};

class RecordingToolPrompts : public ToolPrompts {
  public:
    explicit RecordingToolPrompts(std::shared_ptr<PromptRecord> record)
        : record_(std::move(record)) {}

    void ShowMessage(const QString& text) override {
        record_->messages.append(text);
        if (record_->whileMessageShown) {
            record_->whileMessageShown();
        }
    }
    std::optional<SaveChoice> ChooseSaveFile(const FileDialogRequest& request) override {
        record_->dialogTitles.append(QString::fromStdString(request.title));
        record_->requests.push_back(request);
        if (record_->saveAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = record_->saveAnswers.front();
        record_->saveAnswers.pop_front();
        // As the program's dialog does, a name without a suffix gets the chosen filter's.
        if (answer && answer->filter >= 0 &&
            static_cast<std::size_t>(answer->filter) < request.filters.size() &&
            QFileInfo(answer->path).suffix().isEmpty()) {
            const std::string& suffix =
                request.filters[static_cast<std::size_t>(answer->filter)].defaultSuffix;
            if (!suffix.empty()) {
                answer->path += QLatin1Char('.') + QString::fromStdString(suffix);
            }
        }
        return answer;
    }
    std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) override {
        record_->dialogTitles.append(QString::fromStdString(request.title));
        record_->requests.push_back(request);
        if (record_->openAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = record_->openAnswers.front();
        record_->openAnswers.pop_front();
        return answer;
    }

    std::optional<ImageSize> ChooseImageSize(const ImageSize& proposed) override {
        record_->proposedSizes.push_back(proposed);
        if (record_->sizeAnswers.empty()) {
            return proposed;
        }
        auto answer = record_->sizeAnswers.front();
        record_->sizeAnswers.pop_front();
        return answer;
    }

    // Several files come as one answer of the open queue, their names apart by line ends.
    std::optional<QStringList> ChooseOpenFiles(const FileDialogRequest& request) override {
        const std::optional<QString> answer = ChooseOpenFile(request);
        if (!answer) {
            return std::nullopt;
        }
        return answer->split(QLatin1Char('\n'));
    }

    std::optional<HeadingChoice> AskReportHeading(const QString& title,
                                                  const HeadingChoice& previous) override {
        record_->dialogTitles.append(title);
        record_->headingsShown.push_back(previous);
        if (record_->headingAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = record_->headingAnswers.front();
        record_->headingAnswers.pop_front();
        return answer;
    }

  private:
    std::shared_ptr<PromptRecord> record_;
};

}  // namespace zantrix
