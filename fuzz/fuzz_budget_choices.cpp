// SPDX-License-Identifier: GPL-3.0-or-later
// The Link Budget window's kept inputs are read from the user's preferences file, which anything
// may have written, and the plot reads them too. The input is taken as "name=value" lines;
// whatever they hold, every input read back is one the budget accepts in either form of the
// receiver and every propagation input one the methods accept (the availability within 99 to
// 99.999 %), the budget of any link computes from them without a refusal, and what was read
// writes out as entries that read back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/link_budget.h"
#include "fuzz/stored_choices.h"
#include "tools/link_budget/budget_choices.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using zantrix::fuzzing::Stored;

zantrix::BudgetChoices Read(const Stored& stored) {
    return zantrix::ReadBudgetChoices(zantrix::fuzzing::LookupIn(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));

    const BudgetChoices choices = Read(stored);
    for (const auto& value : choices.values) {
        Require(!value || std::isfinite(*value));
    }
    Require(!RefusedBudgetInput(choices));
    Require(!RefusedPropagationInput(choices.propagation));
    LinkBudgetInputs inputs = BudgetInputsOf(choices);
    // The point of the path is the one input a link can still refuse: on a path longer than it,
    // nothing is refused.
    try {
        CheckBudgetInputs(inputs, inputs.fresnelPoint ? 2.0 * *inputs.fresnelPoint : 1.0);
    } catch (const BudgetInputError&) {
        Require(false);
    } catch (const PropagationInputError&) {
        Require(false);
    }

    Stored written;
    for (const auto& [name, value] : BudgetChoiceEntries(choices)) {
        written[name] = value;
    }
    const BudgetChoices back = Read(written);
    Require(back.values == choices.values && back.typedSensitivity == choices.typedSensitivity &&
            back.propagation == choices.propagation);
    return 0;
}
