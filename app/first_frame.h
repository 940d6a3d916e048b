// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace zantrix {

// Ends the application right after the first widget has painted, that is once the first frame
// of the window is on the screen. Start-up measurements use it to time a program to its first
// frame.
class FirstFrameQuit : public QObject {
  public:
    explicit FirstFrameQuit(QCoreApplication& app) : QObject(&app) { app.installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: the paint pass this event belongs to finishes and is flushed first.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace zantrix
