// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_results.h"

#include "core/frequency_text.h"
#include "emc/emc_failures.h"
#include "emc/trace_file.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

std::string_view VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Check:
            return "check";
        case Verdict::Fail:
            break;
    }
    return "fail";
}

std::optional<Detector> ReadingDetector(std::optional<Detector> own, const EmissionCheck& check) {
    if (own) {
        return own;
    }
    if (check.detector) {
        return check.detector;
    }
    if (check.Limit().Conducted()) {
        return Detector::Peak;
    }
    return std::nullopt;
}

std::vector<Reading> ParseReadings(std::string_view text, const std::filesystem::path& source) {
    return ParseReadingsCsv(text, source, std::nullopt).readings;
}

std::vector<Reading> ReadReadings(const std::filesystem::path& file) {
    return ParseReadings(ReadFileBytes(file), file);
}

ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              double frequency, double level_dBuV,
                              std::optional<Detector> detector) {
    ReadingResult result{};
    result.frequency = frequency;
    result.level_dBuV = level_dBuV;
    result.field = FieldFromReading(chain, frequency, level_dBuV);
    const double field = result.field.field_dBuVm;
    const DetectorLimits limits = EmissionLimitsAt(check.Limit(), frequency, check.distance);
    // The band's own detector: quasi-peak wherever a quasi-peak table covers the frequency,
    // else average, else (in a limit-line file that sets a peak limit alone there) peak.
    const std::optional<Detector> asked = ReadingDetector(detector, check);
    result.detector = asked                                                  ? *asked
                      : limits[Detector::QuasiPeak]                          ? Detector::QuasiPeak
                      : limits[Detector::Average] || !limits[Detector::Peak] ? Detector::Average
                                                                             : Detector::Peak;
    if (result.detector == Detector::Peak) {
        // A peak reading reads at least as high as a quasi-peak or average one of the same
        // emission: over a peak limit it fails, at or under every limit it passes, and between
        // it needs a final measurement with the detector of the limit it exceeds.
        const std::optional<LimitAt> lowest = limits.Lowest();
        if (!limits[Detector::Peak] && !lowest) {
            // Only a limit with a gap between its rows has none here; the readers refuse one.
            throw OutOfRangeFailure(check.Limit().name, check.Limit().lowest, check.Limit().highest,
                                    frequency);
        }
        result.limit = limits[Detector::Peak] ? *limits[Detector::Peak] : *lowest;
        bool overAny = false;
        for (const std::optional<LimitAt>& at : limits.byDetector) {
            overAny = overAny || (at && field > at->level_dBuVm);
        }
        const bool overPeak = limits[Detector::Peak] && field > limits[Detector::Peak]->level_dBuVm;
        result.verdict = overPeak ? Verdict::Fail : overAny ? Verdict::Check : Verdict::Pass;
    } else {
        // Quasi-peak or average: against its own limit, which a frequency outside that
        // detector's table has not (refused naming the detector's range); a quasi-peak reading
        // also under the average limit where the standard sets one there, which a quasi-peak
        // reading over it does not show to be met.
        result.limit = limits[result.detector] ? *limits[result.detector]
                                               : EmissionLimitAt(check.Limit(), frequency,
                                                                 check.distance, result.detector);
        result.verdict = field > result.limit.level_dBuVm ? Verdict::Fail : Verdict::Pass;
        if (result.verdict == Verdict::Pass && result.detector == Detector::QuasiPeak &&
            limits[Detector::Average] && field > limits[Detector::Average]->level_dBuVm) {
            result.verdict = Verdict::Check;
        }
    }
    result.margin_dB = CheckResult(result.limit.level_dBuVm - field);
    return result;
}

ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              const Reading& reading, const std::filesystem::path& source) {
    const std::string line = reading.line > 0 ? std::to_string(reading.line) : "";
    const std::string place = source.empty() ? (line.empty() ? "" : "line " + line)
                              : line.empty() ? PathText(source)
                                             : PathText(source) + ":" + line;
    try {
        return EvaluateReading(chain, check, reading.frequency, reading.level_dBuV,
                               reading.detector);
    } catch (const OutOfRangeFailure& failure) {
        if (place.empty()) {
            throw;
        }
        throw OutOfRangeFailure(failure, place);
    } catch (const ArithmeticFailure& failure) {
        // An overflow or the like says nothing of where: name the reading.
        throw ArithmeticFailure(
            failure.Kind(), "the reading at " + FrequencyText(reading.frequency) +
                                (place.empty() ? "" : " (" + place + ")") + ": " + failure.what());
    }
}

}  // namespace zantrix
