// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

#include "core/report_row.h"
#include "emc/immunity_plan.h"

namespace zantrix {

// The figures of one test frequency, in the order every view shows them: the CSV's columns, the
// JSON's keys, the table's and the window's columns.
using ImmunityColumn = ReportColumn;
std::span<const ImmunityColumn> ImmunityColumns();

// "Frequency [Hz],Gain [dBi],...,Verdict" and a line end.
std::string ImmunityCsvHeader();

// "ok", "marginal" (headroom below 1 dB) or "short" (headroom below 0).
std::string_view ImmunityVerdict(const ImmunityPoint& point);

// One test frequency's CSV line: each figure as the shortest text that reads back to it; the
// rated power and the headroom empty without an amplifier.
void AppendImmunityCsv(const ImmunityPoint& point, std::string& out);

// The whole plan as CSV: the header, then a line for each test frequency.
std::string ImmunityCsv(const ImmunityPlan& plan);

// One test frequency as report rows, in the columns' order, then "nearField" (yes where
// d < λ/(2·π)).
Report ImmunityPointRows(const ImmunityPoint& point, const NumberLocale& locale);

// The plan's summary as report rows: testLevel_Vm, modulation, calibrationField_Vm,
// modulationFactor_dB, mismatch_dB, distance_m, testFrequencies, testLength_s (the text in
// h:mm:ss), worstFrequency_Hz, worstPower_W, maxRequired_W, maxRequired_dBm, shortCount (0
// without an amplifier), and with an amplifier marginalCount and verdict; nearFieldWarning (empty
// where d lies outside the reactive near field at every frequency).
Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityPlan& plan,
                           const NumberLocale& locale);

// The inputs that the summary does not repeat, as report rows: antennaGain_dBi, cableLoss_dB
// (a constant, or "table" and the file's name), furtherLosses_dB, vswr, margin_dB,
// ratedPower_W ("none" without an amplifier), start_Hz, stop_Hz, step ("1 %" or "200 log
// points"), dwell_s, positions.
Report ImmunityInputRows(const ImmunityInputs& inputs, const NumberLocale& locale);

}  // namespace zantrix
