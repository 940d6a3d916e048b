// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/link_state.h"
#include "numeric/number_locale.h"

namespace zantrix {

// One line of the link-details table: what the figure is and its value with its unit.
struct DetailRow {
    std::string label;
    std::string value;
};

// The link figures of `link` as the details window lists them, in the main window's number
// layout: three decimals after an engineering prefix for the linear figures, three decimals for
// the decibel figures. When a figure cannot be computed (a frequency of 0, a gain that is not
// positive), every value is "-" and a last row says why.
std::vector<DetailRow> LinkDetailRows(const LinkState& link, const NumberLocale& locale);

// The rows as tab-separated text, one figure a line.
std::string DetailRowsText(const std::vector<DetailRow>& rows);

}  // namespace zantrix
