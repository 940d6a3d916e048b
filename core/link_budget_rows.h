// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_budget.h"
#include "core/report_row.h"

namespace zantrix {

inline constexpr std::string_view kBudgetNearFieldWarning =
    "R lies in the reactive near field: the free-space path loss does not hold there.";

// The link budget as report rows, from the transmitter's power down to the margin, then the
// ranges, the Fresnel zone and the far-field distances:
//   txPower_dBm, txFeederLoss_dB, txGain_dBi, eirp_dBm, pathLoss_dB, [the propagation rows of
//   the air and the rain given, PropagationRows], furtherLosses_dB,
//   rxGain_dBi, rxFeederLoss_dB, inputPower_dBm, noiseFloor_dBm, sensitivity_dBm, snr_dB,
//   margin_dB, greatestRange_m, [chosenMarginRange_m], fresnelRadius_m, fresnelClearance_m,
//   [fresnelRadiusAtPoint_m, fresnelClearanceAtPoint_m], [farFieldTx_m, txInFarField],
//   [farFieldRx_m, rxInFarField], nearFieldWarning, farFieldWarning, failure.
// A bracketed row stands only where its input is given, so that a run's rows stay the same from
// point to point. The margin's state is Pass at 0 dB and above, Fail below. A figure that cannot
// be computed reads kNoFigure (a missing input) or its failure's message. Raises
// BudgetInputError or PropagationInputError for a refused input.
Report LinkBudgetRows(const LinkState& link, const LinkBudgetInputs& inputs,
                      const ReportStyle& style);

// The inputs of a budget that its rows do not show, for a report that names what it was computed
// from: noiseBandwidth_Hz, noiseFigure_dB, requiredSnr_dB (each where the receiver is described by
// its noise and the part is given), txAntennaSize_m, rxAntennaSize_m (where given), atmosphere
// (the reference atmosphere's altitude, where the air is given so), rainRate_mmh,
// polarisationTilt_deg and pathElevation_deg (where the rain is given). The losses,
// a typed sensitivity, the chosen margin and the Fresnel point stand in LinkBudgetRows already.
Report LinkBudgetInputRows(const LinkBudgetInputs& inputs, const ReportStyle& style);

}  // namespace zantrix
