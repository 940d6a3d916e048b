// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/test_report_html.h"

#include "report/html_text.h"
#include "report/report_chart_svg.h"

namespace zantrix {

namespace {

// The style of the report, for a screen and for A4 paper alike. The page-break rules keep a
// heading with what follows it, a table's row and the chart on one page, start the chart on a
// page of its own, after the facts and the verdict, and repeat a table's header row on each page
// it spans. A reading's figures keep a line each while the titles may wrap ("Limit conversion"),
// so that the eleven columns fit the 186 mm between the page's margins at 6.5 pt.
constexpr std::string_view kStyle = R"(@page { size: A4; margin: 15mm 12mm; }
body { font-family: sans-serif; font-size: 10pt; color: #000000; }
h1 { font-size: 16pt; margin: 0 0 6pt 0; }
h2 { font-size: 12pt; margin: 14pt 0 4pt 0; page-break-after: avoid; break-after: avoid; }
p { margin: 0 0 4pt 0; }
table { border-collapse: collapse; margin: 0 0 6pt 0; }
th, td { border: 0.5pt solid #808080; padding: 2pt 4pt; text-align: left; vertical-align: top; }
th { background-color: #e8e8e8; font-weight: bold; }
thead { display: table-header-group; }
tr { page-break-inside: avoid; break-inside: avoid; }
table.readings { font-size: 6.5pt; }
table.readings th, table.readings td { padding: 1pt 2pt; }
table.readings td { white-space: nowrap; }
table.readings td.scan { white-space: normal; }
td.digest { font-family: monospace; font-size: 6.5pt; word-break: break-all; }
h2.new-page { page-break-before: always; break-before: page; }
div.chart { margin: 0; page-break-inside: avoid; break-inside: avoid; }
div.chart svg { width: 100%; height: auto; }
p.verdict { font-size: 12pt; }
.pass { color: #1b5e20; }
.fail { color: #b71c1c; font-weight: bold; }
.warning { color: #e65100; }
.failed { color: #616161; }
)";

// An element with its text, escaped: <td>text</td>, with the state's class where it has one.
void AppendElement(std::string& out, std::string_view tag, std::string_view text,
                   RowState state = RowState::Plain, std::string_view attributes = {}) {
    out += '<';
    out += tag;
    if (!attributes.empty()) {
        out += ' ';
        out += attributes;
    }
    if (const std::string_view style = RowStateName(state); !style.empty()) {
        out += " class=\"";
        out += style;
        out += '"';
    }
    out += '>';
    AppendHtmlText(out, text);
    out += "</";
    out += tag;
    out += ">";
}

void AppendHeading(std::string& out, std::string_view text) {
    AppendElement(out, "h2", text);
    out += '\n';
}

// A table of label and text, one row each.
void AppendFacts(std::string& out, std::string_view id,
                 const std::vector<std::pair<std::string, ReportCell>>& facts) {
    out += "<table id=\"";
    out += id;
    out += "\" class=\"facts\">\n";
    for (const auto& [label, cell] : facts) {
        out += "<tr>";
        AppendElement(out, "th", label);
        AppendElement(out, "td", cell.text, cell.state);
        out += "</tr>\n";
    }
    out += "</table>\n";
}

// A table of readings: the columns' titles, then a row of cells each. As wide as the page, so
// that a PDF's layout gives the scan's name room rather than cutting it mid-word.
void AppendReadings(std::string& out, std::string_view id, const std::vector<std::string>& titles,
                    const std::vector<std::vector<ReportCell>>& rows) {
    out += "<table id=\"";
    out += id;
    out += "\" class=\"readings\" width=\"100%\">\n<thead><tr>";
    for (const std::string& title : titles) {
        AppendElement(out, "th", title);
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const std::vector<ReportCell>& row : rows) {
        out += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The scan's name, the one text of any length, may wrap; the figures keep a line.
            const bool last = c + 1 == row.size() && row[c].state == RowState::Plain;
            AppendElement(out, "td", row[c].text, row[c].state, last ? "class=\"scan\"" : "");
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

void AppendChain(std::string& out, const std::vector<ReportChainElement>& chain) {
    out += "<table id=\"chain\">\n<thead><tr>";
    for (const char* title : {"#", "Element", "File", "Frequencies", "Interpolation", "SHA-256"}) {
        AppendElement(out, "th", title);
    }
    out += "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const ReportChainElement& element = chain[i];
        out += "<tr>";
        AppendElement(out, "td", std::to_string(i + 1));
        AppendElement(
            out, "td",
            element.attenuation.empty() ? element.kind : element.kind + " " + element.attenuation);
        AppendElement(out, "td", element.file);
        AppendElement(out, "td", element.frequencies);
        AppendElement(out, "td", element.interpolation);
        AppendElement(out, "td", element.sha256, RowState::Plain, "class=\"digest\"");
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

void AppendLimit(std::string& out, const ReportLimit& limit) {
    std::vector<std::pair<std::string, ReportCell>> facts;
    facts.push_back({"Limit", {limit.name}});
    std::string citations;
    for (const std::string& citation : limit.citations) {
        citations += (citations.empty() ? "" : "; ") + citation;
    }
    facts.push_back({"Source", {citations}});
    if (!limit.file.empty()) {
        facts.push_back({"Limit-line file", {limit.file}});
        facts.push_back({"SHA-256", {limit.sha256}});
    }
    if (!limit.distance.empty()) {
        facts.push_back({"Measuring distance", {limit.distance}});
    }
    if (!limit.conversion.empty()) {
        facts.push_back({"Conversion", {limit.conversion, RowState::Warning}});
    }
    AppendFacts(out, "limit", facts);
}

}  // namespace

std::string TestReportHtml(const TestReport& report) {
    return TestReportHtml(report, ReportChartSvg(report.chart));
}

std::string TestReportHtml(const TestReport& report, std::string_view chart) {
    const std::string title = ReportTitle(report.heading);
    std::string out;
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    AppendElement(out, "title", title);
    out += "\n<style>\n";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n";
    AppendElement(out, "h1", title, RowState::Plain, "id=\"title\"");
    out += '\n';
    AppendFacts(out, "about", {{"Date", {report.date}}, {"Program", {report.program}}});
    if (!report.heading.notes.empty()) {
        out += "<div id=\"notes\">\n";
        AppendHeading(out, "Notes");
        for (const std::string& note : report.heading.notes) {
            AppendElement(out, "p", note, RowState::Plain, "class=\"note\"");
            out += '\n';
        }
        out += "</div>\n";
    }

    AppendHeading(out, "Measurement chain");
    AppendChain(out, report.chain);
    AppendHeading(out, "Limit");
    AppendLimit(out, report.limit);
    AppendHeading(out, "Detectors");
    AppendElement(out, "p", report.detectors, RowState::Plain, "id=\"detectors\"");
    out += '\n';

    AppendHeading(out, "Summary");
    out += "<p class=\"verdict\">Verdict: ";
    AppendElement(out, "strong", report.verdict.text, report.verdict.state, "id=\"verdict\"");
    out += " (";
    AppendHtmlText(out, report.counts);
    out += ")</p>\n";
    std::vector<std::pair<std::string, ReportCell>> summary;
    for (const ReportRow& row : report.summary) {
        if (!row.text.empty()) {
            summary.push_back({row.label, {row.text, row.state}});
        }
    }
    AppendFacts(out, "summary", summary);

    AppendElement(out, "h2", "Chart", RowState::Plain, "class=\"new-page\"");
    out += "\n<div id=\"chart\" class=\"chart\">\n";
    out += chart;
    out += "</div>\n";

    AppendHeading(out, "Suspects");
    std::string search = "Peak search: " + report.peakSearch + "; " +
                         std::to_string(report.suspects.size()) +
                         (report.suspects.size() == 1 ? " suspect" : " suspects") +
                         (report.suspects.size() > 1 ? ", the worst first." : ".");
    AppendElement(out, "p", search, RowState::Plain, "id=\"peak-search\"");
    out += '\n';
    AppendReadings(out, "suspects", report.columns, report.suspects);

    AppendHeading(out, "Readings");
    if (report.readings.size() == report.readingCount) {
        AppendReadings(out, "readings", report.columns, report.readings);
    } else {
        std::string count =
            std::to_string(report.readingCount) + " readings, too many to list here, ";
        count += report.scans.empty() ? "typed." : "from the scans:";
        AppendElement(out, "p", count, RowState::Plain, "id=\"readings\"");
        out += '\n';
        if (!report.scans.empty()) {
            out += "<ul id=\"scans\">\n";
            for (const std::string& scan : report.scans) {
                AppendElement(out, "li", scan);
                out += '\n';
            }
            out += "</ul>\n";
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace zantrix
