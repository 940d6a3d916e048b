// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/exposure_assessment.h"
#include "tools/link_view.h"

namespace zantrix {

// One line of the exposure window's table: E, H or S with its limit, value and percent of the
// limit, each in the main window's number layout; "-" where the standard sets no limit.
struct ExposureTableRow {
    std::string quantity;
    std::string limit;
    std::string value;
    std::string percent;
};

enum class ExposureVerdict { Complies, Exceeds, None };

// What the exposure window shows for one link, as texts.
struct ExposureReport {
    ExposureOptions options;
    std::optional<ExposureAssessment> assessment;  // empty when the link could not be assessed
    std::array<ExposureTableRow, 3> rows;
    std::string index;    // "0.08842", "-" outside the range
    std::string verdict;  // "Complies: 37 % of the limit", the range or failure text
    ExposureVerdict verdictKind = ExposureVerdict::None;
    std::string complianceDistance;  // in the unit selected for Distance, "-" outside the range
    std::string maxPower;            // in the unit selected for TxPow, "-" outside the range
    std::string warning;             // the near-field warning, or empty
};

inline constexpr std::string_view kNoFigure = "-";

// Assesses the link of `view` and writes every figure as the window shows it. A failure of the
// assessment (an overflow, R = 0) is no exception here: the verdict says it and every figure is
// "-".
ExposureReport MakeExposureReport(const LinkView& view, const ExposureOptions& options);

// The Copy command's plain text: the inputs, the standard and its table, every figure and the
// date, one "label: value" a line.
std::string ExposureReportText(const LinkView& view, const ExposureReport& report,
                               std::string_view date);

}  // namespace zantrix
