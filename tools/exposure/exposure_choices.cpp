// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/exposure/exposure_choices.h"

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

// These three keys are shared by ReadExposureChoices and ExposureChoiceEntries, so renaming one
// changes both ends and leaves values kept under the old name unread.
const std::string kStandard = "Exposure/standard";
const std::string kDuty = "Exposure/dutyPercent";
const std::string kReflection = "Exposure/groundReflection";

}  // namespace

// Starts from ExposureOptions' defaults and overrides each choice on its own, so one bad stored
// value leaves the other two as stored.
ExposureOptions ReadExposureChoices(const ChoiceLookup& lookup) {
    ExposureOptions options;
    if (const std::optional<std::string> id = lookup(kStandard)) {
        // An id StandardFromId does not recognise keeps the default standard instead of failing.
        options.standard = StandardFromId(*id).value_or(options.standard);
    }
    if (const std::optional<std::string> text = lookup(kDuty)) {
        const std::optional<double> duty = InvariantNumberValue(*text);
        // Text that does not read as a number, such as "50%", gives no value, and ValidDutyPercent
        // then decides the range; the tests show 0, 100.01 and "nan" all leave the default.
        if (duty && ValidDutyPercent(*duty)) {
            options.dutyPercent = *duty;
        }
    }
    if (const std::optional<std::string> text = lookup(kReflection)) {
        // Only these two exact texts count; "1" leaves the default.
        if (*text == "true" || *text == "false") {
            options.groundReflection = *text == "true";
        }
    }
    return options;
}

std::vector<std::pair<std::string, std::string>> ExposureChoiceEntries(
    const ExposureOptions& options) {
    // The duty goes out through InvariantNumberText, the form InvariantNumberValue reads back, so
    // what is kept does not follow the user's separators.
    return {
        {kStandard, std::string(StandardInfo(options.standard).id)},
        {kDuty, InvariantNumberText(options.dutyPercent)},
        {kReflection, options.groundReflection ? "true" : "false"},
    };
}

}  // namespace zantrix
