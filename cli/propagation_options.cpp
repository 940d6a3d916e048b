// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/propagation_options.h"

#include <map>
#include <string_view>
#include <vector>

#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "core/link_budget_fields.h"
#include "text/ascii.h"

namespace zantrix::cli {

namespace {

// The parts of an option by name, each at most once and each one of `known`.
std::map<std::string, std::string_view> NamedParts(const std::string& argument,
                                                   std::string_view text, bool keepCase,
                                                   const std::vector<std::string>& known) {
    // Parts are gathered by name; an unknown name or a repeated one stops the reading with a
    // message that quotes the whole argument.
    std::map<std::string, std::string_view> parts;
    // For each part the list of known names is rebuilt only to be quoted in the message, e.g.
    // known {"R", "TILT"} gives "(parts: R, TILT)".
    for (const OptionPart& part : OptionParts(argument, text, keepCase)) {
        bool isKnown = false;
        std::string list;
        for (const std::string& name : known) {
            isKnown = isKnown || name == part.name;
            list += (list.empty() ? "" : ", ") + name;
        }
        if (!isKnown) {
            Fail(argument, "unknown part \"" + part.name + "\" (parts: " + list + ")");
        }
        // emplace keeps the first value and returns false for a repeated name, which is refused
        // rather than letting a later value win.
        if (!parts.emplace(part.name, part.value).second) {
            Fail(argument, "the part \"" + part.name + "\" is given twice");
        }
    }
    return parts;
}

// Reads one value with the strict syntax into its base unit; a refusal is reported under the whole
// argument, not the part alone.
double ReadPart(const std::string& argument, PropagationInput input, std::string_view text) {
    const TypedValue value = ReadPropagationInput(input, text, {.syntax = TypedSyntax::Strict});
    if (!value.base) {
        Fail(argument, value.refusal);
    }
    return *value.base;
}

AtmosphereInput ReadAtmosphere(const std::string& text) {
    // Every message quotes the option as typed, e.g. "--atmosphere p=1013,T=288".
    const std::string argument = "--atmosphere " + text;
    // "standard" is matched after trimming blanks and tabs and in any letter case, before the text
    // is split into parts.
    if (AsciiLowered(Trim(text, " \t")) == "standard") {
        return kStandardAtmosphere;
    }
    // Case is kept here because p (the dry-air pressure) and P (the total pressure) are different
    // parts.
    const auto parts = NamedParts(argument, text, true, {"p", "P", "T", "rho", "altitude"});
    if (const auto altitude = parts.find("altitude"); altitude != parts.end()) {
        // Altitude stands alone, since the reference atmosphere supplies the rest:
        // "altitude=100,T=288" is refused.
        if (parts.size() > 1) {
            Fail(argument,
                 "altitude takes no other part (the reference atmosphere gives p, T "
                 "and rho)");
        }
        return ReferenceAltitude{ReadPart(argument, PropagationInput::Altitude, altitude->second)};
    }
    const bool dry = parts.contains("p");
    const bool total = parts.contains("P");
    if (dry && total) {
        Fail(argument, "give the dry-air pressure p or the total pressure P, not both");
    }
    // The pressure required is p unless only P was given, so "T=288,rho=7.5" reports p as missing
    // before T or rho are looked at.
    for (const char* name : {dry || !total ? "p" : "P", "T", "rho"}) {
        if (!parts.contains(name)) {
            Fail(argument, std::string("the part \"") + name +
                               "\" is missing (p=HPA or P=HPA, T=K and rho=G_PER_M3 are all "
                               "required, or altitude=H, or standard)");
        }
    }
    // T and rho are read before the pressure, so their refusals are reported first.
    const double temperature = ReadPart(argument, PropagationInput::Temperature, parts.at("T"));
    const double density =
        ReadPart(argument, PropagationInput::WaterVapourDensity, parts.at("rho"));
    // The kind of pressure given picks the kind of air returned: p gives GasConditions, P gives
    // TotalPressureAir.
    if (dry) {
        return GasConditions{ReadPart(argument, PropagationInput::DryPressure, parts.at("p")),
                             temperature, density};
    }
    return TotalPressureAir{ReadPart(argument, PropagationInput::TotalPressure, parts.at("P")),
                            temperature, density};
}

RainInput ReadRain(const std::string& text) {
    const std::string argument = "--rain " + text;
    // Folded to upper case, as --receiver's parts are.
    const auto parts = NamedParts(argument, text, false, {"R", "TILT", "ELEVATION", "P"});
    // R is the only part the rain requires.
    if (!parts.contains("R")) {
        Fail(argument,
             "the part \"R\" is missing (R=MM_PER_H, the rain rate exceeded for "
             "0.01 % of the time)");
    }
    // TILT, ELEVATION and P overwrite the rain's fields only when given; otherwise the values
    // RainInput starts with stay.
    RainInput rain{ReadPart(argument, PropagationInput::RainRate, parts.at("R"))};
    if (parts.contains("TILT")) {
        rain.tilt_deg = ReadPart(argument, PropagationInput::PolarisationTilt, parts.at("TILT"));
    }
    if (parts.contains("ELEVATION")) {
        rain.elevation_deg =
            ReadPart(argument, PropagationInput::PathElevation, parts.at("ELEVATION"));
    }
    if (parts.contains("P")) {
        rain.timePercent = ReadPart(argument, PropagationInput::TimePercentage, parts.at("P"));
    }
    return rain;
}

// Tells which option a failed check came from: the air's five inputs belong to --atmosphere, every
// other input to --rain.
bool AtmosphereInputKind(PropagationInput input) {
    switch (input) {
        case PropagationInput::DryPressure:
        case PropagationInput::TotalPressure:
        case PropagationInput::Temperature:
        case PropagationInput::WaterVapourDensity:
        case PropagationInput::Altitude:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<PropagationInputs> ReadPropagation(const std::optional<std::string>& atmosphere,
                                                 const std::optional<std::string>& rain) {
    // Without either option the plan has no propagation at all, and nothing below is read or
    // checked.
    if (!atmosphere && !rain) {
        return std::nullopt;
    }
    PropagationInputs inputs;
    if (atmosphere) {
        inputs.atmosphere = ReadAtmosphere(*atmosphere);
    }
    if (rain) {
        inputs.rain = ReadRain(*rain);
    }
    // The inputs are checked together only once both are read; a failure is reported under the
    // option whose input the error names.
    try {
        CheckPropagationInputs(inputs);
    } catch (const PropagationInputError& error) {
        Fail(AtmosphereInputKind(error.Input()) ? "--atmosphere " + *atmosphere : "--rain " + *rain,
             error.what());
    }
    return inputs;
}

}  // namespace zantrix::cli
