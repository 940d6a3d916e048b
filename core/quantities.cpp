// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/quantities.h"

#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"
#include "numeric/number_format.h"

namespace zantrix {

namespace {

// Offset of "dBuV/50": the level in dBµV of the voltage that a power develops across 50 Ω,
// rounded so that 107 dBuV/50 is exactly 1 mW.
constexpr double kDbuV50Offset = 137.0;

// Exact for the powers the unit rules use (10^3, 10^6, 10^9).
constexpr double Pow10(int exponent) {
    // Each step multiplies by 10, so the powers used (1000, 1e6, 1e9) stay exact integers. An
    // exponent of 0 or below returns 1.
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) {
        result *= 10.0;
    }
    return result;
}

// Each exponent becomes its own plain function, so it can sit in a UnitRule as a function pointer.
template <int Exponent>
double TimesPow10(double v) {
    // The multiplication goes through CheckedMul, and the division below through CheckedDiv,
    // rather than through plain operators.
    return CheckedMul(v, Pow10(Exponent));
}
template <int Exponent>
double OverPow10(double v) {
    return CheckedDiv(v, Pow10(Exponent));
}

// dBd = dBi − kDipoleGain_dB, so a linear gain of 1 (0 dBi) reads −kDipoleGain_dB dBd.
double GainDbdFromLin(double b) {
    return CheckResult(lin2dB(b) - kDipoleGain_dB);
}
double GainLinFromDbd(double x) {
    return dB2lin(CheckResult(x + kDipoleGain_dB));
}
// Ptx and Prx in dBm: 10^((x − 30)/10), unlike the flux density's dBm2W.
double WattFromDbm(double x) {
    // 30 dBm gives (30 − 30)/10 = 0, and 10^0 = 1 W; 0 dBm gives 10^−3 W, which is 1 mW.
    return exp10(CheckedDiv(CheckResult(x - 30.0), 10.0));
}
double DbuV50FromWatt(double b) {
    return CheckResult(lin2dB(b) + kDbuV50Offset);
}
double WattFromDbuV50(double x) {
    // 107 dBuV/50 gives (107 − 137)/10 = −3, and 10^−3 W = 1 mW.
    return exp10(CheckedDiv(CheckResult(x - kDbuV50Offset), 10.0));
}

constexpr auto k3 = kPattern3Decimals;
constexpr auto k1 = kPattern1Decimal;

// The flags of a unit entry, named where the tables below use them.
enum UnitFlag : unsigned {
    kPrefixes = 1u << 0,
    kDecibel = 1u << 1,
    kRejectNonPositive = 1u << 2,
};

// A level in decibels stands for a positive linear value, but a low enough one (about -3240 dB
// for a gain, -4000 dBm for a power) underflows to 0, which no decibel unit can show again: every
// decibel unit refuses such a value as a power of 0 W is refused.
constexpr bool RefusesNonPositive(unsigned flags) {
    // Either flag sets rejectNonPositive, so every decibel entry refuses a base value that is not
    // above 0.
    return (flags & (kRejectNonPositive | kDecibel)) != 0;
}

// Because this is constexpr, the unit tables below are built at compile time.
constexpr UnitRule Unit(std::string_view name, double (*shownFromBase)(double),
                        double (*baseFromShown)(double), std::string_view pattern,
                        unsigned flags = 0) {
    return UnitRule{.name = name,
                    .shownFromBase = shownFromBase,
                    .baseFromShown = baseFromShown,
                    .pattern = pattern,
                    .prefixes = (flags & kPrefixes) != 0,
                    .decibel = (flags & kDecibel) != 0,
                    .rejectNonPositive = RefusesNonPositive(flags)};
}

// Each entry: its name, the shown value from the base value and back, its pattern, its flags.
constexpr UnitRule kFreqUnits[] = {
    Unit("Hz", SameAsBase, SameAsBase, k3, kPrefixes),
    Unit("kHz", OverPow10<3>, TimesPow10<3>, k3),
    Unit("MHz", OverPow10<6>, TimesPow10<6>, k3),
    Unit("GHz", OverPow10<9>, TimesPow10<9>, k3),
};
constexpr UnitRule kGainUnits[] = {
    Unit("dBi", lin2dB, dB2lin, k1, kDecibel),
    Unit("dBd", GainDbdFromLin, GainLinFromDbd, k1, kDecibel),
};
constexpr UnitRule kDistanceUnits[] = {
    Unit("m", SameAsBase, SameAsBase, k3, kRejectNonPositive),
    Unit("km", OverPow10<3>, TimesPow10<3>, k3, kRejectNonPositive),
};
constexpr UnitRule kTxPowUnits[] = {
    Unit("W", SameAsBase, SameAsBase, k3, kPrefixes | kRejectNonPositive),
    Unit("mW", TimesPow10<3>, OverPow10<3>, k3, kRejectNonPositive),
    Unit("dBm", W2dBm, WattFromDbm, k3, kDecibel),
};
constexpr UnitRule kRxPowUnits[] = {
    Unit("W", SameAsBase, SameAsBase, k3, kPrefixes | kRejectNonPositive),
    Unit("mW", TimesPow10<3>, OverPow10<3>, k3, kRejectNonPositive),
    Unit("dBm", W2dBm, WattFromDbm, k3, kDecibel),
    Unit("dBuV/50", DbuV50FromWatt, WattFromDbuV50, k3, kDecibel),
};
constexpr UnitRule kEFieldUnits[] = {
    Unit("V/m", SameAsBase, SameAsBase, k3, kPrefixes | kRejectNonPositive),
    Unit("uV/m", TimesPow10<6>, OverPow10<6>, k3, kRejectNonPositive),
    Unit("dBuV/m", lin2dBu, dBu2lin, k3, kDecibel),
};
constexpr UnitRule kHFieldUnits[] = {
    Unit("A/m", SameAsBase, SameAsBase, k3, kPrefixes | kRejectNonPositive),
    Unit("uA/m", TimesPow10<6>, OverPow10<6>, k3, kRejectNonPositive),
    Unit("dBuA/m", lin2dBu, dBu2lin, k3, kDecibel),
};
// Only the base-unit entry of each list (Hz, W, V/m, A/m, W/m2) takes prefixes; the gain units
// take none.
constexpr UnitRule kPFluxUnits[] = {
    Unit("W/m2", SameAsBase, SameAsBase, k3, kPrefixes | kRejectNonPositive),
    Unit("uW/m2", TimesPow10<6>, OverPow10<6>, k3, kRejectNonPositive),
    Unit("dBm/m2", W2dBm, dBm2W, k3, kDecibel),
};

// In the order of Key (checked below).
constexpr QuantityInfo kQuantities[kQuantityCount] = {
    {.key = Key::Frequency,
     .name = "Frequency",
     .symbol = "f",
     .textBox = "txtFrequency",
     .unitList = "cmbFreq",
     .baseUnit = "Hz",
     .role = Role::Input,
     .units = kFreqUnits,
     .defaultValue = 1e9,
     .defaultText = "1G",
     .rejectNonPositiveTyped = true,
     .unitNamesInAnyCase = true},
    {.key = Key::TxGain,
     .name = "TxGain",
     .symbol = "Gt",
     .textBox = "txtTxGain",
     .unitList = "cmbTxGain",
     .baseUnit = "",
     .role = Role::Input,
     .units = kGainUnits,
     .defaultValue = 1.0,
     .defaultText = "0"},
    {.key = Key::RxGain,
     .name = "RxGain",
     .symbol = "Gr",
     .textBox = "txtRxGain",
     .unitList = "cmbRxGain",
     .baseUnit = "",
     .role = Role::Input,
     .units = kGainUnits,
     .defaultValue = 1.0,
     .defaultText = "0"},
    {.key = Key::Distance,
     .name = "Distance",
     .symbol = "R",
     .textBox = "txtDistance",
     .unitList = "cmbDistance",
     .baseUnit = "m",
     .role = Role::Input,
     .units = kDistanceUnits,
     .defaultValue = 10.0,
     .defaultText = "10"},
    {.key = Key::TxPow,
     .name = "TxPow",
     .symbol = "Ptx",
     .textBox = "txtTxPow",
     .unitList = "cmbTx",
     .baseUnit = "W",
     .role = Role::Input,
     .units = kTxPowUnits,
     .defaultValue = 20.0,
     .defaultText = "20",
     .fallbackUnit = "W",
     .switchRefreshesAll = true},
    {.key = Key::RxPow,
     .name = "RxPow",
     .symbol = "Prx",
     .textBox = "txtRxPow",
     .unitList = "cmbRx",
     .baseUnit = "W",
     .role = Role::Derived,
     .units = kRxPowUnits,
     .fallbackUnit = "W",
     .switchRefreshesAll = true},
    {.key = Key::EField,
     .name = "EField",
     .symbol = "E",
     .textBox = "txtEField",
     .unitList = "cmbEl",
     .baseUnit = "V/m",
     .role = Role::Derived,
     .units = kEFieldUnits,
     .fallbackUnit = "V/m",
     .switchRefreshesAll = true},
    {.key = Key::HField,
     .name = "HField",
     .symbol = "H",
     .textBox = "txtHField",
     .unitList = "cmbMd",
     .baseUnit = "A/m",
     .role = Role::Derived,
     .units = kHFieldUnits,
     .fallbackUnit = "A/m",
     .switchRefreshesAll = true},
    {.key = Key::PFlux,
     .name = "PFlux",
     .symbol = "S",
     .textBox = "txtPFlux",
     .unitList = "cmbPd",
     .baseUnit = "W/m2",
     .role = Role::Derived,
     .units = kPFluxUnits,
     .fallbackUnit = "W/m2",
     .switchRefreshesAll = true},
};

// This is evaluated at compile time. It guarantees that Quantity(key) and LinkState's operator[]
// index the same slot for every key.
constexpr bool KeysInOrder() {
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (Index(kQuantities[i].key) != i) {
            return false;
        }
    }
    return true;
}
static_assert(KeysInOrder(), "kQuantities must list the quantities in the order of Key");

// The order in which the unit lists are filled: the powers and fields come first, then the rest.
// It differs from the order of Key.
constexpr Key kFillOrder[] = {Key::TxPow,     Key::RxPow,  Key::EField, Key::HField,  Key::PFlux,
                              Key::Frequency, Key::TxGain, Key::RxGain, Key::Distance};

}  // namespace

std::span<const QuantityInfo> Quantities() {
    // A span over a static table, valid for the whole run.
    return kQuantities;
}

const QuantityInfo& Quantity(Key key) {
    return kQuantities[Index(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const QuantityInfo& q : kQuantities) {
        // Names are compared exactly, case included, against values such as "TxPow".
        if (q.name == name) {
            return q.key;
        }
    }
    return std::nullopt;
}

const UnitRule* FindUnit(Key key, std::string_view unitName) {
    for (const UnitRule& rule : Quantity(key).units) {
        // Unit names are compared exactly, case included; the first matching entry wins.
        if (rule.name == unitName) {
            return &rule;
        }
    }
    return nullptr;
}

std::optional<std::size_t> UnitIndex(Key key, std::string_view unitName) {
    const UnitRule* rule = FindUnit(key, unitName);
    if (!rule) {
        return std::nullopt;
    }
    // The pointer difference is the entry's position in its list: "dBm" among the TxPow units
    // gives 2.
    return static_cast<std::size_t>(rule - Quantity(key).units.data());
}

std::string NotANumberMessage(std::string_view text) {
    return "\"" + std::string(text) +
           "\" is not a number. Type a number, a prefix such as k or m, and optionally a unit of "
           "this field.";
}

bool RefusesTyped(const QuantityInfo& q, double typed) {
    // !(typed > 0.0) refuses a NaN as well as 0 and negative values.
    return q.rejectNonPositiveTyped && !(typed > 0.0);
}

bool RefusesBase(const UnitRule& rule, double base) {
    // As with typed values, NaN, 0 and negative base values are refused.
    return rule.rejectNonPositive && !(base > 0.0);
}

std::string DisplayText(const UnitRule& rule, double base, const NumberLocale& locale) {
    // The base value is first converted to the shown unit, for example 1e9 Hz under GHz gives 1,
    // and then formatted with the rule's pattern and prefix choice.
    return NumFormat(rule.shownFromBase(base), "", rule.pattern, rule.prefixes, locale);
}

std::span<const Key> UnitListFillOrder() {
    return kFillOrder;
}

}  // namespace zantrix
