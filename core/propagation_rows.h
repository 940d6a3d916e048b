// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link_propagation.h"
#include "core/link_state.h"
#include "core/report_row.h"

namespace zantrix {

enum class PropagationPart { Air, Rain };

// One figure of the propagation: its row's key, label, symbol and unit, whether it is a level
// (written with three decimals) and where its value comes from. The rows and the command line's
// CSV columns are both made from these.
struct PropagationFigure {
    std::string_view key, label, symbol, unit;
    PropagationPart part;  // shown where this part is given
    std::optional<double> (*value)(const PropagationInputs&, const std::optional<PathPropagation>&);
    bool level = false;
};

// The figures shown for the inputs given, in the order of their rows.
std::vector<const PropagationFigure*> PropagationFigures(const PropagationInputs& inputs);

// The propagation of a path as report rows, their keys naming their units:
//   with the air:  dryAirPressure_hPa, totalPressure_hPa, temperature_K, waterVapourDensity_gm3,
//                  waterVapourPressure_hPa, gammaOxygen_dBkm, gammaWaterVapour_dBkm,
//                  gammaGas_dBkm, gasLoss_dB;
//   with the rain: rainK, rainAlpha, gammaRain_dBkm, rainLoss_dB, timePercent,
//                  availability_percent.
// Where `path` is empty (its computation failed) every figure of the path reads `failure` (or
// kNoFigure) with the state Failed; the time percentage and the availability, which are inputs,
// still read.
Report PropagationRows(const PropagationInputs& inputs, const std::optional<PathPropagation>& path,
                       std::string_view failure, const NumberLocale& locale);

// The path of a link at its frequency and distance; empty, with the reason in `failure`, where
// the link's frequency lies outside 1–1000 GHz or a figure overflows. Raises
// PropagationInputError for a refused input of the air or the rain.
std::optional<PathPropagation> LinkPathPropagation(const LinkState& link,
                                                   const PropagationInputs& inputs,
                                                   std::string* failure);

// The rows of that path, a failure their message.
Report LinkPropagationRows(const LinkState& link, const PropagationInputs& inputs,
                           const NumberLocale& locale);

// Whether a row of a report is one of PropagationRows, by its key.
bool PropagationRowKey(std::string_view key);

}  // namespace zantrix
