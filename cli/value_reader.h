// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/quantities.h"

namespace zantrix::cli {

// The quantity named by its key ("Distance") or its symbol ("R"), letter case not significant.
std::optional<Key> FindQuantity(std::string_view name);

// The unit of `key` spelled exactly as its unit list shows it; "µ" may stand for the "u" of the
// micro units.
const UnitRule* FindUnitName(Key key, std::string_view name);

// "m, km": the units a quantity accepts, for error messages and the help text.
std::string UnitList(Key key);

// A value as typed on the command line: its number with the prefix applied, and its unit.
struct TypedValue {
    double number;
    const UnitRule* unit;
    std::string text;  // as typed, for messages
};

// Reads a value of quantity `key`: optional blanks, a number with "." as decimal point and an
// optional exponent, an optional engineering prefix letter, and optionally one of the quantity's
// unit names, blanks allowed between the parts. The unit name is matched first, the longest at
// the end of the text; without one the quantity's first unit applies. "3m" is 3 metres, "3mm"
// 3 millimetres, "3km" 3 kilometres. Everything else raises UsageError (never a silent 0): text
// that is no number, a number beyond the double range (also by its prefix), an unknown unit, a
// prefix before a decibel unit.
TypedValue ReadTypedValue(Key key, std::string_view text);

// The value in the quantity's base unit. Raises UsageError with the window's message for a value
// the window refuses, and for a value beyond the double range in the base unit.
double BaseValue(Key key, const TypedValue& value);

}  // namespace zantrix::cli
