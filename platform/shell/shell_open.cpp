// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/shell_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include "platform/winfiles/windows_paths.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// "scheme:" with a scheme of two or more characters: one letter before a colon is a drive.
bool HasUrlScheme(std::string_view target) {
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = target[i];
        const bool other = IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
        // Only the first character must be a letter; later ones may also be digits, '+', '-' or
        // '.', so "1a:x" is refused but "svn+ssh:" passes.
        if (!IsAsciiLetter(c) && !(i > 0 && other)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int ShellOpen(std::string_view target) {
    QUrl url;
    if (HasUrlScheme(target)) {
        url = QUrl(QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size())),
                   QUrl::TolerantMode);
    } else {
        // A path that does not resolve to a host file fails here, before anything reaches the
        // desktop.
        const auto file = HostPathOf(target);
        if (!file) {
            return kShellFileNotFound;
        }
        std::error_code error;
        // The canonical form resolves links; if that fails, the unresolved host path is still used
        // for the URL.
        const std::filesystem::path real = std::filesystem::canonical(*file, error);
        url = QUrl::fromLocalFile(QString::fromStdString((error ? *file : real).string()));
    }
    if (!url.isValid()) {
        return kShellFileNotFound;
    }
    // A refused open returns kShellNoHandler, which is not above 32 and so counts as failure.
    return QDesktopServices::openUrl(url) ? kShellOpened : kShellNoHandler;
}

}  // namespace zantrix
