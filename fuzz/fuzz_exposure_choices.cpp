// The exposure window's kept choices are read from the user's preferences file, which anything
// may have written. The input is taken as "name=value" lines; whatever they hold, the duty cycle
// read back lies in (0, 100], and what was read writes out as entries that read back the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "tools/exposure_choices.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using Stored = std::map<std::string, std::string>;

zantrix::ExposureOptions Read(const Stored& stored) {
    return zantrix::ReadExposureChoices(
        [&stored](const std::string& name) -> std::optional<std::string> {
            const auto it = stored.find(name);
            if (it == stored.end()) {
                return std::nullopt;
            }
            return it->second;
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Stored stored;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos) {
            stored[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        }
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }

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
