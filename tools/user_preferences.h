// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

namespace zantrix {

// The organisation and application under which the tool windows keep their choices: the user's
// own preferences, apart from "Settings.ini", whose format stays the main window's alone.
inline QSettings UserPreferences() {
    return QSettings(QStringLiteral("Marvane"), QStringLiteral("Zantrix"));
}

}  // namespace zantrix
