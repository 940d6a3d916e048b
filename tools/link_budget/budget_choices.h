// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/link_budget.h"
#include "core/link_budget_fields.h"
#include "tools/shared/choice_lookup.h"

namespace zantrix {

// The Link Budget window's inputs as they are kept between runs, and read by the plot for its
// margin. Both forms of the receiver are kept, so that switching between them loses neither.
struct BudgetChoices {
    // Each input by BudgetInput, in dB, dBm, Hz or m; empty where none is given (a loss not given
    // is 0 dB).
    std::array<std::optional<double>, kBudgetInputCount> values{};
    // The receiver is described by the sensitivity typed for it, not by its noise.
    bool typedSensitivity = false;

    std::optional<double>& operator[](BudgetInput input) { return values[Index(input)]; }
    const std::optional<double>& operator[](BudgetInput input) const {
        return values[Index(input)];
    }
};

// What the budget is computed from: the losses (0 dB where not given), the chosen form of the
// receiver (a sensitivity form without a sensitivity describes no receiver), and the optional
// inputs.
LinkBudgetInputs BudgetInputsOf(const BudgetChoices& choices);

// The first input the budget refuses in either form of the receiver, on a path of any length
// (a Fresnel point is refused only when it is not above 0 m); none when all are accepted.
std::optional<BudgetInputError> RefusedBudgetInput(const BudgetChoices& choices);

// Reads the kept inputs ("Budget/txFeederLoss", ..., "Budget/receiver"). What is stored is
// outside input: a value that does not read whole as a number, or that the budget refuses, is
// not given; a receiver form other than "noise" or "sensitivity" is the noise.
BudgetChoices ReadBudgetChoices(const ChoiceLookup& lookup);

// The names and texts that ReadBudgetChoices reads back as `choices`: each value in its shortest
// exact form, an empty text for one not given.
std::vector<std::pair<std::string, std::string>> BudgetChoiceEntries(const BudgetChoices& choices);

}  // namespace zantrix
