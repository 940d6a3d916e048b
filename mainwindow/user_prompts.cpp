#include "mainwindow/user_prompts.h"

#include <QMessageBox>
#include <memory>

namespace zantrix {

QString ProgramTitle() {
    return QStringLiteral("Zantrix");
}

QMessageBox* MakeMessageBox(const QString& text, QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void QtUserPrompts::ShowMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(text, owner_));
    box->exec();
}

}  // namespace zantrix
