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
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) {
        result *= 10.0;
    }
    return result;
}

double Same(double v) {
    return v;
}
template <int Exponent>
double TimesPow10(double v) {
    return CheckedMul(v, Pow10(Exponent));
}
template <int Exponent>
double OverPow10(double v) {
    return CheckedDiv(v, Pow10(Exponent));
}

double GainDbdFromLin(double b) {
    return CheckResult(lin2dB(b) - kDipoleGain_dB);
}
double GainLinFromDbd(double x) {
    return dB2lin(CheckResult(x + kDipoleGain_dB));
}
// Ptx and Prx in dBm: 10^((x − 30)/10), unlike the flux density's dBm2W.
double WattFromDbm(double x) {
    return exp10(CheckedDiv(CheckResult(x - 30.0), 10.0));
}
double DbuV50FromWatt(double b) {
    return CheckResult(lin2dB(b) + kDbuV50Offset);
}
double WattFromDbuV50(double x) {
    return exp10(CheckedDiv(CheckResult(x - kDbuV50Offset), 10.0));
}

constexpr auto k3 = kPattern3Decimals;
constexpr auto k1 = kPattern1Decimal;

// Columns: entry, shown value from base value, base value from shown value, pattern, prefixes,
// decibel, refused when not positive.
constexpr UnitRule kFreqUnits[] = {
    {"Hz", Same, Same, k3, true, false, false},
    {"kHz", OverPow10<3>, TimesPow10<3>, k3, false, false, false},
    {"MHz", OverPow10<6>, TimesPow10<6>, k3, false, false, false},
    {"GHz", OverPow10<9>, TimesPow10<9>, k3, false, false, false},
};
// A gain whose linear value is not positive (a level of about -3240 dB underflows to 0) cannot be
// shown in decibels again, so it is refused like a power of 0 W.
constexpr UnitRule kGainUnits[] = {
    {"dBi", lin2dB, dB2lin, k1, false, true, true},
    {"dBd", GainDbdFromLin, GainLinFromDbd, k1, false, true, true},
};
constexpr UnitRule kDistanceUnits[] = {
    {"m", Same, Same, k3, false, false, true},
    {"km", OverPow10<3>, TimesPow10<3>, k3, false, false, true},
};
constexpr UnitRule kTxPowUnits[] = {
    {"W", Same, Same, k3, true, false, true},
    {"mW", TimesPow10<3>, OverPow10<3>, k3, false, false, true},
    {"dBm", W2dBm, WattFromDbm, k3, false, true, false},
};
constexpr UnitRule kRxPowUnits[] = {
    {"W", Same, Same, k3, true, false, true},
    {"mW", TimesPow10<3>, OverPow10<3>, k3, false, false, true},
    {"dBm", W2dBm, WattFromDbm, k3, false, true, false},
    {"dBuV/50", DbuV50FromWatt, WattFromDbuV50, k3, false, true, false},
};
constexpr UnitRule kEFieldUnits[] = {
    {"V/m", Same, Same, k3, true, false, true},
    {"uV/m", TimesPow10<6>, OverPow10<6>, k3, false, false, true},
    {"dBuV/m", lin2dBu, dBu2lin, k3, false, true, false},
};
constexpr UnitRule kHFieldUnits[] = {
    {"A/m", Same, Same, k3, true, false, true},
    {"uA/m", TimesPow10<6>, OverPow10<6>, k3, false, false, true},
    {"dBuA/m", lin2dBu, dBu2lin, k3, false, true, false},
};
constexpr UnitRule kPFluxUnits[] = {
    {"W/m2", Same, Same, k3, true, false, true},
    {"uW/m2", TimesPow10<6>, OverPow10<6>, k3, false, false, true},
    {"dBm/m2", W2dBm, dBm2W, k3, false, true, false},
};

const QuantityInfo kQuantities[kQuantityCount] = {
    {Key::Frequency, "Frequency", "f", "txtFrequency", "cmbFreq", "Hz", Role::Input, kFreqUnits,
     1e9, true, "", false},
    {Key::TxGain, "TxGain", "Gt", "txtTxGain", "cmbTxGain", "", Role::Input, kGainUnits, 1.0, false,
     "", false},
    {Key::RxGain, "RxGain", "Gr", "txtRxGain", "cmbRxGain", "", Role::Input, kGainUnits, 1.0, false,
     "", false},
    {Key::Distance, "Distance", "R", "txtDistance", "cmbDistance", "m", Role::Input, kDistanceUnits,
     10.0, false, "", false},
    {Key::TxPow, "TxPow", "Ptx", "txtTxPow", "cmbTx", "W", Role::Input, kTxPowUnits, 20.0, false,
     "W", true},
    {Key::RxPow, "RxPow", "Prx", "txtRxPow", "cmbRx", "W", Role::Derived, kRxPowUnits, std::nullopt,
     false, "W", true},
    {Key::EField, "EField", "E", "txtEField", "cmbEl", "V/m", Role::Derived, kEFieldUnits,
     std::nullopt, false, "V/m", true},
    {Key::HField, "HField", "H", "txtHField", "cmbMd", "A/m", Role::Derived, kHFieldUnits,
     std::nullopt, false, "A/m", true},
    {Key::PFlux, "PFlux", "S", "txtPFlux", "cmbPd", "W/m2", Role::Derived, kPFluxUnits,
     std::nullopt, false, "W/m2", true},
};

constexpr Key kFillOrder[] = {Key::TxPow,     Key::RxPow,  Key::EField, Key::HField,  Key::PFlux,
                              Key::Frequency, Key::TxGain, Key::RxGain, Key::Distance};

}  // namespace

std::span<const QuantityInfo> Quantities() {
    return kQuantities;
}

const QuantityInfo& Quantity(Key key) {
    return kQuantities[Index(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const QuantityInfo& q : kQuantities) {
        if (q.name == name) {
            return q.key;
        }
    }
    return std::nullopt;
}

const UnitRule* FindUnit(Key key, std::string_view unitName) {
    for (const UnitRule& rule : Quantity(key).units) {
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
    return static_cast<std::size_t>(rule - Quantity(key).units.data());
}

bool RefusesTyped(const QuantityInfo& q, double typed) {
    return q.rejectNonPositiveTyped && !(typed > 0.0);
}

bool RefusesBase(const UnitRule& rule, double base) {
    return rule.rejectNonPositive && !(base > 0.0);
}

std::string DisplayText(const UnitRule& rule, double base, const NumberLocale& locale) {
    return NumFormat(rule.shownFromBase(base), "", rule.pattern, rule.prefixes, locale);
}

std::span<const Key> UnitListFillOrder() {
    return kFillOrder;
}

}  // namespace zantrix
