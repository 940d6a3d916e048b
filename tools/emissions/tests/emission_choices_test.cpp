// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_choices.h"

#include <gtest/gtest.h>

#include <map>

namespace zantrix {
namespace {

using Stored = std::map<std::string, std::string>;

// A missing name gives nullopt, as a settings store with no entry would.
EmissionChoices Read(const Stored& stored) {
    return ReadEmissionChoices([&stored](const std::string& name) -> std::optional<std::string> {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

TEST(EmissionChoices, WrittenAndReadBack) {
    EmissionChoices choices;
    choices.chainFile = "/lab/chains/oats 10 m.json";
    // 1.1 + 2.2 is not exactly 3.3 as a double. An exact comparison of what is read back shows
    // that the distance is written with every digit it needs.
    choices.check = {EmissionLimit::Fcc15ClassA, 1.1 + 2.2, Detector::Peak};
    choices.distanceUnit = "km";
    Stored stored;
    for (const auto& [name, value] : EmissionChoiceEntries(choices)) {
        stored[name] = value;
    }
    EXPECT_EQ(stored.at("Emission/limit"), "fcc15-a");
    EXPECT_EQ(stored.at("Emission/detector"), "pk");
    const EmissionChoices back = Read(stored);
    EXPECT_EQ(back.chainFile, choices.chainFile);
    EXPECT_EQ(back.check.limit, EmissionLimit::Fcc15ClassA);
    EXPECT_EQ(back.check.distance, 1.1 + 2.2);
    EXPECT_EQ(back.check.detector, Detector::Peak);
    EXPECT_EQ(back.distanceUnit, "km");

    // Each band's own detector is kept as such.
    choices.check.detector.reset();
    // Stores again without a detector: "band" is written, and it reads back as no detector.
    stored.clear();
    for (const auto& [name, value] : EmissionChoiceEntries(choices)) {
        stored[name] = value;
    }
    EXPECT_EQ(stored.at("Emission/detector"), "band");
    EXPECT_FALSE(Read(stored).check.detector);
}

// The limit of a limit-line file is kept as the file's path; without a path there is no such
// limit to come back to.
TEST(EmissionChoices, LimitFileKeptByItsPath) {
    EmissionChoices choices;
    choices.check.limit = EmissionLimit::File;
    // The path, with its spaces and non-ASCII characters, must come back unchanged.
    choices.limitFile = "/lab/limits/product Âµ.csv";
    Stored stored;
    for (const auto& [name, value] : EmissionChoiceEntries(choices)) {
        stored[name] = value;
    }
    EXPECT_EQ(stored.at("Emission/limit"), "file");
    const EmissionChoices back = Read(stored);
    EXPECT_EQ(back.check.limit, EmissionLimit::File);
    EXPECT_EQ(back.limitFile, choices.limitFile);

    // Without the file's path, the file limit falls back to the default CISPR 32 class B.
    stored.erase("Emission/limitFile");
    EXPECT_EQ(Read(stored).check.limit, EmissionLimit::Cispr32ClassB);
    // A built-in limit chosen after a file keeps the file for the list.
    stored = {{"Emission/limit", "fcc15-b"}, {"Emission/limitFile", "a.csv"}};
    EXPECT_EQ(Read(stored).check.limit, EmissionLimit::Fcc15ClassB);
    EXPECT_EQ(Read(stored).limitFile, "a.csv");
}

// What does not read leaves its choice at the default; the others stand.
TEST(EmissionChoices, RefusedValuesKeepTheDefaults) {
    // Each case stores at most two entries. Each must leave all five choices at their defaults, so
    // one refused value disturbs nothing else. A distance of 1e400 overflows a double, and the
    // case "3m" carries a unit suffix.
    const struct {
        const char* name;
        Stored stored;
    } cases[] = {
        {"Nothing", {}},
        {"UnknownLimit", {{"Emission/limit", "cispr22"}}},
        {"DistanceZero", {{"Emission/distance", "0"}}},
        {"DistanceNegative", {{"Emission/distance", "-3"}}},
        {"DistanceWithUnit", {{"Emission/distance", "3m"}}},
        {"DistanceBeyondTheRange", {{"Emission/distance", "1e400"}}},
        {"DistanceNoSiteHas", {{"Emission/distance", "3e6"}}},
        {"DistanceInsideAMetre", {{"Emission/distance", "0.3"}}},
        {"UnknownUnit", {{"Emission/distanceUnit", "ft"}}},
        {"UnknownDetector", {{"Emission/detector", "rms"}}},
        {"FileLimitWithoutAFile", {{"Emission/limit", "file"}, {"Emission/limitFile", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmissionChoices choices = Read(c.stored);
        EXPECT_EQ(choices.check.limit, EmissionLimit::Cispr32ClassB);
        EXPECT_EQ(choices.check.distance, 3.0);
        EXPECT_EQ(choices.distanceUnit, "m");
        EXPECT_FALSE(choices.check.detector);
        EXPECT_EQ(choices.chainFile, "");
    }
}

}  // namespace
}  // namespace zantrix
