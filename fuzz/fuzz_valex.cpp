// SPDX-License-Identifier: GPL-3.0-or-later
// ValEx must read any text at all as a finite number, and NumFormat of a text value must never
// fail; both under either decimal separator. ValEx's short way for "." texts must read as its
// full scan.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numeric/number_format.h"
#include "numeric/number_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const zantrix::NumberLocale* locale : {&zantrix::kDotLocale, &zantrix::kCommaLocale}) {
        std::string unit = "unchanged";
        const double v = zantrix::ValEx(text, unit, *locale);
        if (!std::isfinite(v)) {
            std::abort();
        }
        // Whatever ValEx read formats, and the formatted text reads back to a finite number.
        const std::string shown =
            zantrix::NumFormat(v, "", zantrix::kPattern3Decimals, true, *locale);
        if (!std::isfinite(zantrix::ValEx(shown, *locale))) {
            std::abort();
        }
        zantrix::NumFormatText(text, "", zantrix::kPattern1Decimal, false, *locale);
        zantrix::IsNumericEx(text, *locale);
    }
    // Where "." is the decimal separator ValEx takes a short way through std::from_chars; where
    // "," is, the full scan. A text without "," must read the same both ways, "." turned to ",".
    if (text.find(',') == std::string_view::npos) {
        std::string mirror(text);
        std::replace(mirror.begin(), mirror.end(), '.', ',');
        std::string dotUnit;
        std::string commaUnit;
        const double dot = zantrix::ValEx(text, dotUnit, zantrix::kDotLocale);
        const double comma = zantrix::ValEx(mirror, commaUnit, zantrix::kCommaLocale);
        if (dot != comma || dotUnit != commaUnit) {
            std::abort();
        }
    }
    return 0;
}
