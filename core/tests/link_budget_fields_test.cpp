// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "core/quantities.h"

namespace zantrix {
namespace {

// One budget input typed as text, with the value in its base unit that it should read as, or the
// refusal it should draw instead.
struct Row {
    const char* name;
    BudgetInput input;
    const char* text;
    double base;
    const char* refusal;  // empty: read; kNotANumber: NotANumberMessage of the text
    // A pointer with a default, so most rows can leave the locale out and still sit in a const
    // aggregate array.
    const NumberLocale* locale = &kDotLocale;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Rows are told apart by pointer: the test compares row.refusal with kNotANumber by address, so a
// row must use this constant, not an equal string.
constexpr const char* kNotANumber = "(not a number)";

// Losses, noise figure, SNR and margin read in dB and refuse prefixes or dBm. The bandwidth reads
// like a frequency and the sizes like a distance in metres; zero is refused for both.
const Row kRows[] = {
    // A loss, a noise figure, an SNR and a margin in dB; a loss below 0 dB is a gain.
    {"LossBare", BudgetInput::TxFeederLoss, "2", 2.0, ""},
    {"LossWithUnit", BudgetInput::RxFeederLoss, "1.5 dB", 1.5, ""},
    {"NegativeLossIsAGain", BudgetInput::FurtherLosses, "-3dB", -3.0, ""},
    {"SnrBelowZero", BudgetInput::RequiredSnr, "-5", -5.0, ""},
    {"CommaLocale", BudgetInput::NoiseFigure, "2,5 dB", 2.5, "", &kCommaLocale},
    {"NoPrefixBeforeDecibels", BudgetInput::ChosenMargin, "10m", 0, kNotANumber},
    {"NotDecibelMilliwatt", BudgetInput::TxFeederLoss, "3 dBm", 0, kNotANumber},
    // The sensitivity is a level in dBm, kept as typed.
    {"Sensitivity", BudgetInput::Sensitivity, "-100.975 dBm", -100.975, ""},
    {"SensitivityBare", BudgetInput::Sensitivity, "-90", -90.0, ""},
    // The bandwidth as the main window takes a frequency: prefixes and units.
    {"BandwidthPrefix", BudgetInput::NoiseBandwidth, "1M", 1e6, ""},
    {"BandwidthUnit", BudgetInput::NoiseBandwidth, "12.5 kHz", 12500.0, ""},
    {"BandwidthPrefixAndHz", BudgetInput::NoiseBandwidth, "25 kHz", 25000.0, ""},
    {"BandwidthZero", BudgetInput::NoiseBandwidth, "0", 0, "Check numeric value, must be > 0!"},
    // Sizes and the Fresnel point as a distance.
    {"SizeMetres", BudgetInput::TxAntennaSize, "0.6", 0.6, ""},
    {"FresnelKilometres", BudgetInput::FresnelPoint, "0.25 km", 250.0, ""},
    {"SizeZero", BudgetInput::RxAntennaSize, "0 m", 0, "Check numeric value, must be > 0!"},
};

class BudgetInputReading : public ::testing::TestWithParam<Row> {};

TEST_P(BudgetInputReading, ReadAsTheWindowReadsItsBoxes) {
    const Row& row = GetParam();
    // Window syntax reads the text as the main window reads its boxes, in the row's locale.
    const TypedValue value = ReadBudgetInput(
        row.input, row.text, {.syntax = TypedSyntax::Window, .locale = *row.locale});
    // An empty refusal means the text must read. Otherwise the refusal must match and no value may
    // be given.
    if (*row.refusal != '\0') {
        EXPECT_EQ(value.refusal,
                  row.refusal == kNotANumber ? NotANumberMessage(row.text) : row.refusal);
        EXPECT_FALSE(value.base);
    } else {
        EXPECT_EQ(value.refusal, "");
        ASSERT_TRUE(value.base);
        // EXPECT_DOUBLE_EQ allows four ULPs, which covers "0.25 km" read as 250.
        EXPECT_DOUBLE_EQ(*value.base, row.base);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BudgetInputReading, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What a box shows reads back as the value it shows, in either locale.
TEST(BudgetInputText, ReadsBackAsTheValue) {
    // Each case pairs a value with its text in the dot and the comma locale; whole numbers and
    // unit-only texts are the same in both.
    const struct {
        BudgetInput input;
        double value;
        const char* dot;
        const char* comma;
    } cases[] = {
        {BudgetInput::TxFeederLoss, 2.0, "2 dB", "2 dB"},
        {BudgetInput::FurtherLosses, -0.25, "-0.25 dB", "-0,25 dB"},
        {BudgetInput::Sensitivity, -100.975, "-100.975 dBm", "-100,975 dBm"},
        {BudgetInput::NoiseBandwidth, 1e6, "1 MHz", "1 MHz"},
        {BudgetInput::NoiseBandwidth, 12500.0, "12.5 kHz", "12,5 kHz"},
        {BudgetInput::NoiseBandwidth, 300.0, "300 Hz", "300 Hz"},
        {BudgetInput::TxAntennaSize, 0.6, "0.6 m", "0,6 m"},
        {BudgetInput::FresnelPoint, 250.0, "250 m", "250 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dot);
        EXPECT_EQ(BudgetInputText(c.input, c.value, kDotLocale), c.dot);
        EXPECT_EQ(BudgetInputText(c.input, c.value, kCommaLocale), c.comma);
        // Round trip: text from either locale, read back in that locale, must give the exact
        // double, so the text must carry every digit needed.
        for (const NumberLocale* locale : {&kDotLocale, &kCommaLocale}) {
            const TypedValue back =
                ReadBudgetInput(c.input, BudgetInputText(c.input, c.value, *locale),
                                {.syntax = TypedSyntax::Window, .locale = *locale});
            ASSERT_TRUE(back.base) << back.refusal;
            EXPECT_EQ(*back.base, c.value);
        }
    }
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// The propagation's inputs, typed in a box (Window) or a command-line part (Strict): each in its
// unit, the density and the degrees also in ASCII, the altitude as a distance.
TEST(PropagationInputFields, ReadInTheirUnits) {
    // Each text carries its unit where one is allowed; some cases come twice, once with Unicode
    // signs and once in ASCII.
    const struct {
        PropagationInput input;
        const char* text;
        double base;
    } cases[] = {
        {PropagationInput::DryPressure, "1013.25 hPa", 1013.25},
        {PropagationInput::TotalPressure, "1000", 1000.0},
        {PropagationInput::Temperature, "288.15K", 288.15},
        {PropagationInput::WaterVapourDensity, "7.5 g/m\u00B3", 7.5},
        {PropagationInput::WaterVapourDensity, "7.5g/m3", 7.5},
        {PropagationInput::Altitude, "2.5 km", 2500.0},
        {PropagationInput::RainRate, "42 mm/h", 42.0},
        {PropagationInput::PolarisationTilt, "90\u00B0", 90.0},
        {PropagationInput::PathElevation, "-2.5 deg", -2.5},
        {PropagationInput::TimePercentage, "0.001 %", 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both syntaxes must accept every case, so a command-line part and a window box read the
        // same text to the same value.
        for (const TypedSyntax syntax : {TypedSyntax::Window, TypedSyntax::Strict}) {
            const TypedValue value = ReadPropagationInput(c.input, c.text, {.syntax = syntax});
            ASSERT_TRUE(value.base) << value.refusal;
            EXPECT_DOUBLE_EQ(*value.base, c.base);
        }
        // The text written in the comma locale must read back to the exact base value.
        const TypedValue back =
            ReadPropagationInput(c.input, PropagationInputText(c.input, c.base, kCommaLocale),
                                 {.syntax = TypedSyntax::Window, .locale = kCommaLocale});
        ASSERT_TRUE(back.base) << back.refusal;
        EXPECT_EQ(*back.base, c.base);
    }
    // A unit from another quantity is refused, and a prefix is refused before hPa.
    EXPECT_FALSE(ReadPropagationInput(PropagationInput::RainRate, "42 dB", {}).base);
    EXPECT_FALSE(ReadPropagationInput(PropagationInput::DryPressure, "1k hPa", {}).base);
}

}  // namespace
}  // namespace zantrix
