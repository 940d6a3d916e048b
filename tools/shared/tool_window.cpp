// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/tool_window.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "tools/shared/field_edit.h"

namespace zantrix {

ToolWindow::ToolWindow(const QString& title, const QString& objectName, int helpContext,
                       QWidget* parent)
    : QMainWindow(parent), helpContext_(helpContext) {
    setWindowTitle(title);
    setObjectName(objectName);
    body_ = new QWidget(this);
    setCentralWidget(body_);
    // F1 anywhere in the window, as the desktop's help key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &ToolWindow::HelpCommand);
}

ToolWindow::~ToolWindow() {
    // The controls outlive the window's own part, which is gone by now: when the base deletes
    // them, a box that had the focus finishes its editing, and its handlers would run on members
    // that no longer exist. Nothing of a control reaches the window any more.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
    // Nor through a typed box's handlers, which may hold the window or its prompts.
    for (FieldEdit* box : findChildren<FieldEdit*>()) {
        box->onFocusGained = nullptr;
        box->onFocusLost = nullptr;
        box->onEnter = nullptr;
    }
}

void ToolWindow::AddHelpButton(QBoxLayout& row) {
    // Made without a parent: the row gives it one with the buttons before it, in their order.
    help_ = new QPushButton(QStringLiteral("Help"));
    help_->setObjectName(QStringLiteral("help"));
    help_->setAccessibleName(help_->text());
    help_->setAutoDefault(false);
    connect(help_, &QPushButton::clicked, this, &ToolWindow::HelpCommand);
    row.addWidget(help_);
}

void ToolWindow::Open() {
    show();
    raise();
    activateWindow();
}

void ToolWindow::HelpCommand() {
    if (onHelp) {
        onHelp(helpContext_);
    }
}

}  // namespace zantrix
