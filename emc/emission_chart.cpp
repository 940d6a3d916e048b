// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numeric/arithmetic_failure.h"
#include "numeric/column_decimation.h"

namespace zantrix {

// For readings at 30 MHz and 1 GHz the span is about 27.3 MHz to 1.1 GHz. For a single reading at
// 100 MHz it is 50 to 200 MHz. Both margins are factors, so the room on each side is equal on a
// log axis.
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
    // DecimatedPositions takes parallel arrays of frequency and level; the points it keeps are
    // copied back by index.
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
            // The Detector's value indexes byDetector, and kOrder[d] then names the trace, so
            // Detector's values must run QuasiPeak, Average, Peak as 0, 1 and 2.
            byDetector[static_cast<std::size_t>(result->detector)].push_back(
                {result->frequency, result->field.field_dBuVm});
        }
    }
    // The strict '>' lets the earlier detector win a tie. For example, quasi-peak 10, average 40
    // and peak 40 readings make average the main trace.
    std::size_t main = 0;
    for (std::size_t d = 1; d < byDetector.size(); ++d) {
        main = byDetector[d].size() > byDetector[main].size() ? d : main;
    }
    std::vector<DetectorTrace> traces;
    const auto add = [&](std::size_t d) {
        if (byDetector[d].empty()) {
            return;
        }
        // A stable sort keeps readings at one frequency in their given order.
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

// Keeps the order of scan.suspects and skips suspects whose reading has no result.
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
            // Only row edges strictly inside (from, to) are added. For rows 30–230 and 230–1000
            // MHz drawn from 30 MHz to 1 GHz, the edges are 30, 230 and 1000 MHz, with duplicates
            // removed below.
            if (edge > from && edge < to) {
                edges.push_back(edge);
            }
        }
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    const auto levelAt = [&](double frequency) {
        return EmissionLimitAt(limit, frequency, check.distance, check.detector).level_dBuVm;
    };
    std::vector<std::vector<ChartPoint>> pieces;
    bool open = false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double a = edges[i];
        const double b = edges[i + 1];
        // The level just inside each edge: a sloped row runs from one to the other, and at an
        // edge itself the lower of two rows applies, which is the step drawn there.
        double atA = 0.0;
        double atB = 0.0;
        try {
            atA = levelAt(std::nextafter(a, b));
            atB = levelAt(std::nextafter(b, a));
        } catch (const ArithmeticFailure&) {
            // A stretch without a limit for the detector raises an ArithmeticFailure, which
            // includes OutOfRangeFailure. This closes the current line, so the chart shows a gap
            // and the next stretch with a limit opens a new piece.
            open = false;
            continue;
        }
        // Neighbouring stretches share one piece. At their common edge the piece has two points at
        // one frequency, which draws the vertical step.
        if (!open) {
            pieces.emplace_back();
            open = true;
        }
        std::vector<ChartPoint>& piece = pieces.back();
        piece.push_back({a, atA});
        // The axis is logarithmic: a slope linear in log f is straight on it, one linear in f
        // bends and is drawn through points between.
        if (atA != atB && limit.interpolation == LimitInterpolation::LinearFrequency) {
            // For kSlopedLimitPoints 33 this gives 31 inner points at a·(b/a)^(k/32). k = 16 gives
            // √(ab), the middle of the stretch on a log axis. A flat row (atA == atB) gets only
            // its ends.
            const auto steps = static_cast<double>(kSlopedLimitPoints - 1);
            for (std::size_t k = 1; k + 1 < kSlopedLimitPoints; ++k) {
                const double f = a * std::pow(b / a, static_cast<double>(k) / steps);
                piece.push_back({f, levelAt(f)});
            }
        }
        piece.push_back({b, atB});
    }
    return pieces;
}

}  // namespace zantrix
