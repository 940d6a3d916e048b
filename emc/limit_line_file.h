// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "emc/emission_limits.h"

namespace zantrix {

// A limit of the user's own, from a limit-line file:
//
//   # name: Example product limit, class 2
//   # unit: dBuV/m
//   # distance: 3 m
//   # interpolation: log
//   Frequency [MHz],Limit,Detector
//   30,50,qp
//   100,40,qp
//   100,35,qp
//   1000,35,qp
//
// Header items, each a "# key: value" line before the header row, at most once each:
// - name (required): what reports and messages call the limit; UTF-8 without control characters.
// - unit (required): dBuV/m for a radiated limit (a field at a distance), dBuV for a conducted
//   one (a voltage at a LISN's port); "µ" (U+00B5 or U+03BC) may stand for the "u", in any
//   letter case.
// - distance: the measuring distance of the levels, required for a radiated limit and refused
//   for a conducted one; a distance as the command line takes it ("3 m", "10m", "3" in metres),
//   1 m to 100 m as CheckMeasuringDistance holds it.
// - interpolation: "log" (the default) or "linear": a level runs linearly in dB between two
//   points against log f or against f.
// A "# word:" line with another word is refused naming the items (an address, "# http://...",
// is not an item); every other "#" line is a comment, wherever it stands.
//
// Then the header row, whose frequency column names its unit in brackets (Hz, kHz, MHz or GHz;
// the limit column may name the file's unit), and rows of frequency (1 Hz at least), limit in
// dBµV/m or dBµV (finite, within ±200) and detector (qp, av or pk, any letter case): the cells,
// separators and numbers of the tables of csv_reader.h.
//
// The rows of each detector are that detector's limit line, point by point. A detector's rows
// may stand in a block of their own or between the others' rows, but never go back in frequency:
// two rows at one frequency make a step (where the lower level applies, as where two rows of a
// standard meet), and a third at it is refused, as is a step at a detector's first or last
// frequency, which would have no segment on one side. Each detector needs two frequencies at
// least, and together the detectors cover their range without a gap.
//
// Each pair of neighbouring points of a detector at two frequencies gives one row of the
// definition, sloped where the levels differ, at the file's distance (0 for a conducted limit).
// The definition's id is the file's name without its folder, `file` the path as PathText writes
// it and `sha256` the digest of the bytes, so that a report names the very file it used.
//
// Raises EmcInputError naming source and the line (and what was expected) for every refusal.
LimitDefinition ParseLimitLineFile(std::string_view text, const std::filesystem::path& source);

// The file read whole (ReadFileBytes of emc_failures.h) and parsed.
std::shared_ptr<const LimitDefinition> ReadLimitLineFile(const std::filesystem::path& file);

}  // namespace zantrix
