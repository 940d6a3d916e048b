// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_results.h"

#include "emc/emc_failures.h"
#include "emc/trace_file.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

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
    result.pass = result.margin_dB >= 0.0;
    return result;
}

ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              const Reading& reading, const std::filesystem::path& source) {
    try {
        return EvaluateReading(chain, check, reading.frequency, reading.level_dBuV,
                               reading.detector);
    } catch (const OutOfRangeFailure& failure) {
        if (source.empty() && reading.line == 0) {
            throw;
        }
        const std::string line = reading.line > 0 ? std::to_string(reading.line) : "";
        throw OutOfRangeFailure(failure, source.empty() ? "line " + line
                                         : line.empty() ? PathText(source)
                                                        : PathText(source) + ":" + line);
    }
}

void EmissionSummary::Add(const ReadingResult& result) {
    if (count == 0 || result.margin_dB < worstMargin_dB) {
        worst = count;
        worstMargin_dB = result.margin_dB;
        worstFrequency = result.frequency;
    }
    ++count;
    pass = pass && result.pass;
    distanceConverted = distanceConverted || result.limit.distanceConverted;
}

EmissionResults EvaluateReadings(const MeasurementChain& chain, const EmissionCheck& check,
                                 std::span<const Reading> readings,
                                 const std::filesystem::path& source) {
    if (readings.empty()) {
        throw EmcInputError(source, "no readings");
    }
    EmissionResults results;
    results.readings.reserve(readings.size());
    for (const Reading& reading : readings) {
        results.readings.push_back(EvaluateReading(chain, check, reading, source));
        results.summary.Add(results.readings.back());
    }
    return results;
}

}  // namespace zantrix
