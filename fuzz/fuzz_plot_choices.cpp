// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's stored choices are read from the user's preferences file, which anything may have
// written. The input is taken as "name=value" lines; whatever they hold, every range read back is
// positive, finite and rising in units of its quantity, and what was read writes out as entries
// that read back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/stored_choices.h"
#include "tools/plot/plot_choices.h"
#include "tools/shared/plot_curve.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using zantrix::fuzzing::Stored;

zantrix::PlotChoices Read(const Stored& stored) {
    return zantrix::ReadPlotChoices(zantrix::fuzzing::LookupIn(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));

    const PlotChoices choices = Read(stored);
    for (const Key key : PlotXKeys()) {
        const RangeChoice& range = choices.Range(key);
        if (range.set) {
            Require(std::isfinite(range.from) && std::isfinite(range.to));
            Require(range.from > 0.0 && range.from < range.to);
            Require(FindUnit(key, range.fromUnit) && FindUnit(key, range.toUnit));
        }
    }
    Require(choices.yUnit.empty() || FindPlotYUnit(choices.y, choices.yUnit));

    Stored written;
    for (const auto& [name, value] : PlotChoiceEntries(choices)) {
        written[name] = value;
    }
    const PlotChoices back = Read(written);
    Require(back.x == choices.x && back.y == choices.y && back.yUnit == choices.yUnit);
    Require(back.logarithmic == choices.logarithmic);
    Require(back.limit == choices.limit);
    for (const Key key : PlotXKeys()) {
        const RangeChoice& a = choices.Range(key);
        const RangeChoice& b = back.Range(key);
        Require(a.set == b.set);
        if (a.set) {
            Require(a.from == b.from && a.to == b.to && a.fromUnit == b.fromUnit &&
                    a.toUnit == b.toUnit);
        }
    }
    return 0;
}
