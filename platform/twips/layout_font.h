// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zantrix {

// A Windows face that the layouts name, followed by faces of the same kind to fall back to where
// it is not installed (the Liberation faces are metric twins of the Windows ones): fixed-pitch
// ones for the console and courier faces, serif ones for Times, sans-serif ones otherwise.
inline QStringList FacesWithFallbacks(const QString& name) {
    const QString lower = name.toLower();
    QStringList faces{name};
    if (lower.contains(u"console") || lower.contains(u"courier") || lower.contains(u"consolas")) {
        faces << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono")
              << QStringLiteral("Monospace");
    } else if (lower.contains(u"times")) {
        faces << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif");
    } else {
        faces << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    }
    return faces;
}

// A Windows face of a twips layout at its point size, drawn by a metric twin where it is
// missing, and sized in pixels as at 96 dots per inch (the resolution the twips conversion
// assumes), so that the texts fit the layout whatever the screen's resolution: 8.25 points are
// 11 pixels.
inline QFont LayoutFont(const QString& name, double points) {
    QFont font;
    font.setFamilies(FacesWithFallbacks(name));
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

}  // namespace zantrix
