// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_state.h"
#include "core/report_row.h"

namespace zantrix {

// The figures of a link that the nine quantities do not show, as report rows in a fixed order:
// wavelength, near-field boundary and whether R lies inside it, EIRP and ERP (W and dBm), the
// free-space path loss, and the antenna factor of each antenna (dB/m and 1/m). Each figure is
// computed on its own: one that cannot be computed (a gain that is not positive has no antenna
// factor) reads as its failure's message with state Failed, and the others stand.
Report LinkFigureRows(const LinkState& link, const ReportStyle& style);

}  // namespace zantrix
