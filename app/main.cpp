#include <QApplication>
#include <QStringList>

#include "app/first_frame.h"
#include "mainwindow/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // For start-up measurements: end as soon as the window's first frame is shown.
    if (QCoreApplication::arguments().contains(QStringLiteral("--exit-after-first-frame"))) {
        new zantrix::FirstFrameQuit(app);
    }
    zantrix::MainForm window;
    window.show();
    return app.exec();
}
