// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/immunity/immunity_form.h"
#include "tools/shared/choice_lookup.h"

namespace zantrix {

// Reads the immunity planner's kept inputs ("Immunity/level", "Immunity/gainSource", ...). The
// typed values and the tables' paths are kept as they were typed: the window reads them again as
// it reads a box, and shows its refusal of one in the window. What is stored is outside input: a
// modulation, source, step kind or frequency unit that is none of the window's leaves that input
// at its default.
ImmunityForm ReadImmunityChoices(const ChoiceLookup& lookup);

// The names and texts that ReadImmunityChoices reads back as `form`.
std::vector<std::pair<std::string, std::string>> ImmunityChoiceEntries(const ImmunityForm& form);

}  // namespace zantrix
