// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/typed_unit.h"

#include "numeric/prefixes.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

constexpr std::string_view kMicroSign = "\u00B5";  // UTF-8 of U+00B5

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The length of the end of text that spells name, or nothing. A "u" of the name may be spelled
// "µ" in the text; with UnitLetterCase::Any an ASCII letter may be spelled in either case.
std::optional<std::size_t> MatchAtEnd(std::string_view text, std::string_view name,
                                      UnitLetterCase letterCase) {
    const bool anyCase = letterCase == UnitLetterCase::Any;
    std::size_t end = text.size();
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (end > 0 &&
            (text[end - 1] == c || (anyCase && AsciiLower(text[end - 1]) == AsciiLower(c)))) {
            end -= 1;
        } else if (c == 'u' && text.substr(0, end).ends_with(kMicroSign)) {
            end -= kMicroSign.size();
        } else {
            return std::nullopt;
        }
    }
    return text.size() - end;
}

// The longest unit name that text ends with, compared as letterCase says.
std::optional<TypedUnit> LongestAtEnd(std::span<const UnitRule> units, std::string_view text,
                                      UnitLetterCase letterCase) {
    const UnitRule* best = nullptr;
    std::size_t bestLength = 0;
    for (const UnitRule& rule : units) {
        if (best && rule.name.size() <= best->name.size()) {
            continue;
        }
        if (const auto length = MatchAtEnd(text, rule.name, letterCase)) {
            best = &rule;
            bestLength = *length;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return TypedUnit{TrimTrailingBlanks(text.substr(0, text.size() - bestLength)), best};
}

// The size of one base unit of `rule`: 1e6 for MHz.
double BaseOfOne(const UnitRule& rule) {
    return rule.baseFromShown(1.0);
}

}  // namespace

std::optional<TypedUnit> FindTypedUnit(Key key, std::string_view text) {
    return FindTypedUnit(Quantity(key).units, text);
}

std::optional<TypedUnit> FindTypedUnit(std::span<const UnitRule> units, std::string_view text,
                                       UnitLetterCase letterCase) {
    text = TrimTrailingBlanks(text);
    if (auto exact = LongestAtEnd(units, text, UnitLetterCase::Exact)) {
        return exact;
    }
    if (letterCase == UnitLetterCase::Any) {
        return LongestAtEnd(units, text, UnitLetterCase::Any);
    }
    return std::nullopt;
}

const UnitRule* FindUnitName(Key key, std::string_view name) {
    const QuantityInfo& q = Quantity(key);
    name = TrimTrailingBlanks(name);
    const std::optional<TypedUnit> exact = LongestAtEnd(q.units, name, UnitLetterCase::Exact);
    if (exact && exact->number.empty()) {
        return exact->unit;
    }
    if (!q.unitNamesInAnyCase) {
        return nullptr;
    }
    const std::optional<TypedUnit> anyCase = LongestAtEnd(q.units, name, UnitLetterCase::Any);
    if (!anyCase || !anyCase->number.empty()) {
        return nullptr;
    }
    // A prefix letter before an exact name ("mHz", "KHz") means what the prefix makes of it
    // wherever a prefix may stand; the name in another case is the same unit only where that
    // value is the unit's own.
    if (exact) {
        const ParsePrefix* prefix = FindParsePrefix(exact->number);
        if (!prefix || prefix->letter.size() != exact->number.size() ||
            prefix->multiplier * BaseOfOne(*exact->unit) != BaseOfOne(*anyCase->unit)) {
            return nullptr;
        }
    }
    return anyCase->unit;
}

}  // namespace zantrix
