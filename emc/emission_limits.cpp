// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

constexpr double kMHz = 1e6;
constexpr double kGHz = 1e9;

using Limit = EmissionLimit;
using Row = EmissionLimitRow;
constexpr Detector kQp = Detector::QuasiPeak;
constexpr Detector kAv = Detector::Average;
constexpr Detector kPk = Detector::Peak;

// CISPR 32:2015 (Electromagnetic compatibility of multimedia equipment - Emission requirements),
// Annex A. Levels in dBµV/m; the tables' notes apply the lower limit at a transition frequency.
constexpr std::string_view kA2 =
    "CISPR 32, Table A.2: radiated emissions up to 1 GHz, class A (quasi-peak)";
constexpr std::string_view kA3 =
    "CISPR 32, Table A.3: radiated emissions above 1 GHz, class A (3 m)";
constexpr std::string_view kA4 =
    "CISPR 32, Table A.4: radiated emissions up to 1 GHz, class B (quasi-peak)";
constexpr std::string_view kA5 =
    "CISPR 32, Table A.5: radiated emissions above 1 GHz, class B (3 m)";

constexpr std::array kCispr32ClassB = {
    // Table A.4, 10 m: 30-230 MHz 30 dBµV/m, 230-1000 MHz 37 dBµV/m, quasi-peak.
    Row{Limit::Cispr32ClassB, 10, 30 * kMHz, 230 * kMHz, kQp, 30, kA4},
    Row{Limit::Cispr32ClassB, 10, 230 * kMHz, 1000 * kMHz, kQp, 37, kA4},
    // Table A.4, 3 m: 30-230 MHz 40 dBµV/m, 230-1000 MHz 47 dBµV/m, quasi-peak.
    Row{Limit::Cispr32ClassB, 3, 30 * kMHz, 230 * kMHz, kQp, 40, kA4},
    Row{Limit::Cispr32ClassB, 3, 230 * kMHz, 1000 * kMHz, kQp, 47, kA4},
    // Table A.5, 3 m, average: 1-3 GHz 50 dBµV/m, 3-6 GHz 54 dBµV/m.
    Row{Limit::Cispr32ClassB, 3, 1 * kGHz, 3 * kGHz, kAv, 50, kA5},
    Row{Limit::Cispr32ClassB, 3, 3 * kGHz, 6 * kGHz, kAv, 54, kA5},
    // Table A.5, 3 m, peak: 1-3 GHz 70 dBµV/m, 3-6 GHz 74 dBµV/m.
    Row{Limit::Cispr32ClassB, 3, 1 * kGHz, 3 * kGHz, kPk, 70, kA5},
    Row{Limit::Cispr32ClassB, 3, 3 * kGHz, 6 * kGHz, kPk, 74, kA5},
};

constexpr std::array kCispr32ClassA = {
    // Table A.2, 10 m: 30-230 MHz 40 dBµV/m, 230-1000 MHz 47 dBµV/m, quasi-peak.
    Row{Limit::Cispr32ClassA, 10, 30 * kMHz, 230 * kMHz, kQp, 40, kA2},
    Row{Limit::Cispr32ClassA, 10, 230 * kMHz, 1000 * kMHz, kQp, 47, kA2},
    // Table A.2, 3 m: 30-230 MHz 50 dBµV/m, 230-1000 MHz 57 dBµV/m, quasi-peak.
    Row{Limit::Cispr32ClassA, 3, 30 * kMHz, 230 * kMHz, kQp, 50, kA2},
    Row{Limit::Cispr32ClassA, 3, 230 * kMHz, 1000 * kMHz, kQp, 57, kA2},
    // Table A.3, 3 m, average: 1-3 GHz 56 dBµV/m, 3-6 GHz 60 dBµV/m.
    Row{Limit::Cispr32ClassA, 3, 1 * kGHz, 3 * kGHz, kAv, 56, kA3},
    Row{Limit::Cispr32ClassA, 3, 3 * kGHz, 6 * kGHz, kAv, 60, kA3},
    // Table A.3, 3 m, peak: 1-3 GHz 76 dBµV/m, 3-6 GHz 80 dBµV/m.
    Row{Limit::Cispr32ClassA, 3, 1 * kGHz, 3 * kGHz, kPk, 76, kA3},
    Row{Limit::Cispr32ClassA, 3, 3 * kGHz, 6 * kGHz, kPk, 80, kA3},
};

// 47 CFR § 15.109 gives its limits in µV/m; here they are in dBµV/m, 20·log10 of them.
double Microvolts(double microvoltsPerMetre) {
    return 20.0 * std::log10(microvoltsPerMetre);
}

// 47 CFR § 15.35(a): quasi-peak at and below 1000 MHz; § 15.35(b): average above 1000 MHz, and
// a peak limit 20 dB above the average one. The top is 40 GHz, the highest upper frequency
// § 15.33(b)(1) ever asks a digital device to be measured to (the fifth harmonic of its highest
// frequency or 40 GHz, whichever is lower). Where two bands meet the lower limit applies, as in
// CISPR 32 and as 15.209(b) states for the intentional radiators' table.
constexpr std::string_view kFccB =
    "47 CFR 15.109(a): class B digital devices, 3 m; detectors of 15.35(a) and (b)";
constexpr std::string_view kFccA =
    "47 CFR 15.109(b): class A digital devices, 10 m; detectors of 15.35(a) and (b)";

const std::array<Row, 6>& FccClassB() {
    static const std::array<Row, 6> rows = {
        // 15.109(a): 30-88 MHz 100 µV/m, 88-216 MHz 150 µV/m, 216-960 MHz 200 µV/m.
        Row{Limit::Fcc15ClassB, 3, 30 * kMHz, 88 * kMHz, kQp, Microvolts(100), kFccB},
        Row{Limit::Fcc15ClassB, 3, 88 * kMHz, 216 * kMHz, kQp, Microvolts(150), kFccB},
        Row{Limit::Fcc15ClassB, 3, 216 * kMHz, 960 * kMHz, kQp, Microvolts(200), kFccB},
        // 15.109(a): above 960 MHz 500 µV/m; quasi-peak up to 1000 MHz (15.35(a)), average
        // above (15.35(b)).
        Row{Limit::Fcc15ClassB, 3, 960 * kMHz, 1000 * kMHz, kQp, Microvolts(500), kFccB},
        Row{Limit::Fcc15ClassB, 3, 1 * kGHz, 40 * kGHz, kAv, Microvolts(500), kFccB},
        // 15.35(b): the peak limit, 20 dB above the average one: 5000 µV/m.
        Row{Limit::Fcc15ClassB, 3, 1 * kGHz, 40 * kGHz, kPk, Microvolts(500) + 20, kFccB},
    };
    return rows;
}

const std::array<Row, 6>& FccClassA() {
    static const std::array<Row, 6> rows = {
        // 15.109(b): 30-88 MHz 90 µV/m, 88-216 MHz 150 µV/m, 216-960 MHz 210 µV/m.
        Row{Limit::Fcc15ClassA, 10, 30 * kMHz, 88 * kMHz, kQp, Microvolts(90), kFccA},
        Row{Limit::Fcc15ClassA, 10, 88 * kMHz, 216 * kMHz, kQp, Microvolts(150), kFccA},
        Row{Limit::Fcc15ClassA, 10, 216 * kMHz, 960 * kMHz, kQp, Microvolts(210), kFccA},
        // 15.109(b): above 960 MHz 300 µV/m; quasi-peak up to 1000 MHz, average above.
        Row{Limit::Fcc15ClassA, 10, 960 * kMHz, 1000 * kMHz, kQp, Microvolts(300), kFccA},
        Row{Limit::Fcc15ClassA, 10, 1 * kGHz, 40 * kGHz, kAv, Microvolts(300), kFccA},
        // 15.35(b): the peak limit, 20 dB above the average one: 3000 µV/m.
        Row{Limit::Fcc15ClassA, 10, 1 * kGHz, 40 * kGHz, kPk, Microvolts(300) + 20, kFccA},
    };
    return rows;
}

constexpr std::array kLimits = {
    EmissionLimitInfo{Limit::Cispr32ClassB, "cispr32-b", "CISPR 32 class B", 30 * kMHz, 6 * kGHz},
    EmissionLimitInfo{Limit::Cispr32ClassA, "cispr32-a", "CISPR 32 class A", 30 * kMHz, 6 * kGHz},
    EmissionLimitInfo{Limit::Fcc15ClassB, "fcc15-b", "FCC Part 15 class B", 30 * kMHz, 40 * kGHz},
    EmissionLimitInfo{Limit::Fcc15ClassA, "fcc15-a", "FCC Part 15 class A", 30 * kMHz, 40 * kGHz},
};

struct DetectorInfo {
    Detector detector;
    std::string_view id;
    std::string_view name;
};

constexpr std::array kDetectors = {
    DetectorInfo{kQp, "qp", "quasi-peak"},
    DetectorInfo{kAv, "av", "average"},
    DetectorInfo{kPk, "pk", "peak"},
};

const DetectorInfo& InfoOf(Detector detector) {
    for (const DetectorInfo& info : kDetectors) {
        if (info.detector == detector) {
            return info;
        }
    }
    return kDetectors.front();
}

bool Covers(const Row& row, double frequency) {
    return frequency >= row.lowest && frequency <= row.highest;
}

// How far a table's distance lies from the measuring one, as a ratio.
double DistanceGap(double tableDistance, double measuringDistance) {
    return std::abs(std::log(tableDistance / measuringDistance));
}

// Whether row a's limit applies before row b's: the table for the measuring distance itself,
// else the one nearer to it in ratio, the shorter of two equally near; at one distance (where two
// rows meet at a band edge) the lower limit.
bool Preferred(const Row& a, const Row& b, double measuringDistance) {
    if (a.distance == b.distance) {
        return a.level_dBuVm < b.level_dBuVm;
    }
    if (a.distance == measuringDistance || b.distance == measuringDistance) {
        return a.distance == measuringDistance;
    }
    const double gapA = DistanceGap(a.distance, measuringDistance);
    const double gapB = DistanceGap(b.distance, measuringDistance);
    return gapA != gapB ? gapA < gapB : a.distance < b.distance;
}

// For each detector (indexed by its enumerator: QuasiPeak, Average, Peak), the row whose limit
// applies at frequency, or none; in one pass.
std::array<const Row*, kDetectors.size()> ApplyingRows(std::span<const Row> rows, double frequency,
                                                       double measuringDistance) {
    std::array<const Row*, kDetectors.size()> applying{};
    for (const Row& row : rows) {
        if (!Covers(row, frequency)) {
            continue;
        }
        const Row*& current = applying[static_cast<std::size_t>(row.detector)];
        if (current == nullptr || Preferred(row, *current, measuringDistance)) {
            current = &row;
        }
    }
    return applying;
}

LimitAt LimitOf(const Row& row, double measuringDistance) {
    LimitAt at{};
    at.detector = row.detector;
    at.tableLevel_dBuVm = row.level_dBuVm;
    at.tableDistance = row.distance;
    at.distanceConverted = row.distance != measuringDistance;
    at.distanceCorrection =
        at.distanceConverted ? 20.0 * std::log10(row.distance / measuringDistance) : 0.0;
    at.level_dBuVm = at.tableLevel_dBuVm + at.distanceCorrection;
    at.table = row.table;
    return at;
}

}  // namespace

std::span<const EmissionLimitInfo> EmissionLimits() {
    return kLimits;
}

const EmissionLimitInfo& LimitInfo(EmissionLimit limit) {
    for (const EmissionLimitInfo& info : kLimits) {
        if (info.limit == limit) {
            return info;
        }
    }
    return kLimits.front();
}

std::optional<EmissionLimit> EmissionLimitFromId(std::string_view id) {
    for (const EmissionLimitInfo& info : kLimits) {
        if (info.id == id) {
            return info.limit;
        }
    }
    return std::nullopt;
}

std::string_view DetectorId(Detector detector) {
    return InfoOf(detector).id;
}

std::string_view DetectorName(Detector detector) {
    return InfoOf(detector).name;
}

std::optional<Detector> DetectorFromId(std::string_view id) {
    for (const DetectorInfo& info : kDetectors) {
        if (EqualsIgnoringAsciiCase(info.id, id)) {
            return info.detector;
        }
    }
    return std::nullopt;
}

std::span<const EmissionLimitRow> EmissionLimitRows(EmissionLimit limit) {
    switch (limit) {
        case Limit::Cispr32ClassB:
            return kCispr32ClassB;
        case Limit::Cispr32ClassA:
            return kCispr32ClassA;
        case Limit::Fcc15ClassB:
            return FccClassB();
        case Limit::Fcc15ClassA:
            break;
    }
    return FccClassA();
}

std::optional<LimitAt> DetectorLimits::Lowest() const {
    std::optional<LimitAt> lowest;
    for (const std::optional<LimitAt>& at : byDetector) {
        if (at && (!lowest || at->level_dBuVm < lowest->level_dBuVm)) {
            lowest = at;
        }
    }
    return lowest;
}

DetectorLimits EmissionLimitsAt(EmissionLimit limit, double frequency, double measuringDistance) {
    CheckMeasuringDistance(measuringDistance);
    const EmissionLimitInfo& info = LimitInfo(limit);
    if (!(frequency >= info.lowest && frequency <= info.highest)) {
        throw OutOfRangeFailure(std::string(info.name), info.lowest, info.highest, frequency);
    }
    DetectorLimits limits;
    const auto applying = ApplyingRows(EmissionLimitRows(limit), frequency, measuringDistance);
    for (std::size_t d = 0; d < applying.size(); ++d) {
        if (applying[d]) {
            limits.byDetector[d] = LimitOf(*applying[d], measuringDistance);
        }
    }
    return limits;
}

void CheckMeasuringDistance(double distance) {
    if (!(distance >= kNearestMeasuringDistance && distance <= kFarthestMeasuringDistance)) {
        throw EmcInputError("the measuring distance is " + NumberText(kNearestMeasuringDistance) +
                            " m to " + NumberText(kFarthestMeasuringDistance) + " m, not " +
                            NumberText(distance) + " m");
    }
}

LimitAt EmissionLimitAt(EmissionLimit limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector) {
    CheckMeasuringDistance(measuringDistance);
    const EmissionLimitInfo& info = LimitInfo(limit);
    if (!(frequency >= info.lowest && frequency <= info.highest)) {
        throw OutOfRangeFailure(std::string(info.name), info.lowest, info.highest, frequency);
    }
    const std::span<const Row> rows = EmissionLimitRows(limit);
    const auto applying = ApplyingRows(rows, frequency, measuringDistance);
    if (detector) {
        if (const Row* row = applying[static_cast<std::size_t>(*detector)]) {
            return LimitOf(*row, measuringDistance);
        }
        double lowest = info.highest;
        double highest = info.lowest;
        for (const Row& row : rows) {
            if (row.detector == *detector) {
                lowest = std::min(lowest, row.lowest);
                highest = std::max(highest, row.highest);
            }
        }
        throw OutOfRangeFailure(
            "the " + std::string(DetectorName(*detector)) + " limit of " + std::string(info.name),
            lowest, highest, frequency);
    }
    // The band's own detector: quasi-peak wherever a quasi-peak table covers the frequency (up
    // to 1 GHz, its last frequency included), average above. Peak comes beside the average above
    // 1 GHz and is only ever asked for.
    for (const Detector own : {kQp, kAv}) {
        if (const Row* row = applying[static_cast<std::size_t>(own)]) {
            return LimitOf(*row, measuringDistance);
        }
    }
    throw OutOfRangeFailure(std::string(info.name), info.lowest, info.highest, frequency);
}

}  // namespace zantrix
