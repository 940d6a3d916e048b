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
bool CoversLimitRange(const ScanSummary& summary, const LimitDefinition& limit);

// The one evaluation of a scan, for the command line and the window alike: each reading through
// the chain against the check, a reading outside a table or the limit marked with its reason and
// the rest evaluated on. Without a chain (null, with chainProblem saying why) no reading is
// evaluated. The evaluator keeps nothing of the readings it is given.
class ScanEvaluator {
  public:
    // `scans` name the files the readings' scan indices point into. Raises EmcInputError for a
    // check the limit cannot take (a measuring distance outside 1 m to 100 m).
    ScanEvaluator(const MeasurementChain* chain, std::string_view chainProblem,
                  const EmissionCheck& check, std::span<const ScanFile> scans = {});

    // The next reading's evaluation, counted in the summary.
    EvaluatedReading Evaluate(const Reading& reading);

    const EmissionCheck& Check() const { return check_; }
    const ScanSummary& Summary() const { return summary_; }

  private:
    const MeasurementChain* chain_;
    std::string chainProblem_;
    EmissionCheck check_;
    std::span<const ScanFile> scans_;
    LinkState constants_;        // the link's π and c0, for the wavelength
    double nearFieldFrequency_;  // Hz: below it the distance is in the reactive near field
    ScanSummary summary_;
};

// The name a reading's scan has in the Scan column: the scan's, or empty for a typed reading.
std::string_view ScanName(const Reading& reading, std::span<const ScanFile> scans);

// Several scans as one trace, merged by maximum: for each frequency that appears in any scan,
// the reading with the highest level of each detector there (through one chain the highest
// level is the highest field, and a final quasi-peak or average measurement is never hidden
// behind a peak one above it), in ascending frequency and, at one frequency, in the order peak,
// quasi-peak, average. Where the scans share no frequency it is their union. Each reading keeps
// its scan and line. One scan is returned as it is, in its own order.
std::vector<Reading> MergeScans(std::vector<std::vector<Reading>> scans);

// The peak search over the trace. A reading is a peak when on each side the trace falls at least
// `excursion_dB` below it before it reaches a higher reading, or before the trace ends; on a flat
// top the lowest frequency is the peak; the first and last readings of a trace are never peaks.
// A peak is a suspect when its margin is at most `acceptance_dB` (within that of its limit, or
// over it), or when it is to be checked (a peak reading over an average limit has its margin
// against the peak limit, and still needs its final measurement). Readings of each detector form
// a trace of their own.
struct PeakOptions {
    double excursion_dB = 6.0;
    double acceptance_dB = 6.0;
    std::size_t maxPeaks = 25;
};

// One evaluated reading of the trace the peak search reads: where it lies and what it shows.
struct TracePoint {
    std::size_t position;  // the reading's position among the readings given
    double frequency;      // Hz
    double field_dBuVm;
    double margin_dB;
    Verdict verdict;
    Detector detector;
};

// The suspects among the points (given in any order), worst margin first (at one margin, the
// lower frequency first), at most options.maxPeaks of them; each by its position.
std::vector<std::size_t> FindSuspects(std::vector<TracePoint> points, const PeakOptions& options);

// The point a reading gives the peak search, none for a reading not evaluated.
std::optional<TracePoint> PointOf(const EvaluatedReading& reading, std::size_t position);

// A whole scan evaluated and kept, as the window shows it: every reading in the order given, the
// summary over them and the suspects of the peak search.
struct EmissionScan {
    EmissionCheck check;
    std::string chain;  // ChainText of the chain, or why there is no chain to use
    bool chainFailed = false;
    std::vector<ScanFile> scans;
    std::vector<EvaluatedReading> readings;
    ScanSummary summary;
    PeakOptions peakOptions;
    std::vector<std::size_t> suspects;  // positions in readings, worst first
};

EmissionScan EvaluateScan(const MeasurementChain* chain, std::string_view chainProblem,
                          const EmissionCheck& check, std::span<const Reading> readings,
                          std::vector<ScanFile> scans = {}, const PeakOptions& peaks = {});

}  // namespace zantrix
