// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "core/link_state.h"

namespace zantrix {

// The speed of light behind the window's near-field colour: the round 3·10^8 m/s of the formulas
// picture, not the c0 of the link.
inline constexpr double kRoundLightSpeed = 3e8;

// The input resistance of the receiver that antenna factors refer to, in Ω.
inline constexpr double kReceiverResistance = 50.0;

// The antenna factor E/V of an antenna matched to kReceiverResistance: in 1/m and as 20·log10 of
// that in dB/m.
struct AntennaFactor {
    double perMetre;
    double dB;
};

// Figures of a link that the nine quantities do not show, all from the program's own constants
// (c0 and Z0 of LinkState), so that every front prints the same digits.
struct LinkFigures {
    double wavelength;         // λ = c0/f, m
    double nearFieldBoundary;  // λ/(2·π), m: the edge of the reactive near field
    bool insideNearField;      // R < λ/(2·π)
    double eirp_W;             // Ptx·Gt
    double eirp_dBm;
    double erp_W;  // EIRP over the dipole's gain
    double erp_dBm;
    double pathLoss_dB;  // free-space path loss 20·log10(4·π·R/λ)
    AntennaFactor txAntenna;
    AntennaFactor rxAntenna;
};

double Wavelength(double lightSpeed, double frequency);
double Wavelength(const LinkState& state);  // c0/f

// λ/(2·π), and the one test of a distance against it: inside means strictly below.
double NearFieldBoundary(double wavelength, double pi);
bool InsideNearField(double distance, double boundary);

// The main window's colour rule for the distance box, taken on the frequency (Hz) and distance
// (m) as the boxes show them, rounded, and with the round kRoundLightSpeed. Empty when the
// frequency is not positive: the box keeps its colour.
std::optional<bool> ShownDistanceInNearField(double shownFrequency, double shownDistance,
                                             double pi);

// AF = (1/λ)·sqrt(4·π·Z0 / (R·G)) with R = kReceiverResistance and G the linear gain.
AntennaFactor AntennaFactorOf(double wavelength, double gain, double pi, double Z0);

// Each figure on its own, so that one that cannot be computed (a gain that is not positive has
// no antenna factor) leaves the others standing. Each raises ArithmeticFailure for its own
// failing step.
double Eirp(const LinkState& state);         // W
double Erp(const LinkState& state);          // W
double PathLoss_dB(const LinkState& state);  // dB
AntennaFactor TxAntennaFactor(const LinkState& state);
AntennaFactor RxAntennaFactor(const LinkState& state);

// Every figure at once. Every failing step (a frequency of 0, a gain or power that is not
// positive in decibels, an overflow) raises ArithmeticFailure.
LinkFigures ComputeLinkFigures(const LinkState& state);

}  // namespace zantrix
