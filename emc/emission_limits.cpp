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

constexpr double kkHz = 1e3;
constexpr double kMHz = 1e6;
constexpr double kGHz = 1e9;

using Limit = EmissionLimit;
using Row = EmissionLimitRow;
constexpr Detector kQp = Detector::QuasiPeak;
constexpr Detector kAv = Detector::Average;
constexpr Detector kPk = Detector::Peak;

// A flat row: one level over its band.
Row Flat(double distance, double lowest, double highest, Detector detector, double level,
         const char* table) {
    return Row{distance, lowest, highest, detector, level, level, table};
}

// A row whose level falls (or rises) linearly with the logarithm of the frequency.
Row Sloped(double distance, double lowest, double highest, Detector detector, double from,
           double to, const char* table) {
    return Row{distance, lowest, highest, detector, from, to, table};
}

// CISPR 32:2015 (Electromagnetic compatibility of multimedia equipment - Emission requirements),
// Annex A. Levels in dBµV/m, or dBµV at the mains port; the tables' notes apply the lower limit
// at a transition frequency.
constexpr const char* kA2 =
    "CISPR 32, Table A.2: radiated emissions up to 1 GHz, class A (quasi-peak)";
constexpr const char* kA2Far =
    "CISPR 32, Table A.2: radiated emissions up to 1 GHz, class A, fully anechoic room "
    "(quasi-peak)";
constexpr const char* kA3 = "CISPR 32, Table A.3: radiated emissions above 1 GHz, class A (3 m)";
constexpr const char* kA4 =
    "CISPR 32, Table A.4: radiated emissions up to 1 GHz, class B (quasi-peak)";
constexpr const char* kA4Far =
    "CISPR 32, Table A.4: radiated emissions up to 1 GHz, class B, fully anechoic room "
    "(quasi-peak)";
constexpr const char* kA5 = "CISPR 32, Table A.5: radiated emissions above 1 GHz, class B (3 m)";
constexpr const char* kA8 =
    "CISPR 32, Table A.8: conducted emissions at the AC mains power port, class A; 47 CFR "
    "15.107(b) sets the same levels";
constexpr const char* kA10 =
    "CISPR 32, Table A.10: conducted emissions at the AC mains power port, class B; 47 CFR "
    "15.107(a) sets the same levels";
constexpr const char* kFcc107B =
    "47 CFR 15.107(a): conducted limits, class B digital devices (the levels of CISPR 32, "
    "Table A.10)";
constexpr const char* kFcc107A =
    "47 CFR 15.107(b): conducted limits, class A digital devices (the levels of CISPR 32, "
    "Table A.8)";

// Above 1 GHz, Tables A.3 and A.5 (3 m): average and peak, whatever the site below 1 GHz.
std::vector<Row> AboveOneGigahertz(bool classB) {
    const char* table = classB ? kA5 : kA3;
    const double a = classB ? 0.0 : 6.0;  // class A lies 6 dB above class B there
    return {
        Flat(3, 1 * kGHz, 3 * kGHz, kAv, 50 + a, table),
        Flat(3, 3 * kGHz, 6 * kGHz, kAv, 54 + a, table),
        Flat(3, 1 * kGHz, 3 * kGHz, kPk, 70 + a, table),
        Flat(3, 3 * kGHz, 6 * kGHz, kPk, 74 + a, table),
    };
}

std::vector<Row> Cispr32(bool classB) {
    const char* table = classB ? kA4 : kA2;
    const double a = classB ? 0.0 : 10.0;  // class A lies 10 dB above class B below 1 GHz
    std::vector<Row> rows = {
        // Tables A.2 and A.4, open-area test site or semi-anechoic chamber, quasi-peak: class B
        // at 10 m 30 dBµV/m from 30 to 230 MHz, 37 to 1 GHz; at 3 m 40 and 47.
        Flat(10, 30 * kMHz, 230 * kMHz, kQp, 30 + a, table),
        Flat(10, 230 * kMHz, 1000 * kMHz, kQp, 37 + a, table),
        Flat(3, 30 * kMHz, 230 * kMHz, kQp, 40 + a, table),
        Flat(3, 230 * kMHz, 1000 * kMHz, kQp, 47 + a, table),
    };
    for (Row& row : AboveOneGigahertz(classB)) {
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Row> Cispr32FullyAnechoic(bool classB) {
    const char* table = classB ? kA4Far : kA2Far;
    const double a = classB ? 0.0 : 10.0;
    std::vector<Row> rows = {
        // The fully anechoic room's rows of Tables A.2 and A.4, quasi-peak: class B at 10 m from
        // 32 dBµV/m at 30 MHz to 25 at 230 MHz, linearly in log f, then 32 to 1 GHz; at 3 m 42
        // to 35, then 42.
        Sloped(10, 30 * kMHz, 230 * kMHz, kQp, 32 + a, 25 + a, table),
        Flat(10, 230 * kMHz, 1000 * kMHz, kQp, 32 + a, table),
        Sloped(3, 30 * kMHz, 230 * kMHz, kQp, 42 + a, 35 + a, table),
        Flat(3, 230 * kMHz, 1000 * kMHz, kQp, 42 + a, table),
    };
    for (Row& row : AboveOneGigahertz(classB)) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// The conducted limits at the AC mains power port, 150 kHz to 30 MHz, in dBµV.
std::vector<Row> Mains(bool classB, const char* table) {
    if (classB) {
        return {
            // 0.15-0.5 MHz: quasi-peak 66 to 56 dBµV and average 56 to 46, decreasing linearly
            // with the logarithm of the frequency; 0.5-5 MHz 56 and 46; 5-30 MHz 60 and 50.
            Sloped(0, 150 * kkHz, 500 * kkHz, kQp, 66, 56, table),
            Flat(0, 500 * kkHz, 5 * kMHz, kQp, 56, table),
            Flat(0, 5 * kMHz, 30 * kMHz, kQp, 60, table),
            Sloped(0, 150 * kkHz, 500 * kkHz, kAv, 56, 46, table),
            Flat(0, 500 * kkHz, 5 * kMHz, kAv, 46, table),
            Flat(0, 5 * kMHz, 30 * kMHz, kAv, 50, table),
        };
    }
    return {
        // 0.15-0.5 MHz: quasi-peak 79 dBµV, average 66; 0.5-30 MHz 73 and 60.
        Flat(0, 150 * kkHz, 500 * kkHz, kQp, 79, table),
        Flat(0, 500 * kkHz, 30 * kMHz, kQp, 73, table),
        Flat(0, 150 * kkHz, 500 * kkHz, kAv, 66, table),
        Flat(0, 500 * kkHz, 30 * kMHz, kAv, 60, table),
    };
}

// 47 CFR § 15.109 gives its limits in µV/m; here they are in dBµV/m, 20·log10 of them.
double Microvolts(double microvoltsPerMetre) {
    return 20.0 * std::log10(microvoltsPerMetre);
}

// 47 CFR § 15.35(a): quasi-peak at and below 1000 MHz; § 15.35(b): average above 1000 MHz, and
// a peak limit 20 dB above the average one. The top is 40 GHz, the highest upper frequency
// § 15.33(b)(1) ever asks a digital device to be measured to (the fifth harmonic of its highest
// frequency or 40 GHz, whichever is lower). Where two bands meet the lower limit applies, as in
// CISPR 32 and as 15.209(b) states for the intentional radiators' table.
constexpr const char* kFccB =
    "47 CFR 15.109(a): class B digital devices, 3 m; detectors of 15.35(a) and (b)";
constexpr const char* kFccA =
    "47 CFR 15.109(b): class A digital devices, 10 m; detectors of 15.35(a) and (b)";

std::vector<Row> FccClassB() {
    return {
        // 15.109(a): 30-88 MHz 100 µV/m, 88-216 MHz 150 µV/m, 216-960 MHz 200 µV/m.
        Flat(3, 30 * kMHz, 88 * kMHz, kQp, Microvolts(100), kFccB),
        Flat(3, 88 * kMHz, 216 * kMHz, kQp, Microvolts(150), kFccB),
        Flat(3, 216 * kMHz, 960 * kMHz, kQp, Microvolts(200), kFccB),
        // 15.109(a): above 960 MHz 500 µV/m; quasi-peak up to 1000 MHz (15.35(a)), average
        // above (15.35(b)).
        Flat(3, 960 * kMHz, 1000 * kMHz, kQp, Microvolts(500), kFccB),
        Flat(3, 1 * kGHz, 40 * kGHz, kAv, Microvolts(500), kFccB),
        // 15.35(b): the peak limit, 20 dB above the average one: 5000 µV/m.
        Flat(3, 1 * kGHz, 40 * kGHz, kPk, Microvolts(500) + 20, kFccB),
    };
}

std::vector<Row> FccClassA() {
    return {
        // 15.109(b): 30-88 MHz 90 µV/m, 88-216 MHz 150 µV/m, 216-960 MHz 210 µV/m.
        Flat(10, 30 * kMHz, 88 * kMHz, kQp, Microvolts(90), kFccA),
        Flat(10, 88 * kMHz, 216 * kMHz, kQp, Microvolts(150), kFccA),
        Flat(10, 216 * kMHz, 960 * kMHz, kQp, Microvolts(210), kFccA),
        // 15.109(b): above 960 MHz 300 µV/m; quasi-peak up to 1000 MHz, average above.
        Flat(10, 960 * kMHz, 1000 * kMHz, kQp, Microvolts(300), kFccA),
        Flat(10, 1 * kGHz, 40 * kGHz, kAv, Microvolts(300), kFccA),
        // 15.35(b): the peak limit, 20 dB above the average one: 3000 µV/m.
        Flat(10, 1 * kGHz, 40 * kGHz, kPk, Microvolts(300) + 20, kFccA),
    };
}

LimitDefinition Defined(Limit limit, const char* id, const char* name, LimitQuantity quantity,
                        double lowest, double highest, std::vector<Row> rows) {
    LimitDefinition definition;
    definition.limit = limit;
    definition.id = id;
    definition.name = name;
    definition.quantity = quantity;
    definition.lowest = lowest;
    definition.highest = highest;
    definition.rows = std::move(rows);
    return definition;
}

const std::vector<LimitDefinition>& Definitions() {
    static const std::vector<LimitDefinition> limits = [] {
        constexpr LimitQuantity kField = LimitQuantity::Field;
        constexpr LimitQuantity kVoltage = LimitQuantity::Voltage;
        std::vector<LimitDefinition> all;
        all.push_back(Defined(Limit::Cispr32ClassB, "cispr32-b", "CISPR 32 class B", kField,
                              30 * kMHz, 6 * kGHz, Cispr32(true)));
        all.push_back(Defined(Limit::Cispr32ClassA, "cispr32-a", "CISPR 32 class A", kField,
                              30 * kMHz, 6 * kGHz, Cispr32(false)));
        all.push_back(Defined(Limit::Fcc15ClassB, "fcc15-b", "FCC Part 15 class B", kField,
                              30 * kMHz, 40 * kGHz, FccClassB()));
        all.push_back(Defined(Limit::Fcc15ClassA, "fcc15-a", "FCC Part 15 class A", kField,
                              30 * kMHz, 40 * kGHz, FccClassA()));
        all.push_back(Defined(Limit::Cispr32FarClassB, "cispr32-b-far",
                              "CISPR 32 class B, fully anechoic room", kField, 30 * kMHz, 6 * kGHz,
                              Cispr32FullyAnechoic(true)));
        all.push_back(Defined(Limit::Cispr32FarClassA, "cispr32-a-far",
                              "CISPR 32 class A, fully anechoic room", kField, 30 * kMHz, 6 * kGHz,
                              Cispr32FullyAnechoic(false)));
        all.push_back(Defined(Limit::Cispr32MainsClassB, "cispr32-mains-b",
                              "CISPR 32 class B, AC mains port", kVoltage, 150 * kkHz, 30 * kMHz,
                              Mains(true, kA10)));
        all.push_back(Defined(Limit::Cispr32MainsClassA, "cispr32-mains-a",
                              "CISPR 32 class A, AC mains port", kVoltage, 150 * kkHz, 30 * kMHz,
                              Mains(false, kA8)));
        all.push_back(Defined(Limit::Fcc15107ClassB, "fcc15-107-b",
                              "FCC Part 15.107 class B, AC power line", kVoltage, 150 * kkHz,
                              30 * kMHz, Mains(true, kFcc107B)));
        all.push_back(Defined(Limit::Fcc15107ClassA, "fcc15-107-a",
                              "FCC Part 15.107 class A, AC power line", kVoltage, 150 * kkHz,
                              30 * kMHz, Mains(false, kFcc107A)));
        return all;
    }();
    return limits;
}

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

// Whether row a's limit applies before row b's at frequency: the table for the measuring
// distance itself, else the one nearer to it in ratio, the shorter of two equally near; at one
// distance (where two rows meet at a band edge, or a step of a limit line) the lower limit.
bool Preferred(const Row& a, const Row& b, const LimitDefinition& limit, double frequency,
               double measuringDistance) {
    if (a.distance == b.distance) {
        return RowLevelAt(a, frequency, limit.interpolation) <
               RowLevelAt(b, frequency, limit.interpolation);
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
std::array<const Row*, kDetectors.size()> ApplyingRows(const LimitDefinition& limit,
                                                       double frequency, double measuringDistance) {
    std::array<const Row*, kDetectors.size()> applying{};
    for (const Row& row : limit.rows) {
        if (!Covers(row, frequency)) {
            continue;
        }
        const Row*& current = applying[static_cast<std::size_t>(row.detector)];
        if (current == nullptr || Preferred(row, *current, limit, frequency, measuringDistance)) {
            current = &row;
        }
    }
    return applying;
}

LimitAt LimitOf(const Row& row, const LimitDefinition& limit, double frequency,
                double measuringDistance) {
    LimitAt at{};
    at.detector = row.detector;
    at.tableLevel_dBuVm = RowLevelAt(row, frequency, limit.interpolation);
    at.tableDistance = row.distance;
    // A conducted limit has no distance to convert.
    at.distanceConverted = !limit.Conducted() && row.distance != measuringDistance;
    at.distanceCorrection =
        at.distanceConverted ? 20.0 * std::log10(row.distance / measuringDistance) : 0.0;
    at.level_dBuVm = at.tableLevel_dBuVm + at.distanceCorrection;
    at.table = row.table;
    return at;
}

// The checks every lookup makes first: the distance of a radiated limit, the limit's range.
void CheckLookup(const LimitDefinition& limit, double frequency, double measuringDistance) {
    if (!limit.Conducted()) {
        CheckMeasuringDistance(measuringDistance);
    }
    if (!(frequency >= limit.lowest && frequency <= limit.highest)) {
        throw OutOfRangeFailure(limit.name, limit.lowest, limit.highest, frequency);
    }
}

}  // namespace

std::span<const LimitDefinition> EmissionLimits() {
    return Definitions();
}

const LimitDefinition& BuiltInLimit(EmissionLimit limit) {
    for (const LimitDefinition& definition : Definitions()) {
        if (definition.limit == limit) {
            return definition;
        }
    }
    return Definitions().front();
}

std::optional<EmissionLimit> EmissionLimitFromId(std::string_view id) {
    for (const LimitDefinition& definition : Definitions()) {
        if (definition.id == id) {
            return definition.limit;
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

double RowLevelAt(const EmissionLimitRow& row, double frequency, LimitInterpolation interpolation) {
    // At its ends the row's own figures, not a rounding of them.
    if (row.highLevel_dBuVm == row.level_dBuVm || frequency <= row.lowest) {
        return row.level_dBuVm;
    }
    if (frequency >= row.highest) {
        return row.highLevel_dBuVm;
    }
    const double share = interpolation == LimitInterpolation::LogFrequency
                             ? std::log(frequency / row.lowest) / std::log(row.highest / row.lowest)
                             : (frequency - row.lowest) / (row.highest - row.lowest);
    return row.level_dBuVm + (row.highLevel_dBuVm - row.level_dBuVm) * share;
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

DetectorLimits EmissionLimitsAt(const LimitDefinition& limit, double frequency,
                                double measuringDistance) {
    CheckLookup(limit, frequency, measuringDistance);
    DetectorLimits limits;
    const auto applying = ApplyingRows(limit, frequency, measuringDistance);
    for (std::size_t d = 0; d < applying.size(); ++d) {
        if (applying[d]) {
            limits.byDetector[d] = LimitOf(*applying[d], limit, frequency, measuringDistance);
        }
    }
    return limits;
}

DetectorLimits EmissionLimitsAt(EmissionLimit limit, double frequency, double measuringDistance) {
    return EmissionLimitsAt(BuiltInLimit(limit), frequency, measuringDistance);
}

void CheckMeasuringDistance(double distance) {
    if (!(distance >= kNearestMeasuringDistance && distance <= kFarthestMeasuringDistance)) {
        throw EmcInputError("the measuring distance is " + NumberText(kNearestMeasuringDistance) +
                            " m to " + NumberText(kFarthestMeasuringDistance) + " m, not " +
                            NumberText(distance) + " m");
    }
}

LimitAt EmissionLimitAt(const LimitDefinition& limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector) {
    CheckLookup(limit, frequency, measuringDistance);
    const auto applying = ApplyingRows(limit, frequency, measuringDistance);
    if (detector) {
        if (const Row* row = applying[static_cast<std::size_t>(*detector)]) {
            return LimitOf(*row, limit, frequency, measuringDistance);
        }
        double lowest = limit.highest;
        double highest = limit.lowest;
        bool any = false;
        for (const Row& row : limit.rows) {
            if (row.detector == *detector) {
                lowest = std::min(lowest, row.lowest);
                highest = std::max(highest, row.highest);
                any = true;
            }
        }
        // A limit-line file may set no limit at all for a detector: no range to name.
        if (!any) {
            throw ArithmeticFailure(
                FailureKind::InvalidArgument,
                limit.name + " sets no " + std::string(DetectorName(*detector)) + " limit");
        }
        throw OutOfRangeFailure(
            "the " + std::string(DetectorName(*detector)) + " limit of " + limit.name, lowest,
            highest, frequency);
    }
    // The band's own detector: quasi-peak wherever a quasi-peak row covers the frequency (up to
    // 1 GHz for the radiated limits, its last frequency included), average elsewhere. Peak
    // comes beside the average above 1 GHz in the standards and is only ever asked for there;
    // a limit-line file that sets a peak limit alone at a frequency makes it the band's own.
    for (const Detector own : {kQp, kAv, kPk}) {
        if (const Row* row = applying[static_cast<std::size_t>(own)]) {
            return LimitOf(*row, limit, frequency, measuringDistance);
        }
    }
    throw OutOfRangeFailure(limit.name, limit.lowest, limit.highest, frequency);
}

LimitAt EmissionLimitAt(EmissionLimit limit, double frequency, double measuringDistance,
                        std::optional<Detector> detector) {
    return EmissionLimitAt(BuiltInLimit(limit), frequency, measuringDistance, detector);
}

}  // namespace zantrix
