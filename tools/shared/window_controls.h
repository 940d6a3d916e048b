// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace zantrix {

// The controls every tool window builds alike, so that each is reached and named the same way by
// keyboard and by a screen reader.

// A label with its mnemonic ("&distance") for `buddy`: Alt and the letter move the focus to the
// buddy, which assistive technology names by the label's words.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

// A push button of a command, with its mnemonic ("&Copy"), named by its words, that Enter in a
// box of the window does not press.
QPushButton* CommandButton(const QString& text, QWidget* parent);

// A table of figures that the user reads, not edits: named for assistive technology, its rows
// selected whole, without row numbers. The arrow keys move within it and Tab leaves it, so that
// the controls after it stay within reach of the keyboard.
void MakeFigureTable(QTableView& table, const QString& accessibleName);

}  // namespace zantrix
