// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_details.h"

#include <gtest/gtest.h>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"

namespace zantrix {
namespace {

std::vector<std::string> Values(const std::vector<DetailRow>& rows) {
    std::vector<std::string> values;
    for (const DetailRow& row : rows) {
        values.push_back(row.value);
    }
    return values;
}

TEST(LinkDetailRows, TheBuiltInLink) {
    // λ = 0.299792458 m, λ/(2π) = 47.7135 mm, EIRP 20 W = 43.010 dBm, ERP 12.195 W = 40.862 dBm,
    // path loss 52.448 dB, AF 30.229 dB/m for both 0 dBi antennas.
    const auto rows = LinkDetailRows(DefaultLink(), kDotLocale);
    EXPECT_EQ(Values(rows), (std::vector<std::string>{
                                "299.792 mm", "20.000 W", "43.010 dBm", "12.195 W", "40.862 dBm",
                                "52.448 dB", "30.229 dB/m", "30.229 dB/m", "47.713 mm", "no"}));
    EXPECT_EQ(rows.front().label, "Wavelength \u03BB");
}

TEST(LinkDetailRows, NearFieldAndTheUsersDecimalSeparator) {
    LinkState link = DefaultLink();
    ApplyEdit(link, Key::Frequency, 1e6);  // λ/(2π) = 47.7 m: 10 m lies inside
    const auto rows = LinkDetailRows(link, kCommaLocale);
    EXPECT_EQ(rows[0].value, "299,792 m");
    EXPECT_EQ(rows[8].value, "47,713 m");
    EXPECT_EQ(rows[9].value, "yes");
}

TEST(LinkDetailRows, AFigureThatCannotBeComputedSaysWhy) {
    LinkState link = DefaultLink();
    link[Key::TxGain] = 0.0;  // no antenna factor, no EIRP level
    const auto rows = LinkDetailRows(link, kDotLocale);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].value, "-");
    EXPECT_EQ(rows.back().label, "Not computed");
    EXPECT_FALSE(rows.back().value.empty());
}

TEST(DetailRowsText, OneTabSeparatedFigureALine) {
    EXPECT_EQ(DetailRowsText({{"EIRP", "20.000 W"}, {"ERP", "12.195 W"}}),
              "EIRP\t20.000 W\nERP\t12.195 W\n");
}

}  // namespace
}  // namespace zantrix
