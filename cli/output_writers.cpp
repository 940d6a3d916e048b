// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_writers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/report_writers.h"
#include "core/exposure_rows.h"
#include "core/link_budget_rows.h"
#include "core/link_figure_rows.h"
#include "core/propagation_rows.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"

namespace zantrix::cli {

namespace {

using Shown = std::array<double, kQuantityCount>;
using Texts = std::array<std::string, kQuantityCount>;

// Output goes out in pieces of about this size, so that a sweep of millions of points never sits
// in memory whole.
constexpr std::size_t kFlushSize = 1 << 20;

// Raised by the sink at the first write that fails, so that nothing more is computed for a
// stream that takes nothing (a full disk).
struct WriteFailed {};

// Collects the answer and hands it to a stream in pieces; without a stream it keeps it all.
class Sink {
  public:
    explicit Sink(std::FILE* file) : file_(file) {}

    std::string& Text() { return text_; }
    void MaybeFlush() {
        if (file_ && text_.size() >= kFlushSize) {
            Flush();
        }
    }
    // Hands the text to the stream and the stream to the system; raises WriteFailed.
    void Flush() {
        if (!file_) {
            return;
        }
        const bool written =
            text_.empty() || std::fwrite(text_.data(), 1, text_.size(), file_) == text_.size();
        text_.clear();
        if (!written || std::fflush(file_) != 0) {
            throw WriteFailed{};
        }
    }

  private:
    std::FILE* file_;
    std::string text_;
};

void ConvertPoint(const Plan& plan, std::size_t index, LinkState& link, Shown& shown) {
    SolvePoint(plan, index, link);
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        shown[i] = plan.units[i]->shownFromBase(link.values[i]);
    }
}

Texts DisplayTexts(const Plan& plan, const LinkState& link) {
    Texts texts;
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        texts[i] = DisplayText(*plan.units[i], link.values[i], kDotLocale);
    }
    return texts;
}

// A number as the window lays it out, with its unit: the prefix that NumFormat writes after a
// blank joins the unit ("113.829 µ" and "W" give "113.829 µW"; "10.000" and "m" give
// "10.000 m").
std::string WithUnit(const std::string& text, std::string_view unit) {
    if (unit.empty()) {
        return text;
    }
    return text.find(' ') != std::string::npos ? text + std::string(unit)
                                               : text + " " + std::string(unit);
}

std::string ColumnTitle(const Plan& plan, const QuantityInfo& q) {
    return std::string(q.name) + " [" + std::string(plan.units[Index(q.key)]->name) + "]";
}

ReportStyle Style(const Plan& plan) {
    return ReportStyle{kDotLocale, plan.units};
}

// A report a plan adds to every point after the link figures: its name in JSON, its rows, and the
// keys of the rows that a sweep table shows as columns.
struct PointReport {
    const char* name;
    Report rows;
    std::array<std::string_view, 3> sweepKeys;
    bool plainValues = false;  // JSON: each key names its unit and holds a plain value
};

// The propagation's columns of a sweep table: the gases' two and their loss, the rain's
// attenuation, loss and availability, or the two losses and γR.
std::array<std::string_view, 3> PropagationSweepKeys(const PropagationInputs& inputs) {
    if (!inputs.rain) {
        return {"gammaOxygen_dBkm", "gammaWaterVapour_dBkm", "gasLoss_dB"};
    }
    if (!inputs.atmosphere) {
        return {"gammaRain_dBkm", "rainLoss_dB", "availability_percent"};
    }
    return {"gasLoss_dB", "gammaRain_dBkm", "rainLoss_dB"};
}

// `propagationRows` false leaves out the propagation of a plan without a budget, which the CSV
// writer writes from its figures.
std::vector<PointReport> PointReports(const Plan& plan, const LinkState& link,
                                      bool propagationRows = true) {
    std::vector<PointReport> reports;
    if (plan.exposure) {
        reports.push_back({"exposure",
                           ExposureRows(link, *plan.exposure, Style(plan)),
                           {"index", "complianceDistance", "maxCompliantPower"}});
    }
    Report propagation;
    if (plan.budget) {
        // The budget computes the propagation with its losses; its rows of the path go to the
        // propagation's own report.
        Report budget = LinkBudgetRows(link, *plan.budget, Style(plan));
        const auto path =
            std::stable_partition(budget.begin(), budget.end(),
                                  [](const ReportRow& row) { return !PropagationRowKey(row.key); });
        propagation.assign(std::make_move_iterator(path), std::make_move_iterator(budget.end()));
        budget.erase(path, budget.end());
        reports.push_back({"budget",
                           std::move(budget),
                           {"inputPower_dBm", "margin_dB", "greatestRange_m"},
                           true});
    } else if (plan.propagation && propagationRows) {
        propagation = LinkPropagationRows(link, *plan.propagation, kDotLocale);
    }
    if (plan.propagation && (plan.budget || propagationRows)) {
        reports.push_back(
            {"propagation", std::move(propagation), PropagationSweepKeys(*plan.propagation), true});
    }
    return reports;
}

// One link as the window shows it, then its figures.
void AppendSingleTable(const Plan& plan, const LinkState& link, std::string& out) {
    const Texts texts = DisplayTexts(plan, link);
    std::vector<LabelledRow> rows;
    for (const QuantityInfo& q : Quantities()) {
        rows.push_back({std::string(q.name), std::string(q.symbol),
                        WithUnit(texts[Index(q.key)], plan.units[Index(q.key)]->name)});
    }
    AppendLabelledRows(out, rows);
    out += '\n';
    AppendReportTable(out, LinkFigureRows(link, Style(plan)));
    for (const PointReport& report : PointReports(plan, link)) {
        out += '\n';
        AppendReportTable(out, report.rows);
    }
}

nlohmann::ordered_json PointObject(const Plan& plan, const LinkState& link) {
    const Texts texts = DisplayTexts(plan, link);
    nlohmann::ordered_json quantities = nlohmann::ordered_json::object();
    for (const QuantityInfo& q : Quantities()) {
        const UnitRule& unit = *plan.units[Index(q.key)];
        quantities[std::string(q.name)] = {
            {"symbol", q.symbol},
            {"value", DisplayNumber(unit.shownFromBase(link[q.key]), unit.decibel)},
            {"unit", unit.name},
            {"baseValue", link[q.key]},
            {"baseUnit", q.baseUnit},
            {"text", texts[Index(q.key)]},
        };
    }
    nlohmann::ordered_json object = {
        {"quantities", quantities},
        {"figures", ReportObject(LinkFigureRows(link, Style(plan)))},
    };
    for (const PointReport& report : PointReports(plan, link)) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        if (plan.exposure && std::string_view(report.name) == "exposure") {
            item["standardId"] = StandardInfo(plan.exposure->standard).id;
        }
        item.update(report.plainValues ? ReportValues(report.rows) : ReportObject(report.rows));
        object[report.name] = std::move(item);
    }
    return object;
}

// The titles of a sweep table: the nine quantities, then the exposure's columns.
std::vector<std::string> SweepTitles(const Plan& plan) {
    std::vector<std::string> titles;
    for (const QuantityInfo& q : Quantities()) {
        titles.push_back(ColumnTitle(plan, q));
    }
    for (const PointReport& report : PointReports(plan, plan.start)) {
        for (const std::string_view key : report.sweepKeys) {
            titles.push_back(FindRow(report.rows, key)->label);
        }
    }
    return titles;
}

std::vector<std::string> SweepCells(const Plan& plan, const LinkState& link) {
    const Texts texts = DisplayTexts(plan, link);
    std::vector<std::string> cells(texts.begin(), texts.end());
    for (const PointReport& report : PointReports(plan, link)) {
        for (const std::string_view key : report.sweepKeys) {
            cells.push_back(FindRow(report.rows, key)->text);
        }
    }
    return cells;
}

// The first pass over a sweep: solves and converts every point, so that a failure is raised
// before anything is written. For the table it also measures the columns.
std::vector<std::size_t> CheckSweep(const Plan& plan) {
    std::vector<std::size_t> widths;
    for (const std::string& title : SweepTitles(plan)) {
        widths.push_back(Columns(title));
    }
    LinkState link;
    Shown shown;
    for (std::size_t i = 0; i < PointCount(plan); ++i) {
        ConvertPoint(plan, i, link, shown);
        if (plan.format == Format::Table) {
            const std::vector<std::string> cells = SweepCells(plan, link);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                widths[c] = std::max(widths[c], Columns(cells[c]));
            }
        } else if (plan.budget) {
            // The budget refuses a point where a fixed Fresnel point lies beyond R.
            LinkBudgetRows(link, *plan.budget, Style(plan));
        }
    }
    return widths;
}

void WriteSweepTable(const Plan& plan, const std::vector<std::size_t>& widths, Sink& sink) {
    std::string& out = sink.Text();
    AppendTableRow(out, SweepTitles(plan), widths);
    LinkState link;
    for (std::size_t i = 0; i < PointCount(plan); ++i) {
        SolvePoint(plan, i, link);
        AppendTableRow(out, SweepCells(plan, link), widths);
        sink.MaybeFlush();
    }
}

void WriteAnswer(const Plan& plan, Sink& sink) {
    std::string& out = sink.Text();
    if (!plan.sweep) {
        LinkState link;
        SolvePoint(plan, 0, link);
        switch (plan.format) {
            case Format::Table:
                AppendSingleTable(plan, link, out);
                break;
            case Format::Csv:
                out += CsvHeader(plan);
                AppendCsvRows(plan, 0, 1, out);
                break;
            case Format::Json:
                out += PointObject(plan, link).dump(2);
                out += '\n';
                break;
        }
        return;
    }
    const auto widths = CheckSweep(plan);
    const std::size_t count = PointCount(plan);
    switch (plan.format) {
        case Format::Table:
            WriteSweepTable(plan, widths, sink);
            break;
        case Format::Csv: {
            out += CsvHeader(plan);
            constexpr std::size_t kRowsPerPiece = 4096;
            for (std::size_t first = 0; first < count; first += kRowsPerPiece) {
                AppendCsvRows(plan, first, std::min(count, first + kRowsPerPiece), out);
                sink.MaybeFlush();
            }
            break;
        }
        case Format::Json: {
            LinkState link;
            out += "[\n";
            for (std::size_t i = 0; i < count; ++i) {
                SolvePoint(plan, i, link);
                out += PointObject(plan, link).dump();
                out += i + 1 < count ? ",\n" : "\n";
                sink.MaybeFlush();
            }
            out += "]\n";
            break;
        }
    }
}

}  // namespace

std::string CsvHeader(const Plan& plan) {
    std::string header;
    for (const QuantityInfo& q : Quantities()) {
        header += q.key == Key::Frequency ? "" : ",";
        header += ColumnTitle(plan, q);
    }
    for (const PointReport& report : PointReports(plan, plan.start)) {
        for (const ReportRow& row : report.rows) {
            if (CsvColumn(row)) {
                header += ',';
                AppendCsvText(header, CsvTitle(row));
            }
        }
    }
    header += '\n';
    return header;
}

namespace {

// The CSV cells of the propagation of a point without a budget, as AppendCsvCells writes its rows
// (the same figures, in the same digits) but without forming the rows' texts, which a sweep of
// millions of points would spend most of its time on. A figure that repeats the point before
// (the air of a frequency sweep, the time percentage) reuses its text.
class PropagationCells {
  public:
    explicit PropagationCells(const PropagationInputs& inputs)
        : inputs_(inputs), figures_(PropagationFigures(inputs)), last_(figures_.size()) {}

    void Append(const LinkState& link, std::string& out) {
        std::string failure;
        const std::optional<PathPropagation> path = LinkPathPropagation(link, inputs_, &failure);
        for (std::size_t i = 0; i < figures_.size(); ++i) {
            out += ',';
            const std::optional<double> value = figures_[i]->value(inputs_, path);
            if (!value) {
                continue;
            }
            Written& last = last_[i];
            if (!last.text.empty() && last.value == *value) {
                out += last.text;
                continue;
            }
            last.text.clear();
            AppendDisplayNumber(last.text, *value, DecibelUnit(figures_[i]->unit));
            last.value = *value;
            out += last.text;
        }
    }

  private:
    struct Written {
        double value = 0.0;
        std::string text;
    };
    const PropagationInputs& inputs_;
    std::vector<const PropagationFigure*> figures_;
    std::vector<Written> last_;
};

}  // namespace

void AppendCsvRows(const Plan& plan, std::size_t first, std::size_t last, std::string& out) {
    LinkState link;
    Shown shown;
    std::optional<PropagationCells> propagation;
    if (plan.propagation && !plan.budget) {
        propagation.emplace(*plan.propagation);
    }
    for (std::size_t i = first; i < last; ++i) {
        ConvertPoint(plan, i, link, shown);
        for (std::size_t q = 0; q < kQuantityCount; ++q) {
            if (q > 0) {
                out += ',';
            }
            AppendDisplayNumber(out, shown[q], plan.units[q]->decibel);
        }
        for (const PointReport& report : PointReports(plan, link, !propagation)) {
            AppendCsvCells(report.rows, out);
        }
        if (propagation) {
            propagation->Append(link, out);
        }
        out += '\n';
    }
}

bool WriteAnswer(const Plan& plan, std::FILE* out) {
    Sink sink(out);
    try {
        WriteAnswer(plan, sink);
        sink.Flush();
    } catch (const WriteFailed&) {
        return false;
    }
    return true;
}

std::string AnswerText(const Plan& plan) {
    Sink sink(nullptr);
    WriteAnswer(plan, sink);
    return std::move(sink.Text());
}

}  // namespace zantrix::cli
