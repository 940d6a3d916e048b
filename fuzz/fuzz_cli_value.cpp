// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's value reader on any text, for every quantity: it reads a finite number in
// one of the quantity's units or refuses with UsageError (an overflow while reading is one too);
// it never crashes and never reads a silent 0 from text without a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "numeric/arithmetic_failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const zantrix::QuantityInfo& q : zantrix::Quantities()) {
        try {
            const zantrix::cli::TypedValue value = zantrix::cli::ReadTypedValue(q.key, text);
            if (!std::isfinite(value.number) || !value.unit || value.unit < q.units.data() ||
                value.unit >= q.units.data() + q.units.size() ||
                text.find_first_of("0123456789") == std::string_view::npos) {
                std::abort();
            }
            const double base = zantrix::cli::BaseValue(q.key, value);
            if (!std::isfinite(base)) {
                std::abort();
            }
        } catch (const zantrix::cli::UsageError&) {
        } catch (const zantrix::ArithmeticFailure&) {
            std::abort();
        }
        zantrix::cli::FindUnitName(q.key, text);
    }
    zantrix::cli::FindQuantity(text);
    return 0;
}
