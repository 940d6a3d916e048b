// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_figure_rows.h"

#include <exception>

#include "core/link_figures.h"
#include "numeric/levels.h"

namespace zantrix {

Report LinkFigureRows(const LinkState& link, const ReportStyle& style) {
    const NumberLocale& locale = style.locale;
    // Three formatters: linear for values with engineering prefixes, level for decibel figures,
    // and significant with four digits for the antenna factors in 1/m, which take no prefix.
    const auto linear = [&locale](const char* unit) {
        return [&locale, unit](double v) { return LinearText(v, unit, locale); };
    };
    const auto level = [&locale](const char* unit) {
        return [&locale, unit](double v) { return LevelText(v, unit, locale); };
    };
    const auto significant = [&locale](const char* unit) {
        return [&locale, unit](double v) { return SignificantText(v, 4, locale) + " " + unit; };
    };

    Report rows;
    rows.push_back(ComputedRow(
        "wavelength", "Wavelength", "\u03BB", "m", [&] { return Wavelength(link); }, linear("m")));
    rows.push_back(ComputedRow(
        "nearFieldBoundary", "Near-field boundary", "\u03BB/2\u03C0", "m",
        [&] { return NearFieldBoundary(Wavelength(link), link.pi); }, linear("m")));
    // This row is built by hand because it is a flag, not a number. Any std::exception, such as a
    // frequency of 0 that leaves no wavelength, turns it into a Failed row with the message
    // instead of ending the list.
    ReportRow inside{"insideNearField", "Distance inside the near field", "", RowKind::Flag};
    try {
        const bool flag =
            InsideNearField(link[Key::Distance], NearFieldBoundary(Wavelength(link), link.pi));
        inside.flag = flag;
        inside.text = YesNo(flag);
        inside.state = flag ? RowState::Warning : RowState::Plain;
    } catch (const std::exception& failure) {
        inside.text = failure.what();
        inside.state = RowState::Failed;
    }
    rows.push_back(std::move(inside));
    rows.push_back(ComputedRow(
        "eirp", "EIRP", "", "W", [&] { return Eirp(link); }, linear("W")));
    // Eirp is computed again for the level rather than reused, so each row can fail on its own.
    rows.push_back(ComputedRow(
        "eirpLevel", "EIRP level", "", "dBm", [&] { return W2dBm(Eirp(link)); }, level("dBm")));
    rows.push_back(ComputedRow(
        "erp", "ERP", "", "W", [&] { return Erp(link); }, linear("W")));
    rows.push_back(ComputedRow(
        "erpLevel", "ERP level", "", "dBm", [&] { return W2dBm(Erp(link)); }, level("dBm")));
    rows.push_back(ComputedRow(
        "pathLoss", "Free-space path loss", "", "dB", [&] { return PathLoss_dB(link); },
        level("dB")));
    // Each antenna factor is computed once per row. A gain that is not positive fails both of that
    // antenna's rows, while the other antenna's rows stand.
    rows.push_back(ComputedRow(
        "txAntennaFactor", "Antenna factor, transmitter (50 \u03A9)", "AFt", "dB/m",
        [&] { return TxAntennaFactor(link).dB; }, level("dB/m")));
    rows.push_back(ComputedRow(
        "txAntennaFactorLinear", "Antenna factor, transmitter (50 \u03A9), linear", "AFt", "1/m",
        [&] { return TxAntennaFactor(link).perMetre; }, significant("1/m")));
    rows.push_back(ComputedRow(
        "rxAntennaFactor", "Antenna factor, receiver (50 \u03A9)", "AFr", "dB/m",
        [&] { return RxAntennaFactor(link).dB; }, level("dB/m")));
    rows.push_back(ComputedRow(
        "rxAntennaFactorLinear", "Antenna factor, receiver (50 \u03A9), linear", "AFr", "1/m",
        [&] { return RxAntennaFactor(link).perMetre; }, significant("1/m")));
    return rows;
}

}  // namespace zantrix
