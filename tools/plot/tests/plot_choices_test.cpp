// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot/plot_choices.h"

#include <gtest/gtest.h>

#include <map>

namespace zantrix {
namespace {

using Stored = std::map<std::string, std::string>;

// Builds PlotChoices from a map that stands in for the stored settings; a name missing from the
// map reaches the reader as nullopt, meaning nothing is stored.
PlotChoices Read(const Stored& stored) {
    return ReadPlotChoices([&stored](const std::string& name) -> std::optional<std::string> {
        const auto it = stored.find(name);
        if (it == stored.end()) {
            return std::nullopt;
        }
        return it->second;
    });
}

// With nothing stored, each choice takes its default: distance against E field, a logarithmic
// axis, an empty y unit, no range set on either axis and no limit.
TEST(PlotChoices, NothingStoredGivesTheDefaults) {
    const PlotChoices choices = Read({});
    EXPECT_EQ(choices.x, Key::Distance);
    EXPECT_EQ(choices.y, Key::EField);
    EXPECT_TRUE(choices.yUnit.empty());
    EXPECT_TRUE(choices.logarithmic);
    EXPECT_FALSE(choices.Range(Key::Distance).set);
    EXPECT_FALSE(choices.Range(Key::Frequency).set);
    EXPECT_FALSE(choices.limit);
}

TEST(PlotChoices, WhatIsWrittenReadsBackTheSame) {
    PlotChoices choices;
    choices.x = Key::Frequency;
    // 0.1 + 0.2 is not exactly 0.3 as a double, so reading it back as an equal value shows that
    // the stored text keeps the full value rather than a rounded one.
    choices.Range(Key::Frequency) = RangeChoice{true, 0.1 + 0.2, 2.4e9, "kHz", "GHz"};
    choices.y = Key::RxPow;
    choices.yUnit = "dBuV/50";
    choices.logarithmic = false;
    choices.limit = ExposureStandard::FccOccupational;
    Stored stored;
    // Copies each name and value pair as the window would save it, so Read sees exactly those
    // entries.
    for (const auto& [name, value] : PlotChoiceEntries(choices)) {
        stored[name] = value;
    }
    const PlotChoices back = Read(stored);
    EXPECT_EQ(back.x, Key::Frequency);
    EXPECT_EQ(back.y, Key::RxPow);
    EXPECT_EQ(back.yUnit, "dBuV/50");
    EXPECT_FALSE(back.logarithmic);
    EXPECT_EQ(back.limit, ExposureStandard::FccOccupational);
    // Switching to the margin checks that it is stored under the name "Margin" with its unit dB.
    choices.y = PlotY::Margin();
    choices.yUnit = "dB";
    stored.clear();
    for (const auto& [name, value] : PlotChoiceEntries(choices)) {
        stored[name] = value;
    }
    EXPECT_EQ(stored.at("Plot/yAxis"), "Margin");
    EXPECT_EQ(Read(stored).y, PlotY::Margin());
    EXPECT_EQ(Read(stored).yUnit, "dB");
    choices.limit.reset();
    // With no standard, a last entry is still written, as "none", so a standard stored earlier is
    // overwritten.
    EXPECT_EQ(PlotChoiceEntries(choices).back(),
              (std::pair<std::string, std::string>{"Plot/limit", "none"}));
    const RangeChoice& range = back.Range(Key::Frequency);
    EXPECT_TRUE(range.set);
    EXPECT_EQ(range.from, 0.1 + 0.2);  // every bit of the double
    EXPECT_EQ(range.to, 2.4e9);
    EXPECT_EQ(range.fromUnit, "kHz");
    EXPECT_EQ(range.toUnit, "GHz");
    EXPECT_FALSE(back.Range(Key::Distance).set);
}

// Stored choices are outside input: each bad one falls back to its default alone.
TEST(PlotChoices, BadStoredValuesFallBackOneByOne) {
    // Four valid entries that read as a set distance range; each case below spoils exactly one of
    // them.
    const Stored good = {{"Plot/Distance/from", "1"},
                         {"Plot/Distance/fromUnit", "m"},
                         {"Plot/Distance/to", "100"},
                         {"Plot/Distance/toUnit", "km"}};
    const struct {
        const char* name;
        const char* key;
        const char* value;
    } cases[] = {
        {"not a number", "Plot/Distance/from", "1e"},
        {"trailing text", "Plot/Distance/from", "1 m"},
        {"negative", "Plot/Distance/from", "-1"},
        {"zero", "Plot/Distance/from", "0"},
        {"infinite", "Plot/Distance/to", "inf"},
        {"not a number at all", "Plot/Distance/to", "nan"},
        {"wrong way round", "Plot/Distance/to", "0.5"},
        {"unit of another quantity", "Plot/Distance/fromUnit", "Hz"},
        {"unit in other case", "Plot/Distance/toUnit", "KM"},
    };
    // The unspoiled set is accepted, so each false result below comes from the one spoiled value.
    EXPECT_TRUE(Read(good).Range(Key::Distance).set);
    for (const auto& c : cases) {
        Stored stored = good;
        stored[c.key] = c.value;
        // A valid y axis stored beside each bad range must still be read, which shows that a bad
        // entry drops only its own choice.
        stored["Plot/yAxis"] = "HField";
        EXPECT_FALSE(Read(stored).Range(Key::Distance).set) << c.name;
        EXPECT_EQ(Read(stored).y, Key::HField) << c.name;
    }
    // TxPow is a known key but not an x axis, so the x axis falls back to distance.
    EXPECT_EQ(Read({{"Plot/xAxis", "TxPow"}}).x, Key::Distance);
    EXPECT_EQ(Read({{"Plot/yAxis", "Distance"}}).y, Key::EField);
    // A unit that does not belong to the y quantity is dropped to empty, while the quantity itself
    // is kept.
    EXPECT_EQ(Read({{"Plot/yAxis", "EField"}, {"Plot/yUnit", "W"}}).yUnit, "");
    // The margin is kept by its name, in its one unit.
    EXPECT_EQ(Read({{"Plot/yAxis", "Margin"}, {"Plot/yUnit", "dB"}}).y, PlotY::Margin());
    EXPECT_EQ(Read({{"Plot/yAxis", "Margin"}, {"Plot/yUnit", "dB"}}).yUnit, "dB");
    // dBm is not the margin's unit, so the unit is dropped.
    EXPECT_EQ(Read({{"Plot/yAxis", "Margin"}, {"Plot/yUnit", "dBm"}}).yUnit, "");
    // "margin" in lower case is not recognised, although "Margin" is.
    EXPECT_EQ(Read({{"Plot/yAxis", "margin"}}).y, Key::EField);
    // The text "no" is not accepted, so logarithmic keeps its default of true.
    EXPECT_TRUE(Read({{"Plot/logarithmic", "no"}}).logarithmic);
    // A bare "ICNIRP" gives no limit, while the full stored name below does.
    EXPECT_FALSE(Read({{"Plot/limit", "ICNIRP"}}).limit);
    EXPECT_EQ(Read({{"Plot/limit", "icnirp2020-public"}}).limit,
              ExposureStandard::Icnirp2020Public);
}

}  // namespace
}  // namespace zantrix
