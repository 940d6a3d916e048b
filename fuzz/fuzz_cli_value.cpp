// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's value reader on any text, for every quantity and the duty cycle: it reads a
// finite, positive value in one of the field's units or refuses with UsageError (an overflow
// while reading is one too); it never crashes and never reads a silent 0 from text without a
// number. U+2212 is a minus sign to it. A count, a unit named alone and the parts of the link
// budget's options are read or refused as usage errors.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/budget_options.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "core/duty_cycle.h"
#include "core/exposure_assessment.h"
#include "numeric/arithmetic_failure.h"
#include "text/ascii.h"

namespace {

bool HasDigit(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const zantrix::QuantityInfo& q : zantrix::Quantities()) {
        try {
            const zantrix::TypedValue value = zantrix::cli::ReadValue(q.key, text);
            if (!std::isfinite(value.number) || !value.unit || value.unit < q.units.data() ||
                value.unit >= q.units.data() + q.units.size() || !HasDigit(text) || !value.base ||
                !std::isfinite(*value.base) || !(*value.base > 0.0)) {
                std::abort();
            }
        } catch (const zantrix::cli::UsageError&) {
        } catch (const zantrix::ArithmeticFailure&) {
            std::abort();
        }
        // A unit named alone is one of the quantity's.
        if (const zantrix::UnitRule* unit = zantrix::FindUnitName(q.key, text);
            unit && (unit < q.units.data() || unit >= q.units.data() + q.units.size())) {
            std::abort();
        }
    }
    // A count is a whole number up to its most, or refused.
    try {
        if (zantrix::cli::ReadCountIn("--points", text, 10'000'000) > 10'000'000) {
            std::abort();
        }
    } catch (const zantrix::cli::UsageError&) {
    }
    // The parts of --receiver and --antenna-size: read or refused as a usage error, nothing else.
    const std::string part(text);
    zantrix::cli::BudgetOptions receiver;
    receiver.receiver = part;
    zantrix::cli::BudgetOptions sizeAndMargin;
    sizeAndMargin.antennaSize = part;
    sizeAndMargin.margin = part;
    for (const zantrix::cli::BudgetOptions& options : {receiver, sizeAndMargin}) {
        try {
            zantrix::cli::ReadBudget(options, 1000.0);
        } catch (const zantrix::cli::UsageError&) {
        }
    }
    const zantrix::TypedValue duty =
        zantrix::ReadDutyCycle(text, {.syntax = zantrix::TypedSyntax::Strict});
    if (!duty.Refused() &&
        (!duty.base || !HasDigit(text) || !(*duty.base > 0.0) || !(*duty.base <= 100.0))) {
        std::abort();
    }
    // The duty cycle's box: a value it takes lies in the range, and every refusal names the range.
    const zantrix::TypedValue box =
        zantrix::ReadDutyCycle(text, {.syntax = zantrix::TypedSyntax::Window});
    if (box.base ? !(*box.base > 0.0 && *box.base <= 100.0)
                 : box.refusal.find(zantrix::kDutyRangeMessage) == std::string::npos) {
        std::abort();
    }
    // U+2212 is read as the "-" it stands for.
    const zantrix::TypedValue ascii = zantrix::ReadDutyCycle(
        zantrix::WithAsciiMinus(text), {.syntax = zantrix::TypedSyntax::Strict});
    if (ascii.base != duty.base) {
        std::abort();
    }
    zantrix::cli::FindQuantity(text);
    return 0;
}
