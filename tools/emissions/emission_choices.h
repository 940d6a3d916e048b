// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "emc/emission_results.h"
#include "tools/shared/choice_lookup.h"

namespace zantrix {

// The choices of the emissions window that are kept for the next run.
struct EmissionChoices {
    std::string chainFile;           // the last chain file opened or saved (UTF-8); empty for none
    EmissionCheck check;             // the limit, the measuring distance (m) and the detector
    std::string distanceUnit = "m";  // the unit of Distance the distance is shown in
    // The last limit-line file read (UTF-8), which the window reads again; empty for none. The
    // check's limit is EmissionLimit::File only with one (and its definition is the window's to
    // read).
    std::string limitFile;
};

// Reads the kept choices ("Emission/chainFile", "Emission/limit", "Emission/distance",
// "Emission/distanceUnit", "Emission/detector", "Emission/limitFile"). What is stored is outside
// input: an unknown limit, unit or detector, a limit "file" without a limit file, or a distance
// that does not read whole or is not positive and finite leaves that choice at its default
// (CISPR 32 class B, 3 m, each band's own detector).
EmissionChoices ReadEmissionChoices(const ChoiceLookup& lookup);

// The names and texts that ReadEmissionChoices reads back as `choices`; the distance in its
// shortest exact form, the detector "band" for each band's own, the limit "file" for the limit
// file's.
std::vector<std::pair<std::string, std::string>> EmissionChoiceEntries(
    const EmissionChoices& choices);

}  // namespace zantrix
