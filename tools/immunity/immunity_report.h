// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/report_row.h"
#include "emc/immunity_plan.h"
#include "tools/immunity/immunity_form.h"

namespace zantrix {

// What the immunity planner shows for its form: the plan and its report rows, or why there is
// none.
struct ImmunityReport {
    std::optional<ImmunityInputs> inputs;
    std::optional<ImmunityPlan> plan;
    Report inputRows;  // ImmunityInputRows
    Report summary;    // ImmunitySummaryRows
    // The refusal of a typed value, of a table or of the plan's inputs, each naming its box;
    // empty when there is a plan.
    std::string refusal;
    // How many test frequencies a table does not cover, and why the first is not evaluated
    // (NotEvaluatedText); empty while every frequency is evaluated.
    std::string notEvaluated;
};

// Reads the form and plans the test. Nothing it refuses is an exception here: the refusal says
// it, and there is no plan.
ImmunityReport MakeImmunityReport(const ImmunityForm& form, const NumberLocale& locale);

// The Copy command's plain text: the title, the date, then the inputs and the summary, one
// "label: text" a line, as every report is copied.
std::string ImmunityReportText(const ImmunityReport& report, std::string_view date);

}  // namespace zantrix
