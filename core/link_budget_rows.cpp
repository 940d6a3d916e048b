// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget_rows.h"

#include <string>

#include "core/link_figures.h"
#include "core/propagation_rows.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

// Builds a Figure row for a level in dB, dBi or dBm. A missing value shows kNoFigure and leaves
// value empty, so a reader of the row can tell an absent figure from a computed one by the
// optional, not by the text.
ReportRow LevelRow(std::string key, std::string label, std::string symbol, std::string unit,
                   const std::optional<double>& value, const NumberLocale& locale) {
    ReportRow row{std::move(key), std::move(label), std::move(symbol), RowKind::Figure};
    row.unit = std::move(unit);
    row.text = value ? LevelText(*value, row.unit, locale) : std::string(kNoFigure);
    row.value = value;
    return row;
}

// The value is always kept in metres with unit "m", while the text follows whatever unit the style
// chooses for Key::Distance. Copies and windows therefore agree on the number behind a row even
// when its text is in another unit.
ReportRow DistanceRow(std::string key, std::string label, std::string symbol,
                      const std::optional<double>& metres, const ReportStyle& style) {
    ReportRow row{std::move(key), std::move(label), std::move(symbol), RowKind::Figure};
    row.unit = "m";
    row.text = metres ? ChosenUnitText(style, Key::Distance, *metres) : std::string(kNoFigure);
    row.value = metres;
    return row;
}

// A set flag marks the row Warning, because each flag built here reports R lying inside an
// antenna's far-field distance.
ReportRow FlagRow(std::string key, std::string label, bool flag) {
    ReportRow row{std::move(key), std::move(label), "", RowKind::Flag};
    row.flag = flag;
    row.text = YesNo(flag);
    row.state = flag ? RowState::Warning : RowState::Plain;
    return row;
}

// Each warning row is pushed even when its text is empty, so the row set stays fixed. An empty
// text keeps the row Plain, and any text makes it Warning.
ReportRow WarningRow(std::string key, std::string text) {
    ReportRow row{std::move(key), "Warning", "", RowKind::Text};
    row.text = std::move(text);
    row.state = row.text.empty() ? RowState::Plain : RowState::Warning;
    return row;
}

}  // namespace

// Every budget figure below is read from this one result. The link's own quantities (Ptx, the
// gains, the free-space loss) are instead evaluated inside ComputedRow's lambdas, row by row.
Report LinkBudgetRows(const LinkState& link, const LinkBudgetInputs& inputs,
                      const ReportStyle& style) {
    const LinkBudget budget = ComputeLinkBudget(link, inputs);
    const NumberLocale& locale = style.locale;
    // A factory of formatters: level("dBm") yields a function that prints a value as a level in
    // dBm with the style's locale. The unit pointer refers to a string literal, so it outlives the
    // returned function.
    const auto level = [&locale](const char* unit) {
        return [&locale, unit](double v) { return LevelText(v, unit, locale); };
    };

    Report rows;
    // Ptx is kept in W in the link and shown as a level, e.g. 1 W reads 30 dBm. The gains below
    // are linear and are turned into dBi the same way, e.g. a gain of 100 reads 20 dBi.
    rows.push_back(ComputedRow(
        "txPower_dBm", "Transmitter power", "Ptx", "dBm", [&] { return W2dBm(link[Key::TxPow]); },
        level("dBm")));
    rows.push_back(LevelRow("txFeederLoss_dB", "Transmitter feeder loss", "", "dB",
                            inputs.txFeederLoss_dB, locale));
    rows.push_back(ComputedRow(
        "txGain_dBi", "Transmitter antenna gain", "Gt", "dBi",
        [&] { return lin2dB(link[Key::TxGain]); }, level("dBi")));
    rows.push_back(
        LevelRow("eirp_dBm", "EIRP after the feeder loss", "", "dBm", budget.eirp_dBm, locale));
    rows.push_back(ComputedRow(
        "pathLoss_dB", "Free-space path loss", "", "dB", [&] { return PathLoss_dB(link); },
        level("dB")));
    // The losses of the path beyond free space, with the figures they come from; where they
    // cannot be computed the "Not computed" row says why.
    for (ReportRow& row : PropagationRows(inputs.propagation, budget.propagation, "", locale)) {
        rows.push_back(std::move(row));
    }
    rows.push_back(LevelRow("furtherLosses_dB", "Further path losses", "", "dB",
                            inputs.furtherLosses_dB, locale));
    rows.push_back(ComputedRow(
        "rxGain_dBi", "Receiver antenna gain", "Gr", "dBi",
        [&] { return lin2dB(link[Key::RxGain]); }, level("dBi")));
    rows.push_back(LevelRow("rxFeederLoss_dB", "Receiver feeder loss", "", "dB",
                            inputs.rxFeederLoss_dB, locale));
    rows.push_back(LevelRow("inputPower_dBm", "Power at the receiver input", "", "dBm",
                            budget.inputPower_dBm, locale));
    rows.push_back(
        LevelRow("noiseFloor_dBm", "Noise floor", "N", "dBm", budget.noiseFloor_dBm, locale));
    rows.push_back(
        LevelRow("sensitivity_dBm", "Sensitivity", "", "dBm", budget.sensitivity_dBm, locale));
    rows.push_back(LevelRow("snr_dB", "SNR at the input", "", "dB", budget.snr_dB, locale));
    // The margin's state is set only when a margin exists. Exactly 0 dB counts as Pass and -0.1 dB
    // as Fail; a missing margin keeps the row's default state.
    ReportRow margin = LevelRow("margin_dB", "Margin", "", "dB", budget.margin_dB, locale);
    if (budget.margin_dB) {
        margin.state = *budget.margin_dB >= 0.0 ? RowState::Pass : RowState::Fail;
    }
    rows.push_back(std::move(margin));
    // This range is always listed. The chosen-margin range below appears only when a margin was
    // typed, and its label carries that margin, e.g. "Range for a margin of 10 dB".
    rows.push_back(DistanceRow("greatestRange_m", "Greatest range (margin 0 dB)", "",
                               budget.zeroMarginRange, style));
    if (inputs.chosenMargin_dB) {
        rows.push_back(
            DistanceRow("chosenMarginRange_m",
                        "Range for a margin of " + LevelText(*inputs.chosenMargin_dB, "dB", locale),
                        "", budget.chosenMarginRange, style));
    }
    // These lambdas pick one member out of a zone that may be absent, so a missing zone reads
    // kNoFigure in both of its rows.
    const auto radius = [](const std::optional<FresnelZone>& zone) {
        return zone ? std::optional<double>(zone->radius) : std::nullopt;
    };
    const auto clearance = [](const std::optional<FresnelZone>& zone) {
        return zone ? std::optional<double>(zone->clearance) : std::nullopt;
    };
    rows.push_back(DistanceRow("fresnelRadius_m", "First Fresnel zone radius at mid-path", "F1",
                               radius(budget.fresnelMidpoint), style));
    rows.push_back(DistanceRow("fresnelClearance_m", "60 % clearance at mid-path", "",
                               clearance(budget.fresnelMidpoint), style));
    // The label embeds the point's distance in the chosen unit. It therefore changes from point to
    // point while the key stays the same.
    if (inputs.fresnelPoint) {
        const std::string at =
            " at " + ChosenUnitText(style, Key::Distance, *inputs.fresnelPoint) + " from Tx";
        rows.push_back(DistanceRow("fresnelRadiusAtPoint_m", "First Fresnel zone radius" + at, "F1",
                                   radius(budget.fresnelAtPoint), style));
        rows.push_back(DistanceRow("fresnelClearanceAtPoint_m", "60 % clearance" + at, "",
                                   clearance(budget.fresnelAtPoint), style));
    }
    std::string farFieldWarning;
    // The helper adds nothing when the antenna size is not given, so the pair of rows exists
    // exactly when the size does. With a size but no distance, the distance reads kNoFigure and
    // the flag is false. Each antenna inside its far-field distance appends one sentence, joined
    // by a space, so both can warn in one row.
    const auto farField = [&](const std::optional<double>& size,
                              const std::optional<FarFieldDistance>& distance, const char* key,
                              const char* flagKey, const char* which) {
        if (!size) {
            return;
        }
        rows.push_back(
            DistanceRow(key, std::string("Far-field distance 2D\u00B2/\u03BB of the ") + which, "",
                        distance ? std::optional(distance->distance) : std::nullopt, style));
        const bool shorter = distance && distance->pathShorter;
        rows.push_back(FlagRow(flagKey, std::string("R inside it, ") + which, shorter));
        if (shorter) {
            farFieldWarning += std::string(farFieldWarning.empty() ? "" : " ") +
                               "R lies within the " + which +
                               "'s far-field distance 2D\u00B2/\u03BB: the gain of the "
                               "antenna is not yet fully formed there.";
        }
    };
    farField(inputs.txAntennaSize, budget.txFarField, "farFieldTx_m", "txInFarField",
             "transmitter antenna");
    farField(inputs.rxAntennaSize, budget.rxFarField, "farFieldRx_m", "rxInFarField",
             "receiver antenna");
    // An unknown near-field state (nullopt) is treated as not inside, and the row then stays empty
    // and Plain.
    rows.push_back(WarningRow("nearFieldWarning", budget.insideNearField.value_or(false)
                                                      ? std::string(kBudgetNearFieldWarning)
                                                      : std::string()));
    rows.push_back(WarningRow("farFieldWarning", farFieldWarning));
    // The failures are joined with "; ", so two messages "a" and "b" read "a; b". The row is
    // always present and is Failed only when at least one failure exists.
    std::string failures;
    for (const std::string& failure : budget.failures) {
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    ReportRow notComputed{"failure", "Not computed", "", RowKind::Text};
    notComputed.text = failures;
    notComputed.state = failures.empty() ? RowState::Plain : RowState::Failed;
    rows.push_back(std::move(notComputed));
    return rows;
}

// The rows come out in a fixed order. Each appears only when its input is given, which lets a
// report name what its budget was computed from.
Report LinkBudgetInputRows(const LinkBudgetInputs& inputs, const ReportStyle& style) {
    Report rows;
    // The three noise rows exist only for the ReceiverNoise alternative. A receiver given any
    // other way adds none of them.
    if (const auto* noise = std::get_if<ReceiverNoise>(&inputs.receiver)) {
        // The bandwidth is printed with LinearText, which gives it an engineering prefix, e.g.
        // 12500 Hz reads "12.5 kHz".
        if (noise->noiseBandwidth) {
            rows.push_back(
                ReportRow{.key = "noiseBandwidth_Hz",
                          .label = "Noise bandwidth",
                          .symbol = "B",
                          .value = noise->noiseBandwidth,
                          .unit = "Hz",
                          .text = LinearText(*noise->noiseBandwidth, "Hz", style.locale)});
        }
        if (noise->noiseFigure_dB) {
            rows.push_back(LevelRow("noiseFigure_dB", "Noise figure", "NF", "dB",
                                    noise->noiseFigure_dB, style.locale));
        }
        if (noise->requiredSnr_dB) {
            rows.push_back(LevelRow("requiredSnr_dB", "Required SNR", "", "dB",
                                    noise->requiredSnr_dB, style.locale));
        }
    }
    if (inputs.txAntennaSize) {
        rows.push_back(DistanceRow("txAntennaSize_m",
                                   "Largest dimension of the transmitter antenna", "Dt",
                                   inputs.txAntennaSize, style));
    }
    if (inputs.rxAntennaSize) {
        rows.push_back(DistanceRow("rxAntennaSize_m", "Largest dimension of the receiver antenna",
                                   "Dr", inputs.rxAntennaSize, style));
    }
    // Only the reference-altitude form of the atmosphere adds a row. Any other form of the air
    // adds nothing here.
    const PropagationInputs& propagation = inputs.propagation;
    if (propagation.atmosphere) {
        if (const auto* altitude = std::get_if<ReferenceAltitude>(&*propagation.atmosphere)) {
            ReportRow row{"atmosphere", "Atmosphere", "", RowKind::Text};
            row.text = "ITU-R P.835-6 mean annual global, at " +
                       ChosenUnitText(style, Key::Distance, altitude->altitude);
            rows.push_back(std::move(row));
        }
    }
    if (propagation.rain) {
        const RainInput& rain = *propagation.rain;
        // The rain figures take six significant digits and their unit after a space, with no
        // prefix, e.g. 42 reads "42 mm/h".
        const auto plain = [&](const char* key, const char* label, const char* symbol,
                               const char* unit, double value) {
            ReportRow row{key, label, symbol, RowKind::Figure};
            row.unit = unit;
            row.value = value;
            row.text = SignificantText(value, 6, style.locale) + " " + unit;
            rows.push_back(std::move(row));
        };
        plain("rainRate_mmh", "Rain rate exceeded for 0.01 % of the time", "R0.01", "mm/h",
              rain.rainRate_mmh);
        plain("polarisationTilt_deg", "Polarisation tilt", "\u03C4", "\u00B0", rain.tilt_deg);
        plain("pathElevation_deg", "Path elevation", "\u03B8", "\u00B0", rain.elevation_deg);
    }
    return rows;
}

}  // namespace zantrix
