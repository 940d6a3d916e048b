// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zantrix {

// The stored text of a tool window's kept choice under its name ("Plot/xAxis"), or nothing when
// none is stored. The windows look their choices up in the user's preferences; tests and fuzz
// targets in a table of their own.
using ChoiceLookup = std::function<std::optional<std::string>(const std::string& name)>;

}  // namespace zantrix
