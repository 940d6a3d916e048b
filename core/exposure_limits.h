// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The four exposure tables the program knows, each a standard with one of its two tiers.
enum class ExposureStandard {
    Icnirp2020Public,
    Icnirp2020Occupational,
    FccGeneral,
    FccOccupational,
};

struct ExposureStandardInfo {
    ExposureStandard standard;
    std::string_view id;         // the command line's name: "icnirp2020-public"
    std::string_view name;       // the window's list entry: "ICNIRP 2020, general public"
    std::string_view tableName;  // the table of the standard, for reports
    std::string_view family;     // the standard without its tier, for the out-of-range message
};

// The four standards in the order of the window's list.
std::span<const ExposureStandardInfo> ExposureStandards();
const ExposureStandardInfo& StandardInfo(ExposureStandard standard);
std::optional<ExposureStandard> StandardFromId(std::string_view id);

// The limits of a standard at one frequency: rms incident field values, each empty where the
// standard sets none at that frequency.
struct ExposureLimits {
    std::optional<double> eField;        // V/m
    std::optional<double> hField;        // A/m
    std::optional<double> powerDensity;  // W/m²
};

// The limits at `frequency` (Hz). An ICNIRP row covers its upper edge, not its lower one (the
// first row covers both), as the table writes ">30-400 MHz"; an FCC row covers its lower edge up
// to, not including, its upper edge, and the last row also its upper edge. Outside the table (and
// for a frequency that is not a number) there is no limit, never an extrapolated one.
std::optional<ExposureLimits> LimitsAt(ExposureStandard standard, double frequency);

// The lowest and highest frequency (Hz) of a standard's table.
double LowestFrequency(ExposureStandard standard);
double HighestFrequency(ExposureStandard standard);

// Every row edge of a standard's table in Hz, rising, the lowest and highest frequency included:
// where a limit may jump.
std::vector<double> TableEdges(ExposureStandard standard);

// "outside the range of ICNIRP 2020: 100 kHz to 300 GHz"
std::string OutOfRangeMessage(ExposureStandard standard);

}  // namespace zantrix
