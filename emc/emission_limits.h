// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace zantrix {

// The radiated emission limits the program knows.
enum class EmissionLimit {
    Cispr32ClassB,
    Cispr32ClassA,
    Fcc15ClassB,
    Fcc15ClassA,
};

// The detector a limit is set for, as the EMI receiver measures.
enum class Detector {
    QuasiPeak,
    Average,
    Peak,
};

struct EmissionLimitInfo {
    EmissionLimit limit;
    std::string_view id;    // the command line's name: "cispr32-b"
    std::string_view name;  // for reports and messages: "CISPR 32 class B"
    double lowest;          // Hz
    double highest;         // Hz
};

std::span<const EmissionLimitInfo> EmissionLimits();
const EmissionLimitInfo& LimitInfo(EmissionLimit limit);
std::optional<EmissionLimit> EmissionLimitFromId(std::string_view id);

std::string_view DetectorId(Detector detector);    // "qp", "av", "pk"
std::string_view DetectorName(Detector detector);  // "quasi-peak", "average", "peak"
// "qp", "av" or "pk" in any letter case.
std::optional<Detector> DetectorFromId(std::string_view id);

// One row of a limit's tables: the level for one detector over one band at one distance. A band
// includes both its edges; where two rows meet, the lower limit applies.
struct EmissionLimitRow {
    EmissionLimit limit;
    double distance;  // m, the measuring distance of the table
    double lowest;    // Hz
    double highest;   // Hz
    Detector detector;
    double level_dBuVm;
    std::string_view table;  // the table of the standard the row comes from
};

std::span<const EmissionLimitRow> EmissionLimitRows(EmissionLimit limit);

// The measuring distances a test site has: 1 m to 100 m. Nearer, most of the band lies in the
// antenna's reactive near field; farther, no standard's table is meant to be converted.
inline constexpr double kNearestMeasuringDistance = 1.0;     // m
inline constexpr double kFarthestMeasuringDistance = 100.0;  // m

// Raises EmcInputError for a measuring distance outside 1 m to 100 m (or not a number), naming
// the range: "the measuring distance is 1 m to 100 m, not 3e+06 m".
void CheckMeasuringDistance(double distance);

// The limit that applies to one reading.
struct LimitAt {
    double level_dBuVm;         // at the measuring distance
    Detector detector;          // the row's
    double tableLevel_dBuVm;    // as the table gives it at its own distance
    double tableDistance;       // m
    double distanceCorrection;  // 20·log10(tableDistance/measuring distance), dB; 0 when equal
    bool distanceConverted;     // the table is for another distance than the measuring one
    std::string_view table;     // the table of the standard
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

// Every detector's limit at frequency (Hz) for a measuring distance (m), each as EmissionLimitAt
// gives it. Raises OutOfRangeFailure for a frequency outside the limit's range, and
// EmcInputError for a measuring distance outside 1 m to 100 m.
DetectorLimits EmissionLimitsAt(EmissionLimit limit, double frequency, double measuringDistance);

// The limit at frequency (Hz) for a reading taken at measuringDistance (m) with detector.
//
// Without a detector, the band's own one: quasi-peak up to 1 GHz, average above (both standards
// also set a peak limit above 1 GHz, which a reading asks for with Detector::Peak). 1 GHz is the
// last frequency of the quasi-peak tables, so a reading there is a quasi-peak one; where two rows
// of one detector's table meet, the lower limit applies.
//
// Where a table exists for measuringDistance it is used; otherwise the limit of the table whose
// distance is nearest in ratio (the shorter of two equally near) is converted by
// 20·log10(d_table/d_measured), the inverse-distance fall-off both standards assume above
// 30 MHz, and distanceConverted says so.
//
// Raises OutOfRangeFailure for a frequency outside the limit's range, or outside the range of
// the limit for the detector asked ("500 MHz is outside the range of the peak limit of CISPR 32
// class B: 1 GHz to 6 GHz": never a comparison with another detector's limit), and, through
// CheckMeasuringDistance, EmcInputError for a measuring distance outside 1 m to 100 m.
LimitAt EmissionLimitAt(EmissionLimit limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector = std::nullopt);

}  // namespace zantrix
