// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "emc/measurement_chain.h"
#include "emc/transducer.h"

namespace zantrix {

// The chain file: the elements in signal order, each table named by its file (UTF-8, "/"
// between folders, relative to the chain file's folder), as the window opens and saves it:
//   {"elements": [
//     {"kind": "antenna-factor", "file": "af.csv"},
//     {"kind": "cable", "file": "cable.s2p"},
//     {"kind": "amplifier", "file": "preamp.s2p", "interpolation": "log"},
//     {"kind": "attenuator", "dB": 6}
//   ]}

struct ChainElement {
    TransducerKind kind = TransducerKind::AntennaFactor;
    std::filesystem::path file;  // a table's file; empty for an attenuator
    Interpolation interpolation = Interpolation::Linear;
    double attenuation_dB = 0.0;  // an attenuator's

    bool operator==(const ChainElement&) const = default;
};

struct ChainDescription {
    std::vector<ChainElement> elements;

    bool operator==(const ChainDescription&) const = default;
};

// The description a chain file's text gives, its paths as written. Reads no other file. Raises
// EmcInputError naming source: text that is not JSON (with its line), a key that appears twice,
// an unknown key or kind (by name), a missing or mistyped value, a negative attenuation, a file
// where a kind takes none. Whether the chain has its one antenna is not checked here, so that a
// chain can be saved and opened while it is built.
ChainDescription ParseChainText(std::string_view text, const std::filesystem::path& source);

// The text of a chain file that will lie in folder: an absolute path is written relative to
// folder where it can be (on another drive it stays absolute), a relative path as it is, taken
// as relative to the chain's folder already. ParseChainText gives back the same description for
// relative paths; ReadChainFile on the saved file gives back the same files.
std::string ChainFileText(const ChainDescription& chain, const std::filesystem::path& folder);

// The description in a chain file, each path resolved against the chain file's folder.
ChainDescription ReadChainFile(const std::filesystem::path& chainFile);

// One element of a description as the chain holds it: its table read from its file (a path as
// ReadChainFile gives it), named in messages by its kind and file name ("cable cable.s2p"), or
// its attenuator. Raises EmcInputError for a file that does not read.
Transducer LoadElement(const ChainElement& element);

// Reads the tables of a description (paths as ReadChainFile gives them) into a chain for a limit
// of `quantity`. Each element is named in messages by its kind and file name ("cable
// cable.s2p"). Raises EmcInputError for a file that does not read, and, naming chainFile, for a
// chain that does not serve the limit (CheckChainFor: a radiated chain without its one antenna,
// an antenna in a conducted one).
MeasurementChain LoadChain(const ChainDescription& chain, const std::filesystem::path& chainFile,
                           LimitQuantity quantity = LimitQuantity::Field);
MeasurementChain LoadChain(const std::filesystem::path& chainFile,
                           LimitQuantity quantity = LimitQuantity::Field);

}  // namespace zantrix
