// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/exposure_limits.h"
#include "core/quantities.h"
#include "tools/shared/choice_lookup.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {

// A range the user set for one x quantity: its ends in the base unit and the unit each end is
// shown in. A range that is not set follows the link (a hundredth to a hundred times its value,
// in the main window's unit).
struct RangeChoice {
    bool set = false;
    double from = 0.0;
    double to = 0.0;
    std::string fromUnit;
    std::string toUnit;
};

// The choices of the plot window that are kept for the next run.
struct PlotChoices {
    Key x = Key::Distance;
    std::array<RangeChoice, 2> ranges;  // in the order of PlotXKeys()
    PlotY y = Key::EField;
    std::string yUnit;  // empty: the unit the main window shows the y quantity in (dB: the margin)
    bool logarithmic = true;
    std::optional<ExposureStandard> limit;  // the exposure limit drawn over the curve, if any

    RangeChoice& Range(Key key);
    const RangeChoice& Range(Key key) const;
};

// Reads the stored choices. Whatever is stored is outside input: an unknown quantity or unit, a
// number that does not read whole, a range end that is not positive and finite, or ends the
// wrong way round leave that choice at its default.
PlotChoices ReadPlotChoices(const ChoiceLookup& lookup);

// The names and texts that ReadPlotChoices reads back as `choices`; the numbers in their
// shortest exact form.
std::vector<std::pair<std::string, std::string>> PlotChoiceEntries(const PlotChoices& choices);

}  // namespace zantrix
