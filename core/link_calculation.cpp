// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_calculation.h"

#include "core/link_figures.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

namespace {

// Uses the state's own π, so every formula in this file shares one constant.
double FourPi(const LinkState& s) {
    return CheckedMul(4.0, s.pi);
}

// Prx = (Gr·S·λ²) / (4·π)
double ReceivedPower(const LinkState& s) {
    // Reads S and λ from the state, so S must be stored before this is called.
    const double lambda = Wavelength(s);
    const double numerator =
        CheckedMul(CheckedMul(s[Key::RxGain], s[Key::PFlux]), CheckedMul(lambda, lambda));
    return CheckedDiv(numerator, FourPi(s));
}

// Ptx = (4·S·π·R²) / Gt
double TransmitPowerForFlux(const LinkState& s) {
    // Inverts S = Ptx·Gt/(4·π·R²) with R and Gt taken from the state.
    const double r = s[Key::Distance];
    const double numerator =
        CheckedMul(CheckedMul(CheckedMul(4.0, s[Key::PFlux]), s.pi), CheckedMul(r, r));
    return CheckedDiv(numerator, s[Key::TxGain]);
}

// S is stored first because ReceivedPower reads it from the state; E and H then both follow from
// the same S.
void SolveForward(LinkState& s) {
    const double r = s[Key::Distance];
    s[Key::PFlux] = CheckedDiv(CheckedMul(s[Key::TxGain], s[Key::TxPow]),
                               CheckedMul(FourPi(s), CheckedMul(r, r)));
    s[Key::RxPow] = ReceivedPower(s);
    s[Key::EField] = CheckedSqrt(CheckedMul(s[Key::PFlux], s.Z0));
    s[Key::HField] = CheckedSqrt(CheckedDiv(s[Key::PFlux], s.Z0));
}

// Solves S = Prx/Ae from the edited Prx. Ptx comes last because TransmitPowerForFlux reads the S
// just stored.
void SolveFromReceivedPower(LinkState& s) {
    const double lambda = Wavelength(s);
    const double effectiveArea =
        CheckedDiv(CheckedMul(s[Key::RxGain], CheckedMul(lambda, lambda)), FourPi(s));
    s[Key::PFlux] = CheckedDiv(s[Key::RxPow], effectiveArea);
    s[Key::EField] = CheckedSqrt(CheckedMul(s[Key::PFlux], s.Z0));
    s[Key::HField] = CheckedSqrt(CheckedDiv(s[Key::PFlux], s.Z0));
    s[Key::TxPow] = TransmitPowerForFlux(s);
}

// The other two field quantities follow from the edited one; then Prx and Ptx from S.
void SolveFromField(LinkState& s, Key edited) {
    // Both fields are read before any store. In the EField case, E equal to Z0 gives H = 1 and S =
    // Z0. The default case serves an edit of S.
    const double e = s[Key::EField];
    const double h = s[Key::HField];
    switch (edited) {
        case Key::EField:
            s[Key::PFlux] = CheckedDiv(CheckedMul(e, e), s.Z0);
            s[Key::HField] = CheckedDiv(e, s.Z0);
            break;
        case Key::HField:
            s[Key::PFlux] = CheckedMul(s.Z0, CheckedMul(h, h));
            s[Key::EField] = CheckedMul(s.Z0, h);
            break;
        default:
            // E from the H just computed, not by a second square root.
            s[Key::HField] = CheckedSqrt(CheckedDiv(s[Key::PFlux], s.Z0));
            s[Key::EField] = CheckedMul(s.Z0, s[Key::HField]);
            break;
    }
    s[Key::RxPow] = ReceivedPower(s);
    s[Key::TxPow] = TransmitPowerForFlux(s);
}

}  // namespace

// The edited value is stored before any solving. A solve that throws therefore still leaves the
// edit and every earlier step in the state.
void ApplyEdit(LinkState& state, Key key, double value) {
    state[key] = value;
    switch (key) {
        case Key::Frequency:
        case Key::TxGain:
        case Key::RxGain:
        case Key::Distance:
        case Key::TxPow:
            SolveForward(state);
            break;
        case Key::RxPow:
            SolveFromReceivedPower(state);
            break;
        case Key::EField:
        case Key::HField:
        case Key::PFlux:
            SolveFromField(state, key);
            break;
    }
}

}  // namespace zantrix
