// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "report/test_report.h"

namespace zantrix {

// The test report as one self-contained HTML document in UTF-8: no file beside it, its style
// inline and laid out for A4 paper (page margins, no table row or the chart cut by a page break,
// a table's header row repeated on each page), the chart inline as SVG (ReportChartSvg). Its
// parts carry ids for a reader or a program to find them: "title", "notes", "chain" (a header
// row, then an element a row), "limit", "detectors", "verdict", "summary", "chart" (a div),
// "suspects" (a header row, then a suspect a row, worst first), "readings" (every reading, or
// their count) and "scans". Every text from the user or a file is escaped (HtmlText). The same
// report gives the same bytes.
std::string TestReportHtml(const TestReport& report);

// The same with `chart` (HTML) where the chart's SVG would stand: a writer that draws the chart
// itself (the window's PDF, whose rich text shows no SVG) marks its place so.
std::string TestReportHtml(const TestReport& report, std::string_view chart);

}  // namespace zantrix
