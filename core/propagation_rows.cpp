// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/propagation_rows.h"

#include <algorithm>
#include <array>
#include <string>

namespace zantrix {

namespace {

constexpr std::array<std::string_view, 15> kKeys = {
    "dryAirPressure_hPa",
    "totalPressure_hPa",
    "temperature_K",
    "waterVapourDensity_gm3",
    "waterVapourPressure_hPa",
    "gammaOxygen_dBkm",
    "gammaWaterVapour_dBkm",
    "gammaGas_dBkm",
    "gasLoss_dB",
    "rainK",
    "rainAlpha",
    "gammaRain_dBkm",
    "rainLoss_dB",
    "timePercent",
    "availability_percent",
};

// Pressures, densities, specific attenuations and the rain coefficients range over decades: six
// significant digits. Losses are levels: three decimals.
constexpr int kDigits = 6;

struct RowMaker {
    const NumberLocale& locale;
    std::string_view failure;

    ReportRow Figure(const char* key, const char* label, const char* symbol, const char* unit,
                     std::optional<double> value, bool level = false) const {
        ReportRow row{key, label, symbol, RowKind::Figure};
        row.unit = unit;
        if (value) {
            row.value = value;
            row.text = level ? LevelText(*value, unit, locale)
                             : SignificantText(*value, kDigits, locale) +
                                   (row.unit.empty() ? "" : " " + row.unit);
        } else {
            row.text = failure.empty() ? std::string(kNoFigure) : std::string(failure);
            row.state = RowState::Failed;
        }
        return row;
    }
};

}  // namespace

Report PropagationRows(const PropagationInputs& inputs, const std::optional<PathPropagation>& path,
                       std::string_view failure, const NumberLocale& locale) {
    const RowMaker make{locale, failure};
    Report rows;
    if (inputs.atmosphere) {
        const GasFigures* gas = path && path->gas ? &*path->gas : nullptr;
        const auto of = [gas](auto figure) {
            return gas ? std::optional<double>(figure(*gas)) : std::nullopt;
        };
        rows.push_back(
            make.Figure("dryAirPressure_hPa", "Dry-air pressure", "p", "hPa",
                        of([](const GasFigures& g) { return g.air.conditions.dryPressure_hPa; })));
        rows.push_back(
            make.Figure("totalPressure_hPa", "Total pressure", "P", "hPa",
                        of([](const GasFigures& g) { return g.air.totalPressure_hPa; })));
        rows.push_back(
            make.Figure("temperature_K", "Temperature", "T", "K",
                        of([](const GasFigures& g) { return g.air.conditions.temperature_K; })));
        rows.push_back(make.Figure(
            "waterVapourDensity_gm3", "Water-vapour density", "\u03C1", "g/m\u00B3",
            of([](const GasFigures& g) { return g.air.conditions.waterVapourDensity_gm3; })));
        rows.push_back(
            make.Figure("waterVapourPressure_hPa", "Water-vapour pressure", "e", "hPa",
                        of([](const GasFigures& g) { return g.air.waterVapourPressure_hPa; })));
        rows.push_back(make.Figure("gammaOxygen_dBkm", "Specific attenuation, oxygen", "\u03B3o",
                                   "dB/km",
                                   of([](const GasFigures& g) { return g.specific.oxygen_dBkm; })));
        rows.push_back(make.Figure(
            "gammaWaterVapour_dBkm", "Specific attenuation, water vapour", "\u03B3w", "dB/km",
            of([](const GasFigures& g) { return g.specific.waterVapour_dBkm; })));
        rows.push_back(
            make.Figure("gammaGas_dBkm", "Specific attenuation, gases", "\u03B3", "dB/km",
                        of([](const GasFigures& g) { return g.specific.Total_dBkm(); })));
        rows.push_back(make.Figure("gasLoss_dB", "Gaseous path loss", "Ag", "dB",
                                   of([](const GasFigures& g) { return g.loss_dB; }), true));
    }
    if (inputs.rain) {
        const RainFigures* rain = path && path->rain ? &*path->rain : nullptr;
        const auto of = [rain](auto figure) {
            return rain ? std::optional<double>(figure(*rain)) : std::nullopt;
        };
        rows.push_back(make.Figure("rainK", "Rain coefficient k", "k", "",
                                   of([](const RainFigures& r) { return r.law.k; })));
        rows.push_back(make.Figure("rainAlpha", "Rain coefficient \u03B1", "\u03B1", "",
                                   of([](const RainFigures& r) { return r.law.alpha; })));
        rows.push_back(make.Figure("gammaRain_dBkm", "Specific attenuation, rain", "\u03B3R",
                                   "dB/km",
                                   of([](const RainFigures& r) { return r.specific_dBkm; })));
        rows.push_back(make.Figure("rainLoss_dB", "Rain path loss", "Ap", "dB",
                                   of([](const RainFigures& r) { return r.loss_dB; }), true));
        const RowMaker input{locale, ""};
        rows.push_back(
            input.Figure("timePercent", "Time percentage", "p", "%", inputs.rain->timePercent));
        rows.push_back(input.Figure("availability_percent", "Availability", "", "%",
                                    100.0 - inputs.rain->timePercent));
    }
    return rows;
}

Report LinkPropagationRows(const LinkState& link, const PropagationInputs& inputs,
                           const NumberLocale& locale) {
    CheckPropagationInputs(inputs);
    try {
        return PropagationRows(
            inputs, ComputePathPropagation(link[Key::Frequency], link[Key::Distance], inputs), "",
            locale);
    } catch (const ArithmeticFailure& failure) {
        return PropagationRows(inputs, std::nullopt, failure.Description(), locale);
    }
}

bool PropagationRowKey(std::string_view key) {
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

}  // namespace zantrix
