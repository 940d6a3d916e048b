// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/chain_file.h"

#include <gtest/gtest.h>

#include <string>

#include "emc/emc_failures.h"
#include "emc/sha256.h"
#include "testsupport/temp_folder.h"
#include "text/utf8_path.h"

namespace zantrix {
namespace {

// The fixture folder comes from the ZANTRIX_EMC_FIXTURES definition, so the tests read the same
// files wherever they run.
const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

// The fixture chain at 100 MHz, by hand: af.csv gives 10 dB/m at its point; the cable's loss is
// 0.5 + 2·70/970 = 0.644330 dB; the amplifier, in log frequency between 30 dB at 30 MHz and
// 28 dB at 300 MHz, 30 − 2·log(100/30)/log(10) = 28.954243 dB; the attenuator 6 dB. Total
// 10 + 0.644330 + 6 − 28.954243 = −12.309913 dB/m, so 50 dBµV is 37.690087 dBµV/m.
TEST(ChainFile, FixtureChainCorrection) {
    const MeasurementChain chain = LoadChain(kFixtures / "chain.json");
    ASSERT_EQ(chain.Elements().size(), 4u);
    // An element's name is its kind followed by its file's name without the folder.
    EXPECT_EQ(chain.Elements()[1].Name(), "cable cable_db.s2p");
    const ChainCorrection c = chain.CorrectionAt(100e6);
    EXPECT_NEAR(c.antennaFactor, 10.0, 1e-9);
    EXPECT_NEAR(c.cableLoss, 0.644330, 1e-6);
    EXPECT_NEAR(c.amplifierGain, 28.954243, 1e-6);
    EXPECT_NEAR(c.attenuation, 6.0, 1e-12);
    EXPECT_NEAR(c.total, -12.309913, 1e-6);
    EXPECT_NEAR(FieldFromReading(chain, 100e6, 50).field_dBuVm, 37.690087, 1e-6);
    EXPECT_NEAR(ReadingFromField(chain, 100e6, 37.690087), 50, 1e-6);
    // These are the bounds every table covers, and the test reads them as 30 MHz and 1 GHz.
    EXPECT_EQ(chain.Lowest(), 30e6);
    EXPECT_EQ(chain.Highest(), 1e9);
}

TEST(ChainFile, FrequencyBeyondATableNamesTheElement) {
    const MeasurementChain chain = LoadChain(kFixtures / "chain.json");
    try {
        // 1.5 GHz lies above af.csv's 1 GHz, and af.csv is the first element, so its table is the
        // one the message names.
        chain.CorrectionAt(1.5e9);
        FAIL() << "no failure";
    } catch (const OutOfRangeFailure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "1.5 GHz is outside the range of antenna factor af.csv: 30 MHz to 1 GHz");
    }
}

// line is the line the error must carry; 0 for the cases whose expected error carries no line. A
// null message means only the "not JSON: " prefix is checked, leaving the parser's own wording
// free.
struct RefusedCase {
    const char* name;
    const char* text;
    std::size_t line;
    const char* message;
};

// This lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// The JSON errors carry the line where parsing stops: the missing colon in NotJson gives 3. A \xff
// byte inside a string and a number too large for a double (1e400) are both refused as not JSON.
// NestedTooDeep nests lists ten deep.
const RefusedCase kRefused[] = {
    {"NotJson", "{\"elements\": [\n  {\"kind\": \"cable\",\n  \"file\" \"c.csv\"}\n]}\n", 3,
     nullptr},
    {"InvalidUtf8InAPath", "{\"elements\": [{\"kind\": \"cable\", \"file\": \"a\xff.csv\"}]}", 1,
     nullptr},
    {"NotAnObject", "[]", 0, "a chain file is a JSON object with \"elements\""},
    {"NoElements", "{}", 0, "a chain file needs \"elements\", a list"},
    {"ElementsNotAList", "{\"elements\": {}}", 0, "a chain file needs \"elements\", a list"},
    {"UnknownTopKey", "{\"elements\": [], \"name\": \"x\"}", 0, "unknown key \"name\" (elements)"},
    {"DuplicateKey",
     "{\"elements\": [{\"kind\": \"cable\", \"kind\": \"amplifier\", \"file\": \"a\"}]}", 0,
     "the key \"kind\" appears twice in one object"},
    {"UnknownElementKey", "{\"elements\": [{\"kind\": \"cable\", \"file\": \"c\", \"gain\": 1}]}",
     0, "element 1: unknown key \"gain\" (kind, file, interpolation, dB)"},
    {"UnknownKind", "{\"elements\": [{\"kind\": \"af\", \"file\": \"c\"}]}", 0,
     "element 1: unknown kind \"af\" (antenna-factor, antenna-gain, cable, amplifier, "
     "attenuator)"},
    {"NoKind", "{\"elements\": [{\"file\": \"c\"}]}", 0, "element 1: no \"kind\""},
    {"KindNotText", "{\"elements\": [{\"kind\": 3}]}", 0, "element 1: \"kind\" is a text"},
    {"ElementNotObject", "{\"elements\": [\"cable\"]}", 0,
     "element 1: an element is an object with \"kind\""},
    {"NoFile", "{\"elements\": [{\"kind\": \"cable\"}]}", 0, "element 1: no \"file\""},
    {"EmptyFile", "{\"elements\": [{\"kind\": \"cable\", \"file\": \"\"}]}", 0,
     "element 1: \"file\" is empty"},
    {"NulInFile", "{\"elements\": [{\"kind\": \"cable\", \"file\": \"a.csv\\u0000.txt\"}]}", 0,
     "element 1: \"file\" holds a NUL character"},
    {"UnknownInterpolation",
     "{\"elements\": [{\"kind\": \"cable\", \"file\": \"c\", \"interpolation\": \"spline\"}]}", 0,
     "element 1: unknown interpolation \"spline\" (linear, log)"},
    {"AttenuatorWithoutDecibels", "{\"elements\": [{\"kind\": \"attenuator\"}]}", 0,
     "element 1: an attenuator needs \"dB\", a number"},
    {"AttenuatorDecibelsAsText", "{\"elements\": [{\"kind\": \"attenuator\", \"dB\": \"6\"}]}", 0,
     "element 1: an attenuator needs \"dB\", a number"},
    {"AttenuatorNegative", "{\"elements\": [{\"kind\": \"attenuator\", \"dB\": -3}]}", 0,
     "element 1: an attenuator's \"dB\" is 0 or more, not -3"},
    {"AttenuatorBeyondNumberRange", "{\"elements\": [{\"kind\": \"attenuator\", \"dB\": 1e400}]}",
     0, nullptr},
    {"AttenuatorWithFile",
     "{\"elements\": [{\"kind\": \"attenuator\", \"dB\": 3, \"file\": \"a.csv\"}]}", 0,
     "element 1: an attenuator has a fixed \"dB\", no \"file\""},
    {"DecibelsOnCable",
     "{\"elements\": [{\"kind\": \"antenna-factor\", \"file\": \"a\"}, "
     "{\"kind\": \"cable\", \"file\": \"c\", \"dB\": 1}]}",
     0, "element 2: \"dB\" is for attenuators; a cable element has a \"file\""},
    {"NestedTooDeep", "{\"elements\": [[[[[[[[[[]]]]]]]]]]}", 0,
     "the chain file nests deeper than a chain does"},
};

class ChainRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChainRefused, NamesTheProblem) {
    const RefusedCase& c = GetParam();
    try {
        // Each text is parsed under the name "chain.json", which every error must carry as its
        // file.
        ParseChainText(c.text, "chain.json");
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), "chain.json");
        EXPECT_EQ(e.Line(), c.line);
        if (c.message != nullptr) {
            EXPECT_EQ(e.Message(), c.message);
        } else {
            EXPECT_TRUE(e.Message().starts_with("not JSON: ")) << e.Message();
        }
    }
}

// Each instance is named after its case, so the names must stay distinct and be valid test names.
INSTANTIATE_TEST_SUITE_P(Table, ChainRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The description holds a non-ASCII file name read through PathFromUtf8, a file in a subfolder, an
// attenuator with no file and 10.25 dB, and elements with 0 dB that read tables.
ChainDescription Described(const std::filesystem::path& tables) {
    ChainDescription chain;
    chain.elements = {
        {TransducerKind::AntennaGain, tables / PathFromUtf8("gain ä.csv"), Interpolation::Log, 0},
        {TransducerKind::Cable, tables / "sub" / "c.s2p", Interpolation::Linear, 0},
        {TransducerKind::Attenuator, {}, Interpolation::Linear, 10.25},
        {TransducerKind::Amplifier, tables / "amp.csv", Interpolation::Linear, 0},
    };
    return chain;
}

TEST(ChainFile, WrittenRelativeToItsFolderAndReadBack) {
    testing::TempFolder folder;
    const ChainDescription chain = Described(folder / "tables");
    const std::string text = ChainFileText(chain, folder / "chains");
    // Paths are written relative to the chains folder, as "../tables/…". Only the log
    // interpolation is written out, so a linear element's entry has none. The attenuator has only
    // "dB".
    EXPECT_EQ(text,
              "{\n"
              "  \"elements\": [\n"
              "    {\n"
              "      \"kind\": \"antenna-gain\",\n"
              "      \"file\": \"../tables/gain ä.csv\",\n"
              "      \"interpolation\": \"log\"\n"
              "    },\n"
              "    {\n"
              "      \"kind\": \"cable\",\n"
              "      \"file\": \"../tables/sub/c.s2p\"\n"
              "    },\n"
              "    {\n"
              "      \"kind\": \"attenuator\",\n"
              "      \"dB\": 10.25\n"
              "    },\n"
              "    {\n"
              "      \"kind\": \"amplifier\",\n"
              "      \"file\": \"../tables/amp.csv\"\n"
              "    }\n"
              "  ]\n"
              "}\n");
    // The folder must exist before the file is written. Reading the file back gives an equal
    // description, so the relative paths resolve against the chain file's own folder.
    std::filesystem::create_directories(folder / "chains");
    testing::WriteBytes(folder / "chains" / "c.json", text);
    EXPECT_EQ(ReadChainFile(folder / "chains" / "c.json"), chain);
}

TEST(ChainFile, RelativePathsRoundTripAsWritten) {
    ChainDescription chain = Described("tables");
    chain.elements[0].file = "af.csv";
    // Paths that are already relative come back exactly as written, whatever folder the text is
    // written for.
    EXPECT_EQ(ParseChainText(ChainFileText(chain, "/anywhere"), "c.json"), chain);
}

// elements is a JSON fragment put inside the "elements" list.
struct AntennaCase {
    const char* name;
    const char* elements;
    const char* message;
};

void PrintTo(const AntennaCase& c, std::ostream* os) {
    *os << c.name;
}

// In Two, the attenuator between the antennas shows that elements are numbered by position in the
// list, not by antenna count.
const AntennaCase kAntennaCases[] = {
    {"None", "{\"kind\": \"cable\", \"file\": \"cable_db.s2p\"}",
     "the chain has no antenna: it needs one antenna-factor or antenna-gain element"},
    {"Two",
     "{\"kind\": \"antenna-factor\", \"file\": \"af.csv\"}, {\"kind\": \"attenuator\", \"dB\": 1}, "
     "{\"kind\": \"antenna-gain\", \"file\": \"gain.csv\"}",
     "the chain has 2 antennas (elements 1 and 3); it needs exactly one"},
};

class ChainAntennas : public ::testing::TestWithParam<AntennaCase> {};

TEST_P(ChainAntennas, ExactlyOneAntenna) {
    const AntennaCase& c = GetParam();
    testing::TempFolder folder;
    // The tables are copied beside c.json, since the chain's file names resolve against its
    // folder.
    std::filesystem::copy(kFixtures / "af.csv", folder / "af.csv");
    std::filesystem::copy(kFixtures / "cable_db.s2p", folder / "cable_db.s2p");
    testing::WriteBytes(folder / "gain.csv", "Frequency [MHz],Gain [dBi]\n30,1\n1000,6\n");
    testing::WriteBytes(folder / "c.json", "{\"elements\": [" + std::string(c.elements) + "]}");
    try {
        LoadChain(folder / "c.json");
        FAIL() << "loaded";
    } catch (const EmcInputError& e) {
        // The error names the chain file rather than a table, and its messages are those of
        // CheckChainFor.
        EXPECT_EQ(e.File(), folder / "c.json");
        EXPECT_EQ(e.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChainAntennas, ::testing::ValuesIn(kAntennaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each table keeps the digest of the bytes it was read from, which a report names: a file
// changed after the chain was loaded does not change what the chain says it used.
TEST(ChainFile, EachTableKeepsTheDigestOfItsBytes) {
    testing::TempFolder folder;
    std::filesystem::copy(kFixtures / "cable_db.s2p", folder / "cable_db.s2p");
    const std::string factors = "Frequency [MHz],AF [dB/m]\n30,10\n1000,20\n";
    testing::WriteBytes(folder / "af.csv", factors);
    testing::WriteBytes(folder / "c.json",
                        "{\"elements\": [{\"kind\": \"antenna-factor\", \"file\": \"af.csv\"}, "
                        "{\"kind\": \"cable\", \"file\": \"cable_db.s2p\"}, "
                        "{\"kind\": \"attenuator\", \"dB\": 3}]}");
    const MeasurementChain chain = LoadChain(folder / "c.json");
    // af.csv is rewritten after loading; the digest below must still be that of the first bytes.
    testing::WriteBytes(folder / "af.csv", "Frequency [MHz],AF [dB/m]\n30,11\n1000,21\n");
    ASSERT_EQ(chain.Elements().size(), 3u);
    EXPECT_EQ(chain.Elements()[0].Sha256(), Sha256Hex(factors));
    EXPECT_EQ(chain.Elements()[1].Sha256(),
              Sha256Hex(testing::ReadBytes(kFixtures / "cable_db.s2p")));
    // The attenuator reads no file, so its digest is empty.
    EXPECT_EQ(chain.Elements()[2].Sha256(), "");
}

TEST(ChainFile, ATableThatDoesNotReadNamesItsFile) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "af.csv", "F [MHz],AF\n30,1\n40,x\n");
    testing::WriteBytes(folder / "c.json",
                        "{\"elements\": [{\"kind\": \"antenna-factor\", \"file\": \"af.csv\"}]}");
    try {
        LoadChain(folder / "c.json");
        FAIL() << "loaded";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), folder / "af.csv");
        EXPECT_EQ(e.Line(), 3u);
    }
}

}  // namespace
}  // namespace zantrix
