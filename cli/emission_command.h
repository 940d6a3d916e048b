// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/link_plan.h"
#include "emc/emission_limits.h"

namespace CLI {
class App;
}

namespace zantrix::cli {

// `zantrix-cli emission`: receiver readings through a measurement chain to field strength,
// against an emission limit.
struct EmissionCommandLine {
    std::string chain;                      // the chain file
    std::vector<std::string> readings;      // scan files, merged by maximum
    std::vector<std::string> reading;       // typed readings, "FREQ=LEVEL"
    std::optional<std::string> levelUnit;   // "dBm", "dBuV", "dBmV" for files that name none
    std::optional<std::string> limit;       // "cispr32-b"
    std::optional<std::string> limitFile;   // a limit-line file, instead of --limit
    std::optional<std::string> distance;    // "3m"; none for a conducted limit
    std::optional<std::string> detector;    // "qp", "av", "pk"
    bool peaks = false;                     // the suspect list instead of every reading
    std::optional<std::string> excursion;   // dB
    std::optional<std::string> acceptance;  // dB
    std::optional<std::string> maxPeaks;    // a count
    Format format = Format::Table;
    std::optional<std::string> report;  // the test report's HTML file
    std::optional<std::string> title;   // the report's title
    std::vector<std::string> notes;     // the report's notes
};

// What writing the emission answer came to, for the exit status.
struct EmissionOutcome {
    bool written = true;  // every byte reached the stream
    bool failed = false;  // a reading fails its limit
    std::size_t readings = 0;
    std::size_t unevaluated = 0;
    std::string firstFailure;  // why the first reading not evaluated was not
    // Why the report could not be written ("/x/r.html: No such file or directory"), in which
    // case nothing was written to the stream either; empty otherwise.
    std::string reportFailure;
};

// The subcommand and its options, filling `commandLine` and `failOnExceed` as they are parsed;
// the format stays a name in `format` until the parse is done.
CLI::App* AddEmissionCommand(CLI::App& app, EmissionCommandLine& commandLine, std::string& format,
                             bool& failOnExceed);

// The measuring distance `distance` (as typed after --distance) for `limit`: required for a
// radiated limit, read and held to 1 m to 100 m; refused for a conducted one, which has none
// (EmissionCheck's default distance is kept). Raises UsageError naming --distance.
double CheckDistanceFor(const LimitDefinition& limit, const std::optional<std::string>& distance);

// Reads the files, then evaluates each reading and writes its row as it goes, in the chosen
// format, and the summary last. Raises UsageError and EmcInputError (naming file and line) for
// what the user must mend, before anything is written. A reading that cannot be evaluated (a
// frequency outside a table of the chain or outside the limit) is written as such and counted.
// With a report, the report is written first, whole or not at all (ReplaceFileContents), dated
// by ReportInstantNow; where it cannot be written, nothing is written to the stream and the
// outcome says why.
EmissionOutcome AnswerEmission(const EmissionCommandLine& commandLine, std::FILE* out);

}  // namespace zantrix::cli
