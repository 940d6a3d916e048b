// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emc/emission_limits.h"
#include "emc/measurement_chain.h"

namespace zantrix {

// What the readings are checked against.
struct EmissionCheck {
    EmissionLimit limit = EmissionLimit::Cispr32ClassB;
    double distance = 3.0;  // the measuring distance, m; none for a conducted limit
    // The detector of readings that do not name their own; without one, each band's own.
    std::optional<Detector> detector;
    // The limit read from a limit-line file, where `limit` is EmissionLimit::File.
    std::shared_ptr<const LimitDefinition> file = nullptr;

    // The limit the readings are held to: the built-in one, or the file's.
    const LimitDefinition& Limit() const {
        return limit == EmissionLimit::File && file ? *file : BuiltInLimit(limit);
    }
};

// One receiver reading.
// The scan of a typed reading, which comes from no file.
inline constexpr std::uint32_t kTypedReading = UINT32_MAX;

struct Reading {
    double frequency;                  // Hz
    double level_dBuV;                 // at the receiver
    std::optional<Detector> detector;  // the reading's own, if it names one
    std::size_t line = 0;              // in the readings file, 0 for a typed reading
    // Which of the scans it comes from (the position in the caller's list of ScanFile), or
    // kTypedReading.
    std::uint32_t scan = kTypedReading;
};

// A scan the readings come from: a file, or one trace of a file that holds several.
struct ScanFile {
    std::string name;            // the Scan column's text: "h.dat", "v.dat:Trace 2"
    std::filesystem::path file;  // for messages: "v.dat:1204"
};

// Readings in the CSV form of the transducer tables (see csv_reader.h), with an optional third
// column naming the detector (qp, av or pk, any letter case; an empty cell names none). Levels
// are in dBµV, or in the unit the level column's header names in brackets ("[dBm]", "[dBmV]";
// "[dBuV]" and "[dBµV]" may be written too), as ParseReadingsCsv of trace_file.h reads them.
// Raises EmcInputError naming source and the line: an unreadable line, an unknown detector or
// level unit, a file without readings.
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
    Detector detector;    // the reading's: its own, the check's, or the band's own
    // The limit of the margin: the one of the reading's detector, or for a peak reading where the
    // standard sets no peak limit, the lowest limit at the frequency (its detector says which).
    LimitAt limit;
    double margin_dB;  // limit − field; negative where the field exceeds the limit
    Verdict verdict;
};

// The detector a reading is held with: its own, else the check's, else, against a conducted
// limit, peak (a reading that names no detector is taken as the prescan's peak reading); none
// leaves each band its own.
std::optional<Detector> ReadingDetector(std::optional<Detector> own, const EmissionCheck& check);
inline std::optional<Detector> ReadingDetector(const Reading& reading, const EmissionCheck& check) {
    return ReadingDetector(reading.detector, check);
}

// One reading against the check: the detector is the given one, else the check's, else the
// band's own. A quasi-peak or average reading is held to the limit of its detector (and a
// quasi-peak one passes only at or under the average limit too where the standard sets one); a
// peak reading, which reads at least as high as either, fails over a peak limit, passes at or
// under every limit at its frequency, and is to be checked with a final measurement between.
// Allocates nothing. Raises OutOfRangeFailure outside a table's or the limit's range
// (or the range of the detector's limit).
ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              double frequency, double level_dBuV,
                              std::optional<Detector> detector = std::nullopt);

// The same for a reading of a file: an OutOfRangeFailure names, after its own text, where the
// reading comes from ("readings.csv:12").
ReadingResult EvaluateReading(const MeasurementChain& chain, const EmissionCheck& check,
                              const Reading& reading, const std::filesystem::path& source = {});

}  // namespace zantrix
