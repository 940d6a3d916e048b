// SPDX-License-Identifier: GPL-3.0-or-later
// The test report of a scan through the EMC core's fixture chain: the parts a reader looks for,
// found by their ids, with the chain's files traced by their digests, the verdict and the
// suspects; and every text from the user or a file shown as text.
#include "report/test_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "emc/tests/flat_table.h"
#include "report/test_report_html.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;
constexpr std::int64_t kWhen = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

using Rows = std::vector<std::vector<std::string>>;

// The element `<tag id="id"...>...</tag>` of the document (none of these nest in themselves);
// empty where there is none.
std::string Element(const std::string& html, const std::string& tag, const std::string& id) {
    const std::size_t start = html.find("<" + tag + " id=\"" + id + "\"");
    if (start == std::string::npos) {
        return {};
    }
    const std::string close = "</" + tag + ">";
    const std::size_t end = html.find(close, start);
    return end == std::string::npos ? std::string()
                                    : html.substr(start, end + close.size() - start);
}

// The cells' texts of a table, a row each, header row included.
Rows TableRows(const std::string& table) {
    Rows rows;
    static const std::regex kRow("<tr>(.*?)</tr>");
    static const std::regex kCell("<t[hd][^>]*>(.*?)</t[hd]>");
    for (auto row = std::sregex_iterator(table.begin(), table.end(), kRow);
         row != std::sregex_iterator(); ++row) {
        const std::string cells = (*row)[1];
        rows.emplace_back();
        for (auto cell = std::sregex_iterator(cells.begin(), cells.end(), kCell);
             cell != std::sregex_iterator(); ++cell) {
            rows.back().push_back((*cell)[1]);
        }
    }
    return rows;
}

// Readings in MHz and dBµV, each band's own detector, from the scan "scan.csv".
std::vector<Reading> Readings(std::initializer_list<std::pair<double, double>> readings) {
    std::vector<Reading> scan;
    std::size_t line = 1;
    for (const auto& [frequency, level] : readings) {
        scan.push_back({frequency * 1e6, level, std::nullopt, ++line, 0});
    }
    return scan;
}

class TestReportTest : public ::testing::Test {
  protected:
    std::string Html(const EmissionCheck& check, const std::vector<Reading>& readings,
                     const ReportHeading& heading = {}, std::vector<ScanFile> scans = {}) {
        if (scans.empty()) {
            scans = {{"scan.csv", "scan.csv"}};
        }
        const EmissionScan scan = EvaluateScan(&chain_, "", check, readings, std::move(scans));
        return TestReportHtml(MakeTestReport(scan, description_, chain_, heading, kWhen));
    }

    ChainDescription description_ = ReadChainFile(kFixtures / "chain.json");
    MeasurementChain chain_ = LoadChain(description_, kFixtures / "chain.json");
    EmissionCheck classB_{EmissionLimit::Cispr32ClassB, 3, std::nullopt, nullptr};
};

// The fixture chain (worked by hand in emc/tests/chain_file_test.cpp): at 100 MHz the correction
// is −12.309913 dB, so 60 dBµV is 47.690087 dBµV/m (242.384 µV/m) against 40, a margin of
// −7.690087 dB, which reads −7.691 (a failing margin is rounded down); at 300 MHz it is
// −6.943 dB and 56 dBµV fails 47 dBµV/m by 2.057 dB. Both stand 10 dB and more above their
// neighbours: the two suspects, the worst first.
TEST_F(TestReportTest, PartsFoundByTheirIds) {
    const std::string html =
        Html(classB_, Readings({{50, 40}, {100, 60}, {150, 45}, {300, 56}, {500, 40}, {900, 38}}),
             {"EUT 42 radiated emissions", {"Prescan in the 3 m chamber.", "Cables as in use."}});

    EXPECT_EQ(
        html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    EXPECT_NE(html.find("<title>EUT 42 radiated emissions</title>"), std::string::npos);
    EXPECT_EQ(Element(html, "h1", "title"), "<h1 id=\"title\">EUT 42 radiated emissions</h1>");
    EXPECT_EQ(TableRows(Element(html, "table", "about")),
              (Rows{{"Date", "2023-11-14 22:13:20 UTC"},
                    {"Program", std::string("Zantrix ") + ZANTRIX_VERSION}}));
    const std::string notes = Element(html, "div", "notes");
    EXPECT_NE(notes.find("<p class=\"note\">Prescan in the 3 m chamber.</p>\n"
                         "<p class=\"note\">Cables as in use.</p>"),
              std::string::npos)
        << notes;

    // The chain in signal order, each file traced by the SHA-256 of its bytes.
    EXPECT_EQ(TableRows(Element(html, "table", "chain")),
              (Rows{{"#", "Element", "File", "Frequencies", "Interpolation", "SHA-256"},
                    {"1", "antenna factor", "af.csv", "30.000 MHz to 1.000 GHz", "linear",
                     "0996f04d926027738a10f9fb0dc3cf78ed0257e0fb80c9950ba0c769ec18e8c7"},
                    {"2", "cable", "cable_db.s2p", "30.000 MHz to 1.000 GHz", "linear",
                     "455ba0e551211a531f2f3641b655b7450567d899db96ed210e287dfbff13ad2f"},
                    {"3", "amplifier", "amp_v2.s2p", "30.000 MHz to 1.000 GHz", "log",
                     "794249ca004ade725cecea50546aff9ceda881e3a5d1a8d82f446225b3d73248"},
                    {"4", "attenuator 6.000 dB", "", "", "", ""}}));

    EXPECT_EQ(TableRows(Element(html, "table", "limit")),
              (Rows{{"Limit", "CISPR 32 class B"},
                    {"Source",
                     "CISPR 32, Table A.4: radiated emissions up to 1 GHz, class B (quasi-peak); "
                     "CISPR 32, Table A.5: radiated emissions above 1 GHz, class B (3 m)"},
                    {"Measuring distance", "3.000 m"}}));
    EXPECT_NE(Element(html, "p", "detectors")
                  .find("Readings of the quasi-peak detector; the detector of readings that "
                        "name none: each band&#39;s own (quasi-peak to 1 GHz, average above); by "
                        "the prescan rule a peak reading fails over a peak limit"),
              std::string::npos);

    EXPECT_EQ(Element(html, "strong", "verdict"),
              "<strong id=\"verdict\" class=\"fail\">fail</strong>");
    EXPECT_NE(html.find("</strong> (6 readings: 4 passed, 0 to check, 2 failed)</p>"),
              std::string::npos);
    const Rows summary = TableRows(Element(html, "table", "summary"));
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.back(), (std::vector<std::string>{"Verdict", "fail"}));
    EXPECT_NE(std::ranges::find(summary, std::vector<std::string>{"Suspects", "2"}), summary.end());

    const std::string chart = Element(html, "div", "chart");
    EXPECT_NE(chart.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);

    // The suspects as --peaks lists them, worst first, under the reading columns' titles.
    const Rows suspects = TableRows(Element(html, "table", "suspects"));
    ASSERT_EQ(suspects.size(), 3u);
    EXPECT_EQ(suspects[0],
              (std::vector<std::string>{"Frequency (Hz)", "Level (dB\u00b5V)", "Correction (dB)",
                                        "Field (dB\u00b5V/m)", "Field (\u00b5V/m)",
                                        "Limit (dB\u00b5V/m)", "Margin (dB)", "Verdict", "Detector",
                                        "Limit conversion (dB)", "Scan"}));
    EXPECT_EQ(suspects[1],
              (std::vector<std::string>{"100.000 MHz", "60.000 dBuV", "-12.310 dB", "47.690 dBuV/m",
                                        "242.384 \u00B5V/m", "40.000 dBuV/m", "-7.691 dB", "fail",
                                        "quasi-peak", "0.000 dB", "scan.csv"}));
    EXPECT_EQ(suspects[2][0], "300.000 MHz");
    EXPECT_EQ(suspects[2][6], "-2.057 dB");
    EXPECT_NE(Element(html, "table", "suspects").find("<td class=\"fail\">fail</td>"),
              std::string::npos);
    EXPECT_NE(Element(html, "p", "peak-search")
                  .find("excursion 6.000 dB, acceptance 6.000 dB, at most 25 suspects; 2 "
                        "suspects, the worst first."),
              std::string::npos);

    // Every reading, in the order given.
    const Rows readings = TableRows(Element(html, "table", "readings"));
    ASSERT_EQ(readings.size(), 7u);
    EXPECT_EQ(readings[0], suspects[0]);
    EXPECT_EQ(readings[2], suspects[1]);
    EXPECT_EQ(Element(html, "ul", "scans"), "");

    // The same inputs give the same bytes.
    EXPECT_EQ(
        Html(classB_, Readings({{50, 40}, {100, 60}, {150, 45}, {300, 56}, {500, 40}, {900, 38}}),
             {"EUT 42 radiated emissions", {"Prescan in the 3 m chamber.", "Cables as in use."}}),
        html);
}

// The verdict claims no more than was checked, in the figures of the command line's summary: a
// pass over part of the limit's range says so, a reading to check is no pass, and a reading not
// evaluated (below the chain's 30 MHz) leaves no verdict and is counted.
TEST_F(TestReportTest, VerdictClaimsNoMoreThanWasChecked) {
    const struct {
        const char* name;
        std::vector<Reading> readings;
        const char* verdict;
        const char* counts;
    } cases[] = {
        {"partOfTheRange", Readings({{100, 40}, {300, 40}}),
         "<strong id=\"verdict\" class=\"warning\">pass over part of the limit&#39;s "
         "range</strong>",
         "(2 readings: 2 passed, 0 to check, 0 failed)"},
        {"toCheck",
         {{100e6, 55.0, Detector::Peak, 2, 0}},
         "<strong id=\"verdict\" class=\"warning\">check</strong>",
         "(1 reading: 0 passed, 1 to check, 0 failed)"},
        {"notEvaluated", Readings({{20, 40}, {100, 40}}),
         "<strong id=\"verdict\" class=\"failed\">none</strong>",
         "(2 readings: 1 passed, 0 to check, 0 failed, 1 not evaluated)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html = Html(classB_, c.readings);
        EXPECT_NE(html.find(std::string("<p class=\"verdict\">Verdict: ") + c.verdict + " " +
                            c.counts + "</p>"),
                  std::string::npos)
            << html.substr(html.find("<p class=\"verdict\""), 200);
    }
}

// The chart draws the limit of every detector the limit sets over the readings' frequencies, as
// the prescan rule holds a peak reading to each: a conducted peak reading to be checked lies
// between the quasi-peak and the average line, and both are drawn (the average one dashed).
TEST(TestReportChart, DrawsTheLimitOfEachDetector) {
    const MeasurementChain radiated({testing::Flat(TransducerKind::AntennaFactor, 10.0)});
    const MeasurementChain conducted({testing::Flat(TransducerKind::Lisn, 0.5, 100e3, 30e6),
                                      testing::Flat(TransducerKind::Limiter, 10.0, 100e3, 30e6)});
    const struct {
        const char* name;
        EmissionLimit limit;
        const MeasurementChain* chain;
        std::vector<double> frequencies;  // MHz, a reading of 30 dBµV at each
        std::vector<Detector> drawn;
    } cases[] = {
        {"radiatedToOneGigahertz",
         EmissionLimit::Cispr32ClassB,
         &radiated,
         {50, 300, 900},
         {Detector::QuasiPeak}},
        {"radiatedAboveOneGigahertz",
         EmissionLimit::Cispr32ClassB,
         &radiated,
         {100, 1500, 5000},
         {Detector::QuasiPeak, Detector::Average, Detector::Peak}},
        {"conducted",
         EmissionLimit::Cispr32MainsClassB,
         &conducted,
         {0.15, 0.25, 1, 10},
         {Detector::QuasiPeak, Detector::Average}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Reading> readings;
        for (const double frequency : c.frequencies) {
            readings.push_back({frequency * 1e6, 30.0, Detector::Peak, 2, 0});
        }
        const EmissionCheck check{c.limit, 3, std::nullopt, nullptr};
        const EmissionScan scan =
            EvaluateScan(c.chain, "", check, readings, {{"scan.csv", "scan.csv"}});
        const ChainDescription description;
        const TestReport report = MakeTestReport(scan, description, *c.chain, {}, kWhen);
        std::vector<Detector> drawn;
        for (const DetectorLimit& limit : report.chart.limits) {
            drawn.push_back(limit.detector);
            EXPECT_FALSE(limit.pieces.empty());
        }
        EXPECT_EQ(drawn, c.drawn);
        const std::string html = TestReportHtml(report);
        EXPECT_EQ(html.find("stroke-dasharray=\"8 4\"") != std::string::npos,
                  std::ranges::count(c.drawn, Detector::Average) == 1);
    }
}

// Beyond a hundred readings the report gives their count and the scans they come from.
TEST_F(TestReportTest, ManyReadingsAreCountedNotListed) {
    std::vector<Reading> readings;
    for (int i = 0; i < 101; ++i) {
        readings.push_back(
            {30e6 + i * 1e6, 30, std::nullopt, 2, static_cast<std::uint32_t>(i % 2)});
    }
    const std::string html =
        Html(classB_, readings, {},
             {{"horizontal.dat", "horizontal.dat"}, {"vertical.dat:Trace 2", "vertical.dat"}});
    EXPECT_EQ(Element(html, "table", "readings"), "");
    EXPECT_NE(html.find("<p id=\"readings\">101 readings, too many to list here, from the "
                        "scans:</p>\n<ul id=\"scans\">\n<li>horizontal.dat</li>\n"
                        "<li>vertical.dat:Trace 2</li>\n</ul>"),
              std::string::npos);
    // A hundred are listed.
    readings.pop_back();
    EXPECT_EQ(TableRows(Element(Html(classB_, readings), "table", "readings")).size(), 101u);
}

// Text typed by the user and the names of files, traces and limits are shown as text: no title,
// note or file name becomes markup.
TEST_F(TestReportTest, TextFromTheUserAndFilesIsEscaped) {
    testing::TempFolder folder;
    // A name Windows takes too: & and ' need escaping as < and > do.
    std::filesystem::copy(kFixtures / "af.csv", folder / "R&D's af.csv");
    ChainDescription description{{{TransducerKind::AntennaFactor, folder / "R&D's af.csv"}}};
    const MeasurementChain chain = LoadChain(description, folder / "chain.json");

    auto limit = std::make_shared<LimitDefinition>(BuiltInLimit(EmissionLimit::Cispr32ClassB));
    limit->limit = EmissionLimit::File;
    limit->name = "Ours <i>tight</i>";
    limit->file = PathText(folder / "limit\"s.csv");
    limit->sha256 = std::string(64, 'a');
    for (EmissionLimitRow& row : limit->rows) {
        row.table = "limit\"s.csv & <u>rows</u>";
    }
    const EmissionCheck check{EmissionLimit::File, 3, std::nullopt, limit};
    const EmissionScan scan = EvaluateScan(&chain, "", check, Readings({{100, 30}, {200, 30}}),
                                           {{"<script>scan</script>.dat", "x.dat"}});
    const std::string html = TestReportHtml(MakeTestReport(
        scan, description, chain, {"<script>alert(1)</script>", {"R&D's \"<b>bold</b>\""}}, kWhen));

    for (const char* markup : {"<script", "<b>", "<i>", "<u>"}) {
        EXPECT_EQ(html.find(markup), std::string::npos) << markup;
    }
    EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"note\">R&amp;D&#39;s &quot;&lt;b&gt;bold&lt;/b&gt;&quot;</p>"),
              std::string::npos);
    EXPECT_EQ(TableRows(Element(html, "table", "chain"))[1][2], "R&amp;D&#39;s af.csv");
    EXPECT_EQ(TableRows(Element(html, "table", "limit")),
              (Rows{{"Limit", "Ours &lt;i&gt;tight&lt;/i&gt;"},
                    {"Source", "limit&quot;s.csv &amp; &lt;u&gt;rows&lt;/u&gt;"},
                    {"Limit-line file", "limit&quot;s.csv"},
                    {"SHA-256", std::string(64, 'a')},
                    {"Measuring distance", "3.000 m"}}));
    EXPECT_EQ(TableRows(Element(html, "table", "readings"))[1][10],
              "&lt;script&gt;scan&lt;/script&gt;.dat");
    EXPECT_NE(Element(html, "div", "chart").find("limit, Ours &lt;i&gt;tight&lt;/i&gt;"),
              std::string::npos);
}

}  // namespace
}  // namespace zantrix
