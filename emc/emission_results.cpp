// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_results.h"

#include <array>

#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "numeric/arithmetic_failure.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// The ways a readings header may write dBµV: ASCII, the micro sign U+00B5, Greek mu U+03BC.
constexpr std::array<std::string_view, 3> kMicrovoltUnits = {"dBuV", "dB\xC2\xB5V", "dB\xCE\xBCV"};

}  // namespace

std::vector<Reading> ParseReadings(std::string_view text, const std::filesystem::path& source) {
    std::vector<Reading> readings;
    const CsvHeader header = ReadCsv(text, source, CsvColumns::TwoOrThree, [&](const CsvRow& row) {
        std::optional<Detector> detector;
        if (!row.third.empty()) {
            detector = DetectorFromId(row.third);
            if (!detector) {
                throw EmcInputError(source, row.line,
                                    "unknown detector " + Quoted(row.third) + " (qp, av, pk)");
            }
        }
        readings.push_back({row.frequency, row.value, detector, row.line});
    });
    bool dBm = false;
    if (EqualsIgnoringAsciiCase(header.valueUnit, "dBm")) {
        dBm = true;
    } else if (!header.valueUnit.empty()) {
        bool known = false;
        for (const std::string_view unit : kMicrovoltUnits) {
            known = known || EqualsIgnoringAsciiCase(unit, header.valueUnit);
        }
        if (!known) {
            throw EmcInputError(source, header.line,
                                "readings are in dBuV or dBm, not " + Quoted(header.valueUnit));
        }
    }
    if (readings.empty()) {
        throw EmcInputError(source, "no readings");
    }
    if (dBm) {
        for (Reading& reading : readings) {
            reading.level_dBuV = DbmToDbuv(reading.level_dBuV);
        }
    }
    return readings;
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
