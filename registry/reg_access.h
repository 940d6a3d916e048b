// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/winreg/registry_store.h"  // the root keys kHKeyClassesRoot ... kHKeyUsers
#include "registry/reg_variant.h"

namespace zantrix {

// Reads one registry value below a predefined root key (0x80000000 classes root, 0x80000001
// current user, 0x80000002 local machine, 0x80000003 users): a string value as its text up to
// the first NUL, a 32-bit number value as a number, and an empty text in every other case (key or
// value missing, a string without NUL, any other type). Never raises.
RegVariant RegReadValue(std::uint32_t root, std::string_view path, std::string_view name);

}  // namespace zantrix
