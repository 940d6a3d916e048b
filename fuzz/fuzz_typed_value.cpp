// SPDX-License-Identifier: GPL-3.0-or-later
// A value typed with a unit: finding the unit at the end of any text never fails and leaves the
// number text as the start of the text; a text ReadsAsNumber refuses reads as 0; a number the
// tool windows' exact reader takes is the one ValEx reads; and no text the display writes, in any
// unit of any quantity, is taken for a typed unit or refused by either reader.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/quantities.h"
#include "core/typed_unit.h"
#include "numeric/number_format.h"
#include "numeric/number_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const NumberLocale* locale : {&kDotLocale, &kCommaLocale}) {
        if (!ReadsAsNumber(text, *locale) && ValEx(text, *locale) != 0.0) {
            std::abort();
        }
        const double v = ValEx(text, *locale);
        const ExactNumber exact = ReadExactNumber(text, *locale);
        if (exact.fault == NumberFault::None ? exact.value != v : exact.value != 0.0) {
            std::abort();
        }
        for (const QuantityInfo& q : Quantities()) {
            if (const auto typed = FindTypedUnit(q.key, text)) {
                if (text.substr(0, typed->number.size()) != typed->number || !typed->unit) {
                    std::abort();
                }
                ReadsAsNumber(typed->number, *locale);
            }
            // In any letter case, the exact names first: a unit found exactly stays found.
            const auto exact = FindTypedUnit(q.units, text);
            const auto anyCase = FindTypedUnit(q.units, text, UnitLetterCase::Any);
            if ((exact && (!anyCase || anyCase->unit != exact->unit)) ||
                (anyCase && text.substr(0, anyCase->number.size()) != anyCase->number)) {
                std::abort();
            }
            for (const UnitRule& unit : q.units) {
                const std::string shown = NumFormat(v, "", unit.pattern, unit.prefixes, *locale);
                if (FindTypedUnit(q.key, shown) || !ReadsAsNumber(shown, *locale)) {
                    std::abort();
                }
                const ExactNumber back = ReadExactNumber(shown, *locale);
                if (back.fault != NumberFault::None || back.value != ValEx(shown, *locale)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
