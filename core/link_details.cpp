// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_details.h"

#include "core/exposure_report.h"
#include "core/link_figure_rows.h"

namespace zantrix {

// Lists the same rows as LinkFigureRows, in the style taken from the view.
Report LinkDetailRows(const LinkView& view) {
    return LinkFigureRows(view.link, ViewStyle(view));
}

}  // namespace zantrix
