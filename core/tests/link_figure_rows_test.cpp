// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_figure_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/link_calculation.h"

namespace zantrix {
namespace {

// The five inputs as a settings file can bring them in, without a solve: a frequency of 0 has
// none, and the figures must still say what they can.
LinkState Link(double f, double gt, double gr, double r, double ptx) {
    LinkState state;
    SetConstants(state);
    state[Key::Frequency] = f;
    state[Key::TxGain] = gt;
    state[Key::RxGain] = gr;
    state[Key::Distance] = r;
    state[Key::TxPow] = ptx;
    return state;
}

std::set<std::string> FailedKeys(const Report& rows) {
    std::set<std::string> keys;
    for (const ReportRow& row : rows) {
        if (row.state == RowState::Failed) {
            EXPECT_FALSE(row.value) << row.key;
            EXPECT_FALSE(row.text.empty()) << row.key;
            keys.insert(row.key);
        } else {
            EXPECT_TRUE(row.value || row.flag) << row.key;
        }
    }
    return keys;
}

// A figure that cannot be computed fails alone: wavelength, near-field boundary and path loss do
// not depend on the power, EIRP does not depend on the frequency.
TEST(LinkFigureRows, EachFigureFailsOnItsOwn) {
    const struct {
        const char* name;
        LinkState link;
        std::set<std::string> failed;
    } cases[] = {
        {"Sound", Link(1e9, 2, 3, 10, 1), {}},
        {"NoPower", Link(1e9, 2, 3, 10, 0), {"eirpLevel", "erpLevel"}},
        {"ReceiverGainZero", Link(1e9, 2, 0, 10, 1), {"rxAntennaFactor", "rxAntennaFactorLinear"}},
        {"FrequencyZero",
         Link(0, 2, 3, 10, 1),
         {"wavelength", "nearFieldBoundary", "insideNearField", "pathLoss", "txAntennaFactor",
          "txAntennaFactorLinear", "rxAntennaFactor", "rxAntennaFactorLinear"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailedKeys(LinkFigureRows(c.link, {})), c.failed) << c.name;
    }
}

// λ = 0.299792458 m at 1 GHz; λ/2π = 0.0477135 m; EIRP 2 W = 33.010 dBm; ERP 2/1.64 = 1.220 W;
// path loss 20·log10(4π·10/0.299792) = 20·log10(419.169) = 52.448 dB; AF for G = 2:
// sqrt(4π·120π/(50·2))/λ = sqrt(47.374)/0.299792 = 6.8829/0.299792 = 22.96 1/m = 27.219 dB/m.
TEST(LinkFigureRows, TextsAndValues) {
    const Report rows = LinkFigureRows(Link(1e9, 2, 2, 10, 1), {});
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"wavelength", "299.792 mm"},
        {"nearFieldBoundary", "47.713 mm"},
        {"insideNearField", "no"},
        {"eirp", "2.000 W"},
        {"eirpLevel", "33.010 dBm"},
        {"erp", "1.220 W"},
        {"pathLoss", "52.448 dB"},
        {"txAntennaFactor", "27.219 dB/m"},
        {"txAntennaFactorLinear", "22.96 1/m"},
    };
    for (const auto& c : cases) {
        const ReportRow* row = FindRow(rows, c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->text, c.text) << c.key;
    }
    EXPECT_DOUBLE_EQ(*FindRow(rows, "wavelength")->value, 0.299792458);
    EXPECT_EQ(FindRow(rows, "wavelength")->unit, "m");
}

}  // namespace
}  // namespace zantrix
