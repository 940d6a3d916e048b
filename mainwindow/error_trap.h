// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>

#include "numeric/arithmetic_failure.h"

namespace zantrix {

// The window's one error trap, set at each event that starts a computation: runs work and gives
// back the ArithmeticFailure that the numeric core or the link model raised, if one did, for the
// event to report. Nothing else is caught: any other exception is a fault of the program, not of
// the values the user typed, and is not to be shown as one.
template <typename Work>
std::optional<ArithmeticFailure> TrapArithmetic(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const ArithmeticFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace zantrix
