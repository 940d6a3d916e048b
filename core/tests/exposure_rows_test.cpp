// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/default_link.h"

namespace zantrix {
namespace {

LinkState Link(double f, double gt, double r, double ptx) {
    return LinkWith(f, gt, 1.0, r, ptx);
}

std::string Text(const Report& rows, const char* key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : "(no row " + std::string(key) + ")";
}

std::vector<std::string> Keys(const Report& rows) {
    std::vector<std::string> keys;
    for (const ReportRow& row : rows) {
        keys.push_back(row.key);
    }
    return keys;
}

// ICNIRP 2020 public, 900 MHz, 10 dBi, 10 m, 50 W (worked by hand in the assessment's tests):
// E = 12.2474 V/m against 41.25 V/m is a field ratio of 29.691 % and 8.815 % in power; H 29.268 %
// and 8.566 %; S 8.842 %. The compliance distance 2.97354 m reads with four digits in m and km.
TEST(ExposureRows, PercentsInPowerTermsAndTheDistanceInFourDigits) {
    const LinkState link = Link(900e6, 10, 10, 50);
    ReportStyle style;
    const Report rows = ExposureRows(link, {}, style);
    EXPECT_EQ(Text(rows, "eFieldPercent"), "8.815 %");
    EXPECT_EQ(Text(rows, "eFieldRatio"), "29.691 %");
    EXPECT_EQ(Text(rows, "hFieldPercent"), "8.566 %");
    EXPECT_EQ(Text(rows, "hFieldRatio"), "29.268 %");
    EXPECT_EQ(Text(rows, "powerDensityPercent"), "8.842 %");
    EXPECT_EQ(Text(rows, "index"), "0.08842");
    EXPECT_EQ(Text(rows, "verdict"), "Complies: 8.8 % of the limit");
    EXPECT_EQ(FindRow(rows, "verdict")->state, RowState::Pass);
    EXPECT_EQ(Text(rows, "complianceDistance"), "2.974 m");
    EXPECT_NEAR(*FindRow(rows, "complianceDistance")->value, 2.9735402, 1e-6);
    EXPECT_EQ(FindRow(rows, "complianceDistance")->unit, "m");
    EXPECT_EQ(Text(rows, "complianceInsideNearField"), "no");
    EXPECT_EQ(Text(rows, "complianceNearFieldWarning"), "");
    style.units[Index(Key::Distance)] = FindUnit(Key::Distance, "km");
    EXPECT_EQ(Text(ExposureRows(link, {}, style), "complianceDistance"), "0.002974 km");
}

// FCC occupational at 2 MHz, 10 kW at 5 m: the compliance distance 0.892 m lies inside
// λ/2π = 23.857 m, where the far-field scaling that gave it does not hold.
TEST(ExposureRows, ComplianceDistanceInTheNearFieldIsSaid) {
    const Report rows =
        ExposureRows(Link(2e6, 1, 5, 1e4), {ExposureStandard::FccOccupational, 100, false}, {});
    EXPECT_EQ(Text(rows, "complianceDistance"), "0.8921 m");
    EXPECT_EQ(Text(rows, "complianceInsideNearField"), "yes");
    EXPECT_EQ(FindRow(rows, "complianceInsideNearField")->flag, true);
    EXPECT_EQ(Text(rows, "complianceNearFieldWarning"), kComplianceNearFieldWarning);
    EXPECT_EQ(Text(rows, "nearFieldWarning"), kNearFieldWarning);
}

// Out of range and after a failure the rows keep their keys and order, so that a sweep's columns
// stay put; the verdict says why there is no figure.
TEST(ExposureRows, SameRowsWhateverTheLinkGives) {
    const Report sound = ExposureRows(Link(900e6, 10, 10, 50), {}, {});
    const Report outside = ExposureRows(Link(50e3, 10, 10, 50), {}, {});
    LinkState zeroDistance = Link(900e6, 10, 10, 50);
    zeroDistance[Key::Distance] = 0;
    const Report failed = ExposureRows(zeroDistance, {}, {});
    EXPECT_EQ(Keys(outside), Keys(sound));
    EXPECT_EQ(Keys(failed), Keys(sound));
    EXPECT_EQ(Text(outside, "verdict"), "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(Text(outside, "complianceDistance"), kNoFigure);
    EXPECT_FALSE(FindRow(outside, "index")->value);
    EXPECT_EQ(FindRow(failed, "verdict")->state, RowState::Failed);
    EXPECT_EQ(Text(failed, "eField"), kNoFigure);
}

}  // namespace
}  // namespace zantrix
