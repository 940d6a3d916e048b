// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_rows.h"

#include <array>
#include <charconv>

#include "numeric/invariant_number.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

constexpr std::array<ReportColumn, 8> kColumns = {{
    {"frequency_Hz", "Frequency", "Hz"},
    {"gain_dBi", "Gain", "dBi"},
    {"loss_dB", "Loss", "dB"},
    {"requiredPower_W", "Required power", "W"},
    {"requiredPower_dBm", "Required power", "dBm"},
    {"ratedPower_W", "Rated power", "W"},
    {"headroom_dB", "Headroom", "dB"},
    {"verdict", "Verdict", ""},
}};

// The rated power is kept in dBm, so that it is interpolated in dB; back in watts it carries the
// rounding of the round trip (30 W comes back as 30.00000000000001 W), which fifteen significant
// digits, all that the round trip keeps, drop again.
double RatedWatts(double rated_dBm) {
    return DisplayNumber(dBm2W(rated_dBm));
}

std::optional<double> RatedWatts(const ImmunityPoint& point) {
    if (!point.ratedPower_dBm) {
        return std::nullopt;
    }
    return RatedWatts(*point.ratedPower_dBm);
}

}  // namespace

std::span<const ReportColumn> ImmunityColumns() {
    return kColumns;
}

std::string ImmunityCsvHeader() {
    return CsvHeaderOf(kColumns);
}

std::string_view ImmunityVerdict(const ImmunityPoint& point) {
    return point.shortOfPower ? "short" : point.marginal ? "marginal" : "ok";
}

void AppendImmunityCsv(const ImmunityPoint& point, std::string& out) {
    const double numbers[] = {point.frequency, point.antennaGain_dBi, point.loss_dB,
                              point.requiredPower_W, point.requiredPower_dBm};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        AppendDisplayNumber(out, numbers[i], DecibelUnit(kColumns[i].unit));
        out += ',';
    }
    if (const std::optional<double> rated = RatedWatts(point)) {
        AppendDisplayNumber(out, *rated);
    }
    out += ',';
    if (point.headroom_dB) {
        AppendDisplayNumber(out, *point.headroom_dB, true);
    }
    out += ',';
    out += ImmunityVerdict(point);
    out += '\n';
}

std::string ImmunityCsv(const ImmunityPlan& plan) {
    std::string out = ImmunityCsvHeader();
    for (const ImmunityPoint& point : plan.points) {
        AppendImmunityCsv(point, out);
    }
    return out;
}

Report ImmunityPointRows(const ImmunityPoint& point, const NumberLocale& locale) {
    const std::array<std::optional<double>, 7> numbers = {
        point.frequency,         point.antennaGain_dBi, point.loss_dB,    point.requiredPower_W,
        point.requiredPower_dBm, RatedWatts(point),     point.headroom_dB};
    Report rows;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const ReportColumn& column = kColumns[i];
        ReportRow row{column.key, column.label, "", RowKind::Figure, numbers[i], {}, column.unit};
        if (!numbers[i]) {
            row.text = std::string(kNoFigure);
        } else if (i == 0 || i == 3 || i == 5) {
            row.text = LinearText(*numbers[i], column.unit, locale);
        } else {
            row.text = LevelText(*numbers[i], column.unit, locale);
        }
        rows.push_back(std::move(row));
    }
    ReportRow verdict{"verdict", "Verdict", "", RowKind::Text};
    verdict.text = std::string(ImmunityVerdict(point));
    verdict.state = point.shortOfPower ? RowState::Fail
                    : point.marginal   ? RowState::Warning
                                       : RowState::Pass;
    rows.push_back(std::move(verdict));
    ReportRow nearField{"nearField", "Inside the near field", "", RowKind::Flag};
    nearField.flag = point.insideNearField;
    nearField.text = YesNo(point.insideNearField);
    nearField.state = point.insideNearField ? RowState::Warning : RowState::Plain;
    rows.push_back(std::move(nearField));
    return rows;
}

Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityPlan& plan,
                           const NumberLocale& locale) {
    Report rows;
    const auto figure = [&rows](const char* key, const char* label, const char* unit, double value,
                                std::string shown) -> ReportRow& {
        rows.push_back({key, label, "", RowKind::Figure, value, {}, unit, std::move(shown)});
        return rows.back();
    };
    const auto text = [&rows](const char* key, const char* label, std::string shown) -> ReportRow& {
        ReportRow row{key, label, "", RowKind::Text};
        row.text = std::move(shown);
        rows.push_back(std::move(row));
        return rows.back();
    };
    const auto count = [&](const char* key, const char* label, std::size_t n) -> ReportRow& {
        return figure(key, label, "", static_cast<double>(n), std::to_string(n));
    };
    figure("testLevel_Vm", "Test level", "V/m", inputs.testLevel,
           LinearText(inputs.testLevel, "V/m", locale));
    text("modulation", "Modulation",
         inputs.modulation == Modulation::Cw
             ? std::string("CW")
             : "AM " + SignificantText(inputs.depthPercent, 6, locale) + " %");
    figure("calibrationField_Vm", "Field to calibrate at (peak)", "V/m", plan.calibrationField,
           LinearText(plan.calibrationField, "V/m", locale));
    figure("modulationFactor_dB", "Modulation factor (1 + m)\u00B2", "dB",
           lin2dB(plan.modulationFactor), LevelText(lin2dB(plan.modulationFactor), "dB", locale));
    figure("mismatch_dB", "Mismatch factor", "dB", plan.mismatch_dB,
           LevelText(plan.mismatch_dB, "dB", locale));
    figure("distance_m", "Distance", "m", inputs.distance, LevelText(inputs.distance, "m", locale));
    count("testFrequencies", "Test frequencies", plan.points.size());
    figure("testLength_s", "Test length", "s", plan.testLength, DurationText(plan.testLength));
    figure("worstFrequency_Hz", "Worst frequency", "Hz", plan.worstFrequency,
           LinearText(plan.worstFrequency, "Hz", locale));
    figure("worstPower_W", "Required power there", "W", plan.worstPower_W,
           LinearText(plan.worstPower_W, "W", locale));
    figure("maxRequired_W", "Smallest amplifier rating for the band", "W", plan.maxRequiredPower_W,
           LinearText(plan.maxRequiredPower_W, "W", locale));
    figure("maxRequired_dBm", "Smallest amplifier rating for the band", "dBm",
           plan.maxRequiredPower_dBm, LevelText(plan.maxRequiredPower_dBm, "dBm", locale));
    count("shortCount", "Frequencies short of power", plan.shortCount).state =
        plan.shortCount > 0 ? RowState::Fail : RowState::Plain;
    if (inputs.ratedPower) {
        count("marginalCount", "Frequencies with less than 1 dB headroom", plan.marginalCount)
            .state = plan.marginalCount > 0 ? RowState::Warning : RowState::Plain;
        ReportRow& verdict =
            text("verdict", "Verdict",
                 plan.shortCount > 0 ? "the amplifier is short of power at " +
                                           std::to_string(plan.shortCount) + " frequencies"
                                     : "the amplifier covers the band");
        verdict.state = plan.shortCount > 0 ? RowState::Fail : RowState::Pass;
    }
    ReportRow& warning = text("nearFieldWarning", "Warning",
                              plan.anyInsideNearField
                                  ? "d lies in the reactive near field at the lowest frequencies: "
                                    "the far-field formula underestimates the power needed there."
                                  : "");
    warning.state = plan.anyInsideNearField ? RowState::Warning : RowState::Plain;
    return rows;
}

Report ImmunityInputRows(const ImmunityInputs& inputs, const NumberLocale& locale) {
    Report rows;
    const auto level = [&](const char* key, const char* label, const char* unit, double value) {
        rows.push_back(
            {key, label, "", RowKind::Figure, value, {}, unit, LevelText(value, unit, locale)});
    };
    const auto text = [&](const char* key, const char* label, std::string shown) {
        rows.push_back({key, label, "", RowKind::Text, {}, {}, "", std::move(shown)});
    };
    // A figure of a table has no one value: its row names the file.
    const auto figure = [&](const char* key, const char* label, const char* unit,
                            const DbFigure& f) {
        if (f.table) {
            text(key, label, "table " + f.file);
        } else {
            level(key, label, unit, f.constant);
        }
    };
    figure("antennaGain_dBi", "Antenna gain", "dBi", inputs.antennaGain);
    figure("cableLoss_dB", "Cable loss", "dB", inputs.cableLoss);
    level("furtherLosses_dB", "Further losses", "dB", inputs.furtherLosses_dB);
    level("vswr", "Antenna VSWR", "", inputs.vswr);
    level("margin_dB", "Margin", "dB", inputs.margin_dB);
    if (!inputs.ratedPower) {
        text("ratedPower_W", "Amplifier rating (P1dB)", "none");
    } else if (inputs.ratedPower->table) {
        text("ratedPower_W", "Amplifier rating (P1dB)", "table " + inputs.ratedPower->file);
    } else {
        const double watts = RatedWatts(inputs.ratedPower->constant);
        rows.push_back({"ratedPower_W",
                        "Amplifier rating (P1dB)",
                        "",
                        RowKind::Figure,
                        watts,
                        {},
                        "W",
                        LinearText(watts, "W", locale)});
    }
    rows.push_back({"start_Hz",
                    "Band start",
                    "",
                    RowKind::Figure,
                    inputs.start,
                    {},
                    "Hz",
                    LinearText(inputs.start, "Hz", locale)});
    rows.push_back({"stop_Hz",
                    "Band stop",
                    "",
                    RowKind::Figure,
                    inputs.stop,
                    {},
                    "Hz",
                    LinearText(inputs.stop, "Hz", locale)});
    text("step", "Step",
         inputs.logPoints ? std::to_string(*inputs.logPoints) + " log points"
                          : SignificantText(inputs.stepPercent, 6, locale) + " %");
    level("dwell_s", "Dwell", "s", inputs.dwell);
    rows.push_back({"positions",
                    "Positions",
                    "",
                    RowKind::Figure,
                    static_cast<double>(inputs.positions),
                    {},
                    "",
                    std::to_string(inputs.positions)});
    return rows;
}

}  // namespace zantrix
