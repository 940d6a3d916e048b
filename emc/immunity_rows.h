// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/report_row.h"
#include "emc/immunity_plan.h"

namespace zantrix {

// The figures of one test frequency, in the order every view shows them: the CSV's columns, the
// JSON's keys, the table's and the window's columns. "Not evaluated" holds why a frequency that a
// table does not cover has no figures; "Near field" comes last.
using ImmunityColumn = ReportColumn;
std::span<const ImmunityColumn> ImmunityColumns();

// "Frequency [Hz],Gain [dBi],...,Verdict,Not evaluated,Near field" and a line end.
std::string ImmunityCsvHeader();

// "ok", "marginal" (headroom below 1 dB), "short" (headroom below 0), "not evaluated" (a table
// does not cover the frequency), or nothing without a rated power, where there is no verdict.
std::string_view ImmunityVerdict(const ImmunityPoint& point);

// One test frequency as report rows, one a column, with their values and states but no texts
// of the figures: the verdict's and the failure's texts are their values (empty where there is
// none). The rows of an earlier call are written over, so that a writer of millions of
// frequencies allocates nothing for each. The CSV and JSON take these.
void ImmunityPointValues(const ImmunityPoint& point, Report& rows);

// The same rows with the texts every table shows: each figure in its unit, kNoFigure where there
// is none (the verdict too, without a rated power), "yes" or "no" for the near field.
Report ImmunityPointRows(const ImmunityPoint& point, const NumberLocale& locale);

// The CSV lines of test frequencies, made from their report rows (ImmunityPointValues): each
// figure as the shortest text that reads back to it, an empty cell where there is none.
class ImmunityCsvLines {
  public:
    void Append(const ImmunityPoint& point, std::string& out);

  private:
    Report rows_;
};

// The whole plan as CSV: the header, then a line for each test frequency.
std::string ImmunityCsv(const ImmunityPlan& plan);

// The plan's summary as report rows: testLevel_Vm, modulation, calibrationField_Vm,
// modulationFactor_dB, mismatch_dB, distance_m, testFrequencies, notEvaluated (its text empty
// while every frequency is evaluated), testLength_s (the text in h:mm:ss), worstFrequency_Hz,
// worstPower_W, maxRequired_W, maxRequired_dBm (kNoFigure while no frequency has a required
// power), shortCount and marginalCount (kNoFigure without a rated power), verdict (empty without
// a rated power; "none" while a frequency is not evaluated and none is short), nearFieldWarning
// (empty where d lies outside the reactive near field at every frequency).
Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityFactors& factors,
                           const ImmunityTally& tally, const NumberLocale& locale);
Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityPlan& plan,
                           const NumberLocale& locale);

// "3 of 255 test frequencies not evaluated, the first at 30 MHz: outside the range of antenna
// gain g.csv: 80 MHz to 1 GHz"; empty while every frequency is evaluated.
std::string NotEvaluatedText(const ImmunityTally& tally);

// The inputs that the summary does not repeat, as report rows: antennaGain_dBi, cableLoss_dB
// (a constant, or "table" and the file's name), furtherLosses_dB, vswr, margin_dB,
// ratedPower_W ("none" without an amplifier), start_Hz, stop_Hz, step ("1 %" or "200 log
// points"), dwell_s, positions.
Report ImmunityInputRows(const ImmunityInputs& inputs, const NumberLocale& locale);

}  // namespace zantrix
