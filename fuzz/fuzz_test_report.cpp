// SPDX-License-Identifier: GPL-3.0-or-later
// The test report writes text typed by the user and names read from files (titles, notes, file,
// scan and limit names) into HTML and SVG. Whatever those bytes, none of them becomes markup: the
// report has exactly the '<' of the same report with every such text empty, and it is well-formed
// UTF-8 without a character XML refuses. SOURCE_DATE_EPOCH, from the environment, is read as an
// instant of the years 1970 to 9999 or refused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf/utf.h"
#include "report/report_chart_svg.h"
#include "report/report_date.h"
#include "report/test_report.h"
#include "report/test_report_html.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The report with every text of the user or a file taken from `texts` in turn (empty where they
// are used up), the numbers those of a small scan.
zantrix::TestReport ReportOf(const std::vector<std::string>& texts) {
    using namespace zantrix;
    std::size_t next = 0;
    const auto text = [&]() { return next < texts.size() ? texts[next++] : std::string(); };
    TestReport report;
    report.heading.title = text();
    report.heading.notes = {text(), text()};
    report.date = ReportDateText(1'700'000'000);
    report.program = ReportProgram();
    report.chain = {{"antenna factor", text(), "", "30.000 MHz to 1.000 GHz", "linear", text()},
                    {"attenuator", "", "6.000 dB", "", "", ""}};
    report.limit = {text(), {text(), text()}, "3.000 m", text(), text(), text()};
    report.detectors = text();
    report.verdict = {text(), RowState::Fail};
    report.counts = text();
    report.summary = {{"limit", "Limit", "", RowKind::Text, {}, {}, "", text()}};
    report.chart.from = 30e6;
    report.chart.to = 1e9;
    report.chart.traces = {{Detector::Peak, {{100e6, 40.0}, {300e6, 55.0}}}};
    report.chart.limit = {{{30e6, 40.0}, {230e6, 40.0}, {230e6, 47.0}, {1e9, 47.0}}};
    report.chart.limitName = text();
    report.chart.suspects = {{300e6, 55.0}};
    report.columns = {"Frequency", text()};
    report.peakSearch = text();
    report.suspects = {{{"300.000 MHz"}, {text(), RowState::Fail}}};
    report.readingCount = 200;
    report.scans = {text(), text()};
    return report;
}

std::size_t Count(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char d : text) {
        n += d == c;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const ReportInstant instant = ReadSourceDateEpoch(bytes);
    Require(instant.seconds.has_value() != !instant.refusal.empty());
    if (instant.seconds) {
        Require(*instant.seconds >= 0 && *instant.seconds <= kLatestReportSeconds);
        Require(ReportDateText(*instant.seconds).size() == 23);
    }

    // The texts, apart by NUL bytes.
    std::vector<std::string> texts(1);
    for (const char c : bytes) {
        if (c == '\0') {
            texts.emplace_back();
        } else {
            texts.back() += c;
        }
    }
    const std::string html = TestReportHtml(ReportOf(texts));
    const std::string plain = TestReportHtml(ReportOf({}));
    Require(Count(html, '<') == Count(plain, '<'));
    Require(Count(html, '>') == Count(plain, '>'));
    for (std::size_t pos = 0; pos < html.size();) {
        bool malformed = false;
        const char32_t code = NextUtf8(html, pos, &malformed);
        Require(!malformed);
        Require(code >= 0x20 || code == U'\t' || code == U'\n' || code == U'\r');
        Require(code != 0xFFFE && code != 0xFFFF);
    }
    return 0;
}
