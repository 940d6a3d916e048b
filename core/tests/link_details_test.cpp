// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_details.h"

#include <gtest/gtest.h>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"

namespace zantrix {
namespace {

std::vector<std::string> Texts(const Report& rows) {
    std::vector<std::string> texts;
    for (const ReportRow& row : rows) {
        texts.push_back(row.text);
    }
    return texts;
}

LinkView View(const LinkState& link, const NumberLocale& locale) {
    return LinkView{link, {}, locale};
}

TEST(LinkDetailRows, TheBuiltInLink) {
    // λ = 0.299792458 m, λ/(2π) = 47.7135 mm, EIRP 20 W = 43.010 dBm, ERP 12.195 W = 40.862 dBm,
    // path loss 52.448 dB, AF 30.229 dB/m = 32.47 1/m for both 0 dBi antennas.
    const Report rows = LinkDetailRows(View(DefaultLink(), kDotLocale));
    EXPECT_EQ(Texts(rows),
              (std::vector<std::string>{"299.792 mm", "47.713 mm", "no", "20.000 W", "43.010 dBm",
                                        "12.195 W", "40.862 dBm", "52.448 dB", "30.229 dB/m",
                                        "32.47 1/m", "30.229 dB/m", "32.47 1/m"}));
    EXPECT_EQ(rows.front().label, "Wavelength");
    EXPECT_EQ(rows.front().symbol, "\u03BB");
}

TEST(LinkDetailRows, NearFieldAndTheUsersDecimalSeparator) {
    LinkState link = DefaultLink();
    ApplyEdit(link, Key::Frequency, 1e6);  // λ/(2π) = 47.7 m: 10 m lies inside
    const Report rows = LinkDetailRows(View(link, kCommaLocale));
    EXPECT_EQ(FindRow(rows, "wavelength")->text, "299,792 m");
    EXPECT_EQ(FindRow(rows, "nearFieldBoundary")->text, "47,713 m");
    EXPECT_EQ(FindRow(rows, "insideNearField")->text, "yes");
}

// A figure that cannot be computed says why in its own row; the others stand.
TEST(LinkDetailRows, AFigureThatCannotBeComputedSaysWhy) {
    LinkState link = DefaultLink();
    link[Key::TxGain] = 0.0;  // no transmitter antenna factor, no EIRP level
    const Report rows = LinkDetailRows(View(link, kDotLocale));
    EXPECT_EQ(FindRow(rows, "wavelength")->text, "299.792 mm");
    EXPECT_EQ(FindRow(rows, "pathLoss")->text, "52.448 dB");
    EXPECT_EQ(FindRow(rows, "txAntennaFactor")->state, RowState::Failed);
    EXPECT_FALSE(FindRow(rows, "txAntennaFactor")->text.empty());
    EXPECT_EQ(FindRow(rows, "rxAntennaFactor")->text, "30.229 dB/m");
}

}  // namespace
}  // namespace zantrix
