// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/typed_unit.h"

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
// "µ" in the text.
std::optional<std::size_t> MatchAtEnd(std::string_view text, std::string_view name) {
    std::size_t end = text.size();
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (end > 0 && text[end - 1] == c) {
            end -= 1;
        } else if (c == 'u' && text.substr(0, end).ends_with(kMicroSign)) {
            end -= kMicroSign.size();
        } else {
            return std::nullopt;
        }
    }
    return text.size() - end;
}

}  // namespace

std::optional<TypedUnit> FindTypedUnit(Key key, std::string_view text) {
    return FindTypedUnit(Quantity(key).units, text);
}

std::optional<TypedUnit> FindTypedUnit(std::span<const UnitRule> units, std::string_view text) {
    text = TrimTrailingBlanks(text);
    const UnitRule* best = nullptr;
    std::size_t bestLength = 0;
    for (const UnitRule& rule : units) {
        if (best && rule.name.size() <= best->name.size()) {
            continue;
        }
        if (const auto length = MatchAtEnd(text, rule.name)) {
            best = &rule;
            bestLength = *length;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return TypedUnit{TrimTrailingBlanks(text.substr(0, text.size() - bestLength)), best};
}

}  // namespace zantrix
