// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_report.h"

#include "core/exposure_report.h"
#include "core/link_budget_rows.h"

namespace zantrix {

// Computes the budget's rows in the view's style. A refused budget or propagation input is caught
// here and becomes the refusal, and rows stay empty, so Refused() is true. Any other exception
// passes on to the caller.
BudgetReport MakeBudgetReport(const LinkView& view, const LinkBudgetInputs& inputs) {
    BudgetReport report;
    try {
        report.rows = LinkBudgetRows(view.link, inputs, ViewStyle(view));
    } catch (const BudgetInputError& error) {
        report.refusedInput = error.Input();
        report.refusal = error.what();
    } catch (const PropagationInputError& error) {
        report.refusedPropagation = error.Input();
        report.refusal = error.what();
    }
    return report;
}

std::string BudgetReportText(const LinkView& view, const LinkBudgetInputs& inputs,
                             const Report& rows, std::string_view date) {
    // Only these five link quantities head the copied text. The budget inputs that the rows leave
    // out follow, then the computed rows, each part written by ReportText.
    static constexpr Key kInputs[] = {Key::Frequency, Key::TxGain, Key::RxGain, Key::Distance,
                                      Key::TxPow};
    std::string text = "Zantrix link budget\n";
    text += "Date: " + std::string(date) + "\n";
    text += LinkInputLines(view, kInputs);
    text += ReportText(LinkBudgetInputRows(inputs, ViewStyle(view)));
    return text + ReportText(rows);
}

}  // namespace zantrix
