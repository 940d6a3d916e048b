#include "mainwindow/user_prompts.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace zantrix {

QString ProgramTitle() {
    return QStringLiteral("Zantrix");
}

QMessageBox* MakeMessageBox(const QString& text, QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    // Some styles put a picture on the OK button; the box shows text alone.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    return box;
}

void QtUserPrompts::ShowMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(text, owner_));
    box->exec();
}

}  // namespace zantrix
