// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/link_plan.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "cli/propagation_options.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "core/duty_cycle.h"
#include "core/link_calculation.h"
#include "numeric/geometric_spacing.h"
#include "numeric/invariant_number.h"
#include "numeric/whole_count.h"
#include "settings/settings_commands.h"
#include "settings/settings_file.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace zantrix::cli {

namespace {

// Wraps the text in double quotes for error messages, without escaping anything inside it.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Builds "name (symbol), ..." over every quantity, appended to an error so the user sees which
// names are accepted.
std::string QuantityList() {
    std::string list;
    for (const QuantityInfo& q : Quantities()) {
        list += list.empty() ? "" : ", ";
        list += std::string(q.name) + " (" + std::string(q.symbol) + ")";
    }
    return list;
}

// rest is a view into the caller's text, so that text must outlive the Split.
struct Split {
    Key key;
    std::string_view rest;
};

// "Q=REST" with a known quantity; `argument` is the text as the error names it.
Split SplitAssignment(std::string_view argument, std::string_view text, std::string_view form) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        Fail(argument, "expected " + std::string(form));
    }
    const std::string_view name = text.substr(0, equals);
    const std::optional<Key> key = FindQuantity(name);
    if (!key) {
        Fail(argument,
             "unknown quantity " + Quoted(name) + " (quantities: " + QuantityList() + ")");
    }
    return {*key, text.substr(equals + 1)};
}

// The base value of a typed value, each refusal named with its argument.
double ReadBase(std::string_view argument, Key key, std::string_view text) {
    try {
        return *ReadValue(key, text).base;
    } catch (const UsageError& error) {
        Fail(argument, error.what());
    }
}

// A count as every count of the command line is read (ReadCount: "1e3" is 1000).
std::size_t ReadPointCount(std::string_view argument, std::string_view text) {
    // Text that is not a number becomes 0.5, a fraction, which ReadCount refuses like any count
    // that is not whole, so both cases share one message.
    const std::optional<double> number = InvariantNumberValue(text);
    const CountReading points = ReadCount(number.value_or(0.5), kMaxSweepPoints);
    if (!points.count || *points.count < kMinSweepPoints) {
        Fail(argument, "POINTS must be a whole number from " + std::to_string(kMinSweepPoints) +
                           " to " + std::to_string(kMaxSweepPoints));
    }
    return *points.count;
}

// Only an input can be swept, because outputs are computed from the inputs and cannot be set point
// by point.
Sweep ReadSweep(std::string_view argument, std::string_view text) {
    const Split split = SplitAssignment(argument, text, "Q=FROM:TO:POINTS[:log]");
    if (Quantity(split.key).role != Role::Input) {
        Fail(argument, "only an input (f, Gt, Gr, R, Ptx) can be swept");
    }
    std::vector<std::string_view> parts;
    std::string_view rest = split.rest;
    // Splits the rest at every colon: "f=1GHz:2GHz:11:log" gives "1GHz", "2GHz", "11" and "log".
    for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    parts.push_back(rest);
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "log")) {
        Fail(argument, "expected Q=FROM:TO:POINTS or Q=FROM:TO:POINTS:log");
    }
    // FROM above TO is not refused here, so a sweep can run downward.
    Sweep sweep{split.key, ReadBase(argument, split.key, parts[0]),
                ReadBase(argument, split.key, parts[1]), ReadPointCount(argument, parts[2]),
                parts.size() == 4};
    // A log sweep spaces points geometrically, which needs both ends strictly positive.
    if (sweep.logarithmic && !(sweep.from > 0.0 && sweep.to > 0.0)) {
        Fail(argument, "a log sweep needs FROM and TO above 0");
    }
    return sweep;
}

// The settings file as the window reads it, with one difference a script needs: a file in which
// no line is a setting (a wrong path, another kind of file) is refused rather than run on the
// built-in link, and each line that is not read is named in `warnings`.
void ReadSettings(const std::string& path, Plan& plan) {
    const std::string argument = "--settings " + path;
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code ec;
    // The file is checked as a regular, openable file first, so a wrong path gets a clear refusal
    // instead of a read in which every line fails.
    if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file).is_open()) {
        Fail(argument, "cannot read the file");
    }
    const SettingsRead read = ReadSettingsRecord(file);
    std::vector<std::string> unread;
    // Line i+1 of the file holds the value of quantity i, for the first kSettingsInputCount lines.
    for (std::size_t i = 0; i < kSettingsInputCount; ++i) {
        if (!read.inputs[i]) {
            unread.push_back("line " + std::to_string(i + 1) + " (" +
                             std::string(Quantities()[i].name) + ") is not a number");
        }
    }
    for (const QuantityInfo& q : Quantities()) {
        const std::size_t line = kSettingsInputCount + Index(q.key) + 1;
        // Unit lines follow the values, one per quantity in key order; a unit that is not read
        // leaves the first unit BuildPlan has already set.
        if (const std::optional<std::size_t> position = SettingsUnitPosition(read, q.key)) {
            plan.units[Index(q.key)] = &q.units[*position];
        } else {
            unread.push_back("line " + std::to_string(line) + " (unit of " + std::string(q.name) +
                             ") names no unit");
        }
    }
    // The file is refused only when every one of its kSettingsLineCount lines failed; a partly
    // readable file runs with warnings.
    if (unread.size() == kSettingsLineCount) {
        Fail(argument, "not a settings file: none of its first " +
                           std::to_string(kSettingsLineCount) + " lines is a setting");
    }
    // Values are applied only after that check, so a refused file leaves plan.start as it was.
    ApplySettingsInputs(read, plan.start);
    for (const std::string& line : unread) {
        plan.warnings.push_back(argument + ": " + line + ", ignored");
    }
}

std::string StandardList() {
    std::string list;
    for (const ExposureStandardInfo& info : ExposureStandards()) {
        list += list.empty() ? "" : ", ";
        list += info.id;
    }
    return list;
}

// --exposure, --duty and --ground-reflection; the last two only with a standard to apply them to.
std::optional<ExposureOptions> ReadExposure(const CommandLine& commandLine) {
    if (!commandLine.exposure) {
        if (commandLine.duty) {
            Fail("--duty " + *commandLine.duty, "needs --exposure");
        }
        if (commandLine.groundReflection) {
            Fail("--ground-reflection", "needs --exposure");
        }
        return std::nullopt;
    }
    ExposureOptions options;
    const std::optional<ExposureStandard> standard = StandardFromId(*commandLine.exposure);
    if (!standard) {
        Fail("--exposure " + *commandLine.exposure,
             "unknown standard (standards: " + StandardList() + ")");
    }
    options.standard = *standard;
    if (commandLine.duty) {
        // "50" or "50%": the percent sign is optional.
        const TypedValue duty = ReadDutyCycle(*commandLine.duty, {.syntax = TypedSyntax::Strict});
        if (duty.Refused()) {
            Fail("--duty " + *commandLine.duty, duty.refusal);
        }
        // The duty cycle is stored in its base value, the percentage.
        options.dutyPercent = *duty.base;
    }
    options.groundReflection = commandLine.groundReflection;
    return options;
}

}  // namespace

// Layers the link in order: constants and default inputs, then the settings file, then --unit,
// then the assignments, then the sweep, so each later source overrides the earlier.
Plan BuildPlan(const CommandLine& commandLine) {
    Plan plan;
    plan.format = commandLine.format;
    SetConstants(plan.start);
    ApplyDefaultInputs(plan.start);
    for (const QuantityInfo& q : Quantities()) {
        // The first unit in each quantity's list is its default display unit.
        plan.units[Index(q.key)] = &q.units.front();
    }
    if (commandLine.settingsFile) {
        ReadSettings(*commandLine.settingsFile, plan);
    }

    // Each quantity's unit at most once, as each quantity's value.
    std::array<const std::string*, kQuantityCount> unitGiven{};
    for (const std::string& argument : commandLine.units) {
        const Split split = SplitAssignment("--unit " + argument, argument, "Q=UNIT");
        if (unitGiven[Index(split.key)]) {
            Fail("--unit " + argument, "the unit of " + std::string(Quantity(split.key).name) +
                                           " is already given by --unit " +
                                           *unitGiven[Index(split.key)]);
        }
        unitGiven[Index(split.key)] = &argument;
        const UnitRule* rule = FindUnitName(split.key, split.rest);
        if (!rule) {
            Fail("--unit " + argument, "unknown unit " + Quoted(split.rest) + " for " +
                                           std::string(Quantity(split.key).name) +
                                           " (units: " + UnitList(split.key) + ")");
        }
        plan.units[Index(split.key)] = rule;
    }

    // Every quantity at most once. The inputs are stored as they come; the one forward solve at
    // the end gives what editing them one by one in key order gives. A target waits for it.
    std::array<const std::string*, kQuantityCount> given{};
    const std::string* targetArgument = nullptr;
    for (const std::string& argument : commandLine.assignments) {
        const Split split = SplitAssignment(argument, argument, "Q=VALUE");
        const QuantityInfo& q = Quantity(split.key);
        if (given[Index(split.key)]) {
            Fail(argument,
                 std::string(q.name) + " is already given by " + *given[Index(split.key)]);
        }
        given[Index(split.key)] = &argument;
        const double value = ReadBase(argument, split.key, split.rest);
        // Inputs go straight into the start state; an output such as Prx, E, H or S becomes the
        // single target.
        if (q.role == Role::Input) {
            plan.start[split.key] = value;
        } else if (plan.target) {
            Fail(argument,
                 "only one of Prx, E, H, S can be given; " + *targetArgument + " is given already");
        } else {
            plan.target = split.key;
            plan.targetValue = value;
            targetArgument = &argument;
        }
    }
    // A target is met by solving for Ptx, so a Ptx given alongside it would be overwritten.
    if (plan.target && given[Index(Key::TxPow)]) {
        Fail(*given[Index(Key::TxPow)],
             "Ptx cannot be given with a target (" + *targetArgument + "), which solves for Ptx");
    }

    if (commandLine.sweep) {
        const std::string argument = "--sweep " + *commandLine.sweep;
        const Sweep sweep = ReadSweep(argument, *commandLine.sweep);
        if (given[Index(sweep.key)]) {
            Fail(argument, "the swept quantity is also given by " + *given[Index(sweep.key)]);
        }
        if (plan.target && sweep.key == Key::TxPow) {
            Fail(argument, "Ptx cannot be swept with a target (" + *targetArgument +
                               "), which solves for Ptx");
        }
        // The sweep claims its quantity in given, so the check below does not test the swept value
        // from the settings file or the defaults.
        given[Index(sweep.key)] = &*commandLine.sweep;
        // The start holds FROM, so point 0 needs no edit in SolvePoint.
        plan.start[sweep.key] = sweep.from;
        plan.sweep = sweep;
    }

    // Inputs that came from the settings file pass the window's refusals too.
    for (const QuantityInfo& q : Quantities()) {
        if (q.role == Role::Input && !given[Index(q.key)]) {
            const double value = plan.start[q.key];
            if (RefusesTyped(q, value) || RefusesBase(q.units.front(), value)) {
                Fail(commandLine.settingsFile ? "--settings " + *commandLine.settingsFile
                                              : std::string(q.name),
                     std::string(q.name) + ": " + std::string(kMustBePositiveMessage));
            }
        }
    }
    plan.exposure = ReadExposure(commandLine);
    // Re-editing the frequency with its own value is the single forward solve that brings every
    // derived quantity in line with the stored inputs.
    ApplyEdit(plan.start, Key::Frequency, plan.start[Key::Frequency]);
    plan.budget = ReadBudget(commandLine.budget, plan.start[Key::Distance]);
    plan.propagation = ReadPropagation(commandLine.atmosphere, commandLine.rain);
    // The budget takes the propagation settings only when both were given.
    if (plan.budget && plan.propagation) {
        plan.budget->propagation = *plan.propagation;
    }
    return plan;
}

std::size_t PointCount(const Plan& plan) {
    return plan.sweep ? plan.sweep->points : 1;
}

// The endpoints are returned exactly, so rounding never moves FROM or TO; between them a linear
// sweep from 1 to 2 over 11 points gives t = 5/10 at index 5, or 1.5.
double SweepValue(const Sweep& sweep, std::size_t index) {
    if (index == 0) {
        return sweep.from;
    }
    if (index + 1 >= sweep.points) {
        return sweep.to;
    }
    if (sweep.logarithmic) {
        return GeometricPoint(sweep.from, sweep.to, index, sweep.points);
    }
    const double t = static_cast<double>(index) / static_cast<double>(sweep.points - 1);
    return sweep.from + (sweep.to - sweep.from) * t;
}

// Each point starts over from plan.start, so points never depend on one another; the target is
// applied after the swept value, so Ptx is solved for that point's value.
void SolvePoint(const Plan& plan, std::size_t index, LinkState& link) {
    link = plan.start;
    if (plan.sweep && index > 0) {
        ApplyEdit(link, plan.sweep->key, SweepValue(*plan.sweep, index));
    }
    if (plan.target) {
        ApplyEdit(link, *plan.target, plan.targetValue);
    }
}

}  // namespace zantrix::cli
