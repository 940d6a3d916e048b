// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/exposure/exposure_choices.h"

#include <gtest/gtest.h>

#include <map>

namespace zantrix {
namespace {

using Stored = std::map<std::string, std::string>;

// Adapts a map to the lookup: a name not in the map gives nullopt, as a preference never set
// would.
ExposureOptions Read(const Stored& stored) {
    return ReadExposureChoices([&stored](const std::string& name) -> std::optional<std::string> {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

// One stored set of texts and the three options it must read as.
struct ChoicesCase {
    const char* name;
    Stored stored;
    ExposureStandard standard;
    double duty;
    bool reflection;
};

// Lets gtest print the case's name on failure instead of the struct's bytes.
void PrintTo(const ChoicesCase& c, std::ostream* os) {
    *os << c.name;
}

// NothingStored fixes the defaults (ICNIRP 2020 public, 100, no reflection); every case but
// AllStored expects exactly those, showing each bad text falls back on its own.
const ChoicesCase kChoices[] = {
    {"NothingStored", {}, ExposureStandard::Icnirp2020Public, 100, false},
    {"AllStored",
     {{"Exposure/standard", "fcc-occupational"},
      {"Exposure/dutyPercent", "12.5"},
      {"Exposure/groundReflection", "true"}},
     ExposureStandard::FccOccupational,
     12.5,
     true},
    {"UnknownStandard",
     {{"Exposure/standard", "FCC"}},
     ExposureStandard::Icnirp2020Public,
     100,
     false},
    {"DutyZero", {{"Exposure/dutyPercent", "0"}}, ExposureStandard::Icnirp2020Public, 100, false},
    {"DutyAboveAHundred",
     {{"Exposure/dutyPercent", "100.01"}},
     ExposureStandard::Icnirp2020Public,
     100,
     false},
    {"DutyWithTrailingText",
     {{"Exposure/dutyPercent", "50%"}},
     ExposureStandard::Icnirp2020Public,
     100,
     false},
    {"DutyNotANumber",
     {{"Exposure/dutyPercent", "nan"}},
     ExposureStandard::Icnirp2020Public,
     100,
     false},
    {"ReflectionOtherText",
     {{"Exposure/groundReflection", "1"}},
     ExposureStandard::Icnirp2020Public,
     100,
     false},
};

class Choices : public ::testing::TestWithParam<ChoicesCase> {};

// Exact comparison of the duty is intended: a value either read whole or stayed at the default.
TEST_P(Choices, StoredTextIsOutsideInput) {
    const ChoicesCase& c = GetParam();
    const ExposureOptions got = Read(c.stored);
    EXPECT_EQ(got.standard, c.standard);
    EXPECT_EQ(got.dutyPercent, c.duty);
    EXPECT_EQ(got.groundReflection, c.reflection);
}

// The generator uses each case's name as the test's suffix, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(ExposureChoices, Choices, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return info.param.name; });

// Writes the entries into a map and reads them back; 0.01 sits near the lower edge and 33.33 has
// no exact binary form, so EXPECT_EQ checks the text gives back the same double.
TEST(ExposureChoices, EntriesReadBackTheSame) {
    for (const ExposureOptions& options : {
             ExposureOptions{ExposureStandard::FccGeneral, 0.01, true},
             ExposureOptions{ExposureStandard::Icnirp2020Occupational, 33.33, false},
         }) {
        Stored stored;
        for (const auto& [name, value] : ExposureChoiceEntries(options)) {
            stored[name] = value;
        }
        const ExposureOptions back = Read(stored);
        EXPECT_EQ(back.standard, options.standard);
        EXPECT_EQ(back.dutyPercent, options.dutyPercent);
        EXPECT_EQ(back.groundReflection, options.groundReflection);
    }
}

}  // namespace
}  // namespace zantrix
