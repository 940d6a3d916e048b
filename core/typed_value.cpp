// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/typed_value.h"

#include <cmath>

#include "core/typed_unit.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/invariant_number.h"
#include "numeric/number_parsing.h"
#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// The blanks the Strict syntax allows around and between the parts of a value.
constexpr std::string_view kBlanks = " \t";

// The number and its prefix, or why the text is refused.
struct NumberRead {
    // With the prefix applied; every refusal path below leaves it at 0.0.
    double number = 0.0;
    // Empty when the number was read; ReadTypedValue stops at any non-empty refusal and hands it
    // on as the value's refusal.
    std::string refusal;
};

// The main window's reading: the number as ValEx reads it.
NumberRead ReadValExNumber(const TypedField& field, std::string_view text, std::string_view number,
                           const NumberLocale& locale) {
    // Read as 0, such a text would change the link without a word ("10 dBx" as 1 mW). The empty
    // text keeps its meaning of 0.
    if (!TrimCrLf(text).empty() && !ReadsAsNumber(number, locale)) {
        // Emptiness is judged on the whole text, but readability only on `number`, the part before
        // a typed unit, so "5 km" is checked as "5".
        return {0.0, NotANumberMessage(text)};
    }
    std::string prefix;
    // ValEx hands back the value with its prefix applied and reports the letter in `prefix`; the
    // tests read "1k5" in metres as 1000 this way.
    const double value = ValEx(number, prefix, locale);
    // A field without prefixes refuses a prefixed number rather than scaling it.
    if (!field.prefixes && !prefix.empty()) {
        return {0.0, NotANumberMessage(text)};
    }
    return {value, {}};
}

// A tool window's reading: every character counts.
NumberRead ReadWindowNumber(const TypedField& field, std::string_view text, std::string_view number,
                            const TypedReading& reading) {
    // The ValEx reading replaces the exact one entirely, locale checks included.
    if (reading.valExNumber) {
        return ReadValExNumber(field, text, number, reading.locale);
    }
    // An empty text reads as 0 before any parsing: a dBm box turns it into 1 mW, while a
    // distance's 0 is refused later as not positive.
    if (TrimCrLf(text).empty()) {
        return {0.0, {}};
    }
    const ExactNumber read = ReadExactNumber(number, reading.locale);
    switch (read.fault) {
        case NumberFault::None:
            break;
        case NumberFault::ForeignSeparator:
            // A separator other than the locale's decimal one, such as "0,5" where the point is
            // ".", gets the message that names the locale's point.
            return {0.0, DecimalSeparatorMessage(text, reading.locale)};
        case NumberFault::BeyondRange:
            return {0.0, std::string(kOverflowMessage)};
        case NumberFault::NotANumber:
            return {0.0, NotANumberMessage(text)};
    }
    // `prefixed` comes from ReadExactNumber, so "1.5k" is refused here for a field without
    // prefixes.
    if (!field.prefixes && read.prefixed) {
        return {0.0, NotANumberMessage(text)};
    }
    return {read.value, {}};
}

// A value that leaves the double range while it is read is as unreadable as a number beyond it.
std::string BeyondTheRange(std::string_view text) {
    // Shared by a prefix that scales a number past the double range and by a unit conversion that
    // overflows: "1e300" in GHz reports "the value 1e300 is beyond the range of a double".
    return "the value " + std::string(text) + " is beyond the range of a double";
}

// The prefix spelled by the whole of text, if it is one prefix letter.
const ParsePrefix* WholePrefix(std::string_view text) {
    const ParsePrefix* prefix = FindParsePrefix(text);
    // Only a text that is exactly one prefix letter counts; a prefix that spells only part of the
    // text is not taken.
    return prefix && prefix->letter.size() == text.size() ? prefix : nullptr;
}

// `text` is trimmed, `number` the part of it before the unit, `unit` the unit it is read in.
NumberRead ReadStrictNumber(const TypedField& field, std::string_view text, std::string_view number,
                            const UnitRule* unit) {
    // The length of the leading invariant number; 0 means the text does not start with one, which
    // covers the empty text, so Strict never reads a silent 0.
    const std::size_t length = InvariantNumberLength(number);
    if (length == 0) {
        return {0.0, "not a number"};
    }
    // Only the number part is converted; "1e400" parses in length but has no double value.
    const std::optional<double> value = InvariantNumberValue(number.substr(0, length));
    if (!value) {
        return {0.0, "the number " + std::string(number.substr(0, length)) +
                         " is beyond the range of a double"};
    }
    // Whatever follows the number, without its blanks, must be a prefix: in "1,5" it is ",5",
    // which is reported as an unknown unit.
    const std::string_view prefixText = Trim(number.substr(length), kBlanks);
    if (prefixText.empty()) {
        return {*value, {}};
    }
    const ParsePrefix* prefix = field.prefixes ? WholePrefix(prefixText) : nullptr;
    if (!prefix) {
        // The rest of the whole text is quoted rather than `number`, so a typed unit after a bad
        // prefix shows too: "3x km" reports "x km".
        return {0.0, "unknown unit \"" + std::string(Trim(text.substr(length), kBlanks)) +
                         "\" for " + std::string(field.name) + " (units: " + UnitList(field) + ")"};
    }
    // `unit` may be the selected unit or a typed one; either way "3k" in dBm is refused, since a
    // prefix before a decibel unit has no meaning.
    if (unit && unit->decibel) {
        return {0.0, "prefix \"" + std::string(prefix->letter) + "\" before the decibel unit \"" +
                         std::string(unit->name) + "\""};
    }
    // A finite number can still overflow here: "1e308k" scales past the double range.
    const double scaled = *value * prefix->multiplier;
    if (!std::isfinite(scaled)) {
        return {0.0, BeyondTheRange(text)};
    }
    return {scaled, {}};
}

}  // namespace

std::string DecimalSeparatorReason(const NumberLocale& locale) {
    return "the decimal separator of this locale is '" + locale.decimalPoint +
           "', and a number is typed without group separators";
}

std::string DecimalSeparatorMessage(std::string_view text, const NumberLocale& locale) {
    return "\"" + std::string(text) + "\" is not a number: " + DecimalSeparatorReason(locale) + ".";
}

// `prefixes` keeps its default of true for every quantity.
TypedField FieldOf(Key key) {
    const QuantityInfo& q = Quantity(key);
    return {.name = q.name,
            .units = q.units,
            .rejectNonPositiveTyped = q.rejectNonPositiveTyped,
            .unitNamesInAnyCase = q.unitNamesInAnyCase};
}

TypedValue ReadTypedValue(const TypedField& field, std::string_view text, const UnitRule* selected,
                          const TypedReading& reading) {
    const bool strict = reading.syntax == TypedSyntax::Strict;
    std::string asciiMinus;
    // `asciiMinus` owns the rewritten text and lives to the end of the call, because `text` and
    // every view taken from it point into it.
    if (reading.unicodeMinus && text.find(kUnicodeMinus) != std::string_view::npos) {
        asciiMinus = WithAsciiMinus(text);
        text = asciiMinus;
    }
    if (strict) {
        // Only Strict trims blanks; the Window syntax hands every character to its reader.
        text = Trim(text, kBlanks);
    }
    TypedValue value;
    // The selected unit is the default, replaced below by a unit typed after the number.
    value.unit = selected;
    std::string_view number = text;
    // Names in any letter case are looked for only in Strict, and only for fields that ask for it.
    const UnitLetterCase letterCase =
        strict && field.unitNamesInAnyCase ? UnitLetterCase::Any : UnitLetterCase::Exact;
    // When no unit is found, `number` stays the whole text.
    if (const std::optional<TypedUnit> typedUnit = FindTypedUnit(field.units, text, letterCase)) {
        number = typedUnit->number;
        value.unit = typedUnit->unit;
    }
    const NumberRead read = strict ? ReadStrictNumber(field, text, number, value.unit)
                                   : ReadWindowNumber(field, text, number, reading);
    if (!read.refusal.empty()) {
        value.refusal = read.refusal;
        return value;
    }
    value.number = read.number;
    // `!(x > 0)` refuses NaN as well as 0 and negatives; a frequency of "0" is refused here,
    // before any conversion.
    if (field.rejectNonPositiveTyped && !(value.number > 0.0)) {
        value.refusal = kMustBePositiveMessage;
        return value;
    }
    // Without a unit the number is returned with no base and no refusal: "5" with no selected unit
    // gives number 5, base empty.
    if (!value.unit) {
        return value;
    }
    double base = 0.0;
    try {
        base = CheckResult(value.unit->baseFromShown(value.number));
    } catch (const ArithmeticFailure&) {
        // The same overflow gets the window's fixed message or Strict's message quoting the text:
        // "4000 dBm" in a W box.
        value.refusal = strict ? BeyondTheRange(text) : std::string(kOverflowMessage);
        return value;
    }
    // A value can convert to 0 without overflowing: -4000 dBm is 10^-403 W, which underflows to 0
    // and is refused here.
    if (RefusesBase(*value.unit, base)) {
        value.refusal = kMustBePositiveMessage;
        return value;
    }
    value.base = base;
    return value;
}

TypedValue ReadTypedValue(Key key, std::string_view text, const UnitRule* selected,
                          const TypedReading& reading) {
    return ReadTypedValue(FieldOf(key), text, selected, reading);
}

std::string UnitList(const TypedField& field) {
    std::string list;
    for (const UnitRule& rule : field.units) {
        // The separator goes before every name but the first: "m, km".
        list += list.empty() ? "" : ", ";
        list += rule.name;
    }
    return list;
}

std::string UnitList(Key key) {
    return UnitList(FieldOf(key));
}

}  // namespace zantrix
