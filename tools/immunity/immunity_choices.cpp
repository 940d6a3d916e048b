// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_choices.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/quantities.h"

namespace zantrix {

namespace {

// The texts of the kept choices, in the order of each enumeration.
constexpr std::array<std::string_view, 2> kModulations = {"cw", "am"};
// The position of a text is the value of its enumerator, both in ReadChoice (i cast to Enum) and
// in ImmunityChoiceEntries (enum cast to an index), so each list must follow the order of its
// enumeration.
constexpr std::array<std::string_view, 2> kFigureSources = {"constant", "table"};
constexpr std::array<std::string_view, 3> kRatingSources = {"none", "constant", "table"};
constexpr std::array<std::string_view, 2> kStepKinds = {"percent", "points"};

// The stored text is compared with every known text, and a match sets target to that index as
// Enum; no match, or no stored value, leaves target at its default.
template <typename Enum, std::size_t N>
void ReadChoice(const ChoiceLookup& lookup, const std::string& name,
                const std::array<std::string_view, N>& texts, Enum& target) {
    if (const std::optional<std::string> stored = lookup(name)) {
        for (std::size_t i = 0; i < N; ++i) {
            if (*stored == texts[i]) {
                target = static_cast<Enum>(i);
            }
        }
    }
}

// Typed values and table paths are taken as stored, without any check; the window reads them again
// later as it reads a box.
void ReadText(const ChoiceLookup& lookup, const std::string& name, std::string& target) {
    if (std::optional<std::string> stored = lookup(name)) {
        target = std::move(*stored);
    }
}

// Only a unit name that FindUnit knows for Frequency is taken; anything else keeps the default
// unit.
void ReadFrequencyUnit(const ChoiceLookup& lookup, const std::string& name, std::string& target) {
    if (const std::optional<std::string> stored = lookup(name)) {
        if (FindUnit(Key::Frequency, *stored)) {
            target = *stored;
        }
    }
}

// The stored texts, each under its name: one list for reading and writing.
struct TextEntry {
    const char* name;
    // A pointer to member, so that one list serves both reading (form.*text) and writing and the
    // names cannot drift apart between the two.
    std::string ImmunityForm::*text;
};

// Adding a field here is enough to both store and read it.
constexpr TextEntry kTexts[] = {
    {"Immunity/level", &ImmunityForm::level},
    {"Immunity/depth", &ImmunityForm::depth},
    {"Immunity/distance", &ImmunityForm::distance},
    {"Immunity/gain", &ImmunityForm::gain},
    {"Immunity/gainTable", &ImmunityForm::gainTable},
    {"Immunity/cable", &ImmunityForm::cable},
    {"Immunity/cableTable", &ImmunityForm::cableTable},
    {"Immunity/furtherLosses", &ImmunityForm::furtherLosses},
    {"Immunity/vswr", &ImmunityForm::vswr},
    {"Immunity/margin", &ImmunityForm::margin},
    {"Immunity/rating", &ImmunityForm::rating},
    {"Immunity/ratingTable", &ImmunityForm::ratingTable},
    {"Immunity/start", &ImmunityForm::start},
    {"Immunity/stop", &ImmunityForm::stop},
    {"Immunity/step", &ImmunityForm::step},
    {"Immunity/logPoints", &ImmunityForm::logPoints},
    {"Immunity/dwell", &ImmunityForm::dwell},
    {"Immunity/positions", &ImmunityForm::positions},
};

// The enumerated choices and the units are kept under these names, separately from the free texts.
const std::string kModulation = "Immunity/modulation";
const std::string kGainSource = "Immunity/gainSource";
const std::string kCableSource = "Immunity/cableSource";
const std::string kRatingSource = "Immunity/ratingSource";
const std::string kStepKind = "Immunity/stepKind";
const std::string kStartUnit = "Immunity/startUnit";
const std::string kStopUnit = "Immunity/stopUnit";

}  // namespace

// Starts from a default ImmunityForm, so any name that the lookup lacks keeps its default.
ImmunityForm ReadImmunityChoices(const ChoiceLookup& lookup) {
    ImmunityForm form;
    for (const TextEntry& entry : kTexts) {
        ReadText(lookup, entry.name, form.*entry.text);
    }
    ReadChoice(lookup, kModulation, kModulations, form.modulation);
    ReadChoice(lookup, kGainSource, kFigureSources, form.gainSource);
    ReadChoice(lookup, kCableSource, kFigureSources, form.cableSource);
    ReadChoice(lookup, kRatingSource, kRatingSources, form.ratingSource);
    ReadChoice(lookup, kStepKind, kStepKinds, form.stepKind);
    ReadFrequencyUnit(lookup, kStartUnit, form.startUnit);
    ReadFrequencyUnit(lookup, kStopUnit, form.stopUnit);
    return form;
}

// The free texts come first in kTexts order, then the enumerated choices and the two units.
std::vector<std::pair<std::string, std::string>> ImmunityChoiceEntries(const ImmunityForm& form) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const TextEntry& entry : kTexts) {
        entries.emplace_back(entry.name, form.*entry.text);
    }
    const auto choice = [&entries](const std::string& name, std::string_view text) {
        entries.emplace_back(name, std::string(text));
    };
    // Each enum value indexes its text list directly, e.g. the second modulation enumerator writes
    // "am".
    choice(kModulation, kModulations[static_cast<std::size_t>(form.modulation)]);
    choice(kGainSource, kFigureSources[static_cast<std::size_t>(form.gainSource)]);
    choice(kCableSource, kFigureSources[static_cast<std::size_t>(form.cableSource)]);
    choice(kRatingSource, kRatingSources[static_cast<std::size_t>(form.ratingSource)]);
    choice(kStepKind, kStepKinds[static_cast<std::size_t>(form.stepKind)]);
    // Units are written as held, and ReadFrequencyUnit checks them again when they are read back.
    choice(kStartUnit, form.startUnit);
    choice(kStopUnit, form.stopUnit);
    return entries;
}

}  // namespace zantrix
