// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_results.h"

#include <array>

#include "core/frequency_text.h"
#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/reading_level.h"
#include "emc/text_lines.h"
#include "numeric/arithmetic_failure.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// The ways a readings header may write dBµV: ASCII, the micro sign U+00B5, Greek mu U+03BC.
constexpr std::array<std::string_view, 3> kMicrovoltUnits = {"dBuV", "dB\xC2\xB5V", "dB\xCE\xBCV"};

}  // namespace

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
    for (Reading& reading : readings) {
        if (dBm) {
            reading.level_dBuV = DbmToDbuv(reading.level_dBuV);
        }
        if (std::string refusal = ReadingLevelRefusal(reading.level_dBuV); !refusal.empty()) {
            throw EmcInputError(source, reading.line, refusal);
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
