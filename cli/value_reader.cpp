// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/value_reader.h"

#include "numeric/invariant_number.h"
#include "numeric/whole_count.h"

#include "cli/usage_error.h"
#include "core/typed_unit.h"
#include "text/ascii.h"

namespace zantrix::cli {

std::optional<Key> FindQuantity(std::string_view name) {
    for (const QuantityInfo& q : Quantities()) {
        if (EqualsIgnoringAsciiCase(name, q.name) || EqualsIgnoringAsciiCase(name, q.symbol)) {
            return q.key;
        }
    }
    return std::nullopt;
}

TypedValue ReadValue(Key key, std::string_view text) {
    TypedValue value =
        ReadTypedValue(key, text, &Quantity(key).units.front(), {.syntax = TypedSyntax::Strict});
    if (value.Refused()) {
        throw UsageError(value.refusal);
    }
    return value;
}

double ReadBaseValue(std::string_view argument, Key key, std::string_view text) {
    try {
        return *ReadValue(key, text).base;
    } catch (const UsageError& error) {
        Fail(argument, error.what());
    }
}

double ReadNumberIn(std::string_view argument, std::string_view text, std::string_view unit) {
    const std::string asciiMinus = WithAsciiMinus(text);
    std::string_view number = Trim(asciiMinus, " \t");
    if (!unit.empty() && number.ends_with(unit)) {
        number = Trim(number.substr(0, number.size() - unit.size()), " \t");
    }
    const std::optional<double> value = InvariantNumberValue(number);
    if (!value) {
        Fail(argument, "\"" + std::string(text) + "\" is not a number" +
                           (unit.empty() ? std::string()
                                         : " of " + std::string(unit) + " (such as 3" +
                                               std::string(unit) + ")"));
    }
    return *value;
}

std::size_t ReadCountIn(std::string_view argument, std::string_view text, std::size_t most) {
    const CountReading count = ReadCount(ReadNumberIn(argument, text, ""), most);
    if (!count.count) {
        Fail(argument, count.refusal);
    }
    return *count.count;
}

}  // namespace zantrix::cli
