// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "emc/immunity_plan.h"
#include "numeric/number_locale.h"

namespace zantrix {

// Where a figure of the immunity planner comes from.
enum class FigureSource { Constant, Table };
enum class RatingSource { None, Constant, Table };
// How the test frequencies are spaced: a step of a percent, or a number of points evenly in log f.
enum class StepKind { Percent, LogPoints };

// The immunity planner's inputs as its boxes and lists hold them: each value as it was typed (a
// number, a prefix where the field takes one, and optionally a unit), a table as the path of its
// file. The defaults are those of the plan and the command line.
struct ImmunityForm {
    std::string level = "10";  // V/m
    Modulation modulation = Modulation::Am;
    std::string depth;     // %
    std::string distance;  // m
    FigureSource gainSource = FigureSource::Constant;
    std::string gain = "0";  // dBi
    std::string gainTable;
    FigureSource cableSource = FigureSource::Constant;
    std::string cable = "0";  // dB
    std::string cableTable;
    std::string furtherLosses = "0";  // dB
    std::string vswr = "1";
    std::string margin = "0";  // dB
    RatingSource ratingSource = RatingSource::None;
    std::string rating = "100";  // W
    std::string ratingTable;
    std::string start = "80";
    std::string startUnit = "MHz";
    std::string stop = "1";
    std::string stopUnit = "GHz";
    StepKind stepKind = StepKind::Percent;
    std::string step;  // %
    std::string logPoints = "100";
    std::string dwell;  // s
    std::string positions;

    ImmunityForm();
};

// The plan's inputs, or why the form does not give them.
struct ImmunityFormReading {
    std::optional<ImmunityInputs> inputs;
    std::string refusal;  // "band start: Check numeric value, must be > 0!"
};

// Reads every value of the form as the main window reads its boxes (the number with the locale's
// separators, a unit typed after it where the field has units) and loads its tables (linear
// interpolation, as the command line reads them). A refusal names the box, then says why: the
// typed-value reader's message, an EmcInputError's text (file and line), a table without a file.
// What the values must be for a plan (a level above 0, a depth up to 100 %) is PlanImmunity's to
// refuse.
ImmunityFormReading ReadImmunityForm(const ImmunityForm& form, const NumberLocale& locale);

// The box that holds an input of the plan, as a refusal names it: "antenna VSWR", "antenna gain
// table" (where the form takes the gain from a table).
std::string ImmunityBoxName(const ImmunityForm& form, ImmunityInput input);

}  // namespace zantrix
