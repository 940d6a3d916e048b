// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/utf8_path.h"

namespace zantrix {

// The tool windows' texts are UTF-8 in the core and QString in Qt.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

inline std::filesystem::path PathOfFileName(const QString& file) {
    return PathFromUtf8(ToUtf8(file));
}

// A label with a mnemonic for `buddy`, whose accessible name is the label's words.
inline QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

// A button named for assistive technology by its words, which Enter in a box does not press.
inline QPushButton* CommandButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

// A table of figures that the user reads, not edits: named for assistive technology, its rows
// selected whole, without row numbers. The arrow keys move within it and Tab leaves it, so that
// the controls after it stay within reach of the keyboard.
inline void MakeFigureTable(QTableView& table, const QString& accessibleName) {
    table.setAccessibleName(accessibleName);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setTabKeyNavigation(false);
    table.verticalHeader()->hide();
}

}  // namespace zantrix
