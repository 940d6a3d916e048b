#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace zantrix {

// Every message box of the main window goes through this interface, so that tests can answer
// the boxes without a modal loop.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // A modal message with only an OK button, no icon and the program's title as caption;
    // returns when the user has closed it.
    virtual void ShowMessage(const QString& text) = 0;
};

// The message boxes a user sees.
class QtUserPrompts : public UserPrompts {
  public:
    explicit QtUserPrompts(QWidget* owner) : owner_(owner) {}

    void ShowMessage(const QString& text) override;

  private:
    QWidget* owner_;
};

// The program's title, the caption of its window and of its message boxes.
QString ProgramTitle();

// The box ShowMessage shows, ready to be run; the caller owns it.
QMessageBox* MakeMessageBox(const QString& text, QWidget* owner);

}  // namespace zantrix
