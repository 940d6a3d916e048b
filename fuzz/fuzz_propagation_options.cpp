// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of --atmosphere and --rain on any text: each accepts inputs that the propagation
// methods take (the air resolves to a finite p, T and ρ above 0; the rain passes its checks) or
// refuses with UsageError; nothing else escapes them and nothing crashes. The same text in each
// typed propagation box reads as a number in the field's unit or is refused with a reason.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cli/propagation_options.h"
#include "cli/usage_error.h"
#include "core/link_budget_fields.h"

namespace {

using namespace zantrix;

void Check(const std::optional<std::string>& atmosphere, const std::optional<std::string>& rain) {
    try {
        const std::optional<PropagationInputs> inputs = cli::ReadPropagation(atmosphere, rain);
        if (!inputs || inputs->atmosphere.has_value() != atmosphere.has_value() ||
            inputs->rain.has_value() != rain.has_value()) {
            std::abort();
        }
        CheckPropagationInputs(*inputs);
        if (inputs->atmosphere) {
            const PathAir air = ResolveAtmosphere(*inputs->atmosphere);
            const GasConditions& c = air.conditions;
            if (!(c.dryPressure_hPa > 0.0 && c.temperature_K > 0.0 &&
                  c.waterVapourDensity_gm3 > 0.0 && std::isfinite(air.totalPressure_hPa))) {
                std::abort();
            }
        }
    } catch (const cli::UsageError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text, std::nullopt);
    Check(std::nullopt, text);
    for (const PropagationInput input :
         {PropagationInput::DryPressure, PropagationInput::TotalPressure,
          PropagationInput::Temperature, PropagationInput::WaterVapourDensity,
          PropagationInput::Altitude, PropagationInput::RainRate,
          PropagationInput::PolarisationTilt, PropagationInput::PathElevation,
          PropagationInput::TimePercentage}) {
        const TypedValue value = ReadPropagationInput(input, text, {});
        if (value.base ? !std::isfinite(*value.base) : value.refusal.empty()) {
            std::abort();
        }
    }
    return 0;
}
