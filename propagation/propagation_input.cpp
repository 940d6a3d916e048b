// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/propagation_input.h"

#include <cmath>

namespace zantrix {

// The error is an InvalidArgument ArithmeticFailure that carries the message and also records
// which input was refused, for Input() to report.
PropagationInputError::PropagationInputError(PropagationInput input, const std::string& message)
    : ArithmeticFailure(FailureKind::InvalidArgument, message), input_(input) {}

// The caller evaluates the condition. The message becomes a std::string only when the check
// throws.
void RequirePropagationInput(bool valid, PropagationInput input, const char* message) {
    if (!valid) {
        throw PropagationInputError(input, message);
    }
}

void CheckFrequency_GHz(double frequency_GHz) {
    // Written so that a NaN fails it.
    RequirePropagationInput(
        frequency_GHz >= kMinimumFrequency_GHz && frequency_GHz <= kMaximumFrequency_GHz,
        PropagationInput::Frequency, "the frequency must be from 1 GHz to 1000 GHz");
}

}  // namespace zantrix
