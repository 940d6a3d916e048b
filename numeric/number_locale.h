// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zantrix {

// The separators of the user's locale, handed to the number routines as arguments: the numeric
// core never reads a global locale. Both are UTF-8 texts (a group separator can be a no-break
// space).
struct NumberLocale {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
};

inline const NumberLocale kDotLocale{".", ","};
inline const NumberLocale kCommaLocale{",", "."};

}  // namespace zantrix
