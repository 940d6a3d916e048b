// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/budget_options.h"
#include "core/exposure_assessment.h"
#include "core/link_state.h"

namespace zantrix::cli {

enum class Format { Table, Csv, Json };

// The command line as the option parser hands it over, not yet checked.
struct CommandLine {
    std::optional<std::string> settingsFile;
    std::vector<std::string> units;    // "Q=UNIT"
    std::optional<std::string> sweep;  // "Q=FROM:TO:POINTS[:log]"
    Format format = Format::Table;
    std::vector<std::string> assignments;  // "Q=VALUE"
    std::optional<std::string> exposure;   // a standard's id
    std::optional<std::string> duty;       // PERCENT
    bool groundReflection = false;
    BudgetOptions budget;
    std::optional<std::string> atmosphere;  // "p=HPA,T=K,rho=G_PER_M3", "altitude=H", "standard"
    std::optional<std::string> rain;        // "R=MM_PER_H[,tilt=DEG][,elevation=DEG][,p=PERCENT]"
};

inline constexpr std::size_t kMinSweepPoints = 2;
inline constexpr std::size_t kMaxSweepPoints = 10'000'000;

// One input varied over the points of a sweep, in base units.
struct Sweep {
    Key key;
    double from;
    double to;
    std::size_t points;
    bool logarithmic;
};

// What the program computes: a starting link with every given input in place, at most one
// target that solves backwards for Ptx, at most one sweep, and the unit each quantity is written
// in.
struct Plan {
    LinkState start;  // solved forward, with a swept input at its first value
    std::optional<Key> target;
    double targetValue = 0.0;  // base unit
    std::optional<Sweep> sweep;
    std::array<const UnitRule*, kQuantityCount> units{};
    Format format = Format::Table;
    std::optional<ExposureOptions> exposure;  // assess every point against this standard
    std::optional<LinkBudgetInputs> budget;   // the link budget of every point
    // The gases and rain of every point's path; the budget, where there is one, takes their
    // losses.
    std::optional<PropagationInputs> propagation;
    std::vector<std::string> warnings;  // what was read but ignored, for standard error
};

// Checks and reads the command line: the settings file (the window's reader; its unit positions
// choose the output units), the units, the inputs, the target, the sweep and the exposure options.
// Raises UsageError naming the argument, or ArithmeticFailure when the starting link cannot be
// solved.
Plan BuildPlan(const CommandLine& commandLine);

// "table", "csv" or "json"; UsageError for another name.
Format ReadFormat(const std::string& name);

std::size_t PointCount(const Plan& plan);
// The swept input's value at point `index`; the first and the last point are FROM and TO exactly.
double SweepValue(const Sweep& sweep, std::size_t index);
// The link at point `index`: the swept input set as an edit of the window sets it, then the
// target, which solves for Ptx again. Raises ArithmeticFailure.
void SolvePoint(const Plan& plan, std::size_t index, LinkState& link);

}  // namespace zantrix::cli
