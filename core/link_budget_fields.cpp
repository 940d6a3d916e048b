// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_fields.h"

#include <array>

#include "numeric/invariant_number.h"
#include "numeric/number_format.h"
#include "numeric/prefixes.h"

namespace zantrix {

namespace {

// A level typed as it stands: a loss or a margin may be negative (a gain), so neither unit
// refuses a value that is not positive.
constexpr UnitRule kDecibel[] = {
    {.name = "dB",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
};
constexpr UnitRule kDecibelMilliwatt[] = {
    {.name = "dBm",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
};

constexpr TypedField Decibels(std::string_view name) {
    return {.name = name, .units = kDecibel, .prefixes = false};
}

static_assert(Index(BudgetInput::FresnelPoint) + 1 == kBudgetInputCount,
              "one field for each budget input");

// In the order of BudgetInput.
const std::array<TypedField, kBudgetInputCount>& Fields() {
    static const std::array<TypedField, kBudgetInputCount> fields = [] {
        TypedField bandwidth = FieldOf(Key::Frequency);
        bandwidth.name = "noise bandwidth";
        const auto distance = [](std::string_view name) {
            TypedField field = FieldOf(Key::Distance);
            field.name = name;
            return field;
        };
        return std::array<TypedField, kBudgetInputCount>{
            Decibels("transmitter feeder loss"),
            Decibels("receiver feeder loss"),
            Decibels("further path losses"),
            bandwidth,
            Decibels("noise figure"),
            Decibels("required SNR"),
            TypedField{.name = "sensitivity", .units = kDecibelMilliwatt, .prefixes = false},
            distance("transmitter antenna size"),
            distance("receiver antenna size"),
            Decibels("chosen margin"),
            distance("Fresnel point"),
        };
    }();
    return fields;
}

// The shortest text of `value` with the locale's decimal separator.
std::string ShortestText(double value, const NumberLocale& locale) {
    std::string text = InvariantNumberText(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimalPoint);
    }
    return text;
}

}  // namespace

const TypedField& BudgetInputField(BudgetInput input) {
    return Fields()[Index(input)];
}

TypedValue ReadBudgetInput(BudgetInput input, std::string_view text, const TypedReading& reading) {
    const TypedField& field = BudgetInputField(input);
    return ReadTypedValue(field, text, &field.units.front(), reading);
}

std::string BudgetInputText(BudgetInput input, double value, const NumberLocale& locale) {
    const UnitRule& unit = BudgetInputField(input).units.front();
    std::string prefix = " ";
    if (unit.prefixes) {
        if (const FormatBand* band = FindFormatBand(value)) {
            value = band->divide ? value / band->scale : value * band->scale;
            prefix = band->text;
        }
    }
    return ShortestText(value, locale) + prefix + std::string(unit.name);
}

}  // namespace zantrix
