// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The emission limits the program knows, and one read from a limit-line file.
enum class EmissionLimit {
    Cispr32ClassB,
    Cispr32ClassA,
    Fcc15ClassB,
    Fcc15ClassA,
    Cispr32FarClassB,  // CISPR 32's rows for a fully anechoic room
    Cispr32FarClassA,
    Cispr32MainsClassB,  // conducted, at the AC mains power port
    Cispr32MainsClassA,
    Fcc15107ClassB,
    Fcc15107ClassA,
    File,  // the user's own, from a limit-line file
};

// The detector a limit is set for, as the EMI receiver measures.
enum class Detector {
    QuasiPeak,
    Average,
    Peak,
};

std::string_view DetectorId(Detector detector);    // "qp", "av", "pk"
std::string_view DetectorName(Detector detector);  // "quasi-peak", "average", "peak"
// "qp", "av" or "pk" in any letter case.
std::optional<Detector> DetectorFromId(std::string_view id);

// What a limit holds a reading's result to: the field at a distance from the equipment
// (radiated, dBµV/m) or the voltage at a port through a LISN (conducted, dBµV).
enum class LimitQuantity { Field, Voltage };

// How a sloped row's level runs between its ends: linearly in dB against log f (as the
// standards' "decreasing linearly with the logarithm of the frequency"), or against f.
enum class LimitInterpolation { LogFrequency, LinearFrequency };

// One row of a limit's tables: the level for one detector over one band at one distance, from
// `level` at `lowest` to `highLevel` at `highest` (equal for a flat row). A band includes both
// its edges; where two rows of one detector meet, the lower limit applies. Levels are in dBµV/m
// (radiated) or dBµV (conducted).
struct EmissionLimitRow {
    double distance;  // m, the measuring distance of the table; 0 for a conducted limit
    double lowest;    // Hz
    double highest;   // Hz
    Detector detector;
    double level_dBuVm;
    double highLevel_dBuVm;
    std::string table;  // the table of the standard (or the file) the row comes from
};

// A limit: its rows and what they hold. The built-in ones cite their standard row by row; one
// read from a file (limit_line_file.h) names the file and the digest of its bytes.
struct LimitDefinition {
    EmissionLimit limit;
    std::string id;    // the command line's name: "cispr32-b"; a file's name without its folder
    std::string name;  // for reports and messages: "CISPR 32 class B"
    LimitQuantity quantity = LimitQuantity::Field;
    LimitInterpolation interpolation = LimitInterpolation::LogFrequency;
    double lowest = 0.0;   // Hz
    double highest = 0.0;  // Hz
    std::vector<EmissionLimitRow> rows;
    std::string file;    // a limit-line file's path; empty for a built-in limit
    std::string sha256;  // of the file's bytes, lowercase hex

    bool Conducted() const { return quantity == LimitQuantity::Voltage; }
};

// The built-in limits, in the order the window lists them, and one by its kind or id.
std::span<const LimitDefinition> EmissionLimits();
const LimitDefinition& BuiltInLimit(EmissionLimit limit);
std::optional<EmissionLimit> EmissionLimitFromId(std::string_view id);

// A row's level at frequency (Hz), in the definition's interpolation.
double RowLevelAt(const EmissionLimitRow& row, double frequency,
                  LimitInterpolation interpolation = LimitInterpolation::LogFrequency);

// The measuring distances a test site has: 1 m to 100 m. Nearer, most of the band lies in the
// antenna's reactive near field; farther, no standard's table is meant to be converted.
inline constexpr double kNearestMeasuringDistance = 1.0;     // m
inline constexpr double kFarthestMeasuringDistance = 100.0;  // m

// Raises EmcInputError for a measuring distance outside 1 m to 100 m (or not a number), naming
// the range: "the measuring distance is 1 m to 100 m, not 3e+06 m".
void CheckMeasuringDistance(double distance);

// The limit that applies to one reading.
struct LimitAt {
    double level_dBuVm;         // at the measuring distance (dBµV for a conducted limit)
    Detector detector;          // the row's
    double tableLevel_dBuVm;    // as the table gives it at its own distance
    double tableDistance;       // m; 0 for a conducted limit
    double distanceCorrection;  // 20·log10(tableDistance/measuring distance), dB; 0 when equal
    bool distanceConverted;     // the table is for another distance than the measuring one
    std::string_view table;     // the table of the standard, in the limit's row
};

// The limits of every detector at one frequency: none where the standard sets no limit for the
// detector there.
struct DetectorLimits {
    std::array<std::optional<LimitAt>, 3> byDetector;  // indexed by Detector

    const std::optional<LimitAt>& operator[](Detector detector) const {
        return byDetector[static_cast<std::size_t>(detector)];
    }
    // The lowest of them; none where there is none.
    std::optional<LimitAt> Lowest() const;
};

// Every detector's limit at frequency (Hz) for a measuring distance (m; ignored for a conducted
// limit), each as EmissionLimitAt gives it. Raises OutOfRangeFailure for a frequency outside the
// limit's range, and EmcInputError for a radiated limit's measuring distance outside 1 m to
// 100 m.
DetectorLimits EmissionLimitsAt(const LimitDefinition& limit, double frequency,
                                double measuringDistance);
DetectorLimits EmissionLimitsAt(EmissionLimit limit, double frequency, double measuringDistance);

// The limit at frequency (Hz) for a reading taken at measuringDistance (m) with detector.
//
// Without a detector, the band's own one: quasi-peak wherever a quasi-peak row covers the
// frequency, average elsewhere (both radiated standards also set a peak limit above 1 GHz, which
// a reading asks for with Detector::Peak), and peak where a limit-line file sets only a peak
// limit. 1 GHz is the last frequency of the quasi-peak tables,
// so a reading there is a quasi-peak one; where two rows of one detector's table meet, the lower
// limit applies.
//
// Where a table exists for measuringDistance it is used; otherwise the limit of the table whose
// distance is nearest in ratio (the shorter of two equally near) is converted by
// 20·log10(d_table/d_measured), the inverse-distance fall-off both standards assume above
// 30 MHz, and distanceConverted says so. A conducted limit has no distance.
//
// Raises OutOfRangeFailure for a frequency outside the limit's range, or outside the range of
// the limit for the detector asked ("500 MHz is outside the range of the peak limit of CISPR 32
// class B: 1 GHz to 6 GHz": never a comparison with another detector's limit; an ArithmeticFailure
// "... sets no peak limit" where the limit has no row of that detector), and, through
// CheckMeasuringDistance, EmcInputError for a measuring distance outside 1 m to 100 m.
LimitAt EmissionLimitAt(const LimitDefinition& limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector = std::nullopt);
LimitAt EmissionLimitAt(EmissionLimit limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector = std::nullopt);

}  // namespace zantrix
