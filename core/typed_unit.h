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

// How a unit name at the end of a typed text is compared.
enum class UnitLetterCase {
    Exact,  // as the unit list spells it: the windows' boxes
    // Exactly first; where no name matches so, in any letter case: a command line reads "100mhz"
    // as 100 MHz. Only the frequency's names are compared so (QuantityInfo::unitNamesInAnyCase).
    Any,
};

// The unit of quantity `key` that `text` ends with, and the text before it. Unit names are
// compared exactly, the longest first ("1 kHz" is in kHz, not k·Hz), except that "u" and the
// micro sign "µ" stand for each other ("5 µV/m" is in "uV/m"); with UnitLetterCase::Any a name
// is then looked for in any letter case, the longest first ("1mHz" stays in Hz after the prefix
// m, "1 mhz" is in MHz). Nothing when the text ends with no unit name of the quantity; blanks at
// the end of the text are passed over.
std::optional<TypedUnit> FindTypedUnit(Key key, std::string_view text);
// The same among any list of units.
std::optional<TypedUnit> FindTypedUnit(std::span<const UnitRule> units, std::string_view text,
                                       UnitLetterCase letterCase = UnitLetterCase::Exact);

// The unit of `key` that `name` alone names, as a command line (--unit f=MHz) or a file's header
// ("Frequency [MHz]", Touchstone's "# MHZ") writes it: the exact name ("µ" for "u"), and for a
// quantity whose names are read in any letter case, the name in any case ("mhz", "KHZ") unless it
// reads as a prefix letter before a unit's exact name with another value: "mHz" is a millihertz
// wherever a prefix may stand, so it never names MHz; "KHz" (K is kilo too) names kHz. Nothing
// for any other name.
const UnitRule* FindUnitName(Key key, std::string_view name);

}  // namespace zantrix
