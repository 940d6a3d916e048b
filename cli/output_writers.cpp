// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_writers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/exposure_assessment.h"
#include "core/link_figures.h"
#include "numeric/number_format.h"

namespace zantrix::cli {

namespace {

using Shown = std::array<double, kQuantityCount>;
using Texts = std::array<std::string, kQuantityCount>;

// Output goes out in pieces of about this size, so that a sweep of millions of points never sits
// in memory whole.
constexpr std::size_t kFlushSize = 1 << 20;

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
    bool Flush() {
        if (file_ && !text_.empty()) {
            ok_ = ok_ && std::fwrite(text_.data(), 1, text_.size(), file_) == text_.size();
            text_.clear();
        }
        return ok_ && (!file_ || std::fflush(file_) == 0);
    }

  private:
    std::FILE* file_;
    std::string text_;
    bool ok_ = true;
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

void AppendShortest(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Characters as a terminal counts them: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right) {
    const std::size_t pad = width > Columns(text) ? width - Columns(text) : 0;
    if (right) {
        out.append(pad, ' ');
    }
    out += text;
    if (!right) {
        out.append(pad, ' ');
    }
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

std::string Fixed(double value, bool prefixes) {
    return NumFormat(value, "", kPattern3Decimals, prefixes, kDotLocale);
}

std::string General(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string ColumnTitle(const Plan& plan, const QuantityInfo& q) {
    return std::string(q.name) + " [" + std::string(plan.units[Index(q.key)]->name) + "]";
}

using Row = std::array<std::string, 3>;

void AppendRows(std::string& out, const std::vector<Row>& rows) {
    std::array<std::size_t, 3> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < 2; ++c) {
            widths[c] = std::max(widths[c], Columns(row[c]));
        }
    }
    for (const Row& row : rows) {
        AppendPadded(out, row[0], widths[0] + 2, false);
        AppendPadded(out, row[1], widths[1] + 2, false);
        out += row[2];
        out += '\n';
    }
}

constexpr std::string_view kNoValue = "—";

// A distance or a power of the assessment in the unit chosen for its quantity, as the window
// shows it.
std::string InUnitOf(const Plan& plan, Key key, double base) {
    return WithUnit(DisplayText(*plan.units[Index(key)], base, kDotLocale),
                    plan.units[Index(key)]->name);
}

std::string ExposureFigureText(const ExposureFigure& figure, Key key) {
    const std::string_view unit = Quantity(key).baseUnit;
    std::string text = WithUnit(Fixed(figure.value, true), unit);
    if (!figure.limit) {
        return text + ", no limit";
    }
    return text + ", limit " + WithUnit(Fixed(*figure.limit, true), unit) + ": " +
           Fixed(*figure.percent, false) + " %";
}

// The assessment of one point after its link figures.
void AppendExposureTable(const Plan& plan, const ExposureAssessment& a, std::string& out) {
    const ExposureStandardInfo& info = StandardInfo(a.options.standard);
    std::vector<Row> rows = {
        {"RF exposure", "", std::string(info.name)},
        {"Limits", "", std::string(info.tableName)},
        {"Duty cycle", "d", General(a.options.dutyPercent) + " %"},
        {"Ground reflection", "",
         a.options.groundReflection ? "yes (S × 2.56, E and H × 1.6)" : "no"},
        {"Electric field", "E", ExposureFigureText(a.eField, Key::EField)},
        {"Magnetic field", "H", ExposureFigureText(a.hField, Key::HField)},
        {"Power density", "S", ExposureFigureText(a.powerDensity, Key::PFlux)},
        {"Exposure index", "", a.index ? General(*a.index) : std::string(kNoValue)},
        {"Verdict", "", VerdictText(a)},
        {"Compliance distance", "",
         a.complianceDistance ? InUnitOf(plan, Key::Distance, *a.complianceDistance)
                              : std::string(kNoValue)},
        {"Largest complying power", "",
         a.maxCompliantPower ? InUnitOf(plan, Key::TxPow, *a.maxCompliantPower)
                             : std::string(kNoValue)},
    };
    if (a.insideNearField) {
        rows.push_back({"Warning", "", std::string(kNearFieldWarning)});
    }
    AppendRows(out, rows);
}

// The columns a sweep table adds for the exposure: index in percent, compliance distance and
// largest complying power in the units of Distance and TxPow.
std::vector<std::string> ExposureTitles(const Plan& plan) {
    return {"Exposure [%]",
            "Compliance distance [" + std::string(plan.units[Index(Key::Distance)]->name) + "]",
            "Max TxPow [" + std::string(plan.units[Index(Key::TxPow)]->name) + "]"};
}

std::vector<std::string> ExposureCells(const Plan& plan, const ExposureAssessment& a) {
    if (!a.index) {
        return {std::string(kNoValue), std::string(kNoValue), std::string(kNoValue)};
    }
    return {Fixed(100.0 * *a.index, false),
            DisplayText(*plan.units[Index(Key::Distance)], *a.complianceDistance, kDotLocale),
            DisplayText(*plan.units[Index(Key::TxPow)], *a.maxCompliantPower, kDotLocale)};
}

std::string CsvExposureHeader(const Plan& plan) {
    return ",Exposure index,EField limit [V/m],HField limit [A/m],PFlux limit [W/m2],"
           "Compliance distance [" +
           std::string(plan.units[Index(Key::Distance)]->name) + "],Max TxPow [" +
           std::string(plan.units[Index(Key::TxPow)]->name) + "]";
}

// The CSV cells of the exposure, each after a comma; an empty cell where there is no figure.
void AppendCsvExposure(const Plan& plan, const ExposureAssessment& a, std::string& out) {
    const auto cell = [&out](const std::optional<double>& value) {
        out += ',';
        if (value) {
            AppendShortest(out, *value);
        }
    };
    cell(a.index);
    cell(a.eField.limit);
    cell(a.hField.limit);
    cell(a.powerDensity.limit);
    if (a.index) {
        cell(plan.units[Index(Key::Distance)]->shownFromBase(*a.complianceDistance));
        cell(plan.units[Index(Key::TxPow)]->shownFromBase(*a.maxCompliantPower));
    } else {
        out += ",,";
    }
}

nlohmann::ordered_json ExposureObject(const ExposureAssessment& a) {
    const auto orNull = [](const auto& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    const auto figure = [&](const ExposureFigure& f) {
        return nlohmann::ordered_json{
            {"value", f.value}, {"limit", orNull(f.limit)}, {"percent", orNull(f.percent)}};
    };
    const ExposureStandardInfo& info = StandardInfo(a.options.standard);
    return {
        {"standard", info.id},
        {"name", info.name},
        {"table", info.tableName},
        {"dutyPercent", a.options.dutyPercent},
        {"groundReflection", a.options.groundReflection},
        {"eField", figure(a.eField)},
        {"hField", figure(a.hField)},
        {"powerDensity", figure(a.powerDensity)},
        {"index", orNull(a.index)},
        {"complies", a.Complies()},
        {"verdict", VerdictText(a)},
        {"complianceDistance", orNull(a.complianceDistance)},
        {"maxCompliantPower", orNull(a.maxCompliantPower)},
        {"outOfRange", a.outOfRange.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(a.outOfRange)},
        {"nearFieldWarning", a.insideNearField ? nlohmann::ordered_json(kNearFieldWarning)
                                               : nlohmann::ordered_json(nullptr)},
    };
}

// One link as the window shows it, then its figures.
void AppendSingleTable(const Plan& plan, const LinkState& link, std::string& out) {
    const Texts texts = DisplayTexts(plan, link);
    const LinkFigures figures = ComputeLinkFigures(link);
    std::vector<Row> rows;
    for (const QuantityInfo& q : Quantities()) {
        rows.push_back({std::string(q.name), std::string(q.symbol),
                        WithUnit(texts[Index(q.key)], plan.units[Index(q.key)]->name)});
    }
    AppendRows(out, rows);
    out += '\n';
    const auto levelAndPower = [](double watts, double dBm) {
        return WithUnit(Fixed(watts, true), "W") + " (" + WithUnit(Fixed(dBm, false), "dBm") + ")";
    };
    const auto antennaFactor = [](const AntennaFactor& af) {
        return WithUnit(Fixed(af.dB, false), "dB/m") + " (" + General(af.perMetre) + " 1/m)";
    };
    AppendRows(out,
               {
                   {"Wavelength", "λ", WithUnit(Fixed(figures.wavelength, true), "m")},
                   {"Near-field boundary", "λ/(2·π)",
                    WithUnit(Fixed(figures.nearFieldBoundary, true), "m")},
                   {"Distance in the near field", "", figures.insideNearField ? "yes" : "no"},
                   {"EIRP", "", levelAndPower(figures.eirp_W, figures.eirp_dBm)},
                   {"ERP", "", levelAndPower(figures.erp_W, figures.erp_dBm)},
                   {"Free-space path loss", "", WithUnit(Fixed(figures.pathLoss_dB, false), "dB")},
                   {"Antenna factor, Tx (50 Ω)", "AFt", antennaFactor(figures.txAntenna)},
                   {"Antenna factor, Rx (50 Ω)", "AFr", antennaFactor(figures.rxAntenna)},
               });
    if (plan.exposure) {
        out += '\n';
        AppendExposureTable(plan, AssessExposure(link, *plan.exposure), out);
    }
}

nlohmann::ordered_json PointObject(const Plan& plan, const LinkState& link) {
    const Texts texts = DisplayTexts(plan, link);
    const LinkFigures figures = ComputeLinkFigures(link);
    nlohmann::ordered_json quantities = nlohmann::ordered_json::object();
    for (const QuantityInfo& q : Quantities()) {
        quantities[std::string(q.name)] = {
            {"symbol", q.symbol},          {"value", link[q.key]},
            {"baseUnit", q.baseUnit},      {"unit", plan.units[Index(q.key)]->name},
            {"text", texts[Index(q.key)]},
        };
    }
    const auto antennaFactor = [](const AntennaFactor& af) {
        return nlohmann::ordered_json{{"perMetre", af.perMetre}, {"dB", af.dB}};
    };
    nlohmann::ordered_json object = {
        {"quantities", quantities},
        {"figures",
         {
             {"wavelength", figures.wavelength},
             {"nearFieldBoundary", figures.nearFieldBoundary},
             {"insideNearField", figures.insideNearField},
             {"eirpW", figures.eirp_W},
             {"eirpdBm", figures.eirp_dBm},
             {"erpW", figures.erp_W},
             {"erpdBm", figures.erp_dBm},
             {"pathLossdB", figures.pathLoss_dB},
             {"txAntennaFactor", antennaFactor(figures.txAntenna)},
             {"rxAntennaFactor", antennaFactor(figures.rxAntenna)},
         }},
    };
    if (plan.exposure) {
        object["exposure"] = ExposureObject(AssessExposure(link, *plan.exposure));
    }
    return object;
}

// The titles of a sweep table: the nine quantities, then the exposure's columns.
std::vector<std::string> SweepTitles(const Plan& plan) {
    std::vector<std::string> titles;
    for (const QuantityInfo& q : Quantities()) {
        titles.push_back(ColumnTitle(plan, q));
    }
    if (plan.exposure) {
        for (std::string& title : ExposureTitles(plan)) {
            titles.push_back(std::move(title));
        }
    }
    return titles;
}

std::vector<std::string> SweepCells(const Plan& plan, const LinkState& link) {
    const Texts texts = DisplayTexts(plan, link);
    std::vector<std::string> cells(texts.begin(), texts.end());
    if (plan.exposure) {
        for (std::string& cell : ExposureCells(plan, AssessExposure(link, *plan.exposure))) {
            cells.push_back(std::move(cell));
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
    std::string scratch;
    for (std::size_t i = 0; i < PointCount(plan); ++i) {
        ConvertPoint(plan, i, link, shown);
        if (plan.format == Format::Table) {
            const std::vector<std::string> cells = SweepCells(plan, link);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                widths[c] = std::max(widths[c], Columns(cells[c]));
            }
        } else if (plan.format == Format::Json) {
            ComputeLinkFigures(link);
            if (plan.exposure) {
                AssessExposure(link, *plan.exposure);
            }
        } else if (plan.exposure) {
            scratch.clear();
            AppendCsvExposure(plan, AssessExposure(link, *plan.exposure), scratch);
        }
    }
    return widths;
}

void WriteSweepTable(const Plan& plan, const std::vector<std::size_t>& widths, Sink& sink) {
    std::string& out = sink.Text();
    const auto appendRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                out += "  ";
            }
            AppendPadded(out, cells[c], widths[c], true);
        }
        out += '\n';
    };
    appendRow(SweepTitles(plan));
    LinkState link;
    for (std::size_t i = 0; i < PointCount(plan); ++i) {
        SolvePoint(plan, i, link);
        appendRow(SweepCells(plan, link));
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
    if (plan.exposure) {
        header += CsvExposureHeader(plan);
    }
    header += '\n';
    return header;
}

void AppendCsvRows(const Plan& plan, std::size_t first, std::size_t last, std::string& out) {
    LinkState link;
    Shown shown;
    for (std::size_t i = first; i < last; ++i) {
        ConvertPoint(plan, i, link, shown);
        for (std::size_t q = 0; q < kQuantityCount; ++q) {
            if (q > 0) {
                out += ',';
            }
            AppendShortest(out, shown[q]);
        }
        if (plan.exposure) {
            AppendCsvExposure(plan, AssessExposure(link, *plan.exposure), out);
        }
        out += '\n';
    }
}

bool WriteAnswer(const Plan& plan, std::FILE* out) {
    Sink sink(out);
    WriteAnswer(plan, sink);
    return sink.Flush();
}

std::string AnswerText(const Plan& plan) {
    Sink sink(nullptr);
    WriteAnswer(plan, sink);
    return std::move(sink.Text());
}

}  // namespace zantrix::cli
