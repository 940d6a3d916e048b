// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_figures.h"

#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

// 20·log10 is for amplitude ratios: a ratio of 10 gives 20 dB.
double TwentyLog10(double ratio) {
    return CheckedMul(20.0, log10(ratio));
}

}  // namespace

double Wavelength(double lightSpeed, double frequency) {
    return CheckedDiv(lightSpeed, frequency);
}

double Wavelength(const LinkState& state) {
    return Wavelength(state.c0, state[Key::Frequency]);
}

// The edge of the reactive near field: λ = 1 m gives about 0.159 m.
double NearFieldBoundary(double wavelength, double pi) {
    return CheckedDiv(wavelength, 2.0 * pi);
}

// The test is strict, so a distance equal to the boundary counts as outside.
bool InsideNearField(double distance, double boundary) {
    return distance < boundary;
}

std::optional<bool> ShownDistanceInNearField(double shownFrequency, double shownDistance,
                                             double pi) {
    // The negated test also sends a NaN frequency to nullopt. A frequency of 300 MHz gives λ = 1 m
    // with the round speed, so the boundary is about 0.159 m.
    if (!(shownFrequency > 0.0)) {
        return std::nullopt;
    }
    return InsideNearField(shownDistance,
                           NearFieldBoundary(Wavelength(kRoundLightSpeed, shownFrequency), pi));
}

// The gain sits in the denominator under the root, so a gain of 0 fails at the division. The dB
// value is 20·log10 of the per-metre factor.
AntennaFactor AntennaFactorOf(double wavelength, double gain, double pi, double Z0) {
    const double root = CheckedSqrt(
        CheckedDiv(CheckedMul(CheckedMul(4.0, pi), Z0), CheckedMul(kReceiverResistance, gain)));
    const double perMetre = CheckedDiv(root, wavelength);
    return {perMetre, TwentyLog10(perMetre)};
}

double Eirp(const LinkState& state) {
    return CheckedMul(state[Key::TxPow], state[Key::TxGain]);
}

// The linear dipole gain is derived from kDipoleGain_dB on each call.
double Erp(const LinkState& state) {
    return CheckedDiv(Eirp(state), dB2lin(kDipoleGain_dB));
}

// Takes 20·log10(4·π·R/λ): R = 1000 m and λ = 1 m give a ratio of about 12566, or about 82 dB.
double PathLoss_dB(const LinkState& state) {
    return TwentyLog10(
        CheckedDiv(CheckedMul(CheckedMul(4.0, state.pi), state[Key::Distance]), Wavelength(state)));
}

AntennaFactor TxAntennaFactor(const LinkState& state) {
    return AntennaFactorOf(Wavelength(state), state[Key::TxGain], state.pi, state.Z0);
}

AntennaFactor RxAntennaFactor(const LinkState& state) {
    return AntennaFactorOf(Wavelength(state), state[Key::RxGain], state.pi, state.Z0);
}

// Unlike the row builders, the first failing figure throws and no figures are returned.
LinkFigures ComputeLinkFigures(const LinkState& state) {
    LinkFigures figures{};
    figures.wavelength = Wavelength(state);
    figures.nearFieldBoundary = NearFieldBoundary(figures.wavelength, state.pi);
    figures.insideNearField = InsideNearField(state[Key::Distance], figures.nearFieldBoundary);
    figures.eirp_W = Eirp(state);
    figures.eirp_dBm = W2dBm(figures.eirp_W);
    figures.erp_W = Erp(state);
    figures.erp_dBm = W2dBm(figures.erp_W);
    figures.pathLoss_dB = PathLoss_dB(state);
    figures.txAntenna = TxAntennaFactor(state);
    figures.rxAntenna = RxAntennaFactor(state);
    return figures;
}

}  // namespace zantrix
