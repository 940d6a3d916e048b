// ValEx must read any text at all as a finite number, and NumFormat of a text value must never
// fail; both under either decimal separator.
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
    return 0;
}
