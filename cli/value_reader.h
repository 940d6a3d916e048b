// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/quantities.h"
#include "core/typed_unit.h"
#include "core/typed_value.h"

namespace zantrix::cli {

// The quantity named by its key ("Distance") or its symbol ("R"), letter case not significant.
std::optional<Key> FindQuantity(std::string_view name);

// Reads a value of quantity `key` as the command line takes it: the core's typed-value reader in
// its Strict syntax, with the quantity's first unit where none is typed. "3m" is 3 metres, "3mm"
// 3 millimetres, "3km" 3 kilometres. Every refusal raises UsageError with the reason (never a
// silent 0): text that is no number, a number beyond the double range, an unknown unit, a prefix
// before a decibel unit, a value beyond the double range in its base unit, and the window's
// refusals of values that are not positive.
TypedValue ReadValue(Key key, std::string_view text);

// Options beside the nine quantities, each refusal a UsageError naming `argument`:
// A value of one of the quantities' kinds (a bandwidth as a frequency, a size as a distance), in
// its base unit, read as ReadValue reads it.
double ReadBaseValue(std::string_view argument, Key key, std::string_view text);
// A plain number with an optional unit name after it ("3dB", "80 %", "1.5"), blanks allowed
// between them; no prefix.
double ReadNumberIn(std::string_view argument, std::string_view text, std::string_view unit);
// A count (the immunity plan's log points and positions): a whole number from 0 to `most`, in
// digits or with an exponent whose value is whole ("1e2" is 100; "1.5" is refused), as ReadCount
// takes it.
std::size_t ReadCountIn(std::string_view argument, std::string_view text, std::size_t most);

// One NAME=VALUE part of an option such as --receiver B=25kHz,NF=5dB.
struct OptionPart {
    std::string name;  // trimmed; folded to upper case unless the case is kept
    std::string_view value;
};

// The parts of "NAME=VALUE,NAME=VALUE"; a part without "=", or a name given twice, raises
// UsageError naming `argument`.
// Names are folded to upper case ("b" is "B") unless `keepCase` (where "p" and "P" differ).
std::vector<OptionPart> OptionParts(std::string_view argument, std::string_view text,
                                    bool keepCase = false);

}  // namespace zantrix::cli
