// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link_state.h"
#include "emc/emission_results.h"

namespace zantrix {

// A reading of a scan with the file it comes from, so that a message names it ("scan.csv:12");
// empty for a typed reading.
struct ScanReading {
    Reading reading;
    std::filesystem::path source;
};

// One reading after the evaluation: its result, or why it could not be evaluated (a frequency
// outside a table of the chain or outside the limit, or no chain to use).
struct EvaluatedReading {
    Reading reading;
    std::optional<ReadingResult> result;
    std::string failure;  // empty when there is a result
};

// A limit that was converted from a table of another distance, and the readings it served.
struct LimitConversion {
    double tableDistance;  // m
    double correction_dB;  // added to the table's level: 20·log10(table distance/measuring one)
    double lowest;         // Hz, the lowest and highest frequency of the readings it served
    double highest;
};

// What a scan's evaluation found, gathered one reading at a time so that a writer may stream the
// readings: the counts of each verdict, the worst margin, the frequencies covered, each distance
// conversion of the limit and the readings in the reactive near field.
struct ScanSummary {
    std::size_t readings = 0;  // every reading given, evaluated or not
    std::size_t passed = 0;
    std::size_t checked = 0;
    std::size_t failed = 0;
    std::size_t unevaluated = 0;
    std::string firstFailure;  // why the first reading that was not evaluated was not

    // The smallest margin (the first of equals), its reading's position and frequency.
    std::optional<std::size_t> worst;
    double worstMargin_dB = 0.0;
    double worstFrequency = 0.0;  // Hz

    // The lowest and highest frequency evaluated (Hz); lowest > highest while there is none.
    double lowest;
    double highest;

    std::vector<LimitConversion> conversions;  // in the order first met

    // Readings whose frequency puts the measuring distance inside the reactive near field,
    // d < λ/(2·π): all of them below nearFieldBelow (Hz).
    std::size_t nearField = 0;
    double nearFieldBelow = 0.0;

    ScanSummary();
    void Add(const ReadingResult& result, std::size_t position);
    void AddUnevaluated(std::string_view failure);
};

// The verdict of a scan: fail where a reading fails; otherwise check where one needs a final
// measurement; otherwise none where a reading could not be evaluated or there are none (a scan
// that checked nothing, or not everything, never passes); pass where every reading passes.
enum class ScanVerdict { Pass, Check, Fail, None };
ScanVerdict VerdictOf(const ScanSummary& summary);

// The readings' part of the limit's range: whether the evaluated frequencies reach both ends of
// it (within 0.1 %, half a scan step at the top of a 60 kHz-step scan to 1 GHz is 30 ppm).
bool CoversLimitRange(const ScanSummary& summary, const EmissionLimitInfo& limit);

// The one evaluation of a scan, for the command line and the window alike: each reading through
// the chain against the check, a reading outside a table or the limit marked with its reason and
// the rest evaluated on. Without a chain (null, with chainProblem saying why) no reading is
// evaluated. The evaluator keeps nothing of the readings it is given.
class ScanEvaluator {
  public:
    // Raises EmcInputError for a check the limit cannot take (a measuring distance outside
    // 1 m to 100 m).
    ScanEvaluator(const MeasurementChain* chain, std::string_view chainProblem,
                  const EmissionCheck& check);

    // The next reading's evaluation, counted in the summary.
    EvaluatedReading Evaluate(const ScanReading& scanned);

    const EmissionCheck& Check() const { return check_; }
    const ScanSummary& Summary() const { return summary_; }

  private:
    const MeasurementChain* chain_;
    std::string chainProblem_;
    EmissionCheck check_;
    LinkState constants_;        // the link's π and c0, for the wavelength
    double nearFieldFrequency_;  // Hz: below it the distance is in the reactive near field
    ScanSummary summary_;
};

// A whole scan evaluated and kept, as the window shows it: every reading in the order given and
// the summary over them.
struct EmissionScan {
    EmissionCheck check;
    std::string chain;  // ChainText of the chain, or why there is no chain to use
    bool chainFailed = false;
    std::vector<EvaluatedReading> readings;
    ScanSummary summary;
};

EmissionScan EvaluateScan(const MeasurementChain* chain, std::string_view chainProblem,
                          const EmissionCheck& check, std::span<const ScanReading> readings);

}  // namespace zantrix
