// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "core/quantities.h"
#include "mainwindow/main_form.h"
#include "tools/shared/field_edit.h"

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zantrix {

inline std::string S(const QString& text) {
    return text.toStdString();
}

inline constexpr Key kAllKeys[] = {Key::Frequency, Key::TxGain, Key::RxGain,
                                   Key::Distance,  Key::TxPow,  Key::RxPow,
                                   Key::EField,    Key::HField, Key::PFlux};

// The nine boxes after a start with the built-in set, in a locale that writes "." as decimal
// separator.
inline const std::vector<std::string> kDefaultTexts = {
    "1.000 G", "0.0", "0.0", "10.000", "20.000", "113.829 \u00B5", "2.449", "6.497 m", "15.915 m"};

// The texts of the nine boxes, in quantity order.
inline std::vector<std::string> BoxTexts(const MainForm& form) {
    std::vector<std::string> texts;
    for (const Key key : kAllKeys) {
        texts.push_back(S(form.TextBox(key)->text()));
    }
    return texts;
}

}  // namespace zantrix
