// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/quantities.h"

namespace zantrix {

// A value typed together with one of its quantity's units: "10 dBm", "1 GHz", "5 µV/m".
struct TypedUnit {
    std::string_view number;  // the text before the unit, without the blanks next to it
    const UnitRule* unit;     // the unit named at the end of the text
};

// The unit of quantity `key` that `text` ends with, and the text before it. Unit names are
// compared exactly, the longest first ("1 kHz" is in kHz, not k·Hz), except that "u" and the
// micro sign "µ" stand for each other ("5 µV/m" is in "uV/m"). Nothing when the text ends with
// no unit name of the quantity; blanks at the end of the text are passed over.
std::optional<TypedUnit> FindTypedUnit(Key key, std::string_view text);
// The same among any list of units.
std::optional<TypedUnit> FindTypedUnit(std::span<const UnitRule> units, std::string_view text);

}  // namespace zantrix
