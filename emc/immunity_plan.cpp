// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_plan.h"

#include <cmath>
#include <utility>

#include "core/frequency_text.h"
#include "core/link_figures.h"
#include "core/link_state.h"
#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// A step that lands on the stop frequency within this part of it is the stop itself.
constexpr double kStopTolerance = 1e-12;

double At(const DbFigure& figure, double frequency) {
    if (!figure.table) {
        return figure.constant;
    }
    const std::optional<double> value = figure.table->ValueAt(frequency);
    if (!value) {
        throw OutOfRangeFailure(figure.name.empty() ? std::string("a table") : figure.name,
                                figure.table->Lowest(), figure.table->Highest(), frequency);
    }
    return *value;
}

void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw EmcInputError(message);
    }
}

std::string TooMany(double stepPercent) {
    return "a step of " + NumberText(stepPercent) + " % makes more than " +
           std::to_string(kMostTestFrequencies) + " test frequencies";
}

}  // namespace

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
    const CsvHeader header = ReadCsv(text, source, CsvColumns::Two, [&](const CsvRow& row) {
        points.push_back({row.frequency, row.value, row.line});
    });
    const bool dBm = EqualsIgnoringAsciiCase(header.valueUnit, "dBm");
    if (!dBm && !header.valueUnit.empty() && !EqualsIgnoringAsciiCase(header.valueUnit, "W")) {
        throw EmcInputError(
            source, header.line,
            "an amplifier's rated power is in W or dBm, not " + Quoted(header.valueUnit));
    }
    if (!dBm) {
        for (TablePoint& point : points) {
            if (!(point.value > 0.0)) {
                throw EmcInputError(source, point.line,
                                    "a rated power is above 0 W, not " + NumberText(point.value));
            }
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

std::vector<double> TestFrequencies(double start, double stop, double stepPercent,
                                    std::optional<std::size_t> logPoints) {
    Require(std::isfinite(start) && start > 0.0,
            "the start frequency is above 0 Hz, not " + FrequencyText(start));
    Require(std::isfinite(stop) && stop >= start, "the stop frequency " + FrequencyText(stop) +
                                                      " lies below the start " +
                                                      FrequencyText(start));
    if (logPoints) {
        Require(*logPoints >= 1 && *logPoints <= kMostTestFrequencies,
                "the number of log points is 2 to " + std::to_string(kMostTestFrequencies) +
                    ", not " + std::to_string(*logPoints));
        if (stop == start) {
            return {start};
        }
        Require(*logPoints >= 2, "a band from start to stop needs at least 2 log points");
        std::vector<double> frequencies;
        frequencies.reserve(*logPoints);
        const double ratio = stop / start;
        for (std::size_t i = 0; i + 1 < *logPoints; ++i) {
            frequencies.push_back(start * std::pow(ratio, static_cast<double>(i) /
                                                              static_cast<double>(*logPoints - 1)));
        }
        frequencies.push_back(stop);
        return frequencies;
    }
    const double factor = 1.0 + stepPercent / 100.0;
    Require(std::isfinite(stepPercent) && stepPercent > 0.0 && factor > 1.0,
            "the step is above 0 %, not " + NumberText(stepPercent) + " %");
    // ln(stop/start)/ln(1 + step) steps lie below the stop; refuse before allocating them.
    const double steps = std::log(stop / start) / std::log1p(stepPercent / 100.0);
    Require(steps + 2 <= static_cast<double>(kMostTestFrequencies), TooMany(stepPercent));
    std::vector<double> frequencies{start};
    const double last = stop * (1.0 - kStopTolerance);
    for (double next = start * factor; next < last; next *= factor) {
        frequencies.push_back(next);
    }
    if (stop > start) {
        frequencies.push_back(stop);
    }
    return frequencies;
}

CountReading ReadCount(double number, std::size_t most) {
    if (!std::isfinite(number) || number != std::trunc(number)) {
        return {std::nullopt, "not a whole number"};
    }
    // Compared as doubles before the conversion, which is undefined beyond the type's range.
    if (number < 0.0 || number > static_cast<double>(most)) {
        return {std::nullopt, "outside 0 to " + std::to_string(most)};
    }
    return {static_cast<std::size_t>(number), {}};
}

ImmunityPlan PlanImmunity(const ImmunityInputs& in) {
    Require(std::isfinite(in.testLevel) && in.testLevel > 0.0,
            "the test level is above 0 V/m, not " + NumberText(in.testLevel) + " V/m");
    const bool am = in.modulation == Modulation::Am;
    Require(!am || (in.depthPercent >= 0.0 && in.depthPercent <= 100.0),
            "the modulation depth is 0 to 100 %, not " + NumberText(in.depthPercent) + " %");
    Require(std::isfinite(in.distance) && in.distance > 0.0,
            "the distance is above 0 m, not " + NumberText(in.distance) + " m");
    Require(std::isfinite(in.vswr) && in.vswr >= 1.0,
            "the antenna's VSWR is 1 or more, not " + NumberText(in.vswr));
    Require(std::isfinite(in.furtherLosses_dB) && in.furtherLosses_dB >= 0.0,
            "further losses are 0 dB or more, not " + NumberText(in.furtherLosses_dB) + " dB");
    Require(in.cableLoss.table ||
                (std::isfinite(in.cableLoss.constant) && in.cableLoss.constant >= 0.0),
            "the cable loss is 0 dB or more, not " + NumberText(in.cableLoss.constant) + " dB");
    Require(std::isfinite(in.margin_dB),
            "the margin is a finite number of dB, not " + NumberText(in.margin_dB));
    Require(std::isfinite(in.dwell) && in.dwell > 0.0,
            "the dwell is above 0 s, not " + NumberText(in.dwell) + " s");
    Require(in.positions >= 1, "there is at least 1 position, not " + std::to_string(in.positions));
    const std::vector<double> frequencies =
        TestFrequencies(in.start, in.stop, in.stepPercent, in.logPoints);

    LinkState constants;
    SetConstants(constants);
    // The far field of an isotropic source: E² = Z0·P·g/(4·π·d²) = 30 Ω·P·g/d².
    const double farField = constants.Z0 / (4.0 * constants.pi);
    const double m = am ? in.depthPercent / 100.0 : 0.0;
    const double gamma = (in.vswr - 1.0) / (in.vswr + 1.0);

    ImmunityPlan plan;
    plan.calibrationField = (1.0 + m) * in.testLevel;
    plan.modulationFactor = (1.0 + m) * (1.0 + m);
    plan.mismatchFactor = 1.0 / (1.0 - gamma * gamma);
    plan.mismatch_dB = lin2dB(plan.mismatchFactor);
    const double fieldPower = CheckedMul(in.testLevel * in.distance, in.testLevel * in.distance);
    const double base = CheckedMul(CheckedDiv(fieldPower, farField) * plan.modulationFactor,
                                   plan.mismatchFactor * dB2lin(in.margin_dB));
    plan.points.reserve(frequencies.size());
    for (const double f : frequencies) {
        ImmunityPoint p{};
        p.frequency = f;
        p.antennaGain_dBi = At(in.antennaGain, f);
        p.loss_dB = CheckResult(At(in.cableLoss, f) + in.furtherLosses_dB);
        p.requiredPower_W =
            CheckedMul(CheckedDiv(base, dB2lin(p.antennaGain_dBi)), dB2lin(p.loss_dB));
        p.requiredPower_dBm = W2dBm(p.requiredPower_W);
        if (in.ratedPower) {
            p.ratedPower_dBm = At(*in.ratedPower, f);
            p.headroom_dB = CheckResult(*p.ratedPower_dBm - p.requiredPower_dBm);
            p.shortOfPower = *p.headroom_dB < 0.0;
            p.marginal = !p.shortOfPower && *p.headroom_dB < kMarginalHeadroom_dB;
        }
        p.insideNearField = InsideNearField(
            in.distance, NearFieldBoundary(Wavelength(constants.c0, f), constants.pi));
        plan.points.push_back(p);

        const ImmunityPoint& worst = plan.points[plan.worst];
        const bool worse = in.ratedPower ? *p.headroom_dB < *worst.headroom_dB
                                         : p.requiredPower_W > worst.requiredPower_W;
        if (plan.points.size() == 1 || worse) {
            plan.worst = plan.points.size() - 1;
        }
        if (plan.points.size() == 1 || p.requiredPower_W > plan.maxRequiredPower_W) {
            plan.maxRequiredPower_W = p.requiredPower_W;
            plan.maxRequiredPower_dBm = p.requiredPower_dBm;
        }
        plan.shortCount += p.shortOfPower ? 1 : 0;
        plan.marginalCount += p.marginal ? 1 : 0;
        plan.anyInsideNearField = plan.anyInsideNearField || p.insideNearField;
    }
    plan.worstFrequency = plan.points[plan.worst].frequency;
    plan.worstPower_W = plan.points[plan.worst].requiredPower_W;
    plan.testLength = CheckedMul(static_cast<double>(plan.points.size()) * in.dwell,
                                 static_cast<double>(in.positions));
    return plan;
}

std::string DurationText(double seconds) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument,
                                "a test length is 0 s or more, not " + NumberText(seconds) + " s");
    }
    const double whole = std::round(seconds);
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
