// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot/plot_choices.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "numeric/invariant_number.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {

namespace {

// Returns the key's position in PlotXKeys(). A key not in the list gives the list's size, which
// Range then clamps.
std::size_t RangeIndex(Key key) {
    const auto keys = PlotXKeys();
    return static_cast<std::size_t>(std::distance(keys.begin(), std::ranges::find(keys, key)));
}

// Accepts a stored name only when it names a key and that key is one of `keys`. A missing name, an
// unknown name or a key outside the list all give nullopt.
std::optional<Key> KeyAmong(std::span<const Key> keys, const std::optional<std::string>& name) {
    if (!name) {
        return std::nullopt;
    }
    const auto key = KeyFromName(*name);
    if (!key || std::ranges::find(keys, *key) == keys.end()) {
        return std::nullopt;
    }
    return key;
}

// A number only when the whole text is one, in the invariant form written below.
std::optional<double> Number(const std::optional<std::string>& text) {
    // Empty text is refused before from_chars, which could not read a number from it anyway.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = text->data() + text->size();
    // from_chars reads the invariant form: no leading whitespace or '+', and '.' as the decimal
    // point. The ptr check refuses trailing text such as "2m". The isfinite check refuses the
    // "inf" and "nan" that from_chars does accept.
    const auto result = std::from_chars(text->data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Returns the name only when FindUnit knows it for this quantity. Otherwise the range keeps its
// default.
std::optional<std::string> UnitOf(Key key, const std::optional<std::string>& name) {
    if (!name || !FindUnit(key, *name)) {
        return std::nullopt;
    }
    return name;
}

// Each x quantity stores its range under this prefix followed by "from", "to", "fromUnit" and
// "toUnit".
std::string Prefix(Key key) {
    return "Plot/" + std::string(Quantity(key).name) + "/";
}

}  // namespace

// Clamping to the last slot keeps a key outside PlotXKeys() inside the two-element array.
RangeChoice& PlotChoices::Range(Key key) {
    return ranges[std::min(RangeIndex(key), ranges.size() - 1)];
}

const RangeChoice& PlotChoices::Range(Key key) const {
    return ranges[std::min(RangeIndex(key), ranges.size() - 1)];
}

// Starts from the defaults, and each stored entry replaces its default only when it reads as
// valid.
PlotChoices ReadPlotChoices(const ChoiceLookup& lookup) {
    PlotChoices choices;
    if (const auto x = KeyAmong(PlotXKeys(), lookup("Plot/xAxis"))) {
        choices.x = *x;
    }
    for (const Key key : PlotXKeys()) {
        const std::string prefix = Prefix(key);
        const auto from = Number(lookup(prefix + "from"));
        const auto to = Number(lookup(prefix + "to"));
        const auto fromUnit = UnitOf(key, lookup(prefix + "fromUnit"));
        const auto toUnit = UnitOf(key, lookup(prefix + "toUnit"));
        // All four parts must be valid or the whole range stays unset. For example, from 5 to 5,
        // or from 0, is refused. The end `to` is positive because it exceeds `from`, which is
        // greater than 0.
        if (from && to && fromUnit && toUnit && *from > 0.0 && *from < *to) {
            choices.Range(key) = RangeChoice{true, *from, *to, *fromUnit, *toUnit};
        }
    }
    if (const auto name = lookup("Plot/yAxis")) {
        // An unknown y name keeps the default y.
        choices.y = PlotYFromName(*name).value_or(choices.y);
    }
    // The unit is checked against the y read just above, so it must be read after the y axis.
    if (const auto unit = lookup("Plot/yUnit"); unit && FindPlotYUnit(choices.y, *unit)) {
        choices.yUnit = *unit;
    }
    // Any stored text other than exactly "false", or no entry at all, leaves the axes logarithmic.
    choices.logarithmic = lookup("Plot/logarithmic") != std::optional<std::string>("false");
    if (const auto limit = lookup("Plot/limit")) {
        // Whatever StandardFromId gives for the id replaces the default, including for the "none"
        // that PlotChoiceEntries writes when no limit is set.
        choices.limit = StandardFromId(*limit);
    }
    return choices;
}

std::vector<std::pair<std::string, std::string>> PlotChoiceEntries(const PlotChoices& choices) {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back("Plot/xAxis", Quantity(choices.x).name);
    for (const Key key : PlotXKeys()) {
        const RangeChoice& range = choices.Range(key);
        // A range that is not set is not written, so it reads back unset and keeps following the
        // link.
        if (!range.set) {
            continue;
        }
        const std::string prefix = Prefix(key);
        // InvariantNumberText writes the form that Number's from_chars reads back.
        entries.emplace_back(prefix + "from", InvariantNumberText(range.from));
        entries.emplace_back(prefix + "fromUnit", range.fromUnit);
        entries.emplace_back(prefix + "to", InvariantNumberText(range.to));
        entries.emplace_back(prefix + "toUnit", range.toUnit);
    }
    entries.emplace_back("Plot/yAxis", PlotYName(choices.y));
    entries.emplace_back("Plot/yUnit", choices.yUnit);
    entries.emplace_back("Plot/logarithmic", choices.logarithmic ? "true" : "false");
    // "none" is written when no limit is drawn.
    entries.emplace_back("Plot/limit",
                         choices.limit ? std::string(StandardInfo(*choices.limit).id) : "none");
    return entries;
}

}  // namespace zantrix
