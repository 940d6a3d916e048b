// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/link_budget.h"

namespace zantrix::cli {

// The link budget's options as the option parser hands them over, not yet checked.
struct BudgetOptions {
    std::optional<std::string> receiver;     // "B=25kHz,NF=5dB,SNR=12dB"
    std::optional<std::string> sensitivity;  // "-110dBm"
    std::optional<std::string> txLoss;       // "2dB"
    std::optional<std::string> rxLoss;
    std::optional<std::string> extraLoss;
    std::optional<std::string> antennaSize;  // "Dt=0.6m,Dr=10cm"
    std::optional<std::string> margin;       // a chosen margin, "10dB"
    std::optional<std::string> fresnelAt;    // a point of the path, "250m" from the transmitter

    bool Any() const {
        return receiver || sensitivity || txLoss || rxLoss || extraLoss || antennaSize || margin ||
               fresnelAt;
    }
};

// Reads the budget's options; nothing when none is given. Raises UsageError naming the option:
// an unreadable value, --receiver with --sensitivity, an unknown part of --receiver or
// --antenna-size, and every input the budget refuses (B ≤ 0, NF < 0, a size ≤ 0, a Fresnel point
// outside a path of length `distance`).
std::optional<LinkBudgetInputs> ReadBudget(const BudgetOptions& options, double distance);

}  // namespace zantrix::cli
