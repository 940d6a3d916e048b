// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zantrix {

// The numbered errors cRegistry raises: a number (a signed 32-bit value), a source and a
// description. what() is the description.
class RegistryError : public std::runtime_error {
  public:
    RegistryError(std::int32_t number, std::string source, const std::string& description);

    std::int32_t Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    std::string Description() const { return what(); }

  private:
    std::int32_t number_;
    std::string source_;
};

// The program's executable file name without its extension ("zantrix" for zantrix.exe).
std::string ExecutableBaseName();

}  // namespace zantrix
