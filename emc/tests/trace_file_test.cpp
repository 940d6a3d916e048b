// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/trace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "emc/measurement_chain.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

// dBm across 50 Ω: 10·log10(50) + 90 dB.
const double kDbmOffset = DbmToDbuv(0.0);

// receiver_two_traces.dat: CR LF, decimal commas (also in an exponent), dBµV as the Latin-1
// byte 0xB5, a MAX PEAK detector before the traces and an AVERAGE one in Trace 2's block, whose
// frequencies are in MHz and levels in dBm.
TEST(TraceFile, ReceiverExportWithTwoTraces) {
    const std::vector<Trace> traces = ReadTraceFile(kFixtures / "receiver_two_traces.dat", {});
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].name, "receiver_two_traces.dat:Trace 1");
    EXPECT_EQ(traces[1].name, "receiver_two_traces.dat:Trace 2");
    EXPECT_EQ(traces[0].detector, Detector::Peak);
    EXPECT_EQ(traces[1].detector, Detector::Average);

    const std::vector<Reading>& first = traces[0].readings;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1].frequency, 30.5e6);
    EXPECT_EQ(first[1].level_dBuV, 13.25);
    EXPECT_EQ(first[1].line, 28u);
    EXPECT_EQ(first[2].level_dBuV, -1.5);
    EXPECT_EQ(first[3].frequency, 1e9);
    for (const Reading& reading : first) {
        EXPECT_EQ(reading.detector, Detector::Peak);
    }

    const std::vector<Reading>& second = traces[1].readings;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].frequency, 30e6);
    EXPECT_DOUBLE_EQ(second[0].level_dBuV, -95.5 + kDbmOffset);
    EXPECT_EQ(second[1].frequency, 1e9);
    EXPECT_EQ(second[1].line, 38u);
    EXPECT_EQ(second[1].detector, Detector::Average);
}

// The same file with LF or CR alone reads the same; so does the level unit the file names, given.
TEST(TraceFile, ReceiverExportWhateverItsLineEnds) {
    const std::string crlf = ReadFileBytes(kFixtures / "receiver_two_traces.dat");
    std::string lf = crlf;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    const std::vector<Trace> expected = ParseTraceText(crlf, "r.dat", std::nullopt);
    for (const std::string& text : {lf, cr}) {
        const std::vector<Trace> traces = ParseTraceText(text, "r.dat", std::nullopt);
        ASSERT_EQ(traces.size(), expected.size());
        for (std::size_t t = 0; t < traces.size(); ++t) {
            ASSERT_EQ(traces[t].readings.size(), expected[t].readings.size());
            for (std::size_t i = 0; i < traces[t].readings.size(); ++i) {
                EXPECT_EQ(traces[t].readings[i].frequency, expected[t].readings[i].frequency);
                EXPECT_EQ(traces[t].readings[i].level_dBuV, expected[t].readings[i].level_dBuV);
                EXPECT_EQ(traces[t].readings[i].line, expected[t].readings[i].line);
            }
        }
    }
}

// analyser_trace_data.csv: items with a trailing empty cell, "Pos Peak", levels in dBmV, a
// "Trace Data" line with trailing commas and values with trailing empty cells.
TEST(TraceFile, AnalyserCsv) {
    const std::vector<Trace> traces = ReadTraceFile(kFixtures / "analyser_trace_data.csv", {});
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].name, "analyser_trace_data.csv");
    EXPECT_EQ(traces[0].detector, Detector::Peak);
    ASSERT_EQ(traces[0].readings.size(), 3u);
    EXPECT_EQ(traces[0].readings[0].frequency, 30e6);
    EXPECT_EQ(traces[0].readings[0].level_dBuV, -40.25 + 60);
    EXPECT_EQ(traces[0].readings[0].line, 10u);
    EXPECT_EQ(traces[0].readings[2].level_dBuV, -50.5 + 60);
}

// bare_columns.txt: frequency in Hz and level, separated by runs of blanks, no header: read in
// the level unit given, refused without one (before, a headerless file was read as dBµV).
TEST(TraceFile, BareColumnsNeedTheLevelUnit) {
    const std::filesystem::path file = kFixtures / "bare_columns.txt";
    const std::vector<Trace> traces = ReadTraceFile(file, LevelUnit::dBm);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].name, "bare_columns.txt");
    EXPECT_EQ(traces[0].detector, std::nullopt);
    ASSERT_EQ(traces[0].readings.size(), 3u);
    EXPECT_EQ(traces[0].readings[1].frequency, 30.05e6);
    EXPECT_DOUBLE_EQ(traces[0].readings[1].level_dBuV, -63 + kDbmOffset);
    EXPECT_EQ(ReadTraceFile(file, LevelUnit::dBuV)[0].readings[2].level_dBuV, -70.25);
    try {
        ReadTraceFile(file, std::nullopt);
        FAIL() << "read without a level unit";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.Line(), 1u);
        EXPECT_NE(e.Message().find("--level-unit dBm, dBuV or dBmV"), std::string::npos)
            << e.Message();
    }
}

// What a text is read as, told by its first reading, its count and its trace's name and detector.
struct AcceptedCase {
    const char* name;
    std::string text;
    std::optional<LevelUnit> levelUnit;
    std::size_t count;                 // readings of the last trace
    double frequency;                  // Hz, of its first reading
    double level_dBuV;                 // of its first reading
    std::size_t line;                  // of its first reading
    const char* traceName;             // of the last trace
    std::optional<Detector> detector;  // of its first reading
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

const AcceptedCase kAccepted[] = {
    // The readings CSV: rows in any order, a frequency twice, a row's detector its own.
    {"ReadingsCsvWithDetectors",
     "Frequency [MHz];Level [dBuV];Detector\n300;40;av\n100;41\n100;45;pk\n", std::nullopt, 3,
     300e6, 40, 2, "t.txt", Detector::Average},
    {"ReadingsCsvNamingTheGivenUnit", "# scan\nf [kHz],V [DBM]\n150,-60\n", LevelUnit::dBm, 1,
     150e3, -60 + kDbmOffset, 3, "t.txt", std::nullopt},
    {"ReadingsCsvInDbmv", "f [Hz],V [dBmV]\n1e6,-20\n", std::nullopt, 1, 1e6, 40, 2, "t.txt",
     std::nullopt},
    {"ReadingsCsvLevelWithoutUnitTakesTheGivenOne", "Frequency,Level\n1e6,-20\n", LevelUnit::dBm, 1,
     1e6, -20 + kDbmOffset, 2, "t.txt", std::nullopt},
    {"ReadingsCsvLevelWithoutUnitIsDbuv", "Frequency,Level\n1e6,-20\n", std::nullopt, 1, 1e6, -20,
     2, "t.txt", std::nullopt},
    {"ColumnHeaderOverNumbersIsReadingsCsv", "MHz;dBuV\n100;30\n", std::nullopt, 1, 100, 30, 2,
     "t.txt", std::nullopt},
    // Bare columns: separators and a decimal comma where the comma does not separate.
    {"BareSemicolonsWithDecimalComma", "3,0E+07;12,5\n3,1E+07;13\n", LevelUnit::dBuV, 2, 30e6, 12.5,
     1, "t.txt", std::nullopt},
    {"BareTabsAndComment", "# exported\r\n30000000\t-50\r\n40000000\t-51.5\r\n", LevelUnit::dBmV, 2,
     30e6, 10, 2, "t.txt", std::nullopt},
    {"BareCommas", "30e6,1.5,\n31e6,2\n", LevelUnit::dBuV, 2, 30e6, 1.5, 1, "t.txt", std::nullopt},
    // A receiver's export: names in any letter case, items without the trailing ";", a unit
    // given for a trace that names none, the detector before the traces and the nearest.
    {"ReceiverNamesInAnyCase",
     "TYPE;R\nX-UNIT;kHz\nDetector;QUASI-PEAK\nTRACE 1:\nVALUES;2\n150;30\n200;31\n",
     LevelUnit::dBuV, 2, 150e3, 30, 6, "t.txt", Detector::QuasiPeak},
    {"ReceiverNearestDetector",
     "Type;R;\nScan Detector;QP;\nTrace 1:\nDetector;CISPR AVERAGE;\ny-Unit;dB\xCE\xBCV;\n"
     "Values;1;\n30000000;30;\n",
     std::nullopt, 1, 30e6, 30, 7, "t.txt", Detector::Average},
    {"ReceiverSecondTraceNamedByItsNumber",
     "Type;R;\ny-Unit;dBuV;\nTrace 1:\nValues;1;\n3e7;1;\n\nTrace 3:\nValues;1;\n4e7;2;\n",
     std::nullopt, 1, 40e6, 2, 9, "t.txt:Trace 3", std::nullopt},
    {"ReceiverItemsAfterValuesBelongToNoTrace",
     "Type;R;\ny-Unit;dBuV;\nTrace 1:\nValues;1;\n3e7;1;\nDetector;RMS;\n", std::nullopt, 1, 30e6,
     1, 5, "t.txt", std::nullopt},
    // An analyser's CSV: a DATA line in any case, the unit's name as analysers vary it.
    {"AnalyserDataLine", "Instrument,SA\nAmplitude Units,dBm\nDetector,Average\ndata,,\n1e6,-70\n",
     std::nullopt, 1, 1e6, -70 + kDbmOffset, 5, "t.txt", Detector::Average},
    {"AnalyserWithoutItems", "Trace Data,,\n1e6,-70\n", LevelUnit::dBuV, 1, 1e6, -70, 2, "t.txt",
     std::nullopt},
    {"AnalyserWithSemicolonsAndDecimalComma",
     "Title;x\nY Unit;dBuV\nDATA\n30000000;12,5\n30000001;13\n", std::nullopt, 2, 30e6, 12.5, 4,
     "t.txt", std::nullopt},
};

class TraceAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(TraceAccepted, ReadsAsExpected) {
    const AcceptedCase& c = GetParam();
    const std::vector<Trace> traces = ParseTraceText(c.text, "folder/t.txt", c.levelUnit);
    ASSERT_FALSE(traces.empty());
    const Trace& trace = traces.back();
    EXPECT_EQ(trace.name, c.traceName);
    ASSERT_EQ(trace.readings.size(), c.count);
    const Reading& first = trace.readings.front();
    EXPECT_EQ(first.frequency, c.frequency);
    EXPECT_DOUBLE_EQ(first.level_dBuV, c.level_dBuV);
    EXPECT_EQ(first.line, c.line);
    EXPECT_EQ(first.detector, c.detector);
}

INSTANTIATE_TEST_SUITE_P(Table, TraceAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal: the line it names and what its message must name (the offending item or value,
// and what is expected instead).
struct RefusedCase {
    const char* name;
    std::string text;
    std::optional<LevelUnit> levelUnit;
    std::size_t line;
    std::vector<std::string> names;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// A receiver's export up to its first value line (line 5), in dBµV.
const std::string kReceiver = "Type;R;\ny-Unit;dBuV;\nTrace 1:\nValues;3;\n";

const RefusedCase kRefused[] = {
    {"Empty", "\n# nothing\n", std::nullopt, 0, {"no readings"}},
    {"Utf16",
     std::string("\xFF\xFE"
                 "3\0"
                 "0\0",
                 6),
     LevelUnit::dBm,
     1,
     {"UTF-16"}},
    {"ItemsWithoutTrace",
     "Type;R;\nVersion;1;\nDate;today;\n",
     std::nullopt,
     1,
     {"'Trace 1:'", "'DATA'", "receiver", "analyser", "readings CSV", "bare columns"}},
    // Bare columns and the headerless readings CSV they now are.
    {"BareWithoutLevelUnit", "\n30e6,40\n", std::nullopt, 2, {"--level-unit dBm, dBuV or dBmV"}},
    {"BareFrequenciesNotRising",
     "30e6;1\n40e6;1\n40e6;2\n",
     LevelUnit::dBm,
     3,
     {"40 MHz", "line 2"}},
    {"BareFrequencyZero", "0 1\n", LevelUnit::dBm, 1, {"'0'", "above 0 Hz"}},
    {"BareLevelBeyondRange",
     "1e6 1\n2e6 1e999\n",
     LevelUnit::dBm,
     2,
     {"level", "'1e999'", "number range"}},
    // 95 dBm is 202 dBµV, beyond any receiver's reading.
    {"BareLevelNoReadingHas", "1e6 1\n2e6 95\n", LevelUnit::dBm, 2, {"-200 dBuV to 200 dBuV"}},
    {"BareDetectorColumn", "1e6,1,qp\n", LevelUnit::dBm, 1, {"3 cells", "frequency and a level"}},
    {"BareCommaSeparatedDecimalComma",
     "30000000,12,5\n",
     LevelUnit::dBm,
     1,
     {"3 cells", "decimal point is '.'"}},
    {"BareMixedDecimalMarks",
     "30e6;12,5\n31e6;12.5\n",
     LevelUnit::dBm,
     2,
     {"'12.5'", "decimal point", "line 1", "decimal comma"}},
    {"BareThousandsSeparator", "30e6;1.234,5\n", LevelUnit::dBm, 1, {"'1.234,5'", "thousands"}},
    // The readings CSV.
    {"ReadingsDecimalComma",
     "Frequency [MHz],Level [dBuV]\n100,5,52\n",
     std::nullopt,
     2,
     {"'52'", "detector", "decimal point is '.'"}},
    {"ReadingsUnitOtherThanGiven",
     "f [MHz],V [dBm]\n100,-50\n",
     LevelUnit::dBuV,
     1,
     {"'dBm'", "dBuV"}},
    {"ReadingsUnknownUnit",
     "f [MHz],V [dBW]\n100,40\n",
     std::nullopt,
     1,
     {"'dBW'", "dBuV, dBm or dBmV"}},
    {"ReadingsWithoutRows", "f [MHz],V\n# none\n", std::nullopt, 1, {"no readings"}},
    // A receiver's export.
    {"ReceiverWithoutLevelUnit",
     "Type;R;\nTrace 1:\nValues;1;\n3e7;1;\n",
     std::nullopt,
     2,
     {"Trace 1", "'y-Unit'", "--level-unit"}},
    {"ReceiverUnitOtherThanGiven",
     kReceiver + "3e7;1;\n",
     LevelUnit::dBm,
     2,
     {"'dBuV'", "dBm was given"}},
    {"ReceiverFieldStrengthUnit",
     "Type;R;\nTrace 1:\ny-Unit;dBuV/m;\nValues;1;\n3e7;1;\n",
     std::nullopt,
     3,
     {"'dBuV/m'", "dBuV, dBm or dBmV", "transducer"}},
    {"ReceiverTimeAxis",
     "Type;R;\nx-Unit;s;\ny-Unit;dBm;\nTrace 1:\nValues;1;\n1;1;\n",
     std::nullopt,
     2,
     {"'x-Unit'", "'s'", "Hz, kHz, MHz or GHz"}},
    {"ReceiverRmsDetector",
     "Type;R;\nDetector;RMS;\ny-Unit;dBm;\nTrace 1:\nValues;1;\n3e7;1;\n",
     std::nullopt,
     2,
     {"'RMS'", "quasi-peak, average and peak"}},
    {"ReceiverCisprRmsInTheBlock",
     "Type;R;\nDetector;PEAK;\ny-Unit;dBm;\nTrace 1:\nDetector;CISPR RMS;\nValues;1;\n3e7;1;\n",
     std::nullopt,
     5,
     {"'CISPR RMS'", "quasi-peak, average and peak"}},
    {"ReceiverUnknownDetector",
     "Type;R;\nDetector;SLOW;\ny-Unit;dBm;\nTrace 1:\nValues;1;\n3e7;1;\n",
     std::nullopt,
     2,
     {"unknown detector 'SLOW'", "MAX PEAK", "QUASIPEAK", "AVERAGE"}},
    {"ReceiverTooFewBeforeNextTrace",
     kReceiver + "3e7;1;\n4e7;1;\nTrace 2:\n",
     std::nullopt,
     7,
     {"'Trace 2:'", "value 3 of the 3", "Trace 1", "line 4"}},
    {"ReceiverTooFewAtTheEnd",
     kReceiver + "3e7;1;\n4e7;1;\n\n",
     std::nullopt,
     6,
     {"ends after 2 of the 3", "Trace 1", "line 4"}},
    {"ReceiverTooMany",
     kReceiver + "3e7;1;\n4e7;1;\n5e7;1;\n6e7;1;\n",
     std::nullopt,
     8,
     {"beyond the 3", "Trace 1", "line 4"}},
    // A count no file can hold reserves no room for itself.
    {"ReceiverCountBeyondTheFile",
     "Type;R;\ny-Unit;dBm;\nTrace 1:\nValues;18446744073709551615;\n3e7;1;\n",
     std::nullopt,
     5,
     {"ends after 1 of the 18446744073709551615"}},
    {"ReceiverValuesNotACount",
     "Type;R;\ny-Unit;dBm;\nTrace 1:\nValues;1e3;\n",
     std::nullopt,
     4,
     {"'Values'", "'1e3'", "whole number"}},
    {"ReceiverNoValues",
     "Type;R;\ny-Unit;dBm;\nTrace 1:\nValues;0;\n",
     std::nullopt,
     4,
     {"Trace 1", "no values", "at least one reading"}},
    {"ReceiverBlockWithoutValues",
     "Type;R;\nTrace 1:\nx-Unit;Hz;\n",
     std::nullopt,
     2,
     {"Trace 1", "'Values'"}},
    {"ReceiverTraceTwice",
     kReceiver + "1;1;\n2;1;\n3;1;\nTrace 1:\n",
     std::nullopt,
     8,
     {"second 'Trace 1:'", "line 3"}},
    {"ReceiverValuesBeforeTheirCount",
     "Type;R;\nTrace 1:\n3e7;1;\n",
     std::nullopt,
     3,
     {"before the 'Values' item", "Trace 1"}},
    {"ReceiverFrequenciesNotRising",
     kReceiver + "3e7;1;\n2e7;1;\n",
     std::nullopt,
     6,
     {"20 MHz", "30 MHz", "line 5"}},
    {"ReceiverMixedDecimalMarks",
     kReceiver + "3e7;1,5;\n4e7;1.5;\n",
     std::nullopt,
     6,
     {"'1.5'", "decimal point", "line 5", "decimal comma"}},
    {"ReceiverValueNotANumber", kReceiver + "3e7;-;\n", std::nullopt, 5, {"level", "'-'"}},
    // An analyser's CSV.
    {"AnalyserWithoutLevelUnit",
     "Model,SA\nDATA\n1e6,1\n",
     std::nullopt,
     2,
     {"'Y Axis Unit'", "--level-unit"}},
    {"AnalyserSampleDetector",
     "Model,SA\nDetector,Sample\nY Axis Units,dBm\nDATA\n1e6,1\n",
     std::nullopt,
     2,
     {"'Sample'", "quasi-peak, average and peak"}},
    {"AnalyserNoValues",
     "Model,SA\nY Unit,dBm\nTrace Data,,\n\n",
     std::nullopt,
     3,
     {"no values", "'DATA'"}},
    {"AnalyserTextAmongValues",
     "Model,SA\nY Unit,dBm\nDATA\n1e6,1\nEnd\n",
     std::nullopt,
     5,
     {"'End'", "frequency and a level"}},
    {"AnalyserThreeValues",
     "Model,SA\nY Unit,dBm\nDATA\n1e6,1,2\n",
     std::nullopt,
     4,
     {"3 cells", "frequency and a level"}},
    {"ValuesBeforeTheData",
     "Model,SA\nY Unit,dBm\n1e6,1\n",
     std::nullopt,
     3,
     {"before any 'Trace 1:' or 'DATA' line"}},
};

class TraceRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TraceRefused, NamesTheLineAndTheItem) {
    const RefusedCase& c = GetParam();
    try {
        ParseTraceText(c.text, "t.txt", c.levelUnit);
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), "t.txt");
        EXPECT_EQ(e.Line(), c.line) << e.Message();
        for (const std::string& name : c.names) {
            EXPECT_NE(e.Message().find(name), std::string::npos)
                << "'" << name << "' not in: " << e.Message();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TraceRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelUnit, ReadAsWritten) {
    const std::pair<const char*, std::optional<LevelUnit>> cases[] = {
        {"dBuV", LevelUnit::dBuV},
        {"DBUV", LevelUnit::dBuV},
        {"dB\xC2\xB5V", LevelUnit::dBuV},
        {"dB\xCE\xBCV", LevelUnit::dBuV},
        {"dB\xB5V", LevelUnit::dBuV},
        {"dbm", LevelUnit::dBm},
        {"dBmV", LevelUnit::dBmV},
        {"dBuV/m", std::nullopt},
        {"dBW", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, unit] : cases) {
        EXPECT_EQ(LevelUnitFromText(text), unit) << text;
    }
}

}  // namespace
}  // namespace zantrix
