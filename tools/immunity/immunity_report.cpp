// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_report.h"

#include <new>

#include "emc/emc_failures.h"
#include "emc/immunity_rows.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

// A form that cannot be read returns at once with only its refusal. After that, any failure while
// planning or making rows resets the whole report, so it never holds rows without a plan.
ImmunityReport MakeImmunityReport(const ImmunityForm& form, const NumberLocale& locale) {
    ImmunityReport report;
    ImmunityFormReading reading = ReadImmunityForm(form, locale);
    if (!reading.inputs) {
        report.refusal = std::move(reading.refusal);
        return report;
    }
    try {
        // The rows are made from `*reading.inputs` and `plan` before either is moved into the
        // report, so these moves must stay last.
        ImmunityPlan plan = PlanImmunity(*reading.inputs);
        report.inputRows = ImmunityInputRows(*reading.inputs, locale);
        report.summary = ImmunitySummaryRows(*reading.inputs, plan, locale);
        report.notEvaluated = NotEvaluatedText(plan.tally);
        report.plan = std::move(plan);
        report.inputs = std::move(reading.inputs);
    } catch (const ImmunityInputError& error) {
        // The same refusal as the command line's, after the box instead of the option.
        report = ImmunityReport{};
        // The error says which input it rejects. ImmunityBoxName turns that into the box that
        // holds the input, which for gain and cable depends on the source chosen in the form.
        report.refusal = ImmunityBoxName(form, error.Input()) + ": " + error.what();
    } catch (const EmcInputError& error) {
        report = ImmunityReport{};
        report.refusal = error.what();
    } catch (const ArithmeticFailure& failure) {
        report = ImmunityReport{};
        report.refusal = failure.what();
    } catch (const std::bad_alloc&) {
        // A plan with very many frequencies may not fit in memory. The message points to the two
        // settings that decide how many there are.
        report = ImmunityReport{};
        report.refusal = "not enough memory for this plan: choose a larger step or fewer points";
    }
    return report;
}

// With no plan, the text is only the title, the date and the refusal. Otherwise the input rows and
// the summary rows follow the date.
std::string ImmunityReportText(const ImmunityReport& report, std::string_view date) {
    std::string text = "Zantrix immunity plan\n";
    text += "Date: " + std::string(date) + "\n";
    if (!report.plan) {
        return text + "Refused: " + report.refusal + "\n";
    }
    return text + ReportText(report.inputRows) + ReportText(report.summary);
}

}  // namespace zantrix
