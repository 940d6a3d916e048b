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
    result.limit = EmissionLimitAt(check.limit, frequency, check.distance,
                                   detector ? detector : check.detector);
    result.margin_dB = CheckResult(result.limit.level_dBuVm - result.field.field_dBuVm);
    result.verdict = result.margin_dB >= 0.0 ? Verdict::Pass : Verdict::Fail;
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
