// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/exposure_assessment.h"
#include "tools/shared/choice_lookup.h"

namespace zantrix {

// Reads the exposure window's kept choices ("Exposure/standard", "Exposure/dutyPercent",
// "Exposure/groundReflection"): the standard, the duty cycle and the ground
// reflection. What is stored is outside input: an unknown standard, a duty cycle that does not
// read whole or lies outside (0, 100], or a reflection other than "true"/"false" leaves that
// choice at its default.
ExposureOptions ReadExposureChoices(const ChoiceLookup& lookup);

// The names and texts that ReadExposureChoices reads back as `options`; the duty cycle in its
// shortest exact form.
std::vector<std::pair<std::string, std::string>> ExposureChoiceEntries(
    const ExposureOptions& options);

}  // namespace zantrix
