// SPDX-License-Identifier: GPL-3.0-or-later
// The emissions window's kept choices are read from the user's preferences file, which anything
// may have written. The input is taken as "name=value" lines; whatever they hold, the distance
// read back is positive and finite, its unit one of Distance's, a limit file's limit comes with
// its file, and what was read writes out as entries that read back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/quantities.h"
#include "fuzz/stored_choices.h"
#include "tools/emissions/emission_choices.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using zantrix::fuzzing::Stored;

zantrix::EmissionChoices Read(const Stored& stored) {
    return zantrix::ReadEmissionChoices(zantrix::fuzzing::LookupIn(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));

    const EmissionChoices choices = Read(stored);
    Require(std::isfinite(choices.check.distance) && choices.check.distance > 0.0);
    Require(FindUnit(Key::Distance, choices.distanceUnit) != nullptr);
    // The limit of a limit-line file only ever comes with the file to read it from.
    Require(choices.check.limit != EmissionLimit::File || !choices.limitFile.empty());
    Stored written;
    for (const auto& [name, value] : EmissionChoiceEntries(choices)) {
        written[name] = value;
    }
    const EmissionChoices back = Read(written);
    Require(back.chainFile == choices.chainFile && back.check.limit == choices.check.limit &&
            back.check.distance == choices.check.distance &&
            back.check.detector == choices.check.detector &&
            back.distanceUnit == choices.distanceUnit && back.limitFile == choices.limitFile);
    return 0;
}
