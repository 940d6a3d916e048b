// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/exposure_rows.h"
#include "core/link_view.h"

namespace zantrix {

// One line of the exposure window's table: E, H or S with its limit, value, percent of the limit
// in power terms and, for E and H, the field ratio; kNoFigure where the standard sets no limit.
// Every text is the report row's.
struct ExposureTableRow {
    std::string quantity;
    std::string limit;
    std::string value;
    std::string percent;
    std::string fieldRatio;
};

enum class ExposureVerdict { Complies, Exceeds, None };

// What the exposure window shows for one link: the report rows of the core, and the few of them
// the window lays out in places of their own.
struct ExposureReport {
    ExposureOptions options;
    Report rows;
    std::array<ExposureTableRow, 3> table;
    ExposureVerdict verdictKind = ExposureVerdict::None;

    // The text of the row with `key`, empty where there is none.
    std::string Text(std::string_view key) const;
};

// The style of the main window: its locale and its selected units.
ReportStyle ViewStyle(const LinkView& view);

// Assesses the link of `view` and writes every figure as the window shows it. A failure of the
// assessment (an overflow, R = 0) is no exception here: the verdict says it and every figure is
// kNoFigure.
ExposureReport MakeExposureReport(const LinkView& view, const ExposureOptions& options);

// The link's values of `keys` as a Copy text opens with them, one "Name symbol: value" a line,
// each in the unit the main window shows it in: "Frequency f: 2.400 GHz".
std::string LinkInputLines(const LinkView& view, std::span<const Key> keys);

// The Copy command's plain text: the title, the date, the link's inputs, then the report's rows,
// one "label: text" a line, as every report is copied.
std::string ExposureReportText(const LinkView& view, const ExposureReport& report,
                               std::string_view date);

}  // namespace zantrix
