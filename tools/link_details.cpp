// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_details.h"

#include "core/link_figure_rows.h"
#include "tools/exposure_report.h"

namespace zantrix {

// Builds the report rows from the view's link, formatted in the style ViewStyle derives from the
// whole view.
Report LinkDetailRows(const LinkView& view) {
    return LinkFigureRows(view.link, ViewStyle(view));
}

}  // namespace zantrix
