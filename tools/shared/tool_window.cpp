// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/tool_window.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <algorithm>
#include <vector>

#include "tools/shared/field_edit.h"

namespace zantrix {

namespace {

void CollectLaidOut(QLayout& layout, std::vector<QWidget*>& controls);

// The widget, where Tab stops at it, then the controls laid out in it.
void CollectWidget(QWidget& widget, std::vector<QWidget*>& controls) {
    if ((widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        controls.push_back(&widget);
    }
    if (auto* splitter = qobject_cast<QSplitter*>(&widget)) {
        for (int i = 0; i < splitter->count(); ++i) {
            CollectWidget(*splitter->widget(i), controls);
        }
    } else if (widget.layout()) {
        CollectLaidOut(*widget.layout(), controls);
    }
}

// The items of a layout in reading order: a grid's by row, then column; a form's by row, the
// label before its field; a box's in the direction it lays them out.
void CollectLaidOut(QLayout& layout, std::vector<QWidget*>& controls) {
    struct Placed {
        int row;
        int column;
        QLayoutItem* item;
    };
    std::vector<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(&layout);
    auto* form = qobject_cast<QFormLayout*>(&layout);
    for (int i = 0; i < layout.count(); ++i) {
        Placed placed{i, 0, layout.itemAt(i)};
        if (grid) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &placed.row, &placed.column, &rowSpan, &columnSpan);
        } else if (form) {
            QFormLayout::ItemRole role = QFormLayout::SpanningRole;
            form->getItemPosition(i, &placed.row, &role);
            placed.column = role == QFormLayout::FieldRole ? 1 : 0;
        }
        items.push_back(placed);
    }
    std::ranges::stable_sort(items, [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    if (auto* box = qobject_cast<QBoxLayout*>(&layout);
        box && (box->direction() == QBoxLayout::RightToLeft ||
                box->direction() == QBoxLayout::BottomToTop)) {
        std::ranges::reverse(items);
    }
    for (const Placed& placed : items) {
        if (QWidget* widget = placed.item->widget()) {
            CollectWidget(*widget, controls);
        } else if (QLayout* inner = placed.item->layout()) {
            CollectLaidOut(*inner, controls);
        }
    }
}

}  // namespace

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
    help_ = new QPushButton(QStringLiteral("&Help"));
    help_->setObjectName(QStringLiteral("help"));
    help_->setAccessibleName(QStringLiteral("Help"));
    help_->setAutoDefault(false);
    connect(help_, &QPushButton::clicked, this, &ToolWindow::HelpCommand);
    row.addWidget(help_);
}

void ToolWindow::OrderTabsAsLaidOut() {
    std::vector<QWidget*> controls;
    CollectWidget(*body_, controls);
    for (std::size_t i = 1; i < controls.size(); ++i) {
        setTabOrder(controls[i - 1], controls[i]);
    }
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
