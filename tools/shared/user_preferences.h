// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <string>
#include <utility>
#include <vector>

#include "tools/shared/choice_lookup.h"

namespace zantrix {

// The organisation and application under which the tool windows keep their choices: the user's
// own preferences, apart from "Settings.ini", whose format stays the main window's alone.
inline QSettings UserPreferences() {
    return QSettings(QStringLiteral("Marvane"), QStringLiteral("Zantrix"));
}

// The stored choices of `settings`, as the readers of kept choices look them up.
inline ChoiceLookup LookupIn(const QSettings& settings) {
    return [&settings](const std::string& name) -> std::optional<std::string> {
        const QString key = QString::fromStdString(name);
        if (!settings.contains(key)) {
            return std::nullopt;
        }
        return settings.value(key).toString().toStdString();
    };
}

// Keeps the named texts in the user's preferences.
inline void KeepChoices(const std::vector<std::pair<std::string, std::string>>& entries) {
    QSettings settings = UserPreferences();
    for (const auto& [name, value] : entries) {
        settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
    }
}

}  // namespace zantrix
