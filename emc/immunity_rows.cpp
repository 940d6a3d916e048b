// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_rows.h"

#include <array>
#include <charconv>

#include "core/frequency_text.h"
#include "numeric/invariant_number.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

// Turns one test frequency of an immunity plan into report rows, and the plan's inputs and totals
// into summary and input rows. ImmunityPointValues lays out ten rows in kColumns' order and fills
// their values and states. ImmunityPointRows then adds the shown texts for tables, while
// ImmunityCsvLines reuses one row set across points and hands each row to AppendCsvCell. The index
// constants kFigures, kVerdict, kFailure and kNearField must stay matched to kColumns' order, and
// kLinear to its first seven entries.
constexpr std::array<ReportColumn, 10> kColumns = {{
    {"frequency_Hz", "Frequency", "Hz"},
    {"gain_dBi", "Gain", "dBi"},
    {"loss_dB", "Loss", "dB"},
    {"requiredPower_W", "Required power", "W"},
    {"requiredPower_dBm", "Required power", "dBm"},
    {"ratedPower_W", "Rated power", "W"},
    {"headroom_dB", "Headroom", "dB"},
    {"verdict", "Verdict", ""},
    {"failure", "Not evaluated", ""},
    {"nearField", "Near field", ""},
}};

// The columns' places.
constexpr std::size_t kFigures = 7;  // frequency to headroom
// The three columns that are not figures follow the seven figures directly; reordering kColumns
// without these constants would fill the wrong rows everywhere below.
constexpr std::size_t kVerdict = 7;
constexpr std::size_t kFailure = 8;
constexpr std::size_t kNearField = 9;

// The figures written with a prefix (the linear ones); the others are levels.
constexpr std::array<bool, kFigures> kLinear = {true, false, false, true, false, true, false};

// The rated power is kept in dBm, so that it is interpolated in dB; back in watts it carries the
// rounding of the round trip (30 W comes back as 30.00000000000001 W), which fifteen significant
// digits, all that the round trip keeps, drop again.
double RatedWatts(double rated_dBm) {
    return DisplayNumber(dBm2W(rated_dBm));
}

// None where the point has no rated power, so the Rated power row then carries no value.
std::optional<double> RatedWatts(const ImmunityPoint& point) {
    if (!point.ratedPower_dBm) {
        return std::nullopt;
    }
    return RatedWatts(*point.ratedPower_dBm);
}

// Ranked as in ImmunityVerdict. An unevaluated point is Failed before anything else is looked at,
// and a missing headroom (no rated power) leaves it Plain. shortOfPower outranks marginal, so a
// point flagged as both is Fail.
RowState VerdictState(const ImmunityPoint& point) {
    if (!point.Evaluated()) {
        return RowState::Failed;
    }
    if (!point.headroom_dB) {
        return RowState::Plain;
    }
    return point.shortOfPower ? RowState::Fail
           : point.marginal   ? RowState::Warning
                              : RowState::Pass;
}

}  // namespace

std::span<const ReportColumn> ImmunityColumns() {
    return kColumns;
}

std::string ImmunityCsvHeader() {
    return CsvHeaderOf(kColumns);
}

// Evaluated is tested before the headroom, so a point a table does not cover reads "not evaluated"
// rather than empty. Every returned view points at a string literal, so it outlives the call.
std::string_view ImmunityVerdict(const ImmunityPoint& point) {
    if (!point.Evaluated()) {
        return "not evaluated";
    }
    if (!point.headroom_dB) {
        // An empty view, which ImmunityPointRows replaces with kNoFigure.
        return {};
    }
    return point.shortOfPower ? "short" : point.marginal ? "marginal" : "ok";
}

void ImmunityPointValues(const ImmunityPoint& point, Report& rows) {
    // The rows are built only when the vector does not already hold one row per column, as with an
    // empty Report on the first call. Later calls with the same vector keep the keys, labels,
    // kinds and units and only overwrite what changes per point, which is how ImmunityCsvLines
    // reuses rows_.
    if (rows.size() != kColumns.size()) {
        rows.clear();
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            const ReportColumn& column = kColumns[i];
            // Columns 0 to 6 are figures, column 9 a flag, and columns 7 and 8 text; for example,
            // i = 8 is neither below 7 nor equal to 9, so it is Text.
            const RowKind kind = i < kFigures      ? RowKind::Figure
                                 : i == kNearField ? RowKind::Flag
                                                   : RowKind::Text;
            rows.push_back({column.key, column.label, "", kind, {}, {}, column.unit});
        }
    }
    // Gathered in kColumns' order so that entry i fills row i; only the rated power is derived,
    // taken back from dBm to watts.
    const std::array<std::optional<double>, kFigures> numbers = {
        point.frequency,         point.antennaGain_dBi, point.loss_dB,    point.requiredPower_W,
        point.requiredPower_dBm, RatedWatts(point),     point.headroom_dB};
    for (std::size_t i = 0; i < kFigures; ++i) {
        rows[i].value = numbers[i];
        // Emptied on every call, so a reused vector never shows a previous point's text;
        // ImmunityPointRows writes the texts afterwards.
        rows[i].text.clear();
    }
    rows[kVerdict].text = ImmunityVerdict(point);
    rows[kVerdict].state = VerdictState(point);
    // Reset to empty when there is no failure, so a reused row keeps nothing from an earlier
    // unevaluated point.
    rows[kFailure].text = point.failure ? *point.failure : std::string();
    rows[kFailure].state = point.failure ? RowState::Failed : RowState::Plain;
    // The near-field answer lives in flag, not in text; a point inside the near field is a
    // Warning.
    rows[kNearField].flag = point.insideNearField;
    rows[kNearField].text.clear();
    rows[kNearField].state = point.insideNearField ? RowState::Warning : RowState::Plain;
}

// Starting from an empty Report makes ImmunityPointValues build the rows afresh before each
// figure's text is written.
Report ImmunityPointRows(const ImmunityPoint& point, const NumberLocale& locale) {
    Report rows;
    ImmunityPointValues(point, rows);
    for (std::size_t i = 0; i < kFigures; ++i) {
        ReportRow& row = rows[i];
        // A missing figure, such as the headroom without a rated power, shows kNoFigure. Otherwise
        // kLinear chooses the form: frequency and the powers in W take a prefix, while the dBi, dB
        // and dBm figures are written as levels.
        if (!row.value) {
            row.text = std::string(kNoFigure);
        } else if (kLinear[i]) {
            row.text = LinearText(*row.value, row.unit, locale);
        } else {
            row.text = LevelText(*row.value, row.unit, locale);
        }
    }
    // Only a point with no rated power leaves the verdict empty, and it then shows kNoFigure like
    // a missing figure.
    if (rows[kVerdict].text.empty()) {
        rows[kVerdict].text = std::string(kNoFigure);
    }
    rows[kNearField].text = YesNo(point.insideNearField);
    return rows;
}

// rows_ persists between calls, so after the first point ImmunityPointValues only overwrites
// values. The cells go out in column order, separated by commas, and each point ends with one
// newline.
void ImmunityCsvLines::Append(const ImmunityPoint& point, std::string& out) {
    ImmunityPointValues(point, rows_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendCsvCell(out, rows_[i]);
    }
    out += '\n';
}

// A single ImmunityCsvLines serves all points so its rows are reused; an empty plan gives the
// header alone.
std::string ImmunityCsv(const ImmunityPlan& plan) {
    std::string out = ImmunityCsvHeader();
    ImmunityCsvLines lines;
    for (const ImmunityPoint& point : plan.points) {
        lines.Append(point, out);
    }
    return out;
}

// Rows are appended in a fixed order through the helper lambdas below. Each helper returns the row
// it just pushed so the caller can set its state, and every such reference is used before the next
// row is added.
Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityFactors& factors,
                           const ImmunityTally& tally, const NumberLocale& locale) {
    Report rows;
    const auto figure = [&rows](const char* key, const char* label, const char* unit,
                                std::optional<double> value, std::string shown) -> ReportRow& {
        // A missing value overrides whatever shown text was passed, so callers may pass an empty
        // string where the value is absent.
        rows.push_back({key,
                        label,
                        "",
                        RowKind::Figure,
                        value,
                        {},
                        unit,
                        value ? std::move(shown) : std::string(kNoFigure)});
        return rows.back();
    };
    const auto text = [&rows](const char* key, const char* label, std::string shown) -> ReportRow& {
        ReportRow row{key, label, "", RowKind::Text};
        row.text = std::move(shown);
        rows.push_back(std::move(row));
        return rows.back();
    };
    // A count becomes a figure with its exact integer text; a missing count, as without a rated
    // power, shows kNoFigure.
    const auto count = [&](const char* key, const char* label,
                           std::optional<std::size_t> n) -> ReportRow& {
        return figure(key, label, "",
                      n ? std::optional<double>(static_cast<double>(*n)) : std::nullopt,
                      n ? std::to_string(*n) : std::string());
    };
    // A figure in W, or kNoFigure.
    const auto linear = [&](std::optional<double> value, const char* unit) {
        return value ? LinearText(*value, unit, locale) : std::string();
    };
    figure("testLevel_Vm", "Test level", "V/m", inputs.testLevel,
           LinearText(inputs.testLevel, "V/m", locale));
    text("modulation", "Modulation",
         inputs.modulation == Modulation::Cw
             ? std::string("CW")
             : "AM " + SignificantText(inputs.depthPercent, 6, locale) + " %");
    figure("calibrationField_Vm", "Field to calibrate at (peak)", "V/m", factors.calibrationField,
           LinearText(factors.calibrationField, "V/m", locale));
    // The factor is held linearly and converted for both the value and its text; for example, an
    // AM depth of 80 % gives (1 + 0.8)² = 3.24 before conversion.
    figure("modulationFactor_dB", "Modulation factor (1 + m)\u00B2", "dB",
           lin2dB(factors.modulationFactor),
           LevelText(lin2dB(factors.modulationFactor), "dB", locale));
    figure("mismatch_dB", "Mismatch factor", "dB", factors.mismatch_dB,
           LevelText(factors.mismatch_dB, "dB", locale));
    figure("distance_m", "Distance", "m", inputs.distance, LevelText(inputs.distance, "m", locale));
    count("testFrequencies", "Test frequencies", factors.frequencies);
    // Shown only where there are such; a program reads 0.
    ReportRow& notEvaluated =
        count("notEvaluated", "Frequencies not evaluated", tally.notEvaluated);
    // With nothing unevaluated, only the text is blanked and the value stays; otherwise the row
    // turns Failed.
    if (tally.notEvaluated == 0) {
        notEvaluated.text.clear();
    } else {
        notEvaluated.state = RowState::Failed;
    }
    figure("testLength_s", "Test length", "s", factors.testLength,
           DurationText(factors.testLength));
    // The worst frequency and its power exist only together: both are empty while tally.worst is
    // unset, whatever worstFrequency and worstPower_W hold.
    const std::optional<double> worstFrequency =
        tally.worst ? std::optional<double>(tally.worstFrequency) : std::nullopt;
    const std::optional<double> worstPower =
        tally.worst ? std::optional<double>(tally.worstPower_W) : std::nullopt;
    figure("worstFrequency_Hz", "Worst frequency", "Hz", worstFrequency,
           linear(worstFrequency, "Hz"));
    figure("worstPower_W", "Required power there", "W", worstPower, linear(worstPower, "W"));
    figure("maxRequired_W", "Smallest amplifier rating for the band", "W", tally.maxRequiredPower_W,
           linear(tally.maxRequiredPower_W, "W"));
    figure("maxRequired_dBm", "Smallest amplifier rating for the band", "dBm",
           tally.maxRequiredPower_dBm,
           tally.maxRequiredPower_dBm ? LevelText(*tally.maxRequiredPower_dBm, "dBm", locale)
                                      : std::string());
    // Without a rated power nothing is short or marginal, nor is anything not: no counts.
    const bool rated = inputs.ratedPower.has_value();
    // The state is set through the row that count returns, and it follows the tally's count.
    count("shortCount", "Frequencies short of power",
          rated ? std::optional<std::size_t>(tally.shortCount) : std::nullopt)
        .state = tally.shortCount > 0 ? RowState::Fail : RowState::Plain;
    count("marginalCount", "Frequencies with less than 1 dB headroom",
          rated ? std::optional<std::size_t>(tally.marginalCount) : std::nullopt)
        .state = tally.marginalCount > 0 ? RowState::Warning : RowState::Plain;
    // Chosen in order, shortness first: with 2 short and 3 unevaluated frequencies the text reads
    // "short of power at 2 frequencies". Unevaluated frequencies give "none" only when none is
    // short, and without a rated power the row keeps the empty text it was made with.
    ReportRow& verdict = text("verdict", "Verdict", "");
    if (rated && tally.shortCount > 0) {
        verdict.text = "the amplifier is short of power at " + std::to_string(tally.shortCount) +
                       " frequencies";
        verdict.state = RowState::Fail;
    } else if (rated && tally.notEvaluated > 0) {
        // A band that was not checked everywhere is not covered.
        verdict.text = "none: " + std::to_string(tally.notEvaluated) + " of " +
                       std::to_string(tally.frequencies) + " test frequencies not evaluated";
        verdict.state = RowState::Failed;
    } else if (rated) {
        verdict.text = "the amplifier covers the band";
        verdict.state = RowState::Pass;
    }
    // This row is always present; its text is empty and its state Plain unless some point lies
    // inside the near field.
    ReportRow& warning = text("nearFieldWarning", "Warning",
                              tally.anyInsideNearField
                                  ? "d lies in the reactive near field at the lowest frequencies: "
                                    "the far-field formula underestimates the power needed there."
                                  : "");
    warning.state = tally.anyInsideNearField ? RowState::Warning : RowState::Plain;
    return rows;
}

// The plan is passed where ImmunityFactors is expected, so the plan must be usable as its factors,
// and its own tally supplies the counts.
Report ImmunitySummaryRows(const ImmunityInputs& inputs, const ImmunityPlan& plan,
                           const NumberLocale& locale) {
    return ImmunitySummaryRows(inputs, plan, plan.tally, locale);
}

// The code relies on firstFailureFrequency being set whenever firstFailure is, since it reads that
// frequency without a check.
std::string NotEvaluatedText(const ImmunityTally& tally) {
    if (!tally.firstFailure) {
        return {};
    }
    return std::to_string(tally.notEvaluated) + " of " + std::to_string(tally.frequencies) +
           " test frequencies not evaluated, the first at " +
           FrequencyText(*tally.firstFailureFrequency) + ": " + *tally.firstFailure;
}

// A figure that may come from a table shows the table's file in place of a number and then carries
// no value. The rated power has three forms: none, a table, or a constant in dBm shown in watts.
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
        // Rounded through the same RatedWatts as the per-frequency Rated power column, so the
        // inputs and the rows agree.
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
    // Log points take precedence: when logPoints is set, the step percent is not shown.
    text("step", "Step",
         inputs.logPoints ? std::to_string(*inputs.logPoints) + " log points"
                          : SignificantText(inputs.stepPercent, 6, locale) + " %");
    level("dwell_s", "Dwell", "s", inputs.dwell);
    // The count is also given as a numeric value so a program reads it as a figure, while its text
    // is the exact integer.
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
