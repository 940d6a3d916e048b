// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_plan.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/frequency_text.h"
#include "core/link_figures.h"
#include "core/link_state.h"
#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/geometric_spacing.h"
#include "numeric/levels.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// A step that lands on the stop frequency within this part of it is the stop itself.
constexpr double kStopTolerance = 1e-12;

// A figure at a frequency; none outside its table.
std::optional<double> At(const DbFigure& figure, double frequency) {
    // A figure without a table has its constant at every frequency; with a table, the table's
    // ValueAt decides.
    if (!figure.table) {
        return figure.constant;
    }
    return figure.table->ValueAt(frequency);
}

// An unnamed table is called "a table" in failure messages.
std::string FigureName(const DbFigure& figure) {
    return figure.name.empty() ? std::string("a table") : figure.name;
}

// Raises a plain EmcInputError; the overload below also tags the refused input, so a caller can
// point at the option or box that holds it.
void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw EmcInputError(message);
    }
}

void Require(ImmunityInput input, bool condition, const std::string& message) {
    if (!condition) {
        throw ImmunityInputError(input, message);
    }
}

// NaN and both infinities fail here, whatever the bounds.
bool Within(double value, double least, double most) {
    return std::isfinite(value) && value >= least && value <= most;
}

// A figure from `least` to `most` (each value of its table so): "the antenna gain is -50 to
// 60 dBi, not -400 dBi", "antenna gain g.csv holds 70 dBi at 1 GHz, outside -50 to 60 dBi".
void RequireWithin(ImmunityInput input, const DbFigure& figure, const std::string& what,
                   double least, double most, const std::string& unit) {
    // The range text is built once and shared by the constant's message and by each table value's
    // message.
    const std::string range = NumberText(least) + " to " + NumberText(most) + " " + unit;
    if (!figure.table) {
        Require(input, Within(figure.constant, least, most),
                what + " is " + range + ", not " + NumberText(figure.constant) + " " + unit);
        return;
    }
    // Values and Frequencies are read by the same index; the first value outside the range raises
    // and names its frequency, so later values are not checked.
    const std::span<const double> values = figure.table->Values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        Require(input, Within(values[i], least, most),
                FigureName(figure) + " holds " + NumberText(values[i]) + " " + unit + " at " +
                    FrequencyText(figure.table->Frequencies()[i]) + ", outside " + range);
    }
}

std::string TooMany(double stepPercent) {
    return "a step of " + NumberText(stepPercent) + " % makes more than " +
           std::to_string(kMostTestFrequencies) + " test frequencies";
}

}  // namespace

// The negated test also refuses NaN; only a finite power above 0 W has a dBm value.
DbFigure RatedPowerFromWatts(double watts) {
    Require(std::isfinite(watts) && watts > 0.0,
            "the amplifier's rated power is above 0 W, not " + NumberText(watts) + " W");
    DbFigure figure;
    figure.constant = W2dBm(watts);
    figure.name = "amplifier " + NumberText(watts) + " W";
    return figure;
}

TransducerTable AmplifierPowerTableFromText(std::string_view text,
                                            const std::filesystem::path& source,
                                            Interpolation interpolation) {
    std::vector<TablePoint> points;
    // ReadCsv calls the lambda once per row, and each point keeps its line so that a later refusal
    // can name it.
    const CsvHeader header = ReadCsv(text, source, CsvColumns::Two, [&](const CsvRow& row) {
        points.push_back({row.frequency, row.value, row.line});
    });
    // The unit is dBm for a header of "dBm" in any case, watts for "W" or no unit at all; any
    // other unit is refused, naming the header's line.
    const bool dBm = EqualsIgnoringAsciiCase(header.valueUnit, "dBm");
    if (!dBm && !header.valueUnit.empty() && !EqualsIgnoringAsciiCase(header.valueUnit, "W")) {
        throw EmcInputError(
            source, header.line,
            "an amplifier's rated power is in W or dBm, not " + Quoted(header.valueUnit));
    }
    if (!dBm) {
        for (TablePoint& point : points) {
            // Written negated so that NaN is refused too; a zero or negative watt value has no dBm
            // value.
            if (!(point.value > 0.0)) {
                throw EmcInputError(source, point.line,
                                    "a rated power is above 0 W, not " + NumberText(point.value));
            }
            // Converted in place, so the table built below holds dBm and interpolates in dB.
            point.value = W2dBm(point.value);
        }
    }
    return TransducerTable(points, interpolation, source);
}

TransducerTable LoadAmplifierPowerTable(const std::filesystem::path& file,
                                        Interpolation interpolation) {
    return AmplifierPowerTableFromText(ReadFileBytes(file), file, interpolation);
}

DbFigure LoadDbFigure(TransducerKind kind, const std::filesystem::path& file,
                      Interpolation interpolation) {
    DbFigure figure;
    // The table is read first, so a file that fails leaves no half-filled figure; the name joins
    // the kind's name and the bare file name.
    figure.table = TransducerTableFromText(kind, ReadFileBytes(file), file, interpolation);
    figure.file = PathText(file.filename());
    figure.name = std::string(KindInfo(kind).name) + " " + figure.file;
    return figure;
}

DbFigure LoadRatedPowerFigure(const std::filesystem::path& file, Interpolation interpolation) {
    DbFigure figure;
    figure.table = LoadAmplifierPowerTable(file, interpolation);
    figure.file = PathText(file.filename());
    figure.name = "amplifier rating " + figure.file;
    return figure;
}

ImmunityInputError::ImmunityInputError(ImmunityInput input, const std::string& message)
    : EmcInputError(message), input_(input) {}

ImmunityPlanner::ImmunityPlanner(const ImmunityInputs& in) : inputs_(in) {
    // Inputs are checked in this order and the first refusal raises, so a caller learns about one
    // input at a time.
    Require(ImmunityInput::TestLevel, std::isfinite(in.testLevel) && in.testLevel > 0.0,
            "the test level is above 0 V/m, not " + NumberText(in.testLevel) + " V/m");
    const bool am = in.modulation == Modulation::Am;
    // Depth is checked only for AM, so a CW plan ignores depthPercent; NaN fails because both
    // comparisons are false.
    Require(ImmunityInput::Depth, !am || (in.depthPercent >= 0.0 && in.depthPercent <= 100.0),
            "the modulation depth is 0 to 100 %, not " + NumberText(in.depthPercent) + " %");
    Require(ImmunityInput::Distance, std::isfinite(in.distance) && in.distance > 0.0,
            "the distance is above 0 m, not " + NumberText(in.distance) + " m");
    RequireWithin(ImmunityInput::AntennaGain, in.antennaGain, "the antenna gain",
                  kLeastAntennaGain_dBi, kMostAntennaGain_dBi, "dBi");
    RequireWithin(ImmunityInput::CableLoss, in.cableLoss, "the cable loss", 0.0, kMostLoss_dB,
                  "dB");
    Require(ImmunityInput::FurtherLosses, Within(in.furtherLosses_dB, 0.0, kMostLoss_dB),
            "further losses are 0 to " + NumberText(kMostLoss_dB) + " dB, not " +
                NumberText(in.furtherLosses_dB) + " dB");
    Require(ImmunityInput::Vswr, Within(in.vswr, 1.0, kMostVswr),
            "the antenna's VSWR is 1 to " + NumberText(kMostVswr) + ", not " + NumberText(in.vswr));
    Require(ImmunityInput::Margin, Within(in.margin_dB, -kMostMargin_dB, kMostMargin_dB),
            "the margin is " + NumberText(-kMostMargin_dB) + " to " + NumberText(kMostMargin_dB) +
                " dB, not " + NumberText(in.margin_dB) + " dB");
    Require(ImmunityInput::Dwell, std::isfinite(in.dwell) && in.dwell > 0.0,
            "the dwell is above 0 s, not " + NumberText(in.dwell) + " s");
    Require(ImmunityInput::Positions, in.positions >= 1,
            "there is at least 1 position, not " + std::to_string(in.positions));
    // Counted before the factors, because testLength needs the count; this also refuses a bad
    // band, step or log-point count.
    CountFrequencies();

    // The link's c0 and π are kept for the per-frequency near-field test in PointAt.
    LinkState constants;
    SetConstants(constants);
    c0_ = constants.c0;
    pi_ = constants.pi;
    // The far field of an isotropic source: E² = Z0·P·g/(4·π·d²) = 30 Ω·P·g/d².
    const double farField = constants.Z0 / (4.0 * constants.pi);
    // m is 0 for CW, which makes both AM factors 1; at 80 % AM and 10 V/m, calibrationField is 18
    // V/m and modulationFactor is 3.24.
    const double m = am ? in.depthPercent / 100.0 : 0.0;
    // For a VSWR of 2, Γ is 1/3 and mismatchFactor is 1/(1 − 1/9) = 1.125, about 0.51 dB.
    const double gamma = (in.vswr - 1.0) / (in.vswr + 1.0);
    factors_.calibrationField = (1.0 + m) * in.testLevel;
    factors_.modulationFactor = (1.0 + m) * (1.0 + m);
    factors_.mismatchFactor = 1.0 / (1.0 - gamma * gamma);
    factors_.mismatch_dB = lin2dB(factors_.mismatchFactor);
    try {
        // For 10 V/m at 3 m, CW, VSWR 1 and no margin: (10·3)² = 900, and 900 divided by about 30
        // Ω gives a base of about 30 W; each frequency then scales it by gain and loss.
        const double fieldPower =
            CheckedMul(in.testLevel * in.distance, in.testLevel * in.distance);
        base_W_ = CheckedMul(CheckedDiv(fieldPower, farField) * factors_.modulationFactor,
                             factors_.mismatchFactor * dB2lin(in.margin_dB));
    } catch (const ArithmeticFailure&) {
        // An overflow in any of the checked steps is reported against the test level, the input
        // most likely to be typed far out of range.
        throw ImmunityInputError(ImmunityInput::TestLevel,
                                 "a test level of " + NumberText(in.testLevel) + " V/m at " +
                                     NumberText(in.distance) +
                                     " m needs a power beyond the range of a double");
    }
    try {
        // For example, 2 000 frequencies at 1 s and 8 positions give 16 000 s, which DurationText
        // writes as 4:26:40.
        factors_.testLength = CheckedMul(static_cast<double>(factors_.frequencies) * in.dwell,
                                         static_cast<double>(in.positions));
    } catch (const ArithmeticFailure&) {
        throw ImmunityInputError(ImmunityInput::Dwell, "a dwell of " + NumberText(in.dwell) +
                                                           " s makes the test too long to count");
    }

    // Each failure text is built once and shared by every point it applies to; the lambda is
    // called only for figures that have a table, because it reads the table's ends.
    const auto outside = [](const DbFigure& figure) {
        return std::make_shared<const std::string>("outside the range of " + FigureName(figure) +
                                                   ": " + FrequencyText(figure.table->Lowest()) +
                                                   " to " + FrequencyText(figure.table->Highest()));
    };
    if (in.antennaGain.table) {
        gainFailure_ = outside(in.antennaGain);
    }
    if (in.cableLoss.table) {
        cableFailure_ = outside(in.cableLoss);
    }
    if (in.ratedPower && in.ratedPower->table) {
        ratingFailure_ = outside(*in.ratedPower);
    }
    overflowFailure_ =
        std::make_shared<const std::string>("the required power is beyond the range of a double");
}

void ImmunityPlanner::CountFrequencies() {
    const ImmunityInputs& in = inputs_;
    Require(ImmunityInput::Band, std::isfinite(in.start) && in.start > 0.0,
            "the start frequency is above 0 Hz, not " + FrequencyText(in.start));
    Require(ImmunityInput::Band, std::isfinite(in.stop) && in.stop >= in.start,
            "the stop frequency " + FrequencyText(in.stop) + " lies below the start " +
                FrequencyText(in.start));
    // One log point is accepted only when stop equals start, and that band always has one
    // frequency whatever the count given.
    if (in.logPoints) {
        Require(ImmunityInput::LogPoints,
                *in.logPoints >= 1 && *in.logPoints <= kMostTestFrequencies,
                "the number of log points is 2 to " + std::to_string(kMostTestFrequencies) +
                    ", not " + std::to_string(*in.logPoints));
        Require(ImmunityInput::LogPoints, in.stop == in.start || *in.logPoints >= 2,
                "a band from start to stop needs at least 2 log points");
        factors_.frequencies = in.stop == in.start ? 1 : *in.logPoints;
        return;
    }
    // The factor test also refuses a step so small that 1 + step/100 rounds to exactly 1.
    stepFactor_ = 1.0 + in.stepPercent / 100.0;
    Require(ImmunityInput::Step,
            std::isfinite(in.stepPercent) && in.stepPercent > 0.0 && stepFactor_ > 1.0,
            "the step is above 0 %, not " + NumberText(in.stepPercent) + " %");
    // ln(stop/start)/ln(1 + step) steps lie below the stop; refuse before counting them.
    const double steps = std::log(in.stop / in.start) / std::log1p(in.stepPercent / 100.0);
    // The limit is checked on the estimate before any counting, so the loops below cannot run for
    // an enormous band; for 80 MHz to 1 GHz at 1 %, steps is about 253.8.
    Require(ImmunityInput::Step, steps + 2 <= static_cast<double>(kMostTestFrequencies),
            TooMany(in.stepPercent));
    // The frequencies start·(1 + step)^k below the stop (less a rounding), the start always
    // among them: the estimate of their number corrected on the frequencies themselves.
    const double last = in.stop * (1.0 - kStopTolerance);
    // The estimate's floor, at least 1, since the start always lies below the stop here; with
    // start equal to stop this stays 1.
    std::size_t below = std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0.0, steps)));
    // The two loops correct the estimate on the actual frequencies: for 80 MHz to 1 GHz at 1 %,
    // 253 rises to 254, because 80·1.01^253 ≈ 991.8 MHz still lies below the stop and 80·1.01^254
    // ≈ 1001.7 MHz does not.
    while (below > 1 && StepFrequency(below - 1) >= last) {
        --below;
    }
    while (StepFrequency(below) < last) {
        ++below;
    }
    belowStop_ = below;
    // The stop is added as the last frequency unless it equals the start; in the example above
    // that gives 255 frequencies.
    factors_.frequencies = below + (in.stop > in.start ? 1 : 0);
}

double ImmunityPlanner::StepFrequency(std::size_t k) const {
    // Index 0 returns the start exactly, without passing it through pow.
    return k == 0 ? inputs_.start : inputs_.start * std::pow(stepFactor_, static_cast<double>(k));
}

double ImmunityPlanner::FrequencyAt(std::size_t index) const {
    if (inputs_.logPoints) {
        return GeometricPoint(inputs_.start, inputs_.stop, index, factors_.frequencies);
    }
    // Every index from belowStop_ on gives the stop exactly; in a valid plan only the last index
    // does.
    return index < belowStop_ ? StepFrequency(index) : inputs_.stop;
}

ImmunityPoint ImmunityPlanner::PointAt(std::size_t index) const {
    const ImmunityInputs& in = inputs_;
    ImmunityPoint p;
    p.frequency = FrequencyAt(index);
    p.insideNearField =
        InsideNearField(in.distance, NearFieldBoundary(Wavelength(c0_, p.frequency), pi_));
    // Every figure a table gives at this frequency is kept, whichever other table does not; the
    // reason is the first table's, in the order of the formula.
    p.antennaGain_dBi = At(in.antennaGain, p.frequency);
    // The cable loss is looked up even when the gain is missing, so the point keeps whatever the
    // tables do give.
    const std::optional<double> cable = At(in.cableLoss, p.frequency);
    if (in.ratedPower) {
        p.ratedPower_dBm = At(*in.ratedPower, p.frequency);
    }
    if (cable) {
        p.loss_dB = *cable + in.furtherLosses_dB;
    }
    // A missing gain is reported even when the cable is missing too; the cable's reason is used
    // only when the gain is present.
    if (!p.antennaGain_dBi || !p.loss_dB) {
        p.failure = p.antennaGain_dBi ? cableFailure_ : gainFailure_;
        return p;
    }
    try {
        // The power is linear: base divided by the gain ratio and multiplied by the loss ratio,
        // each checked for overflow.
        p.requiredPower_W =
            CheckedMul(CheckedDiv(base_W_, dB2lin(*p.antennaGain_dBi)), dB2lin(*p.loss_dB));
        p.requiredPower_dBm = W2dBm(*p.requiredPower_W);
    } catch (const ArithmeticFailure&) {
        // Cleared in case the dBm conversion raised after the watt value was set, so a point that
        // failed for overflow never carries a power.
        p.requiredPower_W.reset();
        p.failure = overflowFailure_;
        return p;
    }
    // A rating table that misses this frequency marks the point as not evaluated but keeps its
    // required power; for example, 50 dBm rated against 49.5 dBm required leaves 0.5 dB of
    // headroom, which is marginal.
    if (in.ratedPower && !p.ratedPower_dBm) {
        p.failure = ratingFailure_;
    } else if (p.ratedPower_dBm) {
        p.headroom_dB = *p.ratedPower_dBm - *p.requiredPower_dBm;
        p.shortOfPower = *p.headroom_dB < 0.0;
        p.marginal = !p.shortOfPower && *p.headroom_dB < kMarginalHeadroom_dB;
    }
    return p;
}

void ImmunityTally::Add(const ImmunityPoint& point) {
    // The index is the number of points added before this one, matching the point's index in the
    // plan.
    const std::size_t index = frequencies++;
    if (!point.Evaluated()) {
        ++notEvaluated;
        if (!firstFailure) {
            firstFailure = point.failure;
            firstFailureFrequency = point.frequency;
        }
    }
    anyInsideNearField = anyInsideNearField || point.insideNearField;
    shortCount += point.shortOfPower ? 1 : 0;
    marginalCount += point.marginal ? 1 : 0;
    // A point without a required power affects only the counts above, never the maximum or the
    // worst.
    if (!point.requiredPower_W) {
        return;
    }
    // The comparison is strict, so among equal powers the first frequency is kept.
    if (!maxRequiredPower_W || *point.requiredPower_W > *maxRequiredPower_W) {
        maxRequiredPower_W = point.requiredPower_W;
        maxRequiredPower_dBm = point.requiredPower_dBm;
    }
    // A frequency with a headroom is worse than any without one.
    bool worse = !worst;
    // The first point that has a power becomes the worst; after that, the least headroom wins, and
    // the most power wins only while no point has a headroom. Ties keep the earlier frequency.
    if (!worse && point.headroom_dB) {
        worse = !worstHeadroom_dB || *point.headroom_dB < *worstHeadroom_dB;
    } else if (!worse) {
        worse = !worstHeadroom_dB && *point.requiredPower_W > worstPower_W;
    }
    if (worse) {
        worst = index;
        worstFrequency = point.frequency;
        worstPower_W = *point.requiredPower_W;
        worstHeadroom_dB = point.headroom_dB;
    }
}

ImmunityPlan PlanImmunity(const ImmunityInputs& inputs) {
    const ImmunityPlanner planner(inputs);
    ImmunityPlan plan;
    // Only the ImmunityFactors base of the plan is assigned from the planner's factors.
    static_cast<ImmunityFactors&>(plan) = planner.Factors();
    // Unlike a streaming writer, this keeps every point, which can be up to kMostTestFrequencies
    // of them.
    plan.points.reserve(planner.FrequencyCount());
    for (std::size_t i = 0; i < planner.FrequencyCount(); ++i) {
        plan.points.push_back(planner.PointAt(i));
        plan.tally.Add(plan.points.back());
    }
    return plan;
}

std::string DurationText(double seconds) {
    // NaN and infinities fail here too, because a NaN makes the first comparison false.
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument,
                                "a test length is 0 s or more, not " + NumberText(seconds) + " s");
    }
    // The time is rounded before it is split, so 59.6 s becomes 0:01:00 rather than 0:00:60.
    const double whole = std::round(seconds);
    // The hours have no upper bound and are written in full; only minutes and seconds are padded
    // to two digits.
    const double hours = std::floor(whole / 3600.0);
    const int minutes = static_cast<int>(std::fmod(whole, 3600.0) / 60.0);
    const int secs = static_cast<int>(std::fmod(whole, 60.0));
    char buffer[8];
    const auto two = [&](int value) {
        buffer[0] = static_cast<char>('0' + value / 10);
        buffer[1] = static_cast<char>('0' + value % 10);
        return std::string(buffer, 2);
    };
    return NumberText(hours) + ":" + two(minutes) + ":" + two(secs);
}

}  // namespace zantrix
