// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/quantities.h"
#include "numeric/number_locale.h"

namespace zantrix {

// What a typed value is read for: a quantity of the link, or a figure of a tool window with units
// of its own (the duty cycle in %).
struct TypedField {
    std::string_view name;            // "Distance", for messages
    std::span<const UnitRule> units;  // the first is the default of the command line
    // A typed number that is not positive is refused before any conversion (the frequency).
    bool rejectNonPositiveTyped = false;
    bool prefixes = true;  // an engineering prefix letter may follow the number
    // The Strict syntax finds a unit name in any letter case too (FindTypedUnit's
    // UnitLetterCase::Any); a window's box compares names exactly.
    bool unitNamesInAnyCase = false;
};

// The field of one of the nine quantities.
TypedField FieldOf(Key key);

// The two ways a value is typed.
enum class TypedSyntax {
    // A box of a window: the number with the locale's decimal separator and a prefix letter. An
    // empty text reads as 0. A tool window's box reads every character (ReadExactNumber): a text
    // with a separator that is not the locale's decimal one ("0,5" where it is ".") is refused
    // with DecimalSeparatorMessage, any other text that is no number with NotANumberMessage, and
    // a number beyond the double range with kOverflowMessage. The main window's boxes read the
    // number as ValEx reads it (TypedReading::valExNumber). A value beyond the double range in its
    // unit is refused with kOverflowMessage.
    Window,
    // A command line or a script: the invariant number ("." as decimal point, optional exponent),
    // at most one prefix letter, blanks between the parts; never a silent 0. Text that is no
    // number, a number beyond the double range, an unknown unit, a prefix before a decibel unit
    // and a value beyond the double range in its unit are refused, each with its own message.
    Strict,
};

struct TypedReading {
    TypedSyntax syntax = TypedSyntax::Window;
    NumberLocale locale = kDotLocale;  // the separators of the Window syntax
    // U+2212 MINUS SIGN, as text pasted from a document writes a minus, is read as "-". The main
    // window's fields keep the reader they have always had, which refuses it.
    bool unicodeMinus = true;
    // The Window syntax reads the number as ValEx does, as the main window's fields always have:
    // a group separator between digits is passed over ("0,5" is 5 where "." is the decimal
    // separator) and a number it cannot convert (".5.3", "1e400") reads as 0.
    bool valExNumber = false;
};

// The refusal of a typed text that holds a separator other than the locale's decimal one, and its
// reason alone.
std::string DecimalSeparatorMessage(std::string_view text, const NumberLocale& locale);
std::string DecimalSeparatorReason(const NumberLocale& locale);

// The window's answer to a value too large to compute with, in a box or in its calculation.
inline constexpr std::string_view kOverflowMessage = "Overflow, check numerical values";

// A value as it was read.
struct TypedValue {
    // The unit the number is read in: the one typed after it, else the one selected; none when
    // neither names a unit of the field.
    const UnitRule* unit = nullptr;
    double number = 0.0;  // with its prefix, in `unit`
    // In the field's base unit; none when the value is refused, or when there is no unit to read
    // it in.
    std::optional<double> base;
    std::string refusal;  // why the value is refused; empty when it is not

    bool Refused() const { return !refusal.empty(); }
};

// Reads a value typed for `field`. A unit of the field typed after the number ("10 dBm", "5 km";
// "µ" for the "u" of a unit) is the unit it is read in, else `selected`. The refusals, in order:
// the text (by the syntax's rules), a typed number that is not positive where the field refuses
// those, a value beyond the double range in its unit, and a value that is not positive in a unit
// that refuses those (every decibel unit among them: a low level underflows to 0), with
// kMustBePositiveMessage.
TypedValue ReadTypedValue(const TypedField& field, std::string_view text, const UnitRule* selected,
                          const TypedReading& reading);
// The same for a quantity of the link.
TypedValue ReadTypedValue(Key key, std::string_view text, const UnitRule* selected,
                          const TypedReading& reading);

// "m, km": the units of a field, for messages and help texts.
std::string UnitList(const TypedField& field);
std::string UnitList(Key key);

}  // namespace zantrix
