// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/transducer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "emc/measurement_chain.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

TransducerTable TwoPoints(Interpolation interpolation) {
    const TablePoint points[] = {{2e6, 4.0}, {20e6, 1.0}};
    return TransducerTable(points, interpolation);
}

struct InterpolationCase {
    const char* name;
    Interpolation interpolation;
    double frequency;
    double value;
};

void PrintTo(const InterpolationCase& c, std::ostream* os) {
    *os << c.name;
}

// (2 MHz, 4 dB) to (20 MHz, 1 dB) at 10 MHz: linear 4 − 3·(10 − 2)/(20 − 2) = 2.666667 dB; in
// log frequency 4 − 3·log(10/2)/log(20/2) = 4 − 3·0.698970 = 1.903090 dB.
const InterpolationCase kInterpolationCases[] = {
    {"LinearAt10MHz", Interpolation::Linear, 10e6, 2.6666667},
    {"LogAt10MHz", Interpolation::Log, 10e6, 1.9030900},
    {"LinearAtLowestPoint", Interpolation::Linear, 2e6, 4.0},
    {"LogAtHighestPoint", Interpolation::Log, 20e6, 1.0},
    {"LinearMidway", Interpolation::Linear, 11e6, 2.5},
    // √(2·20) = 6.324555 MHz lies midway in log frequency.
    {"LogMidway", Interpolation::Log, 6.3245553e6, 2.5},
};

class TableInterpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(TableInterpolation, GivesTheHandWorkedValue) {
    const InterpolationCase& c = GetParam();
    const std::optional<double> value = TwoPoints(c.interpolation).ValueAt(c.frequency);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, c.value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, TableInterpolation, ::testing::ValuesIn(kInterpolationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransducerTable, NothingOutsideItsRange) {
    const TransducerTable table = TwoPoints(Interpolation::Linear);
    EXPECT_FALSE(table.ValueAt(2e6 * (1 - 1e-12)).has_value());
    EXPECT_FALSE(table.ValueAt(20e6 * (1 + 1e-12)).has_value());
    EXPECT_FALSE(table.ValueAt(std::nan("")).has_value());
}

// Every point of a long table reads back exactly, and between two points the value lies on
// their line: the binary search finds the right pair everywhere.
TEST(TransducerTable, BinarySearchFindsEveryPair) {
    std::vector<TablePoint> points;
    for (int i = 0; i < 1000; ++i) {
        points.push_back({1e6 * (i + 1), static_cast<double>((i * 37) % 11)});
    }
    const TransducerTable table(points, Interpolation::Linear);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(table.ValueAt(points[i].frequency), points[i].value) << i;
        if (i + 1 < 1000) {
            const double mid = (points[i].value + points[i + 1].value) / 2;
            EXPECT_NEAR(*table.ValueAt(points[i].frequency + 0.5e6), mid, 1e-9) << i;
        }
    }
}

struct RefusedTableCase {
    const char* name;
    TransducerKind kind;
    const char* source;
    const char* text;
    std::size_t line;
    const char* message;
};

void PrintTo(const RefusedTableCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedTableCase kRefusedTables[] = {
    {"OnePoint", TransducerKind::AntennaFactor, "af.csv", "1e6,1\n", 0,
     "a table needs at least two points, not 1"},
    {"NoPoints", TransducerKind::AntennaFactor, "af.csv", "F [MHz],AF [dB/m]\n", 0,
     "a table needs at least two points, not 0"},
    {"FrequencyRepeated", TransducerKind::AntennaFactor, "af.csv", "1e6,1\n2e6,2\n2e6,3\n", 3,
     "the frequencies do not rise: 2 MHz after 2 MHz"},
    {"FrequencyFalling", TransducerKind::Amplifier, "amp.csv", "F [MHz],G [dB]\n2,1\n1,2\n", 3,
     "the frequencies do not rise: 1 MHz after 2 MHz"},
    {"CableLossNegative", TransducerKind::Cable, "cable.csv", "1e6,0.5\n2e6,-0.7\n", 2,
     "a cable's loss is a positive dB, not -0.7 (an S21 in dB is the negative of the loss)"},
    {"GainUnitInAntennaFactor", TransducerKind::AntennaFactor, "af.csv", "F [MHz],G [dBi]\n1,1\n",
     1, "antenna factor tables are in dB/m, dB(1/m), dB1/m or dB, not 'dBi'"},
    {"PowerUnitInCable", TransducerKind::Cable, "cable.csv", "F [MHz],L [dBm]\n1,1\n", 1,
     "cable tables are in dB, not 'dBm'"},
    {"TouchstoneAntenna", TransducerKind::AntennaGain, "gain.S2P", "", 0,
     "antenna gain tables are CSV files; Touchstone files are for cables, limiters and "
     "amplifiers"},
    // S21 = +3 dB is a gain, which no cable has; a CSV cable's negative loss is refused alike.
    {"TouchstoneCableWithGain", TransducerKind::Cable, "c.s2p",
     "# MHz DB\n1 0 0 -0.5 0 0 0 0 0\n2 0 0 3 0 0 0 0 0\n", 3,
     "a cable's S21 is at most 0 dB, not 3 dB (a gain: the file of an amplifier?)"},
    // Data referred to 75 Ω, by the option line or a version 2 file's [Reference], are not the
    // loss in the 50 Ω chain.
    {"TouchstoneReferredTo75Ohm", TransducerKind::Cable, "c.s2p",
     "! cable\n# MHz DB R 75\n1 0 0 -0.5 0 0 0 0 0\n2 0 0 -1 0 0 0 0 0\n", 2,
     "the data are referred to 75 Ω, and the chain is a 50 Ω system: |S21| against another "
     "reference is not the loss in it; renormalise the data to 50 Ω"},
    {"TouchstoneReferenceOfOnePort", TransducerKind::Amplifier, "a.s2p",
     "[Version] 2.0\n# MHz DB\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
     "[Number of Frequencies] 2\n[Reference] 50\n75\n[Network Data]\n1 0 20 0 0 0 0 0 0\n"
     "2 0 20 0 0 0 0 0 0\n[End]\n",
     7,
     "the data are referred to 75 Ω, and the chain is a 50 Ω system: |S21| against another "
     "reference is not the loss in it; renormalise the data to 50 Ω"},
    {"TouchstoneFallingFrequency", TransducerKind::Cable, "c.s2p",
     "# MHz DB\n2 0 0 -1 0 0 0 0 0\n1 0 0 -1 0 0 0 0 0\n", 3,
     "the frequencies do not rise: 1 MHz after 2 MHz"},
};

class RefusedTable : public ::testing::TestWithParam<RefusedTableCase> {};

TEST_P(RefusedTable, NamesFileAndLine) {
    const RefusedTableCase& c = GetParam();
    try {
        TransducerTableFromText(c.kind, c.text, c.source, Interpolation::Linear);
        FAIL() << "read without an error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.File(), c.source);
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedTable, ::testing::ValuesIn(kRefusedTables),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    TransducerKind kind;
    const char* file;
    double frequency;
    double value;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

// By hand: af.csv is 18 dB/m at 30 MHz and 10 dB/m at 100 MHz, so 14 dB/m at 65 MHz; the DB
// cable's S21 is -0.5 dB at 30 MHz and -2.5 dB at 1 GHz, a loss of 0.5 + 2·(100 − 30)/970 =
// 0.644330 dB at 100 MHz; the MA cable's |S21| 0.5 at 1 GHz is a loss of 6.020600 dB; the RI
// preamplifier's |S21| 10 at 30 MHz a gain of 20 dB; the version 2.0 amplifier 28 dB at 300 MHz.
const FileCase kFileCases[] = {
    {"CsvAntennaFactor", TransducerKind::AntennaFactor, "af.csv", 65e6, 14.0},
    {"TouchstoneCableLossIsMinusS21", TransducerKind::Cable, "cable_db.s2p", 100e6, 0.644330},
    {"TouchstoneMagnitudeCable", TransducerKind::Cable, "cable_ma.s2p", 1e9, 6.020600},
    {"TouchstoneAmplifierGainIsS21", TransducerKind::Amplifier, "preamp_ri.s2p", 30e6, 20.0},
    {"TouchstoneVersionTwoAmplifier", TransducerKind::Amplifier, "amp_v2.s2p", 300e6, 28.0},
};

class TransducerFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(TransducerFile, ReadsByItsSuffix) {
    const FileCase& c = GetParam();
    const Transducer t = LoadTransducer(c.kind, kFixtures / c.file, Interpolation::Linear, c.file);
    EXPECT_NEAR(t.ValueAt(c.frequency), c.value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, TransducerFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// AF = (1/λ)·√(4·π·Z0/(50 Ω·g)) with Z0 = 120·π Ω, c0 = 299 792 458 m/s: at 144.68 MHz λ =
// 2.072127 m, 6 dBi is g = 3.981072, √(480·π²/(50·g)) = 4.878467, AF = 2.354344 1/m =
// 7.437 dB/m. (The handbook's 20·log10(f/MHz) − G − 29.79, from the rounded 9.73 and 3·10^8 m/s,
// gives 7.42 dB/m.)
TEST(Transducer, AntennaGainBecomesTheProgramsAntennaFactor) {
    const TablePoint points[] = {{100e6, 6.0}, {200e6, 6.0}};
    const Transducer antenna(TransducerKind::AntennaGain, "antenna gain g.csv",
                             TransducerTable(points, Interpolation::Linear));
    EXPECT_NEAR(antenna.ValueAt(144.68e6), 7.4375, 5e-4);
}

TEST(Transducer, OutOfRangeNamesElementRangeAndFrequency) {
    const Transducer t(TransducerKind::AntennaFactor, "antenna factor af.csv",
                       TwoPoints(Interpolation::Linear));
    try {
        t.ValueAt(25e6);
        FAIL() << "no failure";
    } catch (const OutOfRangeFailure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "25 MHz is outside the range of antenna factor af.csv: 2 MHz to 20 MHz");
        EXPECT_EQ(e.Kind(), FailureKind::InvalidArgument);
        EXPECT_EQ(e.Frequency(), 25e6);
    }
}

TEST(Transducer, AttenuatorIsFixedAndNotNegative) {
    const Transducer attenuator = Transducer::Attenuator(6);
    EXPECT_EQ(attenuator.ValueAt(1.0), 6.0);
    EXPECT_EQ(attenuator.Name(), "attenuator 6 dB");
    EXPECT_THROW(Transducer::Attenuator(-1), EmcInputError);
    EXPECT_THROW(Transducer::Attenuator(std::numeric_limits<double>::infinity()), EmcInputError);
}

TEST(Transducer, MissingFileIsNamed) {
    try {
        LoadTransducer(TransducerKind::Cable, "/nonexistent/c.csv", Interpolation::Linear, "c");
        FAIL() << "no error";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/c.csv: cannot be opened");
    }
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// A chain serves a radiated limit with its one antenna and no LISN, a conducted one with no
// antenna; an element that does not belong is named.
TEST(MeasurementChain, AChainServesItsKindOfLimit) {
    const auto table = [](TransducerKind kind, const char* name, double value) {
        const TablePoint points[] = {{100e3, value}, {6e9, value}};
        return Transducer(kind, name, TransducerTable(points, Interpolation::Linear));
    };
    const struct {
        const char* name;
        std::vector<Transducer> elements;
        LimitQuantity quantity;
        const char* refusal;  // "" where the chain serves
    } cases[] = {
        {"radiated",
         {table(TransducerKind::AntennaFactor, "antenna factor af.csv", 12),
          table(TransducerKind::Cable, "cable c.csv", 2)},
         LimitQuantity::Field,
         ""},
        {"conducted",
         {table(TransducerKind::Lisn, "LISN lisn.csv", 0.5),
          table(TransducerKind::Limiter, "transient limiter lim.csv", 10),
          table(TransducerKind::Cable, "cable c.csv", 0.3)},
         LimitQuantity::Voltage,
         ""},
        {"antennaInAConductedChain",
         {table(TransducerKind::Lisn, "LISN lisn.csv", 0.5),
          table(TransducerKind::AntennaFactor, "antenna factor af.csv", 12)},
         LimitQuantity::Voltage,
         "element 2, antenna factor af.csv, is an antenna: a conducted limit measures the voltage "
         "at a LISN's port, through no antenna"},
        {"lisnInARadiatedChain",
         {table(TransducerKind::AntennaFactor, "antenna factor af.csv", 12),
          table(TransducerKind::Lisn, "LISN lisn.csv", 0.5)},
         LimitQuantity::Field,
         "element 2, LISN lisn.csv, belongs to a conducted measurement: a radiated limit measures "
         "the field through an antenna"},
        {"noAntenna",
         {table(TransducerKind::Cable, "cable c.csv", 2)},
         LimitQuantity::Field,
         "the chain has no antenna: it needs one antenna-factor or antenna-gain element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasurementChain chain(c.elements);
        std::string refusal;
        try {
            CheckChainFor(chain, c.quantity);
        } catch (const EmcInputError& e) {
            refusal = e.Message();
        }
        EXPECT_EQ(refusal, c.refusal);
    }
    // Through a LISN of 0.5 dB, a limiter of 10 dB and 0.3 dB of cable, 40 dBµV at the receiver is
    // 50.8 dBµV at the LISN's port.
    const MeasurementChain conducted({table(TransducerKind::Lisn, "LISN lisn.csv", 0.5),
                                      table(TransducerKind::Limiter, "limiter lim.csv", 10),
                                      table(TransducerKind::Cable, "cable c.csv", 0.3)});
    const FieldStrength port = FieldFromReading(conducted, 1e6, 40);
    EXPECT_NEAR(port.field_dBuVm, 50.8, 1e-12);
    EXPECT_NEAR(port.correction.lisnFactor, 0.5, 1e-12);
    EXPECT_NEAR(port.correction.limiterLoss, 10, 1e-12);
}

}  // namespace
}  // namespace zantrix
