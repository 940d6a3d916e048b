// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exposure_assessment.h"
#include "core/report_row.h"

namespace zantrix {

// The exposure of a link as report rows, the same keys in the same order for every link (a
// figure the standard does not give, outside its range, or after a failure, has no value and
// reads kNoFigure), so that a sweep's columns stay put:
//   standard, table, dutyCycle, groundReflection,
//   eField, eFieldLimit, eFieldPercent, eFieldRatio, and the same for hField,
//   powerDensity, powerDensityLimit, powerDensityPercent,
//   index, verdict, complianceDistance, complianceInsideNearField, maxCompliantPower,
//   insideNearField, nearFieldWarning, complianceNearFieldWarning.
// Every percent of a limit is in power terms, as the index counts it; the field ratios stand in
// rows of their own. The warnings' texts are empty where they do not apply. A failure of the
// assessment (R = 0, an overflow) is the verdict's text, with state Failed.
Report ExposureRows(const LinkState& link, const ExposureOptions& options,
                    const ReportStyle& style);

// The same, from an assessment already made.
Report ExposureRows(const ExposureAssessment& assessment, const ReportStyle& style);

}  // namespace zantrix
