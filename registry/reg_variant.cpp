// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/reg_variant.h"

#include <charconv>

#include "platform/hive/hive_value.h"
#include "platform/utf/utf.h"

namespace zantrix {

std::string VariantText(const RegVariant& value) {
    struct Visitor {
        // The empty variant gives "", which a text write stores as an empty string.
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int16_t v) const { return std::to_string(v); }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buffer[32];
            // to_chars without a format gives the shortest text that reads back the same double,
            // so 2.5 becomes "2.5". 32 characters hold any double in that form.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<std::uint8_t>& v) const {
            // The bytes are taken as UTF-16 code units; no trailing NUL is removed here, unlike
            // DataText.
            return Utf16ToUtf8(hive::DataUnits(v));
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace zantrix
