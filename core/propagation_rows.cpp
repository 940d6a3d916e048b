// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/propagation_rows.h"

#include <algorithm>
#include <string>

namespace zantrix {

namespace {

// Pressures, densities, specific attenuations and the rain coefficients range over decades: six
// significant digits. Losses are levels: three decimals.
constexpr int kDigits = 6;

// Empty where no path was computed or the path has no gas part. The captureless lambdas in the
// table convert to this function pointer.
std::optional<double> OfGas(const std::optional<PathPropagation>& path,
                            double (*figure)(const GasFigures&)) {
    return path && path->gas ? std::optional<double>(figure(*path->gas)) : std::nullopt;
}

// The rain counterpart of OfGas: empty where no path was computed or the path has no rain part.
std::optional<double> OfRain(const std::optional<PathPropagation>& path,
                             double (*figure)(const RainFigures&)) {
    return path && path->rain ? std::optional<double>(figure(*path->rain)) : std::nullopt;
}

// The figures in the order of their rows; the time percentage and the availability are inputs
// and read where the path could not be computed.
const PropagationFigure kFigures[] = {
    {"dryAirPressure_hPa", "Dry-air pressure", "p", "hPa", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.air.conditions.dryPressure_hPa; });
     }},
    {"totalPressure_hPa", "Total pressure", "P", "hPa", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.air.totalPressure_hPa; });
     }},
    {"temperature_K", "Temperature", "T", "K", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.air.conditions.temperature_K; });
     }},
    {"waterVapourDensity_gm3", "Water-vapour density", "\u03C1", "g/m\u00B3", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path,
                      [](const GasFigures& g) { return g.air.conditions.waterVapourDensity_gm3; });
     }},
    {"waterVapourPressure_hPa", "Water-vapour pressure", "e", "hPa", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.air.waterVapourPressure_hPa; });
     }},
    {"gammaOxygen_dBkm", "Specific attenuation, oxygen", "\u03B3o", "dB/km", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.specific.oxygen_dBkm; });
     }},
    {"gammaWaterVapour_dBkm", "Specific attenuation, water vapour", "\u03B3w", "dB/km",
     PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.specific.waterVapour_dBkm; });
     }},
    {"gammaGas_dBkm", "Specific attenuation, gases", "\u03B3", "dB/km", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfGas(path, [](const GasFigures& g) { return g.specific.Total_dBkm(); });
     }},
    {"gasLoss_dB", "Gaseous path loss", "Ag", "dB", PropagationPart::Air,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         // The trailing true marks a level, written by LevelText with three decimals.
         return OfGas(path, [](const GasFigures& g) { return g.loss_dB; });
     },
     true},
    {"rainK", "Rain coefficient k", "k", "", PropagationPart::Rain,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         // An empty unit means the text gets no unit suffix.
         return OfRain(path, [](const RainFigures& r) { return r.law.k; });
     }},
    {"rainAlpha", "Rain coefficient \u03B1", "\u03B1", "", PropagationPart::Rain,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfRain(path, [](const RainFigures& r) { return r.law.alpha; });
     }},
    {"gammaRain_dBkm", "Specific attenuation, rain", "\u03B3R", "dB/km", PropagationPart::Rain,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfRain(path, [](const RainFigures& r) { return r.specific_dBkm; });
     }},
    {"rainLoss_dB", "Rain path loss", "Ap", "dB", PropagationPart::Rain,
     [](const PropagationInputs&, const std::optional<PathPropagation>& path) {
         return OfRain(path, [](const RainFigures& r) { return r.loss_dB; });
     },
     true},
    {"timePercent", "Time percentage", "p", "%", PropagationPart::Rain,
     [](const PropagationInputs& inputs, const std::optional<PathPropagation>&) {
         // This reads the input, not the path, so it still shows when the computation failed. It
         // dereferences inputs.rain, so it may only be called for figures that Given admits, as
         // PropagationRows and PropagationFigures do.
         return std::optional<double>(inputs.rain->timePercent);
     }},
    {"availability_percent", "Availability", "", "%", PropagationPart::Rain,
     [](const PropagationInputs& inputs, const std::optional<PathPropagation>&) {
         // A time percentage of 0.01 gives 100 − 0.01 = 99.99 % availability.
         return std::optional<double>(100.0 - inputs.rain->timePercent);
     }},
};

// Air figures depend on the atmosphere input and Rain figures on the rain input. The inputs, not
// the path, decide which rows exist.
bool Given(const PropagationFigure& figure, const PropagationInputs& inputs) {
    return figure.part == PropagationPart::Air ? inputs.atmosphere.has_value()
                                               : inputs.rain.has_value();
}

}  // namespace

// The pointers point into a static table, so they stay valid for the whole run, and the table's
// order is kept.
std::vector<const PropagationFigure*> PropagationFigures(const PropagationInputs& inputs) {
    std::vector<const PropagationFigure*> figures;
    for (const PropagationFigure& figure : kFigures) {
        if (Given(figure, inputs)) {
            figures.push_back(&figure);
        }
    }
    return figures;
}

Report PropagationRows(const PropagationInputs& inputs, const std::optional<PathPropagation>& path,
                       std::string_view failure, const NumberLocale& locale) {
    Report rows;
    // Reserving all 15 entries is the upper bound; fewer are pushed when a part is not given.
    rows.reserve(std::size(kFigures));
    for (const PropagationFigure& figure : kFigures) {
        if (!Given(figure, inputs)) {
            continue;
        }
        ReportRow row{std::string(figure.key), std::string(figure.label),
                      std::string(figure.symbol), RowKind::Figure};
        row.unit = figure.unit;
        row.value = figure.value(inputs, path);
        if (row.value) {
            // A non-level value gets six significant digits, plus a space and the unit only where
            // the unit is not empty, as for k and α.
            row.text = figure.level ? LevelText(*row.value, row.unit, locale)
                                    : SignificantText(*row.value, kDigits, locale) +
                                          (row.unit.empty() ? "" : " " + row.unit);
        } else {
            // The same message goes on every figure of the path, falling back to kNoFigure when no
            // reason was given.
            row.text = failure.empty() ? std::string(kNoFigure) : std::string(failure);
            row.state = RowState::Failed;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<PathPropagation> LinkPathPropagation(const LinkState& link,
                                                   const PropagationInputs& inputs,
                                                   std::string* failure) {
    try {
        // The link record keeps frequency and distance in their base units, Hz and m, as
        // ComputePathPropagation expects.
        return ComputePathPropagation(link[Key::Frequency], link[Key::Distance], inputs);
    } catch (const PropagationInputError& error) {
        // Only the link's frequency outside the methods' range is the point's failure; a refused
        // input of the air or the rain is refused.
        if (error.Input() != PropagationInput::Frequency &&
            error.Input() != PropagationInput::PathLength) {
            // throw; rethrows the caught object itself, keeping its input and description for the
            // caller.
            throw;
        }
        *failure = error.Description();
    } catch (const ArithmeticFailure& error) {
        *failure = error.Description();
    }
    // This is reached only after a caught failure, with *failure filled.
    return std::nullopt;
}

Report LinkPropagationRows(const LinkState& link, const PropagationInputs& inputs,
                           const NumberLocale& locale) {
    std::string failure;
    // The failure text stays empty when the path is computed.
    const std::optional<PathPropagation> path = LinkPathPropagation(link, inputs, &failure);
    return PropagationRows(inputs, path, failure, locale);
}

bool PropagationRowKey(std::string_view key) {
    // The key is compared exactly against all 15 figures, whatever the inputs; the match does not
    // depend on the part being given.
    return std::any_of(std::begin(kFigures), std::end(kFigures),
                       [key](const PropagationFigure& figure) { return figure.key == key; });
}

}  // namespace zantrix
