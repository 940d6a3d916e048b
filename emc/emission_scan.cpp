// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_scan.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/link_figures.h"
#include "emc/emission_rows.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

// Starting at +∞ and −∞ lets the first reading's frequency become both bounds. It also leaves
// lowest > highest while no reading has been evaluated, which EmissionSummaryRows tests.
ScanSummary::ScanSummary()
    : lowest(std::numeric_limits<double>::infinity()),
      highest(-std::numeric_limits<double>::infinity()) {}

void ScanSummary::Add(const ReadingResult& result, std::size_t position) {
    ++readings;
    switch (result.verdict) {
        case Verdict::Pass:
            ++passed;
            break;
        case Verdict::Check:
            ++checked;
            break;
        case Verdict::Fail:
            ++failed;
            break;
    }
    // Strict < keeps the first of equal margins as the worst.
    if (!worst || result.margin_dB < worstMargin_dB) {
        worst = position;
        worstMargin_dB = result.margin_dB;
        worstFrequency = result.frequency;
    }
    lowest = std::min(lowest, result.frequency);
    highest = std::max(highest, result.frequency);
    // Conversions are grouped by table distance. A new distance adds an entry with this reading's
    // correction and frequency; a known one only widens its frequency range and keeps the
    // correction of its first reading.
    if (result.limit.distanceConverted) {
        const auto same = [&result](const LimitConversion& c) {
            return c.tableDistance == result.limit.tableDistance;
        };
        const auto found = std::find_if(conversions.begin(), conversions.end(), same);
        if (found == conversions.end()) {
            conversions.push_back({result.limit.tableDistance, result.limit.distanceCorrection,
                                   result.frequency, result.frequency});
        } else {
            found->lowest = std::min(found->lowest, result.frequency);
            found->highest = std::max(found->highest, result.frequency);
        }
    }
}

// An unevaluated reading counts among readings but in none of passed, checked and failed. Only the
// first one's failure text is kept.
void ScanSummary::AddUnevaluated(std::string_view failure) {
    ++readings;
    if (unevaluated++ == 0) {
        firstFailure = failure;
    }
}

// Precedence: any fail, then any check, then None for no readings or any unevaluated one, else
// Pass. Example: one fail plus one unevaluated is Fail; no fail or check with one unevaluated is
// None.
ScanVerdict VerdictOf(const ScanSummary& summary) {
    if (summary.failed > 0) {
        return ScanVerdict::Fail;
    }
    if (summary.checked > 0) {
        return ScanVerdict::Check;
    }
    if (summary.readings == 0 || summary.unevaluated > 0) {
        return ScanVerdict::None;
    }
    return ScanVerdict::Pass;
}

// The relative tolerance of 1e-3 accepts readings that stop just short of an edge: for 30 MHz to 1
// GHz, a scan from 30.03 MHz to 999 MHz still covers it. Without an evaluated reading lowest is
// +∞, so the range is never covered.
bool CoversLimitRange(const ScanSummary& summary, const LimitDefinition& limit) {
    constexpr double kEdgeTolerance = 1e-3;
    return summary.lowest <= limit.lowest * (1.0 + kEdgeTolerance) &&
           summary.highest >= limit.highest * (1.0 - kEdgeTolerance);
}

ScanEvaluator::ScanEvaluator(const MeasurementChain* chain, std::string_view chainProblem,
                             const EmissionCheck& check, std::span<const ScanFile> scans)
    : chain_(chain), chainProblem_(chainProblem), check_(check), scans_(scans) {
    // Against a conducted limit the distance is not checked. The near-field frequency below is
    // computed anyway but is used only against a radiated limit.
    if (!check.Limit().Conducted()) {
        CheckMeasuringDistance(check.distance);
    }
    // Example at 3 m: c0/(2π·3) ≈ 2.998e8/18.85 ≈ 15.9 MHz, below which λ/2π exceeds the distance.
    SetConstants(constants_);
    // λ/(2·π) = d at f = c0/(2·π·d).
    nearFieldFrequency_ = constants_.c0 / (2.0 * constants_.pi * check.distance);
}

// Each call evaluates one reading and adds it to the summary, so the summary follows the calls in
// their order.
EvaluatedReading ScanEvaluator::Evaluate(const Reading& reading) {
    EvaluatedReading evaluated{reading, std::nullopt, {}};
    // Without a chain no reading can be evaluated, and each one carries the chain's problem as its
    // failure.
    if (chain_ == nullptr) {
        evaluated.failure = chainProblem_;
    } else {
        // kTypedReading, like any index past the list, gives an empty source path.
        const std::filesystem::path& source =
            reading.scan < scans_.size() ? scans_[reading.scan].file : std::filesystem::path();
        try {
            evaluated.result = EvaluateReading(*chain_, check_, reading, source);
        } catch (const ArithmeticFailure& e) {
            evaluated.failure = e.what();
        }
    }
    if (!evaluated.result) {
        summary_.AddUnevaluated(evaluated.failure);
        return evaluated;
    }
    // summary_.readings still counts only the earlier calls, evaluated or not. It is therefore
    // this reading's position in call order, which in EvaluateScan is its index in scan.readings.
    summary_.Add(*evaluated.result, summary_.readings);
    const double boundary =
        NearFieldBoundary(Wavelength(constants_.c0, reading.frequency), constants_.pi);
    // nearFieldBelow is always the fixed frequency from the constructor, whichever reading is
    // counted.
    if (!check_.Limit().Conducted() && InsideNearField(check_.distance, boundary)) {
        ++summary_.nearField;
        summary_.nearFieldBelow = nearFieldFrequency_;
    }
    return evaluated;
}

// A typed reading, or any index past the list, gets an empty name. The returned view refers to the
// name held in scans.
std::string_view ScanName(const Reading& reading, std::span<const ScanFile> scans) {
    return reading.scan < scans.size() ? std::string_view(scans[reading.scan].name)
                                       : std::string_view();
}

namespace {

// Peak, quasi-peak, average: the order of the readings of one frequency in a merged trace.
int DetectorOrder(const std::optional<Detector>& detector) {
    // A reading without a detector sorts after the three detectors.
    if (!detector) {
        return 3;
    }
    switch (*detector) {
        case Detector::Peak:
            return 0;
        case Detector::QuasiPeak:
            return 1;
        case Detector::Average:
            break;
    }
    return 2;
}

}  // namespace

std::vector<Reading> MergeScans(std::vector<std::vector<Reading>> scans) {
    // A single scan is returned as it is: unsorted, and with any duplicates it holds.
    if (scans.size() == 1) {
        return std::move(scans.front());
    }
    std::vector<Reading> all;
    std::size_t count = 0;
    for (const std::vector<Reading>& scan : scans) {
        count += scan.size();
    }
    all.reserve(count);
    for (std::vector<Reading>& scan : scans) {
        all.insert(all.end(), scan.begin(), scan.end());
        // Each scan's storage is released once it is copied, so the sources shrink as the merged
        // list grows.
        std::vector<Reading>().swap(scan);
    }
    // At one frequency and detector the highest level first, the first scan's of equals.
    std::ranges::stable_sort(all, [](const Reading& a, const Reading& b) {
        if (a.frequency != b.frequency) {
            return a.frequency < b.frequency;
        }
        if (DetectorOrder(a.detector) != DetectorOrder(b.detector)) {
            return DetectorOrder(a.detector) < DetectorOrder(b.detector);
        }
        return a.level_dBuV > b.level_dBuV;
    });
    const auto same = [](const Reading& a, const Reading& b) {
        return a.frequency == b.frequency && a.detector == b.detector;
    };
    // std::unique keeps the first reading of each frequency and detector. The stable sort made
    // that the highest level, and among equal levels the earliest scan's. Example: h.dat 40 and
    // v.dat 43 dBµV peak at 100 MHz keep v.dat's 43.
    all.erase(std::unique(all.begin(), all.end(), same), all.end());
    // Releases the room the removed duplicates held.
    all.shrink_to_fit();
    return all;
}

// An unevaluated reading gives no point, so it takes no part in the peak search. position is the
// reading's index in the scan's readings.
std::optional<TracePoint> PointOf(const EvaluatedReading& reading, std::size_t position) {
    if (!reading.result) {
        return std::nullopt;
    }
    const ReadingResult& r = *reading.result;
    return TracePoint{position,    r.frequency, r.field.field_dBuVm,
                      r.margin_dB, r.verdict,   r.detector};
}

namespace {

// For each point of a trace in ascending frequency, the lowest field between it and the nearest
// reading on one side that stops the fall (`stops(other, here)`: a higher one), or the trace's
// end; +∞ where nothing lies between. One pass with a stack of the readings not yet passed by
// one that they do not stop, each with the lowest field between it and the one below it: the
// readings between a point and the one that stops it are the ones it pops, and what lay
// between them.
template <typename Stops>
std::vector<double> LowestBeforeHigher(std::span<const TracePoint* const> trace, bool backwards,
                                       Stops stops) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    struct Entry {
        double field;
        double lowestBetween;  // below it and it, on the stack
    };
    // +∞ stays wherever nothing lies between a point and what stops it, including the first point
    // visited.
    std::vector<double> lowest(trace.size(), kNone);
    std::vector<Entry> stack;
    // Example forward, with other ≥ here, over [10, 5, 8, 12]: 10 and 5 pass nothing (+∞); 8 pops
    // 5 (5); 12 pops 8, carrying its 5, and then 10, giving 5.
    for (std::size_t step = 0; step < trace.size(); ++step) {
        const std::size_t i = backwards ? trace.size() - 1 - step : step;
        const double field = trace[i]->field_dBuVm;
        double passed = kNone;
        // Readings that do not stop this one are popped, and their fields, with what lay below
        // them, fold into passed.
        while (!stack.empty() && !stops(stack.back().field, field)) {
            passed = std::min({passed, stack.back().field, stack.back().lowestBetween});
            stack.pop_back();
        }
        lowest[i] = passed;
        // Pushed with the lowest field it passed, which any later point that pops it inherits.
        stack.push_back({field, passed});
    }
    return lowest;
}

}  // namespace

std::vector<std::size_t> FindSuspects(std::vector<TracePoint> points, const PeakOptions& options) {
    // Each detector's readings form a trace of their own, in ascending frequency.
    std::ranges::stable_sort(points, [](const TracePoint& a, const TracePoint& b) {
        if (a.detector != b.detector) {
            return a.detector < b.detector;
        }
        return a.frequency < b.frequency;
    });
    std::vector<const TracePoint*> suspects;
    for (auto first = points.begin(); first != points.end();) {
        const auto last = std::find_if(first, points.end(), [&first](const TracePoint& p) {
            return p.detector != first->detector;
        });
        std::vector<const TracePoint*> trace;
        for (auto p = first; p != last; ++p) {
            trace.push_back(&*p);
        }
        // Towards lower frequencies an equal reading stops the fall (so that of a flat top only
        // its lowest frequency is a peak); towards higher ones only a higher reading does.
        const std::vector<double> left = LowestBeforeHigher(
            trace, false, [](double other, double here) { return other >= here; });
        const std::vector<double> right =
            LowestBeforeHigher(trace, true, [](double other, double here) { return other > here; });
        for (std::size_t i = 0; i < trace.size(); ++i) {
            const double floor = trace[i]->field_dBuVm - options.excursion_dB;
            // The field must fall at least excursion_dB on both sides before a higher reading, so
            // a point at a trace's end or next to a higher one never qualifies. Example, 6 dB over
            // [30, 42, 35, 20, 38]: 42 falls to 30 and 20, both ≤ 36; 38 has nothing to its right.
            if (left[i] <= floor && right[i] <= floor &&
                (trace[i]->margin_dB <= options.acceptance_dB ||
                 trace[i]->verdict != Verdict::Pass)) {
                suspects.push_back(trace[i]);
            }
        }
        first = last;
    }
    // Worst margin first, then the lower frequency among equal margins. At most maxPeaks positions
    // are kept, each an index into the scan's readings.
    std::ranges::stable_sort(suspects, [](const TracePoint* a, const TracePoint* b) {
        if (a->margin_dB != b->margin_dB) {
            return a->margin_dB < b->margin_dB;
        }
        return a->frequency < b->frequency;
    });
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < suspects.size() && i < options.maxPeaks; ++i) {
        positions.push_back(suspects[i]->position);
    }
    return positions;
}

EmissionScan EvaluateScan(const MeasurementChain* chain, std::string_view chainProblem,
                          const EmissionCheck& check, std::span<const Reading> readings,
                          std::vector<ScanFile> scans, const PeakOptions& peaks) {
    EmissionScan scan;
    scan.check = check;
    scan.chain = chain ? ChainText(*chain) : std::string(chainProblem);
    scan.chainFailed = chain == nullptr;
    // scan.scans is filled before the evaluator takes its span, because the evaluator reads each
    // reading's source file from it.
    scan.scans = std::move(scans);
    scan.peakOptions = peaks;
    ScanEvaluator evaluator(chain, chainProblem, check, scan.scans);
    scan.readings.reserve(readings.size());
    std::vector<TracePoint> points;
    for (const Reading& reading : readings) {
        // Readings are evaluated in order, so each point's position is the index of its reading in
        // scan.readings.
        scan.readings.push_back(evaluator.Evaluate(reading));
        if (const std::optional<TracePoint> point =
                PointOf(scan.readings.back(), scan.readings.size() - 1)) {
            points.push_back(*point);
        }
    }
    // The summary is copied once all readings have been added. The suspects are found among the
    // evaluated points alone.
    scan.summary = evaluator.Summary();
    scan.suspects = FindSuspects(std::move(points), peaks);
    return scan;
}

}  // namespace zantrix
