// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zantrix::cli {

// A command line the program cannot act on: an unknown quantity, unit or option, an unreadable
// or refused value, conflicting targets, a bad sweep. Its text is one line that names the
// argument; the program ends with exit status 2 and writes nothing to standard output.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raises the UsageError "ARGUMENT: REASON".
[[noreturn]] inline void Fail(std::string_view argument, const std::string& reason) {
    throw UsageError(std::string(argument) + ": " + reason);
}

}  // namespace zantrix::cli
