// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_limits.h"

#include <array>
#include <cmath>

#include "core/frequency_text.h"

namespace zantrix {

namespace {

// One limit as a law of the frequency in MHz: coefficient·f^exponent.
struct Law {
    double coefficient;
    double exponent;
};

using MaybeLaw = std::optional<Law>;

constexpr MaybeLaw FPow(double coefficient, double exponent) {
    return Law{coefficient, exponent};
}
constexpr MaybeLaw Fixed(double value) {
    return Law{value, 0.0};
}
constexpr MaybeLaw kNone = std::nullopt;

struct Tier {
    MaybeLaw eField;        // V/m
    MaybeLaw hField;        // A/m
    MaybeLaw powerDensity;  // W/m²
};

struct Row {
    double lowMHz;
    double highMHz;
    Tier occupational;
    Tier general;
};

// Which edge of a row its frequency range holds. ICNIRP writes its rows "0.1-30 MHz",
// ">30-400 MHz", ">400-2000 MHz", ">2-300 GHz": each row includes its upper edge and only the
// first its lower one. The FCC table writes "30-300", "300-1,500" with no rule, and its S limits
// meet at every edge, so a row takes its lower edge there and the last row also its upper one.
enum class EdgeRule { UpperIncluded, LowerIncluded };

struct Table {
    std::span<const Row> rows;
    EdgeRule edges;
};

// ICNIRP (2020): Guidelines for limiting exposure to electromagnetic fields (100 kHz to 300 GHz),
// Health Phys. 118(5):483-524, Table 5: reference levels for exposure averaged over 30 min and
// the whole body, unperturbed rms incident field values. Where the table gives no S (below
// 30 MHz) or no E and H (above 2 GHz) there is no limit here either.
constexpr std::array kIcnirp2020 = {
    // Table 5, row "0.1-30 MHz": occupational 660/f^0.7, 4.9/f; general public 300/f^0.7, 2.2/f.
    Row{0.1, 30, {FPow(660, -0.7), FPow(4.9, -1), kNone}, {FPow(300, -0.7), FPow(2.2, -1), kNone}},
    // Table 5, row ">30-400 MHz": occupational 61, 0.16, 10; general public 27.7, 0.073, 2.
    Row{30, 400, {Fixed(61), Fixed(0.16), Fixed(10)}, {Fixed(27.7), Fixed(0.073), Fixed(2)}},
    // Table 5, row ">400-2000 MHz": occupational 3f^0.5, 0.008f^0.5, f/40; general public
    // 1.375f^0.5, 0.0037f^0.5, f/200.
    Row{400,
        2000,
        {FPow(3, 0.5), FPow(0.008, 0.5), FPow(1.0 / 40, 1)},
        {FPow(1.375, 0.5), FPow(0.0037, 0.5), FPow(1.0 / 200, 1)}},
    // Table 5, row ">2-300 GHz": S only, occupational 50, general public 10.
    Row{2000, 300000, {kNone, kNone, Fixed(50)}, {kNone, kNone, Fixed(10)}},
};

// 47 CFR § 1.1310(e)(1), Table 1: limits for maximum permissible exposure, (i) occupational/
// controlled and (ii) general population/uncontrolled. The rule gives S in mW/cm²; here it is in
// W/m² (1 mW/cm² = 10 W/m²). Its bracketed plane-wave equivalent power densities count as
// limits. The general population's first row ends at 1.34 MHz, the occupational one runs on to
// 3 MHz: the row is split at 1.34 MHz with the same occupational values on both sides.
constexpr std::array kFcc1310 = {
    // Table 1 (i) "0.3-3.0": 614, 1.63, (100 mW/cm²); (ii) "0.3-1.34": 614, 1.63, (100 mW/cm²).
    Row{0.3, 1.34, {Fixed(614), Fixed(1.63), Fixed(1000)}, {Fixed(614), Fixed(1.63), Fixed(1000)}},
    // Table 1 (i) "0.3-3.0" as above; (ii) "1.34-30": 824/f, 2.19/f, (180/f² mW/cm²).
    Row{1.34,
        3.0,
        {Fixed(614), Fixed(1.63), Fixed(1000)},
        {FPow(824, -1), FPow(2.19, -1), FPow(1800, -2)}},
    // Table 1 (i) "3.0-30": 1842/f, 4.89/f, (900/f² mW/cm²); (ii) "1.34-30" as above.
    Row{3.0,
        30,
        {FPow(1842, -1), FPow(4.89, -1), FPow(9000, -2)},
        {FPow(824, -1), FPow(2.19, -1), FPow(1800, -2)}},
    // Table 1 (i) "30-300": 61.4, 0.163, 1.0 mW/cm²; (ii) "30-300": 27.5, 0.073, 0.2 mW/cm².
    Row{30, 300, {Fixed(61.4), Fixed(0.163), Fixed(10)}, {Fixed(27.5), Fixed(0.073), Fixed(2)}},
    // Table 1 (i) "300-1,500": f/300 mW/cm²; (ii) "300-1,500": f/1500 mW/cm².
    Row{300, 1500, {kNone, kNone, FPow(1.0 / 30, 1)}, {kNone, kNone, FPow(1.0 / 150, 1)}},
    // Table 1 (i) "1,500-100,000": 5 mW/cm²; (ii) "1,500-100,000": 1.0 mW/cm².
    Row{1500, 100000, {kNone, kNone, Fixed(50)}, {kNone, kNone, Fixed(10)}},
};

constexpr std::array kStandards = {
    ExposureStandardInfo{
        ExposureStandard::Icnirp2020Public, "icnirp2020-public", "ICNIRP 2020, general public",
        "ICNIRP 2020 guidelines, Table 5: whole-body reference levels, 30-min average, general "
        "public",
        "ICNIRP 2020"},
    ExposureStandardInfo{
        ExposureStandard::Icnirp2020Occupational, "icnirp2020-occupational",
        "ICNIRP 2020, occupational",
        "ICNIRP 2020 guidelines, Table 5: whole-body reference levels, 30-min average, "
        "occupational",
        "ICNIRP 2020"},
    ExposureStandardInfo{
        ExposureStandard::FccGeneral, "fcc-general", "FCC, general population/uncontrolled",
        "47 CFR 1.1310, Table 1 (ii): limits for general population/uncontrolled exposure",
        "FCC 47 CFR 1.1310"},
    ExposureStandardInfo{ExposureStandard::FccOccupational, "fcc-occupational",
                         "FCC, occupational/controlled",
                         "47 CFR 1.1310, Table 1 (i): limits for occupational/controlled exposure",
                         "FCC 47 CFR 1.1310"},
};

Table TableOf(ExposureStandard standard) {
    switch (standard) {
        case ExposureStandard::Icnirp2020Public:
        case ExposureStandard::Icnirp2020Occupational:
            return {kIcnirp2020, EdgeRule::UpperIncluded};
        case ExposureStandard::FccGeneral:
        case ExposureStandard::FccOccupational:
            break;
    }
    return {kFcc1310, EdgeRule::LowerIncluded};
}

// Whether row `i` of `table` covers frequency f (MHz); a frequency that is not a number is in no
// row.
bool RowCovers(const Table& table, std::size_t i, double f) {
    const Row& row = table.rows[i];
    const bool first = i == 0;
    const bool last = i + 1 == table.rows.size();
    if (table.edges == EdgeRule::UpperIncluded) {
        return (f > row.lowMHz || (first && f == row.lowMHz)) && f <= row.highMHz;
    }
    return f >= row.lowMHz && (f < row.highMHz || (last && f == row.highMHz));
}

bool Occupational(ExposureStandard standard) {
    return standard == ExposureStandard::Icnirp2020Occupational ||
           standard == ExposureStandard::FccOccupational;
}

std::optional<double> Evaluate(const MaybeLaw& law, double frequencyMHz) {
    if (!law) {
        return std::nullopt;
    }
    return law->exponent == 0.0 ? law->coefficient
                                : law->coefficient * std::pow(frequencyMHz, law->exponent);
}

constexpr double kHzPerMHz = 1e6;

}  // namespace

std::span<const ExposureStandardInfo> ExposureStandards() {
    return kStandards;
}

const ExposureStandardInfo& StandardInfo(ExposureStandard standard) {
    for (const ExposureStandardInfo& info : kStandards) {
        if (info.standard == standard) {
            return info;
        }
    }
    return kStandards.front();
}

std::optional<ExposureStandard> StandardFromId(std::string_view id) {
    for (const ExposureStandardInfo& info : kStandards) {
        if (info.id == id) {
            return info.standard;
        }
    }
    return std::nullopt;
}

std::optional<ExposureLimits> LimitsAt(ExposureStandard standard, double frequency) {
    const double f = frequency / kHzPerMHz;
    const Table table = TableOf(standard);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        if (RowCovers(table, i, f)) {
            const Tier& tier = Occupational(standard) ? row.occupational : row.general;
            return ExposureLimits{Evaluate(tier.eField, f), Evaluate(tier.hField, f),
                                  Evaluate(tier.powerDensity, f)};
        }
    }
    return std::nullopt;
}

double LowestFrequency(ExposureStandard standard) {
    return TableOf(standard).rows.front().lowMHz * kHzPerMHz;
}

double HighestFrequency(ExposureStandard standard) {
    return TableOf(standard).rows.back().highMHz * kHzPerMHz;
}

std::vector<double> TableEdges(ExposureStandard standard) {
    std::vector<double> edges;
    for (const Row& row : TableOf(standard).rows) {
        edges.push_back(row.lowMHz * kHzPerMHz);
    }
    edges.push_back(HighestFrequency(standard));
    return edges;
}

std::string OutOfRangeMessage(ExposureStandard standard) {
    return "outside the range of " + std::string(StandardInfo(standard).family) + ": " +
           FrequencyText(LowestFrequency(standard)) + " to " +
           FrequencyText(HighestFrequency(standard));
}

}  // namespace zantrix
