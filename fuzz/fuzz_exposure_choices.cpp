// SPDX-License-Identifier: GPL-3.0-or-later
// The exposure window's kept choices are read from the user's preferences file, which anything
// may have written. The input is taken as "name=value" lines; whatever they hold, the duty cycle
// read back lies in (0, 100], and what was read writes out as entries that read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/stored_choices.h"
#include "tools/exposure/exposure_choices.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using zantrix::fuzzing::Stored;

zantrix::ExposureOptions Read(const Stored& stored) {
    return zantrix::ReadExposureChoices(zantrix::fuzzing::LookupIn(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));

    const ExposureOptions options = Read(stored);
    Require(ValidDutyPercent(options.dutyPercent));
    Stored written;
    for (const auto& [name, value] : ExposureChoiceEntries(options)) {
        written[name] = value;
    }
    const ExposureOptions back = Read(written);
    Require(back.standard == options.standard && back.dutyPercent == options.dutyPercent &&
            back.groundReflection == options.groundReflection);
    return 0;
}
