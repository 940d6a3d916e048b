// SPDX-License-Identifier: GPL-3.0-or-later
// The rows every view of an emissions scan draws from, and the level of a typed reading.
#include "emc/emission_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/reading_level.h"

namespace zantrix {
namespace {

MeasurementChain FlatAntenna(double factor_dB) {
    const TablePoint points[] = {{30e6, factor_dB}, {6e9, factor_dB}};
    std::vector<Transducer> elements;
    elements.emplace_back(TransducerKind::AntennaFactor, "antenna factor flat.csv",
                          TransducerTable(points, Interpolation::Linear));
    elements.push_back(Transducer::Attenuator(6));
    return MeasurementChain(std::move(elements));
}

std::string Text(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : "(no row)";
}

RowState State(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->state : RowState::Plain;
}

// A typed level is dBµV unless it says dBm; −62 dBm is −62 + 10·log10(50) + 90 = 44.990 dBµV,
// the same double a readings file in dBm gives.
TEST(ReadingLevel, TypedLevels) {
    const struct {
        const char* name;
        const char* text;
        const char* selected;
        double level;
    } read[] = {
        {"plain", "52.5", "dBuV", 52.5},
        {"belowZero", "-3", "dBuV", -3},
        {"unitTyped", "52.5 dBuV", "dBm", 52.5},
        {"microSign", "52.5dB\u00B5V", "dBm", 52.5},
        {"dBmTyped", "-62dBm", "dBuV", DbmToDbuv(-62)},
        {"dBmSelected", "-62", "dBm", DbmToDbuv(-62)},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.name);
        const TypedValue value =
            ReadReadingLevel(c.text, ReadingLevelUnit(c.selected), {.syntax = TypedSyntax::Strict});
        ASSERT_TRUE(value.base) << value.refusal;
        EXPECT_EQ(*value.base, c.level);
    }
    EXPECT_EQ(DbmToDbuv(-62), 44.98970004336019);

    const struct {
        const char* name;
        const char* text;
        TypedSyntax syntax;
    } refused[] = {
        {"empty", "", TypedSyntax::Window},
        {"blank", "  ", TypedSyntax::Strict},
        {"word", "loud", TypedSyntax::Window},
        {"prefix", "1k", TypedSyntax::Strict},
        {"otherUnit", "30 dBuV/m", TypedSyntax::Strict},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const TypedValue value =
            ReadReadingLevel(c.text, ReadingLevelUnit("dBuV"), {.syntax = c.syntax});
        EXPECT_FALSE(value.base);
        EXPECT_FALSE(value.refusal.empty());
    }
}

// A reading outside the chain keeps its frequency and level; every other figure is none, and the
// reason stands in a row of its own.
TEST(EmissionRows, UnevaluatedReading) {
    const Reading reading{10e6, 35.5, std::nullopt, 4};
    const Report rows = UnevaluatedReadingRows(reading, Detector::Average,
                                               "10 MHz is outside the range", kDotLocale);
    ASSERT_EQ(rows.size(), ReadingColumns().size() + 2);
    for (std::size_t i = 0; i < ReadingColumns().size(); ++i) {
        EXPECT_EQ(rows[i].key, ReadingColumns()[i].key);
    }
    EXPECT_EQ(Text(rows, "frequency_Hz"), "10.000 MHz");
    EXPECT_EQ(Text(rows, "level_dBuV"), "35.500 dBuV");
    EXPECT_EQ(Text(rows, "margin_dB"), "-");
    EXPECT_FALSE(FindRow(rows, "margin_dB")->value);
    EXPECT_EQ(Text(rows, "verdict"), "not evaluated");
    EXPECT_EQ(State(rows, "verdict"), RowState::Failed);
    EXPECT_EQ(Text(rows, "detector"), "average");
    EXPECT_EQ(Text(rows, "failure"), "10 MHz is outside the range");
}

// The summary never passes a scan that checked nothing or not every reading.
TEST(EmissionRows, SummaryVerdicts) {
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, {}};
    // 100 MHz: 28 dBµV + 10 + 6 = 44 dBµV/m against 40, margin −4.
    EmissionSummary failing;
    failing.Add(EvaluateReading(chain, check, 100e6, 28));
    // 24 dBµV: 40 dBµV/m, just at the limit.
    EmissionSummary passing;
    passing.Add(EvaluateReading(chain, check, 100e6, 24));
    const struct {
        const char* name;
        const EmissionSummary& summary;
        std::size_t unevaluated;
        const char* readings;
        const char* verdict;
        RowState state;
    } cases[] = {
        {"passes", passing, 0, "1", "pass", RowState::Pass},
        {"fails", failing, 0, "1", "fail", RowState::Fail},
        {"noReadings", EmissionSummary{}, 0, "0", "none", RowState::Failed},
        {"oneNotEvaluated", passing, 1, "2", "none", RowState::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmissionSetting setting{check, std::nullopt, ChainText(chain)};
        setting.unevaluated = c.unevaluated;
        const Report rows = EmissionSummaryRows(setting, c.summary, kDotLocale);
        EXPECT_EQ(rows.front().key, "chain");
        EXPECT_EQ(Text(rows, "chain"), "antenna factor flat.csv, attenuator 6 dB");
        EXPECT_EQ(Text(rows, "readings"), c.readings);
        EXPECT_EQ(Text(rows, "verdict"), c.verdict);
        EXPECT_EQ(State(rows, "verdict"), c.state);
        EXPECT_EQ(FindRow(rows, "unevaluated") != nullptr, c.unevaluated > 0);
    }
    EXPECT_EQ(
        Text(EmissionSummaryRows({check, std::nullopt, ChainText(chain)}, failing, kDotLocale),
             "worstMargin_dB"),
        "-4.000 dB");

    // Without a chain to use, the chain row says why.
    EmissionSetting broken{check, std::nullopt, "the chain has no antenna", true};
    const Report rows = EmissionSummaryRows(broken, EmissionSummary{}, kDotLocale);
    EXPECT_EQ(State(rows, "chain"), RowState::Failed);
    // And the command line's setting without a chain text has no chain row.
    EXPECT_EQ(FindRow(EmissionSummaryRows({check}, passing, kDotLocale), "chain"), nullptr);
}

}  // namespace
}  // namespace zantrix
