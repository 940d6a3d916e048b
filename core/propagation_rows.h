// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "core/link_propagation.h"
#include "core/link_state.h"
#include "core/report_row.h"

namespace zantrix {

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

// The same for a link at its frequency and distance, computing the path: a failure (a frequency
// outside 1–1000 GHz) is the rows' message. Raises PropagationInputError for a refused input.
Report LinkPropagationRows(const LinkState& link, const PropagationInputs& inputs,
                           const NumberLocale& locale);

// Whether a row of a report is one of PropagationRows, by its key.
bool PropagationRowKey(std::string_view key);

}  // namespace zantrix
