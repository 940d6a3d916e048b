// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/value_reader.h"

#include "cli/usage_error.h"
#include "core/typed_unit.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/invariant_number.h"
#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix::cli {

namespace {

// The blanks a value may have around and between its parts.
constexpr std::string_view kBlanks = " \t";

// The number of a value; its syntax is already known to be right, so a number that does not
// read lies beyond the double range.
double ReadNumber(std::string_view number) {
    const std::optional<double> value = InvariantNumberValue(number);
    if (!value) {
        throw UsageError("the number " + std::string(number) + " is beyond the range of a double");
    }
    return *value;
}

// A value that leaves the double range while it is read, by its prefix or its conversion to the
// base unit, is as unreadable as a number beyond the range: nothing has been calculated yet.
UsageError BeyondTheRange(std::string_view text) {
    return UsageError("the value " + std::string(Trim(text, kBlanks)) +
                      " is beyond the range of a double");
}

// The prefix spelled by the whole of text, if it is one prefix letter.
const ParsePrefix* WholePrefix(std::string_view text) {
    const ParsePrefix* prefix = FindParsePrefix(text);
    return prefix && prefix->letter.size() == text.size() ? prefix : nullptr;
}

}  // namespace

std::optional<Key> FindQuantity(std::string_view name) {
    for (const QuantityInfo& q : Quantities()) {
        if (EqualsIgnoringAsciiCase(name, q.name) || EqualsIgnoringAsciiCase(name, q.symbol)) {
            return q.key;
        }
    }
    return std::nullopt;
}

const UnitRule* FindUnitName(Key key, std::string_view name) {
    const std::optional<TypedUnit> found = FindTypedUnit(key, name);
    return found && found->number.empty() ? found->unit : nullptr;
}

std::string UnitList(Key key) {
    std::string list;
    for (const UnitRule& rule : Quantity(key).units) {
        list += list.empty() ? "" : ", ";
        list += rule.name;
    }
    return list;
}

TypedValue ReadTypedValue(Key key, std::string_view text) {
    const std::string_view trimmed = Trim(text, kBlanks);
    const std::size_t length = InvariantNumberLength(trimmed);
    if (length == 0) {
        throw UsageError("not a number");
    }
    const double number = ReadNumber(trimmed.substr(0, length));
    const std::string_view suffix = Trim(trimmed.substr(length), kBlanks);
    const QuantityInfo& q = Quantity(key);

    const std::optional<TypedUnit> unit = FindTypedUnit(key, suffix);
    const std::string_view prefixText = Trim(unit ? unit->number : suffix, kBlanks);
    const ParsePrefix* prefix = nullptr;
    if (!prefixText.empty()) {
        prefix = WholePrefix(prefixText);
        if (!prefix) {
            throw UsageError("unknown unit \"" + std::string(suffix) + "\" for " +
                             std::string(q.name) + " (units: " + UnitList(key) + ")");
        }
    }
    const UnitRule* rule = unit ? unit->unit : &q.units.front();
    if (prefix && rule->decibel) {
        throw UsageError("prefix \"" + std::string(prefix->letter) +
                         "\" before the decibel unit \"" + std::string(rule->name) + "\"");
    }
    try {
        return {prefix ? CheckedMul(number, prefix->multiplier) : number, rule, std::string(text)};
    } catch (const ArithmeticFailure&) {
        throw BeyondTheRange(text);
    }
}

double BaseValue(Key key, const TypedValue& value) {
    const QuantityInfo& q = Quantity(key);
    if (RefusesTyped(q, value.number)) {
        throw UsageError(std::string(kMustBePositiveMessage));
    }
    double base = 0.0;
    try {
        base = value.unit->baseFromShown(value.number);
    } catch (const ArithmeticFailure&) {
        throw BeyondTheRange(value.text);
    }
    if (RefusesBase(*value.unit, base)) {
        throw UsageError(std::string(kMustBePositiveMessage));
    }
    return base;
}

}  // namespace zantrix::cli
