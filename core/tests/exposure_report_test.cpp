// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_report.h"

#include <gtest/gtest.h>

#include "core/tests/exposure_view.h"

namespace zantrix {
namespace {

using testing::ExposureView;

// The fields are the standard, the duty cycle in percent and ground reflection; CopyText's
// {FccGeneral, 50, true} prints "Duty cycle: 50 %" and "Ground reflection: yes".
const ExposureOptions kIcnirpPublic{ExposureStandard::Icnirp2020Public, 100, false};

// ICNIRP 2020 public at 900 MHz, 10 dBi, 10 m, 50 W (worked by hand in the core's tests):
// E = 12.247 V/m of 41.25 V/m (a field ratio of 29.691 %, 8.815 % in power), H = 32.487 mA/m of
// 111 mA/m (29.268 %, 8.566 %), S = 397.887 mW/m² of 4.5 W/m² (8.842 %); index 0.0884194;
// 2.974 m; 565.487 W.
TEST(ExposureReport, FiguresInTheMainWindowsLayout) {
    // ExposureView takes f in Hz, the transmit gain as a linear factor, the distance in m and the
    // power in W.
    const ExposureReport report =
        MakeExposureReport(ExposureView(900e6, 10, 10, 50), kIcnirpPublic);
    // Rows run E, H, S. S has no field ratio because it is already a power quantity, so its last
    // column shows "-".
    const ExposureTableRow expected[] = {
        {"E, electric field", "41.250 V/m", "12.247 V/m", "8.815 %", "29.691 %"},
        {"H, magnetic field", "111.000 mA/m", "32.487 mA/m", "8.566 %", "29.268 %"},
        {"S, power density", "4.500 W/m2", "397.887 mW/m2", "8.842 %", "-"},
    };
    // Checking column by column makes a failure name the column that differs rather than the whole
    // row.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report.table[i].quantity, expected[i].quantity);
        EXPECT_EQ(report.table[i].limit, expected[i].limit);
        EXPECT_EQ(report.table[i].value, expected[i].value);
        EXPECT_EQ(report.table[i].percent, expected[i].percent);
        EXPECT_EQ(report.table[i].fieldRatio, expected[i].fieldRatio);
    }
    // The index is shown to four significant digits: 0.0884194 becomes "0.08842".
    EXPECT_EQ(report.Text("index"), "0.08842");
    EXPECT_EQ(report.Text("verdict"), "Complies: 8.8 % of the limit");
    EXPECT_EQ(report.verdictKind, ExposureVerdict::Complies);
    EXPECT_EQ(report.Text("complianceDistance"), "2.974 m");
    EXPECT_EQ(report.Text("maxCompliantPower"), "565.487 W");
    // At 900 MHz λ/(2π) is about 0.053 m, far short of both 10 m and the 2.974 m compliance
    // distance, so no warning is written.
    EXPECT_EQ(report.Text("nearFieldWarning"), "");
}

// The distance and the power follow the main window's units and locale, the distance with four
// significant digits, so that it never rounds away: 2.97354 m = 0.002974 km (not 0.003 km),
// 565.487 W = 57.524 dBm.
TEST(ExposureReport, UnitsAndLocaleOfTheMainWindow) {
    const ExposureReport report = MakeExposureReport(
        ExposureView(900e6, 10, 10, 50, "km", "dBm", kCommaLocale), kIcnirpPublic);
    // Four significant digits keep the distance from rounding away: 2.97354 m reads as "0,002974
    // km".
    EXPECT_EQ(report.Text("complianceDistance"), "0,002974 km");
    // 10·log10(565.487 W / 1 mW) = 57.524 dBm, with the comma locale's separator.
    EXPECT_EQ(report.Text("maxCompliantPower"), "57,524 dBm");
    EXPECT_EQ(report.Text("index"), "0,08842");
    EXPECT_EQ(report.table[0].value, "12,247 V/m");
}

TEST(ExposureReport, DashesWhereThereIsNoLimit) {
    // 5.8 GHz: ICNIRP sets S alone.
    const ExposureReport above = MakeExposureReport(ExposureView(5.8e9, 1, 1, 1), kIcnirpPublic);
    // With no E limit, the limit, percent and ratio show dashes, but the value itself is still
    // computed and shown.
    EXPECT_EQ(above.table[0].limit, "-");
    EXPECT_EQ(above.table[0].percent, "-");
    EXPECT_EQ(above.table[0].fieldRatio, "-");
    EXPECT_NE(above.table[0].value, "-");
    EXPECT_EQ(above.table[2].limit, "10.000 W/m2");
    // 50 kHz: below the table, no verdict at all.
    const ExposureReport below = MakeExposureReport(ExposureView(50e3, 1, 1, 1), kIcnirpPublic);
    // Below the table's range the verdict holds the standard's out-of-range message and the
    // verdict kind is None, not a failure.
    EXPECT_EQ(below.Text("verdict"), "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(below.verdictKind, ExposureVerdict::None);
    EXPECT_EQ(below.Text("index"), "-");
    EXPECT_EQ(below.Text("complianceDistance"), "-");
    EXPECT_EQ(below.Text("maxCompliantPower"), "-");
}

// At 2 MHz, 5 m lies inside λ/(2π) = 23.857 m and draws the warning, while 30 m lies outside it
// and leaves the text empty.
TEST(ExposureReport, NearFieldWarning) {
    // 2 MHz: λ/(2π) = 23.857 m.
    EXPECT_EQ(
        MakeExposureReport(ExposureView(2e6, 1, 5, 1e4), kIcnirpPublic).Text("nearFieldWarning"),
        std::string(kNearFieldWarning));
    EXPECT_EQ(
        MakeExposureReport(ExposureView(2e6, 1, 30, 1e4), kIcnirpPublic).Text("nearFieldWarning"),
        "");
}

TEST(ExposureReport, AFailureLeavesDashesAndSaysWhy) {
    LinkView view = ExposureView(900e6, 1, 10, 1);
    view.link[Key::Distance] = 0.0;  // only a settings file can bring this in
    const ExposureReport report = MakeExposureReport(view, kIcnirpPublic);
    // A failed calculation puts its error text in the verdict and leaves every figure as "-".
    EXPECT_EQ(report.Text("verdict"), "Division by zero");
    EXPECT_EQ(report.verdictKind, ExposureVerdict::None);
    EXPECT_EQ(report.table[2].value, "-");
    EXPECT_EQ(report.Text("index"), "-");
}

TEST(ExposureReport, CopyText) {
    const LinkView view = ExposureView(146e6, 3, 2, 100);
    // The same options as kIcnirpPublic in form, here the FCC general standard, a 50 % duty cycle
    // and ground reflection on.
    const ExposureReport report =
        MakeExposureReport(view, {ExposureStandard::FccGeneral, 50, true});
    // The timestamp is passed in, so the text is the same on every run.
    const std::string text = ExposureReportText(view, report, "2026-12-13T05:00:00");
    // Some values can be checked by hand. A gain of 3 is 10·log10(3) = 4.77, shown as 4.8 dBi. S
    // at 7.639 W/m² against 2 W/m² is 381.97 %. The compliance distance is 2 m × √3.8197 = 3.909
    // m, and the largest complying power is 100 W / 3.8197 = 26.18 W.
    for (const char* part : {
             "Zantrix RF exposure\n",
             "Date: 2026-12-13T05:00:00\n",
             "Frequency f: 146.000 MHz\n",
             "TxGain Gt: 4.8 dBi\n",
             "TxPow Ptx: 100.000 W\n",
             "Distance R: 2.000 m\n",
             "Standard: FCC, general population/uncontrolled\n",
             "Limits: 47 CFR 1.1310, Table 1 (ii)",
             "Duty cycle: 50 %\n",
             "Ground reflection: yes",
             "Electric field: 53.666 V/m\n",
             "Electric field limit: 27.500 V/m\n",
             "Electric field percent of the limit (power): 380.826 %\n",
             "Electric field ratio to the limit (field): 195.148 %\n",
             "Power density: 7.639 W/m2\n",
             "Power density percent of the limit (power): 381.972 %\n",
             "Exposure index: 3.82\n",
             "Verdict: Exceeds the limit: 382 %\n",
             "Compliance distance: 3.909 m\n",
             "Largest complying power: 26.180 W\n",
         }) {
        // Each part is searched anywhere in the text. Parts without a trailing newline match the
        // start of a longer line.
        EXPECT_NE(text.find(part), std::string::npos) << part << " not in\n" << text;
    }
    // At 146 MHz λ/(2π) is about 0.33 m, short of the 3.909 m compliance distance, so no warning
    // appears.
    EXPECT_EQ(text.find("Warning"), std::string::npos);
    EXPECT_NE(text.find("Compliance distance in the near field: no\n"), std::string::npos);
}

}  // namespace
}  // namespace zantrix
