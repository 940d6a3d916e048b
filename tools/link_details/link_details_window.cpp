// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_details/link_details_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tools/shared/widgets.h"

namespace zantrix {

// Fill runs before the window is first shown, so the table already holds the rows of the starting
// view. Follow later replaces those rows.
LinkDetailsWindow::LinkDetailsWindow(const LinkView& view, QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix Link Details"), QStringLiteral("LinkDetailsWindow"),
                 kLinkDetailsHelpContext, parent),
      view_(view) {
    // The table starts with no rows. Fill sets the row count from the report each time.
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Value")});
    MakeFigureTable(*table_, QStringLiteral("Link figures"));
    // The label column fits its longest text and the value column takes the remaining width.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);

    copy_ = CommandButton(QStringLiteral("&Copy"), this);
    connect(copy_, &QPushButton::clicked, this, &LinkDetailsWindow::CopyCommand);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    // This must come after every widget is in the layouts, since the tab order follows their
    // placement.
    OrderTabsAsLaidOut();

    Fill();
    resize(460, 380);
}

// Replaces the stored view and rebuilds every row from it. Nothing else in the window depends on
// the view.
void LinkDetailsWindow::Follow(const LinkView& view) {
    view_ = view;
    Fill();
}

// rows_ is kept so that CopyCommand copies exactly what the table shows. setRowCount drops surplus
// rows, and setItem replaces and deletes any item already in a cell, so repeated fills do not pile
// items up.
void LinkDetailsWindow::Fill() {
    rows_ = LinkDetailRows(view_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const ReportRow& r = rows_[static_cast<std::size_t>(row)];
        auto* label = new QTableWidgetItem(QString::fromStdString(r.label));
        auto* value = new QTableWidgetItem(QString::fromStdString(r.text));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, 0, label);
        table_->setItem(row, 1, value);
    }
}

// Copies from rows_ through ReportText rather than reading the table cells back, so the clipboard
// text does not depend on how the cells are shown.
void LinkDetailsWindow::CopyCommand() {
    QApplication::clipboard()->setText(QString::fromStdString(ReportText(rows_)));
}

}  // namespace zantrix
