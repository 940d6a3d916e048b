// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/html_help.h"

#include <QCoreApplication>
#include <QPointer>
#include <limits>
#include <memory>

#include "platform/help/chm_archive.h"
#include "platform/help/help_file_path.h"
#include "platform/help/help_window.h"

namespace zantrix {

namespace {

// The help viewer's one window, while it exists.
QPointer<HelpWindow>& TheHelpWindow() {
    // The function-local static is built on first use. QPointer turns null when the window is
    // destroyed, so after a close the next context call creates a new window.
    static QPointer<HelpWindow> window;
    return window;
}

void CloseHelpWindow() {
    // data() is null when no window exists, and deleting null does nothing. HH_CLOSE_ALL without a
    // window and the post routine after an earlier close are therefore harmless.
    delete TheHelpWindow().data();
}

QWidget* ShowContext(const std::string& file, std::uintptr_t data) {
    // The archive's context numbers are 32 bits wide, so a larger value is refused instead of
    // being truncated. Truncation would turn 0x100000001 into context 1.
    if (data > std::numeric_limits<std::uint32_t>::max()) {
        return nullptr;
    }
    std::shared_ptr<const ChmArchive> archive = ChmArchive::Open(HelpFileHostPath(file));
    if (!archive) {
        return nullptr;
    }
    const auto topic = archive->TopicForContext(static_cast<std::uint32_t>(data));
    // The topic is read once before any window appears, so an unreadable topic opens nothing and
    // the call returns nullptr.
    if (!topic || !archive->Read(*topic)) {
        return nullptr;
    }
    QPointer<HelpWindow>& window = TheHelpWindow();
    if (!window) {
        window = new HelpWindow();
        // A window without owner is not deleted with the application's widgets.
        static bool cleanupRegistered = false;
        // The flag keeps the post routine to a single registration, even when the window is closed
        // and created again many times.
        if (!cleanupRegistered) {
            qAddPostRoutine(CloseHelpWindow);
            cleanupRegistered = true;
        }
    }
    window->ShowTopic(std::move(archive), *topic);
    // A minimized window is restored; a hidden or already visible one is only shown. Both are then
    // raised and activated.
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

QWidget* HtmlHelp(QWidget* caller, const std::string& file, unsigned command, std::uintptr_t data) {
    (void)caller;
    switch (command) {
        case HH_HELP_CONTEXT:
            return ShowContext(file, data);
        case HH_CLOSE_ALL:
            CloseHelpWindow();
            return nullptr;
        default:
            return nullptr;
    }
}

}  // namespace zantrix
