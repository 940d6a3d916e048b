// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "core/link_state.h"
#include "core/quantities.h"
#include "numeric/number_locale.h"

namespace zantrix {

// What the main window hands its tool windows after every change they follow: the link record,
// the unit selected in each of its nine unit lists (empty where none is), and the separators of
// the user's locale.
struct LinkView {
    LinkState link;
    std::array<std::string, kQuantityCount> units;
    NumberLocale locale;

    const std::string& Unit(Key key) const { return units[Index(key)]; }
};

}  // namespace zantrix
