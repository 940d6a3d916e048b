// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_choices.h"

#include "core/quantities.h"
#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

// The six keys under which the window's choices are kept; ReadEmissionChoices reads and
// EmissionChoiceEntries writes the same keys, so whatever is written reads back.
const std::string kChainFile = "Emission/chainFile";
const std::string kLimit = "Emission/limit";
const std::string kDistance = "Emission/distance";
const std::string kDistanceUnit = "Emission/distanceUnit";
const std::string kDetector = "Emission/detector";
const std::string kLimitFile = "Emission/limitFile";
// The limit choice of the limit file's limit.
constexpr std::string_view kFileLimit = "file";
// The detector choice that leaves each band its own.
constexpr std::string_view kBandsOwn = "band";

}  // namespace

// Starts from the defaults of EmissionChoices and replaces a field only when its key is present
// and its text passes that field's check. The limit file is read before the limit because a stored
// limit of "file" counts only when a limit file is kept beside it.
EmissionChoices ReadEmissionChoices(const ChoiceLookup& lookup) {
    EmissionChoices choices;
    if (const std::optional<std::string> file = lookup(kChainFile)) {
        choices.chainFile = *file;
    }
    if (const std::optional<std::string> file = lookup(kLimitFile)) {
        choices.limitFile = *file;
    }
    if (const std::optional<std::string> id = lookup(kLimit)) {
        // When the id is "file" but no limit file is kept, the id goes to EmissionLimitFromId, and
        // an id it does not give a limit for keeps the default.
        choices.check.limit = *id == kFileLimit && !choices.limitFile.empty()
                                  ? EmissionLimit::File
                                  : EmissionLimitFromId(*id).value_or(choices.check.limit);
    }
    if (const std::optional<std::string> text = lookup(kDistance)) {
        // The text is read in the locale-free form that InvariantNumberText writes; a text that
        // does not read gives none, and the default distance stays.
        const std::optional<double> distance = InvariantNumberValue(*text);
        // Only a distance a site has: one kept by an older version may lie outside 1 m to 100 m.
        if (distance && *distance >= kNearestMeasuringDistance &&
            *distance <= kFarthestMeasuringDistance) {
            choices.check.distance = *distance;
        }
    }
    if (const std::optional<std::string> unit = lookup(kDistanceUnit)) {
        // A unit name is kept only if Distance has a unit of that name, so the window can look it
        // up later without checking again.
        if (FindUnit(Key::Distance, *unit)) {
            choices.distanceUnit = *unit;
        }
    }
    if (const std::optional<std::string> id = lookup(kDetector)) {
        // The detector is taken as DetectorFromId gives it, with no fallback here; "band" is what
        // EmissionChoiceEntries writes for each band's own detector.
        choices.check.detector = DetectorFromId(*id);
    }
    return choices;
}

// The limit-file limit is written as "file" rather than an id, and a check without a detector as
// "band", the two texts that ReadEmissionChoices maps back.
std::vector<std::pair<std::string, std::string>> EmissionChoiceEntries(
    const EmissionChoices& choices) {
    const EmissionCheck& check = choices.check;
    return {
        {kChainFile, choices.chainFile},
        {kLimit, check.limit == EmissionLimit::File ? std::string(kFileLimit)
                                                    : BuiltInLimit(check.limit).id},
        {kDistance, InvariantNumberText(check.distance)},
        {kDistanceUnit, choices.distanceUnit},
        {kDetector, std::string(check.detector ? DetectorId(*check.detector) : kBandsOwn)},
        {kLimitFile, choices.limitFile},
    };
}

}  // namespace zantrix
