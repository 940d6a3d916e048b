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
// Like kDecibel, this unit shows and reads a level unchanged and does not refuse negative values.
constexpr UnitRule kDecibelMilliwatt[] = {
    {.name = "dBm",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
};

// The units of the propagation's inputs, each shown as it is typed.
constexpr UnitRule Plain(std::string_view name) {
    // Builds a unit with identity conversions and three decimals for the propagation fields.
    return {.name = name,
            .shownFromBase = SameAsBase,
            .baseFromShown = SameAsBase,
            .pattern = kPattern3Decimals};
}
constexpr UnitRule kHectopascal[] = {Plain("hPa")};
constexpr UnitRule kKelvin[] = {Plain("K")};
// FieldText writes the first spelling; the second is an ASCII spelling of the same unit.
constexpr UnitRule kGramsPerCubicMetre[] = {Plain("g/m\u00B3"), Plain("g/m3")};
constexpr UnitRule kMillimetresPerHour[] = {Plain("mm/h")};
constexpr UnitRule kDegrees[] = {Plain("\u00B0"), Plain("deg")};
constexpr UnitRule kPercent[] = {Plain("%")};

// A decibel field takes no SI prefixes.
constexpr TypedField Decibels(std::string_view name) {
    return {.name = name, .units = kDecibel, .prefixes = false};
}

// Ties the array's size to the last enumerator. A BudgetInput added after FresnelPoint fails this
// check until the count and the fields follow.
static_assert(Index(BudgetInput::FresnelPoint) + 1 == kBudgetInputCount,
              "one field for each budget input");

// In the order of BudgetInput.
const std::array<TypedField, kBudgetInputCount>& Fields() {
    // The array is built on the first call only. A function-local static is initialised once, even
    // across threads.
    static const std::array<TypedField, kBudgetInputCount> fields = [] {
        // The noise bandwidth borrows the frequency field's units, keeping them but not its name.
        TypedField bandwidth = FieldOf(Key::Frequency);
        bandwidth.name = "noise bandwidth";
        const auto distance = [](std::string_view name) {
            TypedField field = FieldOf(Key::Distance);
            field.name = name;
            return field;
        };
        // Fields are looked up by Index(input), so this order must match BudgetInput entry for
        // entry.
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

// In the order of PropagationInput; the frequency and the path length are never typed.
const TypedField& PropagationField(PropagationInput input) {
    // Altitude reuses the distance field's units under its own name.
    static const TypedField altitude = [] {
        TypedField field = FieldOf(Key::Distance);
        field.name = "altitude";
        return field;
    }();
    static constexpr TypedField kDryPressure{
        .name = "dry-air pressure", .units = kHectopascal, .prefixes = false};
    static constexpr TypedField kTotalPressure{
        .name = "total pressure", .units = kHectopascal, .prefixes = false};
    static constexpr TypedField kTemperature{
        .name = "temperature", .units = kKelvin, .prefixes = false};
    static constexpr TypedField kDensity{
        .name = "water-vapour density", .units = kGramsPerCubicMetre, .prefixes = false};
    static constexpr TypedField kRainRate{
        .name = "rain rate", .units = kMillimetresPerHour, .prefixes = false};
    static constexpr TypedField kTilt{
        .name = "polarisation tilt", .units = kDegrees, .prefixes = false};
    static constexpr TypedField kElevation{
        .name = "path elevation", .units = kDegrees, .prefixes = false};
    static constexpr TypedField kTime{
        .name = "time percentage", .units = kPercent, .prefixes = false};
    // TimePercentage, Frequency and PathLength all leave the switch and get the time-percentage
    // field.
    switch (input) {
        case PropagationInput::DryPressure:
            return kDryPressure;
        case PropagationInput::TotalPressure:
            return kTotalPressure;
        case PropagationInput::Temperature:
            return kTemperature;
        case PropagationInput::WaterVapourDensity:
            return kDensity;
        case PropagationInput::Altitude:
            return altitude;
        case PropagationInput::RainRate:
            return kRainRate;
        case PropagationInput::PolarisationTilt:
            return kTilt;
        case PropagationInput::PathElevation:
            return kElevation;
        case PropagationInput::TimePercentage:
        case PropagationInput::Frequency:
        case PropagationInput::PathLength:
            break;
    }
    return kTime;
}

// The shortest text of `value` with the locale's decimal separator.
std::string ShortestText(double value, const NumberLocale& locale) {
    // Only the first '.' is replaced, and the text is otherwise kept. For example, 2.5 with a ","
    // separator reads "2,5", while "1e+20" has no point and stays as it is.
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
    // The field's first unit serves as the default unit for the reading.
    return ReadTypedValue(field, text, &field.units.front(), reading);
}

namespace {

std::string FieldText(const TypedField& field, double value, const NumberLocale& locale) {
    // Text is always written in the field's first unit.
    const UnitRule& unit = field.units.front();
    std::string prefix = " ";
    if (unit.prefixes) {
        // Where a format band fits the value, it is scaled by dividing or multiplying by the
        // band's scale, and the band's text replaces the separating space.
        if (const FormatBand* band = FindFormatBand(value)) {
            value = band->divide ? value / band->scale : value * band->scale;
            prefix = band->text;
        }
    }
    return ShortestText(value, locale) + prefix + std::string(unit.name);
}

}  // namespace

std::string BudgetInputText(BudgetInput input, double value, const NumberLocale& locale) {
    // A field without prefixes writes the value, a space and the unit; a noise figure of 3 reads
    // "3 dB".
    return FieldText(BudgetInputField(input), value, locale);
}

const TypedField& PropagationInputField(PropagationInput input) {
    return PropagationField(input);
}

TypedValue ReadPropagationInput(PropagationInput input, std::string_view text,
                                const TypedReading& reading) {
    const TypedField& field = PropagationField(input);
    // This reads a propagation field the same way as a budget field, with its first unit as the
    // default.
    return ReadTypedValue(field, text, &field.units.front(), reading);
}

std::string PropagationInputText(PropagationInput input, double value, const NumberLocale& locale) {
    return FieldText(PropagationField(input), value, locale);
}

}  // namespace zantrix
