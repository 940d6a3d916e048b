// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "emc/emission_limits.h"
#include "emc/measurement_chain.h"

namespace zantrix {

// What the readings are checked against.
struct EmissionCheck {
    EmissionLimit limit = EmissionLimit::Cispr32ClassB;
    double distance = 3.0;  // the measuring distance, m
    // The detector of readings that do not name their own; without one, each band's own.
    std::optional<Detector> detector;
};

// One receiver reading.
struct Reading {
    double frequency;                  // Hz
    double level_dBuV;                 // at the receiver
    std::optional<Detector> detector;  // the reading's own, if it names one
    std::size_t line = 0;              // in the readings file, 0 for a typed reading
};

// Readings in the CSV form of the transducer tables (see csv_reader.h), with an optional third
// column naming the detector (qp, av or pk, any letter case; an empty cell names none). Levels
// are in dBµV, or in dBm when the level column's header says "[dBm]" ("[dBuV]" and "[dBµV]" may
// be written too). Raises EmcInputError naming source and the line: an unreadable line, an
// unknown detector or level unit, a file without readings.
std::vector<Reading> ParseReadings(std::string_view text, const std::filesystem::path& source);
std::vector<Reading> ReadReadings(const std::filesystem::path& file);

// A reading against its limit: at or under it (pass), over it (fail), or, for a peak reading
// over a quasi-peak or average limit it reads higher than, in need of a final measurement with
// that detector (check).
enum class Verdict { Pass, Check, Fail };
std::string_view VerdictName(Verdict verdict);  // "pass", "check", "fail"

struct ReadingResult {
    double frequency;     // Hz
    double level_dBuV;    // the reading
    FieldStrength field;  // the chain's correction and the field at the antenna
    LimitAt limit;        // for the reading's detector
    double margin_dB;     // limit − field; negative where the field exceeds the limit
    Verdict verdict;
};

// One reading against the check: the detector is the given one, else the check's, else the
// band's own. Allocates nothing. Raises OutOfRangeFailure outside a table's or the limit's range
// (or the range of the detector's limit).
ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              double frequency, double level_dBuV,
                              std::optional<Detector> detector = std::nullopt);

// The same for a reading of a file: an OutOfRangeFailure names, after its own text, where the
// reading comes from ("readings.csv:12").
ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              const Reading& reading, const std::filesystem::path& source = {});

}  // namespace zantrix
