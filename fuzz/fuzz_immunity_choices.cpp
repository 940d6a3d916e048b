// SPDX-License-Identifier: GPL-3.0-or-later
// The immunity planner's kept inputs are read from the user's preferences file, which anything
// may have written. The input is taken as "name=value" lines; whatever they hold, the frequency
// units read back are the frequency's, and what was read writes out as entries that read back
// the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/quantities.h"
#include "fuzz/stored_choices.h"
#include "tools/immunity/immunity_choices.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using zantrix::fuzzing::Stored;

zantrix::ImmunityForm Read(const Stored& stored) {
    return zantrix::ReadImmunityChoices(zantrix::fuzzing::LookupIn(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));

    const ImmunityForm form = Read(stored);
    Require(FindUnit(Key::Frequency, form.startUnit) != nullptr);
    Require(FindUnit(Key::Frequency, form.stopUnit) != nullptr);
    Stored written;
    for (const auto& [name, value] : ImmunityChoiceEntries(form)) {
        written[name] = value;
    }
    Require(ImmunityChoiceEntries(Read(written)) == ImmunityChoiceEntries(form));
    return 0;
}
