#pragma once

#include <QSettings>
#include <QString>

namespace zantrix::testing {

// Points QSettings' user scope into `folder`, so that tests never read or write the user's own
// preferences, and empties the program's preferences there.
inline void UsePreferencesIn(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings(QStringLiteral("Marvane"), QStringLiteral("Zantrix")).clear();
}

}  // namespace zantrix::testing
