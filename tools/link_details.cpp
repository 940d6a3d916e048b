// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_details.h"

#include <exception>

#include "core/link_figures.h"
#include "numeric/number_format.h"

namespace zantrix {

namespace {

constexpr const char* kLabels[] = {
    "Wavelength \u03BB",
    "EIRP",
    "EIRP level",
    "ERP",
    "ERP level",
    "Free-space path loss",
    "Antenna factor, transmitter (50 \u03A9)",
    "Antenna factor, receiver (50 \u03A9)",
    "Near-field boundary \u03BB/2\u03C0",
    "Distance inside the near field",
};

}  // namespace

std::vector<DetailRow> LinkDetailRows(const LinkState& link, const NumberLocale& locale) {
    std::vector<DetailRow> rows;
    for (const char* label : kLabels) {
        rows.push_back({label, "-"});
    }
    try {
        const LinkFigures f = ComputeLinkFigures(link);
        const auto linear = [&](double v, const char* unit) {
            return NumFormat(v, unit, kPattern3Decimals, true, locale);
        };
        const auto level = [&](double v, const char* unit) {
            return NumFormat(v, unit, kPattern3Decimals, false, locale);
        };
        const std::string values[] = {
            linear(f.wavelength, "m"),        linear(f.eirp_W, "W"),
            level(f.eirp_dBm, "dBm"),         linear(f.erp_W, "W"),
            level(f.erp_dBm, "dBm"),          level(f.pathLoss_dB, "dB"),
            level(f.txAntenna.dB, "dB/m"),    level(f.rxAntenna.dB, "dB/m"),
            linear(f.nearFieldBoundary, "m"), f.insideNearField ? "yes" : "no",
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].value = values[i];
        }
    } catch (const std::exception& failure) {
        // The values are written only once all of them are known: every row still shows "-".
        rows.push_back({"Not computed", failure.what()});
    }
    return rows;
}

std::string DetailRowsText(const std::vector<DetailRow>& rows) {
    std::string text;
    for (const DetailRow& row : rows) {
        text += row.label;
        text += '\t';
        text += row.value;
        text += '\n';
    }
    return text;
}

}  // namespace zantrix
