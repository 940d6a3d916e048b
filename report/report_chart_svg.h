// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "report/test_report.h"

namespace zantrix {

// The size of the chart in SVG user units (points where a page prints it at its own size); it is
// made higher where its legend needs more than three rows.
inline constexpr int kReportChartWidth = 720;
inline constexpr int kReportChartHeight = 430;

// The report's chart as an SVG element (no XML declaration: it stands inline in the HTML, and as
// a document of its own for an SVG renderer): the field (or voltage) a polyline a detector, each
// detector's limit a line per stretch (solid, dashed, dotted), the suspects ringed, against
// frequency in MHz on a logarithmic axis labelled at 1, 2 and 5 × 10^n (LogAxisTicks) and level on
// a linear one in dB, with a legend. Only presentation attributes are used, which every SVG
// renderer reads.
std::string ReportChartSvg(const ReportChart& chart);

}  // namespace zantrix
