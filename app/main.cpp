// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "app/first_frame.h"
#include "mainwindow/main_form.h"
#include "platform/help/help_file_path.h"
#include "platform/help/program_help.h"

namespace {

// For installation checks: once the window is up, the Help command's own lookup and viewer open
// the help file; the program names the file and ends, with status 0 when the help window shows
// the first topic and 1 when it does not.
void CheckHelpOnStart(QApplication& app) {
    QTimer::singleShot(0, &app, [] {
        const std::string path = zantrix::ProgramHelpPath(QCoreApplication::applicationDirPath());
        const bool shown = zantrix::ShowProgramHelp(nullptr);
        std::printf("%s: %s\n", zantrix::HelpFileHostPath(path).c_str(),
                    shown ? "shown" : "not shown");
        std::fflush(stdout);
        QCoreApplication::exit(shown ? 0 : 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The installed desktop entry's name, by which a desktop matches the window to its entry
    // and icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.marvane.Zantrix"));
    const QStringList arguments = QCoreApplication::arguments();
    // For start-up measurements: end as soon as the window's first frame is shown.
    if (arguments.contains(QStringLiteral("--exit-after-first-frame"))) {
        new zantrix::FirstFrameQuit(app);
    }
    if (arguments.contains(QStringLiteral("--check-help"))) {
        CheckHelpOnStart(app);
    }
    zantrix::MainForm window;
    window.show();
    return app.exec();
}
