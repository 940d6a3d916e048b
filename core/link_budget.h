// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/link_propagation.h"
#include "core/link_state.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

// Boltzmann's constant, exact since the 2019 redefinition of the SI (SI Brochure, 9th edition).
inline constexpr double kBoltzmann = 1.380649e-23;  // J/K
// The reference temperature of the noise figure, T0 = 290 K: k·T0 is -173.975 dBm/Hz.
inline constexpr double kNoiseReferenceTemperature = 290.0;  // K

// The share of the first Fresnel zone's radius that a path keeps clear to count as line of sight.
inline constexpr double kFresnelClearanceFraction = 0.6;

// A receiver described by its noise: each part may be missing, and the figures that need it are
// then empty. The required SNR may be negative (a receiver with processing gain decodes below
// its noise floor).
struct ReceiverNoise {
    std::optional<double> noiseBandwidth{};  // B, Hz, > 0
    std::optional<double> noiseFigure_dB{};  // NF, ≥ 0
    std::optional<double> requiredSnr_dB{};
};

// A receiver described by the sensitivity of its data sheet instead: no noise floor and no SNR.
struct TypedSensitivity {
    double sensitivity_dBm;
};

using ReceiverInput = std::variant<ReceiverNoise, TypedSensitivity>;

// The plausible losses and margins of a budget: no feeder, path allowance or margin comes near
// 200 dB, in either sign; beyond it a value is a typing error, and its figures would be
// meaningless.
inline constexpr double kMostBudgetDecibels = 200.0;

// What the link budget adds to the link. Every loss is in dB and may be negative: a negative loss
// is a gain (a line amplifier, a mast-head preamplifier) and is taken as it stands, within
// ±kMostBudgetDecibels.
struct LinkBudgetInputs {
    double txFeederLoss_dB = 0.0;
    double rxFeederLoss_dB = 0.0;
    double furtherLosses_dB = 0.0;  // fading allowance, walls, rain: anything beyond free space
    ReceiverInput receiver{};
    std::optional<double> txAntennaSize{};  // D_t, the antenna's largest dimension, m, > 0
    std::optional<double> rxAntennaSize{};  // D_r, m, > 0
    std::optional<double> chosenMargin_dB{};
    std::optional<double> fresnelPoint{};  // d1, m from the transmitter, 0 < d1 < R
    // The gases and the rain of the path: losses that grow with the distance.
    PropagationInputs propagation{};
};

// The inputs a budget refuses, each named by the refusal.
enum class BudgetInput {
    TxFeederLoss,
    RxFeederLoss,
    FurtherLosses,
    NoiseBandwidth,
    NoiseFigure,
    RequiredSnr,
    Sensitivity,
    TxAntennaSize,
    RxAntennaSize,
    ChosenMargin,
    FresnelPoint,
};

// A refused budget input. It is an ArithmeticFailure (an invalid argument) so that the window's
// one error trap shows its message; a command line catches it first and reports a usage error
// for the option that Input() names.
class BudgetInputError : public ArithmeticFailure {
  public:
    BudgetInputError(BudgetInput input, const std::string& message);
    BudgetInput Input() const noexcept { return input_; }

  private:
    BudgetInput input_;
};

// Raises BudgetInputError for the first refused input, in the order of LinkBudgetInputs: a value
// that is not a finite number, a loss or the chosen margin beyond ±kMostBudgetDecibels (the
// message names the range and the value), B ≤ 0, NF < 0 (no receiver adds less than no noise), a
// size ≤ 0,
// a Fresnel point not strictly between the ends of a path of length `distance` (at either end
// the zone has no radius); then the propagation's inputs (CheckPropagationInputs), raising
// PropagationInputError.
void CheckBudgetInputs(const LinkBudgetInputs& inputs, double distance);

// The first Fresnel zone at one point of the path.
struct FresnelZone {
    double radius;     // m
    double clearance;  // kFresnelClearanceFraction·radius, m
};

// The far-field (Fraunhofer) distance of one antenna.
struct FarFieldDistance {
    double distance;   // 2·D²/λ, m
    bool pathShorter;  // R < 2·D²/λ: the other end lies in this antenna's near field
};

// The figures of the budget in base units. Each is empty where an input it needs is missing, or
// where the link cannot give it (a wavelength at f = 0, a level of a power of 0 W, an overflow):
// one figure that cannot be computed leaves the others as they are.
struct LinkBudget {
    std::optional<double> eirp_W;  // Ptx·Gt after the transmitter's feeder loss
    std::optional<double> eirp_dBm;
    // The gaseous and rain losses of the path, where the inputs give either; empty where they were
    // asked for but cannot be computed (a frequency outside 1–1000 GHz).
    std::optional<PathPropagation> propagation;
    std::optional<double> inputPower_dBm;  // Prx less the feeder, further and propagation losses
    std::optional<double> noiseFloor_dBm;  // empty for a typed sensitivity
    std::optional<double> sensitivity_dBm;
    std::optional<double> margin_dB;  // input power - sensitivity
    std::optional<double> snr_dB;     // input power - noise floor
    // m, the greatest range: in free space, or with the propagation losses over that range
    std::optional<double> zeroMarginRange;
    std::optional<double> chosenMarginRange;  // m, where chosenMargin_dB of it is left
    std::optional<double> wavelength;         // m, c0/f
    std::optional<double> nearFieldBoundary;  // m, λ/(2·π), as in the link figures
    std::optional<bool> insideNearField;
    std::optional<FresnelZone> fresnelMidpoint;
    std::optional<FresnelZone> fresnelAtPoint;  // at inputs.fresnelPoint
    std::optional<FarFieldDistance> txFarField;
    std::optional<FarFieldDistance> rxFarField;
    // The description of each failure of the link that left a figure empty, each once, in the
    // order met; a figure empty for want of an input adds nothing.
    std::vector<std::string> failures;
};

// N = 10·log10(k·T0·B) + NF in dBm, B in Hz.
double NoiseFloor(double noiseBandwidth, double noiseFigure_dB);

// The free-space distance at which a link that has `margin_dB` at `distance` has none left:
// distance·10^(margin/20), since the received power falls with the square of the distance.
double RangeForMargin(double distance, double margin_dB);

// The distance at which a link that has `margin_dB` at `distance` has none left, when the
// propagation losses of `path` grow with the distance too: the root d of
// margin + 20·log10(distance/d) - (loss(d) - loss(distance)) = 0, found by widening a bracket
// from `distance` by factors of 2 and halving it in log-distance. The margin falls without end
// as the distance grows (the gases' loss is linear in it), so a root exists; the first one
// outward of `distance` is taken where the rain's share would let the margin rise again beyond
// the 60 km the rain method holds for. Raises ArithmeticFailure past 10^15 m.
double RangeForMargin(double distance, double margin_dB, const PathPropagation& path);

// sqrt(λ·d1·d2/(d1 + d2)), d1 and d2 the distances to the two ends, m.
double FresnelRadius(double wavelength, double d1, double d2);
FresnelZone FresnelZoneOf(double wavelength, double d1, double d2);

// 2·D²/λ, D the antenna's largest dimension, m.
double FraunhoferDistance(double size, double wavelength);

// Checks the inputs (CheckBudgetInputs, raising BudgetInputError) and then computes every figure
// it can from the link's Ptx, Gt, Prx, f and R and the program's constants of `link`.
LinkBudget ComputeLinkBudget(const LinkState& link, const LinkBudgetInputs& inputs);

}  // namespace zantrix
