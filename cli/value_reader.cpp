#include "cli/value_reader.h"

#include <algorithm>

#include "cli/usage_error.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/invariant_number.h"
#include "numeric/prefixes.h"

namespace zantrix::cli {

namespace {

constexpr std::string_view kMicroSign = "\xC2\xB5";  // U+00B5 in UTF-8

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// Where `name` starts when `text` ends with it, a micro sign in the text standing for a "u" of
// the name; npos when it does not end with it.
std::size_t StartOfNameAtEnd(std::string_view text, std::string_view name) {
    std::size_t end = text.size();
    for (auto it = name.rbegin(); it != name.rend(); ++it) {
        if (end > 0 && text[end - 1] == *it) {
            --end;
        } else if (*it == 'u' && text.substr(0, end).ends_with(kMicroSign)) {
            end -= kMicroSign.size();
        } else {
            return std::string_view::npos;
        }
    }
    return end;
}

struct UnitAtEnd {
    const UnitRule* rule = nullptr;
    std::size_t start = 0;
};

// The longest unit name of the quantity at the end of text.
UnitAtEnd FindUnitAtEnd(Key key, std::string_view text) {
    UnitAtEnd best;
    for (const UnitRule& rule : Quantity(key).units) {
        const std::size_t start = StartOfNameAtEnd(text, rule.name);
        if (start != std::string_view::npos &&
            (!best.rule || rule.name.size() > best.rule->name.size())) {
            best = {&rule, start};
        }
    }
    return best;
}

// The number of a value; its syntax is already known to be right, so a number that does not
// read lies beyond the double range.
double ReadNumber(std::string_view number) {
    const std::optional<double> value = InvariantNumberValue(number);
    if (!value) {
        throw UsageError("the number " + std::string(number) + " is beyond the range of a double");
    }
    return *value;
}

// The prefix spelled by the whole of text, if it is one prefix letter.
const ParsePrefix* WholePrefix(std::string_view text) {
    const ParsePrefix* prefix = FindParsePrefix(text);
    return prefix && prefix->letter.size() == text.size() ? prefix : nullptr;
}

}  // namespace

std::optional<Key> FindQuantity(std::string_view name) {
    for (const QuantityInfo& q : Quantities()) {
        if (SameIgnoringAsciiCase(name, q.name) || SameIgnoringAsciiCase(name, q.symbol)) {
            return q.key;
        }
    }
    return std::nullopt;
}

const UnitRule* FindUnitName(Key key, std::string_view name) {
    const UnitAtEnd found = FindUnitAtEnd(key, name);
    return found.rule && found.start == 0 ? found.rule : nullptr;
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
    const std::string_view trimmed = TrimBlanks(text);
    const std::size_t length = InvariantNumberLength(trimmed);
    if (length == 0) {
        throw UsageError("not a number");
    }
    const double number = ReadNumber(trimmed.substr(0, length));
    const std::string_view suffix = TrimBlanks(trimmed.substr(length));
    const QuantityInfo& q = Quantity(key);

    const UnitAtEnd unit = FindUnitAtEnd(key, suffix);
    const std::string_view prefixText =
        TrimBlanks(suffix.substr(0, unit.rule ? unit.start : suffix.size()));
    const ParsePrefix* prefix = nullptr;
    if (!prefixText.empty()) {
        prefix = WholePrefix(prefixText);
        if (!prefix) {
            throw UsageError("unknown unit \"" + std::string(suffix) + "\" for " +
                             std::string(q.name) + " (units: " + UnitList(key) + ")");
        }
    }
    const UnitRule* rule = unit.rule ? unit.rule : &q.units.front();
    if (prefix && rule->decibel) {
        throw UsageError("prefix \"" + std::string(prefix->letter) +
                         "\" before the decibel unit \"" + std::string(rule->name) + "\"");
    }
    return {prefix ? CheckedMul(number, prefix->multiplier) : number, rule};
}

double BaseValue(Key key, const TypedValue& value) {
    const QuantityInfo& q = Quantity(key);
    if (RefusesTyped(q, value.number)) {
        throw UsageError(std::string(kMustBePositiveMessage));
    }
    const double base = value.unit->baseFromShown(value.number);
    if (RefusesBase(*value.unit, base)) {
        throw UsageError(std::string(kMustBePositiveMessage));
    }
    return base;
}

}  // namespace zantrix::cli
