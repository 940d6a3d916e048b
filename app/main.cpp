#include <QApplication>

#include "mainwindow/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zantrix::MainForm window;
    window.show();
    return app.exec();
}
