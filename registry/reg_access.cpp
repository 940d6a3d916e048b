// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/reg_access.h"

#include "platform/hive/hive_value.h"
#include "platform/utf/utf.h"
#include "platform/winreg/registry_store.h"

namespace zantrix {

RegVariant RegReadValue(std::uint32_t root, std::string_view path, std::string_view name) {
    RegistryKey key;
    if (key.Open(root, path, kKeyQueryValue) != kRegSuccess) {
        return std::string();
    }
    RegistryValue value;
    if (key.QueryValue(name, value) != kRegSuccess) {
        return std::string();
    }
    switch (value.type) {
        case hive::kRegSz: {
            // The text ends at the first NUL. A program that stored the string without its
            // terminating NUL still stored the whole text: keep its last character, as
            // cRegistry does.
            const std::u16string units = hive::DataUnits(value.data);
            return Utf16ToUtf8(std::u16string_view(units).substr(0, units.find(u'\0')));
        }
        case hive::kRegDword: {
            std::uint32_t number = 0;
            for (std::size_t i = 0; i < 4 && i < value.data.size(); ++i) {
                number |= static_cast<std::uint32_t>(value.data[i]) << (8 * i);
            }
            return static_cast<std::int32_t>(number);
        }
        default:
            return std::string();
    }
}

}  // namespace zantrix
