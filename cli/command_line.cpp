// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "cli/emission_command.h"
#include "cli/immunity_command.h"
#include "cli/link_plan.h"
#include "cli/output_sink.h"
#include "cli/output_writers.h"
#include "cli/report_writers.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "emc/emc_failures.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/prefixes.h"

namespace zantrix::cli {

namespace {

// The program's name heads every error line written by Report and starts the text that --version
// prints.
constexpr const char* kProgram = "zantrix-cli";

// Pads `text` with blanks to at least `width` columns and never cuts it: "f" at width 5 becomes "f
// ", while a twelve-letter name at width 11 stays twelve letters long and pushes its row's next
// column right.
std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// Builds the help footer from the Quantities() and ParsePrefixes() tables each time it runs, so
// the quantities, units and prefix letters it lists are the ones the value reader takes.
std::string HelpFooter() {
    std::string text = "Quantities (key, symbol, units; the first unit is the default):\n";
    for (const QuantityInfo& q : Quantities()) {
        // One row per quantity: the name padded to 11 columns, the symbol to 5, then that
        // quantity's units.
        text += "  " + Padded(std::string(q.name), 11) + Padded(std::string(q.symbol), 5) +
                UnitList(q.key) + "\n";
    }
    text +=
        "Inputs are f, Gt, Gr, R and Ptx; one of Prx, E, H, S may be given as a target, which\n"
        "solves backwards for Ptx.\n\n"
        "VALUE: a number (\".\" as decimal point, optional exponent), an optional prefix letter\n"
        "(";
    // The prefix letters are separated by single blanks with none after the last, so the closing
    // parenthesis written next follows the last letter directly.
    for (const ParsePrefix& prefix : ParsePrefixes()) {
        text += std::string(prefix.letter) + (&prefix == &ParsePrefixes().back() ? "" : " ");
    }
    text +=
        ")\nand optionally one of the quantity's units: 2.4GHz, 6dBi, 3 m, 3mm, 10mW, 140dBuV/m,\n"
        "1.5k. No prefix before a decibel unit.\n\n"
        "Formats:\n"
        "  table  the nine quantities as the window shows them, then the link figures (default);\n"
        "         a sweep gives one row per point\n"
        "  csv    a header row, then one row per point: plain numbers in the chosen units\n"
        "  json   one object per point, an array of them for a sweep\n"
        "With --exposure every format adds the limits at f, the percent of each (in power\n"
        "terms, as the index counts it; the field ratios of E and H beside them), the exposure\n"
        "index, the verdict, the compliance distance and the largest complying Ptx.\n"
        "With --receiver or --sensitivity (and --tx-loss, --rx-loss, --extra-loss,\n"
        "--antenna-size, --margin, --fresnel-at) every format adds the link budget: EIRP after\n"
        "the feeder loss, the power at the receiver input, the noise floor\n"
        "10*log10(k*290K*B) + NF, the sensitivity (noise floor + SNR), the margin, the\n"
        "greatest free-space range (zero margin), the first Fresnel zone and its 60 %\n"
        "clearance, and the far-field distance 2*D^2/lambda of each antenna given.\n"
        "With --atmosphere or --rain every format adds the propagation of the path: the air\n"
        "(p, P, T, rho, e), the specific attenuation of oxygen, water vapour and both (ITU-R\n"
        "P.676-13, 1-1000 GHz) and their loss over R; the rain's k and alpha (P.838-3), its\n"
        "specific attenuation at R0.01 and the fade exceeded for p % of the time (P.530-18,\n"
        "0.001-1 %), with the availability 100 - p. The nine quantities stay free space; with a\n"
        "budget these losses lower the power at the receiver input and the margin, and the\n"
        "greatest range is solved with them. R0.01 is the rain rate exceeded for 0.01 % of an\n"
        "average year where the link stands (ITU-R P.837 maps, national met services).\n"
        "--settings FILE: a file with no readable setting is refused; each line that is not\n"
        "read is named on standard error.\n\n"
        "Exit status: 0 success, 2 usage error, 3 calculation failure, 1 output not written\n"
        "(a full disk: nothing more is computed after the first write that fails). A closed\n"
        "pipe (zantrix-cli ... | head) ends the program quietly through SIGPIPE, as it ends\n"
        "other Unix tools.\n\n"
        "Examples:\n"
        "  Forward link:\n"
        "    zantrix-cli f=2.4GHz Gt=6dBi Gr=3dBi R=100m Ptx=100mW\n"
        "  Backward solve for the power that gives 140 dBuV/m at 3 m:\n"
        "    zantrix-cli f=900MHz R=3m E=140dBuV/m --unit Ptx=dBm\n"
        "  Log sweep of the distance, as CSV:\n"
        "    zantrix-cli --format csv --sweep R=1m:10km:41:log f=868MHz Ptx=25mW\n"
        "  Link budget of a 2.4 GHz link with a 1 MHz receiver:\n"
        "    zantrix-cli f=2.4GHz Gt=6dBi Gr=3dBi R=1km Ptx=100mW --receiver\n"
        "                B=1MHz,NF=3dB,SNR=10dB --tx-loss 2dB --rx-loss 1dB\n"
        "  A 23 GHz link of 10 km in the standard air and 42 mm/h rain, for 99.99 %:\n"
        "    zantrix-cli f=23GHz Gt=38dBi Gr=38dBi R=10km Ptx=100mW --sensitivity -80dBm\n"
        "                --atmosphere standard --rain R=42,tilt=90\n"
        "  RF exposure of a 2 m station, 50 % duty, with ground reflection:\n"
        "    zantrix-cli --exposure fcc-general --duty 50 --ground-reflection f=146MHz\n"
        "                Gt=4.77121dBi R=2m Ptx=100W\n";
    return text;
}

// Turns a message into a single line: each newline becomes a blank and trailing blanks are
// dropped, so "bad\nvalue\n" becomes "bad value".
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Every error reaches `err` as "zantrix-cli: message" on a line of its own, however many lines the
// message had.
void Report(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, OneLine(message).c_str());
}

}  // namespace

// Matches the name exactly and with its case, so "CSV" is refused. It serves the link's --format
// and both subcommands' --format, and its UsageError is caught in RunCommandLine and ends with
// exit status 2.
Format ReadFormat(const std::string& name) {
    if (name == "table") {
        return Format::Table;
    }
    if (name == "csv") {
        return Format::Csv;
    }
    if (name == "json") {
        return Format::Json;
    }
    throw UsageError("--format " + name + ": unknown format (formats: table, csv, json)");
}

// Declares every option bound to a local, parses, and then copies into `commandLine` only the
// options that were given. After that it takes one of two paths: a subcommand (emission or
// immunity), or the link plan. Each failure is mapped to one exit status before anything of the
// answer is written.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app(
        "Free-space radio-link calculator: the link of the Zantrix window, for scripts,"
        " sweeps and tables.",
        kProgram);
    app.footer(HelpFooter());
    // CLI11 reports --version by throwing CallForVersion whose text is this string; the parse
    // handler below prints it.
    app.set_version_flag("--version", std::string(kProgram) + " " + ZANTRIX_VERSION);

    CommandLine commandLine;
    std::string settingsFile;
    std::string sweep;
    app.add_option("--settings", settingsFile,
                   "Start from this settings file instead of the built-in link; its units become "
                   "the output units")
        ->type_name("FILE");
    // allow_extra_args(false) makes each --unit take a single Q=UNIT, so the words after it go on
    // to the positional assignments.
    app.add_option("--unit", commandLine.units, "Write quantity Q in UNIT (repeatable)")
        ->type_name("Q=UNIT")
        ->allow_extra_args(false);
    // The sweep's text is only stored here; its form Q=FROM:TO:POINTS[:log] is read when the plan
    // is built.
    app.add_option("--sweep", sweep,
                   "Vary input Q from FROM to TO in POINTS points (2 to 10000000), linearly in "
                   "the base unit or, with :log, geometrically")
        ->type_name("Q=FROM:TO:POINTS[:log]");
    // The default "table" means an absent --format gives the table; the string still goes through
    // ReadFormat either way.
    std::string format = "table";
    app.add_option("--format", format, "table (default), csv or json")->type_name("FORMAT");
    std::string exposure;
    std::string duty;
    app.add_option("--exposure", exposure,
                   "Assess human RF exposure against STANDARD at every point: icnirp2020-public, "
                   "icnirp2020-occupational, fcc-general or fcc-occupational")
        ->type_name("STANDARD");
    app.add_option("--duty", duty, "Duty cycle of the transmitter for --exposure (default 100)")
        ->type_name("PERCENT");
    // The flag writes straight into `commandLine`, since a bool needs no check for whether it was
    // given.
    app.add_flag("--ground-reflection", commandLine.groundReflection,
                 "For --exposure: a ground reflection raises S by 2.56 (E and H by 1.6)");
    // The link budget, each option kept only when given.
    std::string receiver, sensitivity, txLoss, rxLoss, extraLoss, antennaSize, margin, fresnelAt;
    app.add_option("--receiver", receiver,
                   "Link budget: the receiver's noise bandwidth, noise figure and required SNR")
        ->type_name("B=BW,NF=dB,SNR=dB");
    app.add_option("--sensitivity", sensitivity,
                   "Link budget: the receiver's sensitivity instead of --receiver")
        ->type_name("dBm");
    app.add_option("--tx-loss", txLoss,
                   "Link budget: transmitter feeder loss, -200 to 200 dB (default 0 dB)")
        ->type_name("dB");
    app.add_option("--rx-loss", rxLoss,
                   "Link budget: receiver feeder loss, -200 to 200 dB (default 0 dB)")
        ->type_name("dB");
    app.add_option(
           "--extra-loss", extraLoss,
           "Link budget: further path losses beyond free space, -200 to 200 dB (default 0 dB)")
        ->type_name("dB");
    app.add_option("--antenna-size", antennaSize,
                   "Link budget: the antennas' largest dimensions, for the far-field distance")
        ->type_name("Dt=SIZE,Dr=SIZE");
    app.add_option("--margin", margin,
                   "Link budget: the range at which this margin (-200 to 200 dB) is left")
        ->type_name("dB");
    app.add_option("--fresnel-at", fresnelAt,
                   "Link budget: the Fresnel zone also at this distance from the transmitter")
        ->type_name("DISTANCE");
    // Propagation beyond free space.
    std::string atmosphere, rain;
    app.add_option("--atmosphere", atmosphere,
                   "The gases of the path (ITU-R P.676-13): p=HPA,T=K,rho=G_PER_M3 with the "
                   "dry-air pressure p, or P=HPA,... with the total pressure, or altitude=H, or "
                   "standard")
        ->type_name("AIR");
    app.add_option("--rain", rain,
                   "The rain of the path (ITU-R P.838-3, P.530-18): "
                   "R=MM_PER_H[,tilt=DEG][,elevation=DEG][,p=PERCENT]")
        ->type_name("RAIN");
    // Positional words collect here, in the order given.
    app.add_option("assignments", commandLine.assignments,
                   "Quantity Q (key or symbol, any letter case) set to VALUE")
        ->type_name("Q=VALUE");

    EmissionCommandLine emission;
    std::string emissionFormat = "table";
    bool failOnExceed = false;
    CLI::App* emissionCommand = AddEmissionCommand(app, emission, emissionFormat, failOnExceed);
    ImmunityCommandLine immunity;
    std::string immunityFormat = "table";
    CLI::App* immunityCommand = AddImmunityCommand(app, immunity, immunityFormat);
    // Allows no subcommand or exactly one; with none, the link path below runs.
    app.require_subcommand(0, 1);

    try {
        // Help and version are reported by CLI11 as exceptions. Both print to `out` and succeed,
        // while any other parse error goes to `err` as a usage error before anything reaches
        // `out`.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), out);
        return kExitSuccess;
    } catch (const CLI::CallForVersion& version) {
        std::fprintf(out, "%s\n", version.what());
        return kExitSuccess;
    } catch (const CLI::ParseError& error) {
        Report(err, error.what());
        return kExitUsage;
    }
    // The settings file counts once the option was given, even with an empty name, so that the
    // empty name still reaches the plan rather than being mistaken for an absent option.
    if (!settingsFile.empty() || app.count("--settings") > 0) {
        commandLine.settingsFile = settingsFile;
    }
    // The count separates an absent option from one given with an empty value, which the local's
    // empty default could not show.
    if (app.count("--sweep") > 0) {
        commandLine.sweep = sweep;
    }
    if (app.count("--exposure") > 0) {
        commandLine.exposure = exposure;
    }
    if (app.count("--duty") > 0) {
        commandLine.duty = duty;
    }
    // Gives an optional that holds the value only when the option appeared, so `--tx-loss ""`
    // yields a present, empty text that the budget reader must judge, instead of nothing.
    const auto given = [&app](const char* option, const std::string& value) {
        return app.count(option) > 0 ? std::optional<std::string>(value) : std::nullopt;
    };
    // BudgetOptions is filled by position, so this list must follow its field order: receiver,
    // sensitivity, the tx, rx and extra losses, antenna size, margin, Fresnel point.
    commandLine.budget = {given("--receiver", receiver),    given("--sensitivity", sensitivity),
                          given("--tx-loss", txLoss),       given("--rx-loss", rxLoss),
                          given("--extra-loss", extraLoss), given("--antenna-size", antennaSize),
                          given("--margin", margin),        given("--fresnel-at", fresnelAt)};
    commandLine.atmosphere = given("--atmosphere", atmosphere);
    commandLine.rain = given("--rain", rain);

    // Both subcommands refuse every top-level option, the positional assignments included. Help
    // and version never get this far, because they ended the run during the parse.
    if (emissionCommand->parsed() || immunityCommand->parsed()) {
        const CLI::App* command = emissionCommand->parsed() ? emissionCommand : immunityCommand;
        for (const CLI::Option* option : app.get_options()) {
            if (option->count() > 0) {
                Report(err,
                       option->get_name() + ": a link option, not one of " + command->get_name());
                return kExitUsage;
            }
        }
        // Each failure inside a subcommand is mapped to its exit status here; nothing escapes
        // RunCommandLine.
        try {
            if (emissionCommand->parsed()) {
                // The format is read inside the try, so an unknown one becomes exit status 2.
                emission.format = ReadFormat(emissionFormat);
                const EmissionOutcome outcome = AnswerEmission(emission, out);
                // The report is checked first because AnswerEmission writes it before any answer.
                // When it fails, the answer is never written.
                if (!outcome.reportFailure.empty()) {
                    Report(err, "emission: cannot write the report " + outcome.reportFailure);
                    return kExitOutput;
                }
                // A failed write of the answer outranks every verdict: output status 1 comes
                // before calculation status 3, which comes before verdict status 4.
                if (!outcome.written) {
                    Report(err, "cannot write the answer");
                    return kExitOutput;
                }
                if (outcome.unevaluated > 0) {
                    Report(err, "emission: " + std::to_string(outcome.unevaluated) + " of " +
                                    std::to_string(outcome.readings) +
                                    " readings not evaluated; the first: " + outcome.firstFailure);
                    return kExitCalculation;
                }
                // A failed reading changes the status only under --fail-on-exceed; without the
                // flag it is still 0.
                return failOnExceed && outcome.failed ? kExitVerdict : kExitSuccess;
            }
            immunity.format = ReadFormat(immunityFormat);
            OutputSink sink(out);
            const ImmunityOutcome outcome = WriteImmunity(immunity, sink);
            // Finish tells whether everything the sink was given reached `out`. It is checked
            // before the immunity outcome, so an output failure outranks a calculation failure.
            if (!sink.Finish()) {
                Report(err, "cannot write the answer");
                return kExitOutput;
            }
            // Every frequency is written; one that was not evaluated leaves the plan incomplete,
            // which outweighs its verdict.
            if (outcome.notEvaluated > 0) {
                Report(err, "immunity: " + outcome.failure);
                return kExitCalculation;
            }
            return immunity.failOnShort && !outcome.pass ? kExitVerdict : kExitSuccess;
        } catch (const UsageError& error) {
            Report(err, error.what());
            return kExitUsage;
        } catch (const EmcInputError& error) {
            Report(err, error.what());
            return kExitUsage;
        } catch (const ArithmeticFailure& failure) {
            Report(err, failure.what());
            return kExitCalculation;
        } catch (const std::bad_alloc&) {
            Report(err, std::string(command->get_name()) +
                            ": not enough memory for this input (a file or a count too large)");
            return kExitUsage;
        }
    }

    // The link path: ReadFormat, BuildPlan and WriteAnswer each throw the errors caught below.
    try {
        commandLine.format = ReadFormat(format);
        // BuildPlan reads and checks every option. Its warnings go to `err` before the answer is
        // written and leave the exit status at 0.
        const Plan plan = BuildPlan(commandLine);
        for (const std::string& warning : plan.warnings) {
            Report(err, warning);
        }
        // WriteAnswer returns false when the answer could not be written in full, which gives exit
        // status 1.
        if (!WriteAnswer(plan, out)) {
            Report(err, "cannot write the answer");
            return kExitOutput;
        }
    } catch (const std::bad_alloc&) {
        // An allocation failure while planning or writing is blamed on an oversized count, such as
        // the sweep's points, and reported as a usage error.
        Report(err, "not enough memory for this answer (a count too large)");
        return kExitUsage;
    } catch (const UsageError& error) {
        Report(err, error.what());
        return kExitUsage;
    } catch (const ArithmeticFailure& failure) {
        Report(err, failure.what());
        return kExitCalculation;
    }
    return kExitSuccess;
}

}  // namespace zantrix::cli
