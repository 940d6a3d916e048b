// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numeric/number_locale.h"

namespace zantrix {

// The nine quantities of a link, in the fixed order in which the program walks them: the fields
// of LinkState, the redisplay, and the unit positions in a settings file.
enum class Key : std::size_t {
    Frequency,
    TxGain,
    RxGain,
    Distance,
    TxPow,
    RxPow,
    EField,
    HField,
    PFlux,
};

inline constexpr std::size_t kQuantityCount = 9;

// The dipole's gain over the isotropic radiator, as the program has always used it: the offset
// of "dBd" from "dBi" and the ratio of EIRP to ERP.
inline constexpr double kDipoleGain_dB = 2.14844;

enum class Role { Input, Derived };

// How one unit of a quantity relates to the quantity's base unit, and how a value in it is laid
// out. Both directions raise ArithmeticFailure where they overflow or take the logarithm of a
// value that is not positive.
struct UnitRule {
    std::string_view name;  // exact, case-sensitive text of the unit-list entry
    double (*shownFromBase)(double base);
    double (*baseFromShown)(double shown);
    std::string_view pattern;  // NumFormat pattern
    bool prefixes = false;     // NumFormat chooses an engineering prefix
    bool decibel = false;      // needs a positive base value to be shown
    // An edit whose base value is not positive is refused: every linear unit but the frequency's
    // (which refuses the typed number instead), and every decibel unit, where a low level
    // underflows to 0.
    bool rejectNonPositive = false;
};

// The conversion of a unit whose shown value is its base value (m, W, Hz, a level in dB), both
// ways.
inline double SameAsBase(double value) {
    return value;
}

struct QuantityInfo {
    Key key;
    std::string_view name;      // "Frequency": also the value of LastEnterKey
    std::string_view symbol;    // "f": the formula label reads "f = "
    std::string_view textBox;   // "txtFrequency"
    std::string_view unitList;  // "cmbFreq"
    std::string_view baseUnit;
    Role role;
    std::span<const UnitRule> units;  // the entries of the unit list, in order
    // The built-in value of an input, in the base unit, and the text its box holds from the
    // start ("1G" for 1e9 Hz); derived quantities have neither.
    std::optional<double> defaultValue = std::nullopt;
    std::string_view defaultText = {};
    // Frequency alone refuses a typed number that is not positive before any conversion.
    bool rejectNonPositiveTyped = false;
    // The unit switch refuses the decibel entries for a value that is not positive and selects
    // this entry instead; empty where no entry is refused.
    std::string_view fallbackUnit = {};
    bool switchRefreshesAll = false;  // a unit switch of this quantity rewrites all nine boxes
    // A command line or a file may write a unit name in any letter case ("mhz", "KHZ"): the
    // frequency's names differ in more than their case, and the one spelling a prefix letter
    // makes another unit of ("mHz", milli before Hz) keeps that meaning (FindUnitName). Every
    // other quantity has names that differ in case alone (mW and MW).
    bool unitNamesInAnyCase = false;
};

std::span<const QuantityInfo> Quantities();
const QuantityInfo& Quantity(Key key);
std::optional<Key> KeyFromName(std::string_view name);
constexpr std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

// The rule of the unit named exactly unitName, or nullptr when the quantity has no such unit.
const UnitRule* FindUnit(Key key, std::string_view unitName);
// The position of unitName in the quantity's unit list, if it is one of its entries.
std::optional<std::size_t> UnitIndex(Key key, std::string_view unitName);

// The window's answer to a value it refuses.
inline constexpr std::string_view kMustBePositiveMessage = "Check numeric value, must be > 0!";

// The answer to a typed text that is no number (with a prefix and a unit of the field at most).
std::string NotANumberMessage(std::string_view text);

// The two refusals of an edit, in the order the window tests them: a typed number that is not
// positive where the quantity refuses those before any conversion (the frequency), then a base
// value that is not positive converted from a unit that refuses those (rejectNonPositive).
bool RefusesTyped(const QuantityInfo& q, double typed);
bool RefusesBase(const UnitRule& rule, double base);

// The text a box shows for base value `base` in the unit of `rule`.
std::string DisplayText(const UnitRule& rule, double base, const NumberLocale& locale);

// The order in which the start-up sequence fills the unit lists.
std::span<const Key> UnitListFillOrder();

}  // namespace zantrix
