// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emc/transducer.h"

namespace zantrix {

// The plan of a radiated immunity test: the power the amplifier must deliver at each test
// frequency for a field of E_t at the distance d, and how long the sweep takes.

enum class Modulation {
    Cw,  // an unmodulated carrier
    Am,  // amplitude modulation of depth m: the peak field is (1 + m)·E_t
};

// A figure in dB (dBi, dB or dBm) that is one constant or a table over frequency.
struct DbFigure {
    double constant = 0.0;
    std::optional<TransducerTable> table;
    std::string name;  // names the table in an out-of-range failure: "antenna gain g.csv"
    std::string file;  // the table's file name for a report ("g.csv"); empty for a constant
};

// A figure of the table in `file` of a kind (TransducerTableFromText), named by the kind and the
// file's name ("antenna gain g.csv"). Raises EmcInputError naming the file and the line.
DbFigure LoadDbFigure(TransducerKind kind, const std::filesystem::path& file,
                      Interpolation interpolation);

// The amplifier's rated power (P1dB) of watts, as a figure in dBm; EmcInputError unless above
// 0 W.
DbFigure RatedPowerFromWatts(double watts);

// An amplifier's rated power (P1dB) from a CSV table (see csv_reader.h) in W, or in dBm when its
// value column's header says "[dBm]" ("[W]" may be written too); a table in W is taken as dBm
// first, so that it is interpolated in dB like every other table. Raises EmcInputError naming
// source and the line: a power not above 0 W, another unit, what the table reader refuses.
TransducerTable AmplifierPowerTableFromText(std::string_view text,
                                            const std::filesystem::path& source,
                                            Interpolation interpolation);
TransducerTable LoadAmplifierPowerTable(const std::filesystem::path& file,
                                        Interpolation interpolation);
// The same table as a figure named "amplifier rating a.csv".
DbFigure LoadRatedPowerFigure(const std::filesystem::path& file, Interpolation interpolation);

inline constexpr double kDefaultDepthPercent = 80.0;
inline constexpr double kDefaultImmunityDistance = 3.0;  // m
inline constexpr double kDefaultStepPercent = 1.0;
inline constexpr double kDefaultDwell = 1.0;  // s
inline constexpr int kDefaultPositions = 8;
// Headroom below this is marginal: the amplifier runs within 1 dB of its compression point.
inline constexpr double kMarginalHeadroom_dB = 1.0;
// The most test frequencies a plan holds, as many as a sweep of the command line.
inline constexpr std::size_t kMostTestFrequencies = 10'000'000;

struct ImmunityInputs {
    double testLevel = 0.0;  // E_t, V/m, above 0
    Modulation modulation = Modulation::Am;
    double depthPercent = kDefaultDepthPercent;  // m, 0 to 100 %, for AM
    double distance = kDefaultImmunityDistance;  // d, m, above 0
    DbFigure antennaGain;                        // dBi
    DbFigure cableLoss;                          // dB
    double furtherLosses_dB = 0.0;               // fixed losses besides the cable
    double vswr = 1.0;                           // of the antenna, 1 or more
    double margin_dB = 0.0;
    std::optional<DbFigure> ratedPower;        // dBm; without it, no headroom
    double start = 0.0;                        // Hz, above 0
    double stop = 0.0;                         // Hz, start or above
    double stepPercent = kDefaultStepPercent;  // each frequency this much above the one before
    std::optional<std::size_t> logPoints;      // instead of the step: N points evenly in log f
    double dwell = kDefaultDwell;              // s at each frequency, above 0
    int positions = kDefaultPositions;         // antenna positions and sides, 1 or more
};

struct ImmunityPoint {
    double frequency;  // Hz
    double antennaGain_dBi;
    double loss_dB;  // cable and further losses
    double requiredPower_W;
    double requiredPower_dBm;
    std::optional<double> ratedPower_dBm;
    std::optional<double> headroom_dB;  // rated − required
    bool shortOfPower;                  // headroom < 0
    bool marginal;                      // 0 ≤ headroom < 1 dB
    bool insideNearField;               // d < λ/(2·π)
};

struct ImmunityPlan {
    double calibrationField;  // V/m: (1 + m)·E_t for AM, E_t for CW
    double modulationFactor;  // (1 + m)², 1 for CW
    double mismatchFactor;    // 1/(1 − |Γ|²)
    double mismatch_dB;
    std::vector<ImmunityPoint> points;
    // The worst frequency: the least headroom with a rated power, else the most power.
    std::size_t worst = 0;
    double worstFrequency = 0.0;
    double worstPower_W = 0.0;
    double maxRequiredPower_W = 0.0;
    double maxRequiredPower_dBm = 0.0;
    std::size_t shortCount = 0;
    std::size_t marginalCount = 0;
    bool anyInsideNearField = false;
    double testLength = 0.0;  // s: frequencies × dwell × positions
};

// The test frequencies from start to stop: each step percent above the one before (the usual
// 1 % of the preceding frequency), and stop itself as the last; or logPoints spaced evenly in
// log frequency, both ends included. Raises EmcInputError for a start not above 0, a stop below
// start, a step not above 0, fewer than 2 log points for a band, and more than
// kMostTestFrequencies frequencies.
std::vector<double> TestFrequencies(double start, double stop, double stepPercent,
                                    std::optional<std::size_t> logPoints = std::nullopt);

// A count typed as a number (the positions, the log points): the whole number from 0 to `most`,
// or why it is refused ("not a whole number", "outside 0 to 2147483647"). PlanImmunity then
// refuses a count too small for its use.
struct CountReading {
    std::optional<std::size_t> count;
    std::string refusal;
};
CountReading ReadCount(double number, std::size_t most);

// The plan: at each test frequency
//   P = (E_t·d)²/(30 Ω·g) · 10^(L/10) · 1/(1 − |Γ|²) · (1 + m)² · 10^(margin/10)
// with the far-field 30 Ω = Z0/(4·π) of the link's Z0 and π, g the antenna's linear gain,
// L the cable and further losses and Γ = (VSWR − 1)/(VSWR + 1). Raises EmcInputError for a test
// level not above 0, a depth outside 0 to 100 %, a distance not above 0, a VSWR below 1, a dwell
// not above 0, fewer than 1 position, and what TestFrequencies refuses; OutOfRangeFailure for a
// test frequency outside a table.
ImmunityPlan PlanImmunity(const ImmunityInputs& inputs);

// A test length as h:mm:ss, rounded to the second: "0:34:00", "27:46:40".
std::string DurationText(double seconds);

}  // namespace zantrix
