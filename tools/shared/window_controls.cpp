// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/window_controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zantrix {

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // The buddy, not the label, takes the name, with every '&' dropped: "&distance" names it
    // "distance", while the label keeps the mnemonic that Alt uses.
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

QPushButton* CommandButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Named the same way as a buddy, so "&Copy" gives "Copy"; the mnemonic stays only in the
    // button's shown text.
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

void MakeFigureTable(QTableView& table, const QString& accessibleName) {
    table.setAccessibleName(accessibleName);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setTabKeyNavigation(false);
    table.verticalHeader()->hide();
}

}  // namespace zantrix
