// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_view.h"
#include "core/report_row.h"

namespace zantrix {

// The link figures as the details window lists them: the report rows of the link, in the main
// window's locale. Copy writes them with ReportText, as every report is copied.
Report LinkDetailRows(const LinkView& view);

}  // namespace zantrix
