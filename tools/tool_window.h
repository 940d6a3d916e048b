// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

namespace zantrix {

// What every Tools-menu window is: a top-level window of its own beside the main window, not
// modal, that assistive technology announces as a window (a frame), as it does the main window;
// a bare QWidget with the window flag would be reported as a mere filler.
class ToolWindow : public QMainWindow {
    Q_OBJECT

  public:
    ToolWindow(const QString& title, const QString& objectName, QWidget* parent);

    // Shows the window, or brings it to the front when it is shown already.
    void Open();

  protected:
    // The area that holds the window's controls; the window lays them out in it.
    QWidget* Body() const { return body_; }

  private:
    QWidget* body_ = nullptr;
};

}  // namespace zantrix
