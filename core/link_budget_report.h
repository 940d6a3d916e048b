// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/link_budget.h"
#include "core/link_view.h"
#include "core/report_row.h"

namespace zantrix {

// What the Link Budget window shows for one link: the budget's rows in the main window's units
// and number layout, or, where the budget refuses an input, no rows and the refusal.
struct BudgetReport {
    Report rows;
    std::optional<BudgetInput> refusedInput;
    std::optional<PropagationInput> refusedPropagation;  // an input of the air or the rain
    std::string refusal;  // the refusal's message, empty when the inputs are accepted

    bool Refused() const { return refusedInput || refusedPropagation; }
};

BudgetReport MakeBudgetReport(const LinkView& view, const LinkBudgetInputs& inputs);

// The Copy command's plain text: the title, the date, the link's inputs and the budget's inputs
// that its rows leave out, then the rows, one "label: text" a line, as every report is copied.
std::string BudgetReportText(const LinkView& view, const LinkBudgetInputs& inputs,
                             const Report& rows, std::string_view date);

}  // namespace zantrix
