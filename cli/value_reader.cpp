// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/value_reader.h"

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

const UnitRule* FindUnitName(Key key, std::string_view name) {
    const std::optional<TypedUnit> found = FindTypedUnit(key, name);
    return found && found->number.empty() ? found->unit : nullptr;
}

TypedValue ReadValue(Key key, std::string_view text) {
    TypedValue value =
        ReadTypedValue(key, text, &Quantity(key).units.front(), {.syntax = TypedSyntax::Strict});
    if (value.Refused()) {
        throw UsageError(value.refusal);
    }
    return value;
}

}  // namespace zantrix::cli
