/*
 * Keeps the exposure window's choices (standard, duty cycle, ground reflection) as name and text
 * pairs. ReadExposureChoices starts from the defaults of ExposureOptions and takes a stored text
 * only if it reads as a valid value. ExposureChoiceEntries writes the texts that
 * ReadExposureChoices reads back.
 */
#include "tools/exposure_choices.h"

#include <charconv>

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

const std::string kStandard = "Exposure/standard";
const std::string kDuty = "Exposure/dutyPercent";
const std::string kReflection = "Exposure/groundReflection";

}  // namespace

ExposureOptions ReadExposureChoices(const ExposureLookup& lookup) {
    ExposureOptions options;
    // An id that StandardFromId does not know leaves the default standard.
    if (const std::optional<std::string> id = lookup(kStandard)) {
        options.standard = StandardFromId(*id).value_or(options.standard);
    }
    if (const std::optional<std::string> text = lookup(kDuty)) {
        const std::optional<double> duty = InvariantNumberValue(*text);
        // A text that is no number, or a duty cycle that ValidDutyPercent refuses, leaves the
        // default.
        if (duty && ValidDutyPercent(*duty)) {
            options.dutyPercent = *duty;
        }
    }
    if (const std::optional<std::string> text = lookup(kReflection)) {
        // Only the exact texts "true" and "false" count; anything else keeps the default.
        if (*text == "true" || *text == "false") {
            options.groundReflection = *text == "true";
        }
    }
    return options;
}

std::vector<std::pair<std::string, std::string>> ExposureChoiceEntries(
    const ExposureOptions& options) {
    char buffer[32];
    // std::to_chars writes the shortest text that reads back to the same double, with '.' whatever
    // the locale, e.g. 12.5 becomes "12.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, options.dutyPercent);
    return {
        {kStandard, std::string(StandardInfo(options.standard).id)},
        {kDuty, std::string(buffer, result.ptr)},
        {kReflection, options.groundReflection ? "true" : "false"},
    };
}

}  // namespace zantrix
