// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emc/emc_failures.h"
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

// The plausible values of the inputs: beyond them a figure is a typing error (a gain of
// -400 dBi, a VSWR of 10^20), and the power computed from it would be meaningless or beyond the
// range of a double. A test antenna's gain lies far inside -50 to +60 dBi (a small probe to a
// large dish), a VSWR above 100 reflects 96 % of the power, and no loss or margin of a test set-up
// comes near 200 dB.
inline constexpr double kLeastAntennaGain_dBi = -50.0;
inline constexpr double kMostAntennaGain_dBi = 60.0;
inline constexpr double kMostVswr = 100.0;
inline constexpr double kMostLoss_dB = 200.0;    // cable and further losses, 0 dB up to this
inline constexpr double kMostMargin_dB = 200.0;  // the margin, within ±this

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
    std::optional<DbFigure> ratedPower;        // dBm; without it, no headroom and no verdict
    double start = 0.0;                        // Hz, above 0
    double stop = 0.0;                         // Hz, start or above
    double stepPercent = kDefaultStepPercent;  // each frequency this much above the one before
    std::optional<std::size_t> logPoints;      // instead of the step: N points evenly in log f
    double dwell = kDefaultDwell;              // s at each frequency, above 0
    int positions = kDefaultPositions;         // antenna positions and sides, 1 or more
};

// The inputs a plan refuses, each named by its refusal, so that a command line names its option
// and a window its box.
enum class ImmunityInput {
    TestLevel,
    Depth,
    Distance,
    AntennaGain,
    CableLoss,
    FurtherLosses,
    Vswr,
    Margin,
    Band,
    Step,
    LogPoints,
    Dwell,
    Positions,
};

// A refused input of the plan: its text says what the input must be and what it was ("the
// antenna's VSWR is 1 to 100, not 1e+20").
class ImmunityInputError : public EmcInputError {
  public:
    ImmunityInputError(ImmunityInput input, const std::string& message);
    ImmunityInput Input() const noexcept { return input_; }

  private:
    ImmunityInput input_;
};

// One test frequency. A frequency that a table does not cover (or whose power cannot be computed)
// is not evaluated: `failure` says why, and the figures that need that table are empty; those the
// other tables give are kept. Without a rated power there is no headroom and no verdict.
struct ImmunityPoint {
    double frequency = 0.0;  // Hz
    std::optional<double> antennaGain_dBi;
    std::optional<double> loss_dB;  // cable and further losses
    std::optional<double> requiredPower_W;
    std::optional<double> requiredPower_dBm;
    std::optional<double> ratedPower_dBm;
    std::optional<double> headroom_dB;  // rated − required
    bool shortOfPower = false;          // headroom < 0
    bool marginal = false;              // 0 ≤ headroom < 1 dB
    bool insideNearField = false;       // d < λ/(2·π)
    // Why the frequency is not evaluated ("outside the range of antenna gain g.csv: 80 MHz to
    // 1 GHz"); null where it is. Shared by every frequency that fails for the same reason.
    std::shared_ptr<const std::string> failure;

    bool Evaluated() const { return !failure; }
};

// What the plan's factors are, independent of frequency.
struct ImmunityFactors {
    double calibrationField = 0.0;  // V/m: (1 + m)·E_t for AM, E_t for CW
    double modulationFactor = 1.0;  // (1 + m)², 1 for CW
    double mismatchFactor = 1.0;    // 1/(1 − |Γ|²)
    double mismatch_dB = 0.0;
    std::size_t frequencies = 0;  // the number of test frequencies
    double testLength = 0.0;      // s: frequencies × dwell × positions
};

// The figures of the whole band, gathered a test frequency at a time, so that a writer can stream
// the frequencies and still give the summary at the end.
struct ImmunityTally {
    std::size_t frequencies = 0;   // added so far
    std::size_t notEvaluated = 0;  // of them
    // The worst frequency among those with a required power: the least headroom where there is
    // one, else the most power; none while no frequency has a required power.
    std::optional<std::size_t> worst;
    double worstFrequency = 0.0;
    double worstPower_W = 0.0;
    std::optional<double> worstHeadroom_dB;
    std::optional<double> maxRequiredPower_W;  // over the frequencies with a required power
    std::optional<double> maxRequiredPower_dBm;
    std::size_t shortCount = 0;
    std::size_t marginalCount = 0;
    bool anyInsideNearField = false;
    // The first frequency not evaluated and why, for a message.
    std::optional<double> firstFailureFrequency;
    std::shared_ptr<const std::string> firstFailure;

    // Adds the next test frequency (its index in the plan is the number added before it).
    void Add(const ImmunityPoint& point);
};

// The plan of a band, a test frequency at a time: every input is checked when it is made, and
// each frequency is computed on its own, so that a command line writes millions of them without
// keeping them, and a frequency outside a table stops nothing but itself.
class ImmunityPlanner {
  public:
    // Checks the inputs and counts the test frequencies; raises ImmunityInputError for an input
    // the plan refuses (see PlanImmunity).
    explicit ImmunityPlanner(const ImmunityInputs& inputs);

    const ImmunityFactors& Factors() const noexcept { return factors_; }
    std::size_t FrequencyCount() const noexcept { return factors_.frequencies; }
    // Test frequency `index` (below FrequencyCount()), in Hz. The frequencies run from start to
    // stop: each step percent above the one before (the usual 1 % of the preceding frequency),
    // and stop itself as the last; or logPoints spaced evenly in log frequency (GeometricPoint),
    // both ends included.
    double FrequencyAt(std::size_t index) const;
    // The figures at test frequency `index`; a frequency a table does not cover, or whose power
    // leaves the range of a double, comes back not evaluated. Raises nothing.
    ImmunityPoint PointAt(std::size_t index) const;

  private:
    void CountFrequencies();
    double StepFrequency(std::size_t k) const;  // start·(1 + step)^k

    ImmunityInputs inputs_;
    ImmunityFactors factors_;
    double base_W_ = 0.0;         // the power for a gain of 1 and no loss, W
    double c0_ = 0.0, pi_ = 0.0;  // the link's constants
    double stepFactor_ = 1.0;     // 1 + step/100; unused for log points
    std::size_t belowStop_ = 0;   // step spacing: the frequencies below the stop
    // The reasons a frequency is not evaluated, each made once.
    std::shared_ptr<const std::string> gainFailure_, cableFailure_, ratingFailure_,
        overflowFailure_;
};

struct ImmunityPlan : ImmunityFactors {
    std::vector<ImmunityPoint> points;
    ImmunityTally tally;
};

// The plan: at each test frequency
//   P = (E_t·d)²/(30 Ω·g) · 10^(L/10) · 1/(1 − |Γ|²) · (1 + m)² · 10^(margin/10)
// with the far-field 30 Ω = Z0/(4·π) of the link's Z0 and π, g the antenna's linear gain,
// L the cable and further losses and Γ = (VSWR − 1)/(VSWR + 1). Raises ImmunityInputError for a
// test level not above 0 (or so large that the power leaves the range of a double), a depth
// outside 0 to 100 %, a distance not above 0, an antenna gain outside kLeastAntennaGain_dBi to
// kMostAntennaGain_dBi, a cable loss or further losses outside 0 to kMostLoss_dB (a table's
// values too), a VSWR outside 1 to kMostVswr, a margin beyond ±kMostMargin_dB, a dwell not above
// 0, fewer than 1 position, a start not above 0, a stop below the start, a step not above 0, log
// points outside 1 to kMostTestFrequencies (2 for a band), and more than kMostTestFrequencies
// frequencies. A frequency outside a table is not evaluated (ImmunityPoint::failure).
ImmunityPlan PlanImmunity(const ImmunityInputs& inputs);

// A test length as h:mm:ss, rounded to the second: "0:34:00", "27:46:40".
std::string DurationText(double seconds);

}  // namespace zantrix
