// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numeric/arithmetic_failure.h"
#include "numeric/column_decimation.h"

namespace zantrix {

std::pair<double, double> ChartFrequencies(const EmissionScan& scan) {
    if (scan.readings.empty()) {
        const LimitDefinition& limit = scan.check.Limit();
        return {limit.lowest, limit.highest};
    }
    double lo = HUGE_VAL;
    double hi = 0.0;
    for (const EvaluatedReading& reading : scan.readings) {
        lo = std::min(lo, reading.reading.frequency);
        hi = std::max(hi, reading.reading.frequency);
    }
    constexpr double kRoom = 1.1;
    return lo < hi ? std::pair{lo / kRoom, hi * kRoom} : std::pair{lo / 2.0, hi * 2.0};
}

std::vector<ChartPoint> DecimatedChartPoints(const std::vector<ChartPoint>& points,
                                             std::size_t columns) {
    std::vector<double> frequencies;
    std::vector<double> levels;
    frequencies.reserve(points.size());
    levels.reserve(points.size());
    for (const ChartPoint& point : points) {
        frequencies.push_back(point.frequency);
        levels.push_back(point.level);
    }
    std::vector<ChartPoint> kept;
    for (const std::size_t i : DecimatedPositions(frequencies, levels, columns, true)) {
        kept.push_back(points[i]);
    }
    return kept;
}

std::vector<DetectorTrace> FieldTraces(const EmissionScan& scan, std::size_t columns) {
    constexpr std::array kOrder = {Detector::QuasiPeak, Detector::Average, Detector::Peak};
    std::array<std::vector<ChartPoint>, kOrder.size()> byDetector;
    for (const EvaluatedReading& reading : scan.readings) {
        if (const std::optional<ReadingResult>& result = reading.result) {
            byDetector[static_cast<std::size_t>(result->detector)].push_back(
                {result->frequency, result->field.field_dBuVm});
        }
    }
    std::size_t main = 0;
    for (std::size_t d = 1; d < byDetector.size(); ++d) {
        main = byDetector[d].size() > byDetector[main].size() ? d : main;
    }
    std::vector<DetectorTrace> traces;
    const auto add = [&](std::size_t d) {
        if (byDetector[d].empty()) {
            return;
        }
        std::ranges::stable_sort(byDetector[d], {}, &ChartPoint::frequency);
        traces.push_back({kOrder[d], DecimatedChartPoints(byDetector[d], columns)});
    };
    add(main);
    for (std::size_t d = 0; d < byDetector.size(); ++d) {
        if (d != main) {
            add(d);
        }
    }
    return traces;
}

std::vector<ChartPoint> SuspectPoints(const EmissionScan& scan) {
    std::vector<ChartPoint> points;
    for (const std::size_t i : scan.suspects) {
        const EvaluatedReading& reading = scan.readings[i];
        if (reading.result) {
            points.push_back({reading.result->frequency, reading.result->field.field_dBuVm});
        }
    }
    return points;
}

std::vector<std::vector<ChartPoint>> LimitSteps(const EmissionCheck& check, double from,
                                                double to) {
    const LimitDefinition& limit = check.Limit();
    std::vector<double> edges = {from, to};
    for (const EmissionLimitRow& row : limit.rows) {
        for (const double edge : {row.lowest, row.highest}) {
            if (edge > from && edge < to) {
                edges.push_back(edge);
            }
        }
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Inside a band, never at its edge, where the lower of two bands that meet applies.
    constexpr double kInside = 1e-6;
    std::vector<std::vector<ChartPoint>> pieces;
    bool open = false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double a = edges[i];
        const double b = edges[i + 1];
        // The frequency a share t of the band along in log f.
        const auto at = [a, b](double t) { return a * std::pow(b / a, t); };
        const auto level = [&](double t) {
            return EmissionLimitAt(limit, at(std::clamp(t, kInside, 1.0 - kInside)), check.distance,
                                   check.detector)
                .level_dBuVm;
        };
        double middle = 0.0;
        double first = 0.0;
        double last = 0.0;
        try {
            middle = level(0.5);
            first = level(0.0);
            last = level(1.0);
        } catch (const ArithmeticFailure&) {
            open = false;
            continue;
        }
        if (!open) {
            pieces.emplace_back();
            open = true;
        }
        std::vector<ChartPoint>& piece = pieces.back();
        if (first == middle && last == middle) {
            piece.push_back({a, middle});
            piece.push_back({b, middle});
            continue;
        }
        for (std::size_t k = 0; k < kSlopedLimitPoints; ++k) {
            const double t = static_cast<double>(k) / static_cast<double>(kSlopedLimitPoints - 1);
            piece.push_back({k == 0 ? a : k + 1 == kSlopedLimitPoints ? b : at(t), level(t)});
        }
    }
    return pieces;
}

}  // namespace zantrix
