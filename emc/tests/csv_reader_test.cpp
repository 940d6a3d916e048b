// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/emc_failures.h"

namespace zantrix {
namespace {

struct Row {
    double frequency;
    double value;
    std::string third;
    std::size_t line;
    // A defaulted memberwise ==, so EXPECT_EQ on the vectors compares every frequency and value
    // exactly, with no tolerance.
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row in a failure, e.g. {3e+07, 18, '', 2} for the first row of
// SemicolonHeaderInMHz.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.frequency << ", " << r.value << ", '" << r.third << "', " << r.line
              << "}";
}

struct Read {
    CsvHeader header;
    std::vector<Row> rows;
};

// Runs ReadCsv over the text under the file name "t.csv" and collects each row passed to the
// callback, in the order it arrives. The header comes from ReadCsv's return value. The refused
// cases expect that same file name in every error. Calls that leave out columns read with
// CsvColumns::Two.
Read ReadAll(std::string_view text, CsvColumns columns = CsvColumns::Two) {
    Read read;
    // The lambda captures read by reference and pushes every row during the call. read.header is
    // assigned only after ReadCsv returns, so it does not overwrite the rows already collected.
    read.header = ReadCsv(text, "t.csv", columns, [&](const CsvRow& row) {
        // The third cell is copied into a std::string, so a Row owns its text whatever type CsvRow
        // uses to hold it.
        read.rows.push_back({row.frequency, row.value, std::string(row.third), row.line});
    });
    return read;
}

// One input that must be read. headerLine is 0 where the text has no header line, valueUnit is the
// bracketed unit of the value column's header ("" where it has none), and rows are the expected
// rows with frequencies already in Hz.
struct AcceptedCase {
    const char* name;
    const char* text;
    CsvColumns columns;
    std::size_t headerLine;
    const char* valueUnit;
    std::vector<Row> rows;
};

// Makes gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr CsvColumns kTwo = CsvColumns::Two;
constexpr CsvColumns kThree = CsvColumns::TwoOrThree;

// Frequencies in the rows are in Hz: a header's [MHz] multiplies by 10^6.
const AcceptedCase kAccepted[] = {
    {"CommaNoHeader", "30e6,1.5\n1e9,-2\n", kTwo, 0, "", {{30e6, 1.5, "", 1}, {1e9, -2, "", 2}}},
    {"SemicolonHeaderInMHz",
     "Frequency [MHz];AF [dB/m]\n30;18\n1000;24.5\n",
     kTwo,
     1,
     "dB/m",
     {{30e6, 18, "", 2}, {1e9, 24.5, "", 3}}},
    {"TabWithBlanksAroundCells",
     "f [kHz]\tloss\n 150 \t 0.25 \n",
     kTwo,
     1,
     "",
     {{150e3, 0.25, "", 2}}},
    {"UnitInAnyLetterCase", "F [ghz],G [dBi]\n1,6\n", kTwo, 1, "dBi", {{1e9, 6, "", 2}}},
    {"KilohertzWithACapitalK", "F [KHz],G [dBi]\n1,6\n", kTwo, 1, "dBi", {{1e3, 6, "", 2}}},
    {"HeaderWithoutUnitIsHz", "Frequency,Level\n1000,1\n", kTwo, 1, "", {{1000, 1, "", 2}}},
    {"CommentsAndBlankLinesSkipped",
     "# made by hand\n\n   \n# Frequency [MHz],x\nF [MHz],V\n# between\n2,4\n\n",
     kTwo,
     5,
     "",
     {{2e6, 4, "", 7}}},
    {"ByteOrderMarkAndCrLf",
     "\xEF\xBB\xBF"
     "Freq [MHz],AF [dB/m]\r\n30,18\r\n",
     kTwo,
     1,
     "dB/m",
     {{30e6, 18, "", 2}}},
    {"CarriageReturnsAlone", "1e6,1\r2e6,2\r", kTwo, 0, "", {{1e6, 1, "", 1}, {2e6, 2, "", 2}}},
    {"NoFinalLineEnd", "1e6,1\n2e6,2", kTwo, 0, "", {{1e6, 1, "", 1}, {2e6, 2, "", 2}}},
    {"SignsPointsAndExponents",
     "+1.5E6,-.5\n2.e6,+3e-1\n",
     kTwo,
     0,
     "",
     {{1.5e6, -0.5, "", 1}, {2e6, 0.3, "", 2}}},
    {"ThirdColumnWhereAllowed",
     "Frequency [MHz],Level [dBm],Detector\n100,-57,qp\n250,-60\n300,-61,\n",
     kThree,
     1,
     "dBm",
     {{100e6, -57, "qp", 2}, {250e6, -60, "", 3}, {300e6, -61, "", 4}}},
    {"EmptyFile", "", kTwo, 0, "", {}},
};

class CsvAccepted : public ::testing::TestWithParam<AcceptedCase> {};

// Checks the header line, the value unit and the whole list of rows, in order, for one case.
TEST_P(CsvAccepted, GivesRowsAndHeader) {
    const AcceptedCase& c = GetParam();
    const Read read = ReadAll(c.text, c.columns);
    EXPECT_EQ(read.header.line, c.headerLine);
    EXPECT_EQ(read.header.valueUnit, c.valueUnit);
    EXPECT_EQ(read.rows, c.rows);
}

// The lambda names each instance after its case, so every name must be unique and made only of
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Table, CsvAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// An input that must be refused. line is the 1-based line the error names, and message is the text
// without the "file:line: " prefix.
struct RefusedCase {
    const char* name;
    const char* text;
    CsvColumns columns;
    std::size_t line;
    const char* message;  // EmcInputError::Message()
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase kRefused[] = {
    {"NotANumber", "1e6,1\n2e6,abc\n", kTwo, 2, "'abc' is not a number"},
    {"DecimalComma", "F [MHz];V\n1;2\n2;1,5\n", kTwo, 3,
     "'1,5' is not a number (the decimal point is '.')"},
    {"MalformedFirstNumberIsNoHeader", "1.2.3,4\n", kTwo, 1, "'1.2.3' is not a number"},
    {"EmptyValue", "1e6,\n", kTwo, 1, "an empty cell where a number is expected"},
    {"OneCell", "1e6\n", kTwo, 1, "1 cell where 2 are expected (frequency, value)"},
    {"ThreeCellsInATable", "1e6,1,qp\n", kTwo, 1,
     "3 cells where 2 are expected (frequency, value)"},
    {"FourCellsInReadings", "1e6,1,qp,x\n", kThree, 1,
     "4 cells where 2 or 3 are expected (frequency, level and detector)"},
    {"SeparatorKeptFromFirstLine", "1e6;1\n2e6,2\n", kTwo, 2,
     "1 cell where 2 are expected (frequency, value)"},
    {"HeaderAfterData", "1e6,1\nF [MHz],V\n", kTwo, 2, "'F [MHz]' is not a number"},
    {"ZeroFrequency", "0,1\n", kTwo, 1, "the frequency '0' is not above 0 Hz"},
    {"NegativeFrequency", "1e6,1\n-1e6,1\n", kTwo, 2, "the frequency '-1e6' is not above 0 Hz"},
    {"FrequencyBeyondRangeAfterUnit", "F [GHz],V\n1e300,1\n", kTwo, 2,
     "the frequency '1e300' is beyond the number range"},
    {"NumberBeyondRange", "1e6,1e999\n", kTwo, 1, "'1e999' is not a number"},
    {"UnknownFrequencyUnit", "F [MHZ/s],V\n1,1\n", kTwo, 1,
     "unknown frequency unit 'MHZ/s' (Hz, kHz, MHz or GHz in any letter case, but not mHz: a "
     "millihertz)"},
    // Typed, "1mHz" is a millihertz: the header's "mHz" is never taken for MHz.
    {"MillihertzIsNoUnitOfATable", "F [mHz],V\n1,1\n", kTwo, 1,
     "unknown frequency unit 'mHz' (Hz, kHz, MHz or GHz in any letter case, but not mHz: a "
     "millihertz)"},
    {"UnclosedUnit", "F [MHz,V\n1,1\n", kTwo, 1,
     "the frequency column's unit in 'F [MHz' has no closing ']'"},
    {"HeaderWithOneCell", "Frequency\n1,1\n", kTwo, 1,
     "1 cell where 2 are expected (frequency, value)"},
};

class CsvRefused : public ::testing::TestWithParam<RefusedCase> {};

// Only EmcInputError is caught: any other exception fails the test, and a read that throws nothing
// reaches FAIL.
TEST_P(CsvRefused, NamesTheLine) {
    const RefusedCase& c = GetParam();
    try {
        ReadAll(c.text, c.columns);
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), "t.csv");
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Message(), c.message);
        // what() joins the three parts, e.g. "t.csv:2: 'abc' is not a number" for NotANumber.
        EXPECT_EQ(std::string(e.what()),
                  "t.csv:" + std::to_string(c.line) + ": " + std::string(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CsvRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
