// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_window.h"

namespace zantrix {

ToolWindow::ToolWindow(const QString& title, const QString& objectName, QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(title);
    setObjectName(objectName);
    // Parented to the window, and the central widget owns its controls.
    body_ = new QWidget(this);
    setCentralWidget(body_);
}

void ToolWindow::Open() {
    show();
    // For an already shown window, show() alone would leave it behind others.
    raise();
    activateWindow();
}

}  // namespace zantrix
