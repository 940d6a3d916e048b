// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up measurement: a bare Qt Widgets main window with a menu bar,
// timed to its first frame exactly as the program is.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "app/first_frame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    new zantrix::FirstFrameQuit(app);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Exit"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    window.resize(473, 509);
    window.show();
    return app.exec();
}
