// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/report_row.h"
#include "emc/emission_chart.h"
#include "emc/emission_scan.h"
#include "tools/shared/plot_curve.h"

namespace zantrix {

// The emissions window's plot: the readings' field and the limit in dBµV/m against frequency in
// MHz on a logarithmic axis, the readings above their limit and the worst one. Every number is
// the report's and the chart's data the EMC core's (emc/emission_chart.h), as the test report
// draws them; only where the points lie is decided here.
struct EmissionPlot {
    // The field of the evaluated readings of the detector most readings have, in ascending
    // frequency, decimated to kChartColumns columns; its request names the x range (the readings'
    // frequencies, or the limit's range without readings) and the units. The readings of the
    // other detectors are its companions, one a detector ("field, average").
    PlotCurve field;
    // The check's limit over the x range (LimitSteps): a line per stretch where the limit is set
    // for the check's detector, stepping at each band edge.
    std::vector<std::vector<CurvePoint>> limit;
    // The readings that fail their limit, decimated as the field is.
    std::vector<CurvePoint> above;
    // The suspects of the peak search.
    std::vector<CurvePoint> suspects;
    // The reading with the worst margin, and its label: "worst margin -2.000 dB at 1.500 GHz",
    // the texts of the summary's rows.
    std::optional<CurvePoint> worst;
    std::string worstLabel;
};

// The plot of a scan; `summaryRows` (EmissionSummaryRows) give the worst reading's label.
EmissionPlot MakeEmissionPlot(const EmissionScan& scan, const Report& summaryRows);

}  // namespace zantrix
