// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <functional>

namespace zantrix {

// The text box of a typed value: one of the main window's quantities, a plot range's end, a duty
// cycle. It tells its window when the user moves the focus into it or out of it and when Enter is
// pressed, and it remembers whether the user has changed its text since the program last wrote it,
// so that a refused text, still the user's, is refused again each time the focus leaves it.
//
// Focus that leaves because another window (a message box) or a menu opens is no focus change
// inside the window: the box keeps its place in the window, and nothing is committed.
class FieldEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // Writes text as the program does: the box counts as unchanged by the user afterwards.
    void WriteText(const QString& text);
    bool EditedByUser() const { return editedByUser_; }

    std::function<void()> onFocusGained;
    std::function<void()> onFocusLost;
    std::function<void()> onEnter;  // runs before the key reaches the text box

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool editedByUser_ = false;
};

}  // namespace zantrix
