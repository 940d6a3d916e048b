// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_scan.h"

#include <algorithm>
#include <limits>

#include "core/link_figures.h"
#include "emc/emission_rows.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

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
    if (!worst || result.margin_dB < worstMargin_dB) {
        worst = position;
        worstMargin_dB = result.margin_dB;
        worstFrequency = result.frequency;
    }
    lowest = std::min(lowest, result.frequency);
    highest = std::max(highest, result.frequency);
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

void ScanSummary::AddUnevaluated(std::string_view failure) {
    ++readings;
    if (unevaluated++ == 0) {
        firstFailure = failure;
    }
}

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

bool CoversLimitRange(const ScanSummary& summary, const EmissionLimitInfo& limit) {
    constexpr double kEdgeTolerance = 1e-3;
    return summary.lowest <= limit.lowest * (1.0 + kEdgeTolerance) &&
           summary.highest >= limit.highest * (1.0 - kEdgeTolerance);
}

ScanEvaluator::ScanEvaluator(const MeasurementChain* chain, std::string_view chainProblem,
                             const EmissionCheck& check)
    : chain_(chain), chainProblem_(chainProblem), check_(check) {
    CheckMeasuringDistance(check.distance);
    SetConstants(constants_);
    // λ/(2·π) = d at f = c0/(2·π·d).
    nearFieldFrequency_ = constants_.c0 / (2.0 * constants_.pi * check.distance);
}

EvaluatedReading ScanEvaluator::Evaluate(const ScanReading& scanned) {
    EvaluatedReading evaluated{scanned.reading, std::nullopt, {}};
    if (chain_ == nullptr) {
        evaluated.failure = chainProblem_;
    } else {
        try {
            evaluated.result = EvaluateReading(*chain_, check_, scanned.reading, scanned.source);
        } catch (const ArithmeticFailure& e) {
            evaluated.failure = e.what();
        }
    }
    if (!evaluated.result) {
        summary_.AddUnevaluated(evaluated.failure);
        return evaluated;
    }
    summary_.Add(*evaluated.result, summary_.readings);
    const double boundary =
        NearFieldBoundary(Wavelength(constants_.c0, scanned.reading.frequency), constants_.pi);
    if (InsideNearField(check_.distance, boundary)) {
        ++summary_.nearField;
        summary_.nearFieldBelow = nearFieldFrequency_;
    }
    return evaluated;
}

EmissionScan EvaluateScan(const MeasurementChain* chain, std::string_view chainProblem,
                          const EmissionCheck& check, std::span<const ScanReading> readings) {
    ScanEvaluator evaluator(chain, chainProblem, check);
    EmissionScan scan;
    scan.check = check;
    scan.chain = chain ? ChainText(*chain) : std::string(chainProblem);
    scan.chainFailed = chain == nullptr;
    scan.readings.reserve(readings.size());
    for (const ScanReading& reading : readings) {
        scan.readings.push_back(evaluator.Evaluate(reading));
    }
    scan.summary = evaluator.Summary();
    return scan;
}

}  // namespace zantrix
