// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/link_figures.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

// The refusal carries the input it concerns, so that a caller can tell which option or field to
// blame.
void Require(bool valid, BudgetInput input, const std::string& message) {
    if (!valid) {
        throw BudgetInputError(input, message);
    }
}

// The shortest text that reads back to the value: "300", "-1e+308".
std::string ValueText(double value) {
    // Thirty-two characters are more than the longest shortest round-trip text of a double, so
    // to_chars cannot run out of room.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A loss or margin within ±kMostBudgetDecibels: "the chosen margin must be -200 to 200 dB, not
// -250 dB".
void RequireDecibels(double value, BudgetInput input, const std::string& what) {
    // NaN and the infinities fail isfinite before the range test. For example, -250 for the chosen
    // margin reads "the chosen margin must be -200 to 200 dB, not -250 dB".
    Require(std::isfinite(value) && std::fabs(value) <= kMostBudgetDecibels, input,
            what + " must be " + ValueText(-kMostBudgetDecibels) + " to " +
                ValueText(kMostBudgetDecibels) + " dB, not " + ValueText(value) + " dB");
}

// Missing is allowed; a value given must pass `valid`.
template <class Valid>
void RequireIfGiven(const std::optional<double>& value, Valid valid, BudgetInput input,
                    const std::string& message) {
    // An empty optional passes unchecked.
    if (value) {
        Require(valid(*value), input, message);
    }
}

bool Finite(double value) {
    return std::isfinite(value);
}

bool Positive(double value) {
    return Finite(value) && value > 0.0;
}

bool NotNegative(double value) {
    return Finite(value) && value >= 0.0;
}

// Runs one figure's computation; an ArithmeticFailure leaves the figure empty and its
// description in `failures` (once), so that the figures after it are still computed.
class Attempts {
  public:
    explicit Attempts(std::vector<std::string>& failures) : failures_(failures) {}

    // Only ArithmeticFailure is caught and turned into an empty figure; any other exception leaves
    // the budget computation.
    template <class Compute>
    auto operator()(Compute compute) -> std::optional<decltype(compute())> {
        try {
            return compute();
        } catch (const ArithmeticFailure& failure) {
            const std::string description = failure.Description();
            // Failures are told apart by their description text, so two figures failing for the
            // same reason add one entry.
            if (std::find(failures_.begin(), failures_.end(), description) == failures_.end()) {
                failures_.push_back(description);
            }
            return std::nullopt;
        }
    }

  private:
    std::vector<std::string>& failures_;
};

FarFieldDistance FarFieldOf(double size, double wavelength, double distance) {
    // The far-field distance is 2·D²/λ. Its test against the path uses InsideNearField, so a path
    // exactly as long as the distance does not count as shorter.
    const double farField = FraunhoferDistance(size, wavelength);
    // The same strict test as the reactive near field's boundary.
    return {farField, InsideNearField(distance, farField)};
}

}  // namespace

BudgetInputError::BudgetInputError(BudgetInput input, const std::string& message)
    : ArithmeticFailure(FailureKind::InvalidArgument, message), input_(input) {}

// The checks run in the order of BudgetInput, and the first refusal throws, so a later bad input
// is only reported once the earlier ones pass.
void CheckBudgetInputs(const LinkBudgetInputs& inputs, double distance) {
    RequireDecibels(inputs.txFeederLoss_dB, BudgetInput::TxFeederLoss,
                    "the transmitter's feeder loss");
    RequireDecibels(inputs.rxFeederLoss_dB, BudgetInput::RxFeederLoss,
                    "the receiver's feeder loss");
    RequireDecibels(inputs.furtherLosses_dB, BudgetInput::FurtherLosses, "the further losses");
    // Only the receiver variant that is held is checked: either its optional noise parts or a
    // typed sensitivity.
    if (const auto* noise = std::get_if<ReceiverNoise>(&inputs.receiver)) {
        RequireIfGiven(noise->noiseBandwidth, Positive, BudgetInput::NoiseBandwidth,
                       "the noise bandwidth must be a finite number above 0 Hz");
        RequireIfGiven(noise->noiseFigure_dB, NotNegative, BudgetInput::NoiseFigure,
                       "the noise figure must be a finite number of at least 0 dB");
        RequireIfGiven(noise->requiredSnr_dB, Finite, BudgetInput::RequiredSnr,
                       "the required SNR must be a finite number of dB");
    } else {
        Require(Finite(std::get<TypedSensitivity>(inputs.receiver).sensitivity_dBm),
                BudgetInput::Sensitivity, "the sensitivity must be a finite number of dBm");
    }
    RequireIfGiven(
        inputs.txAntennaSize, Positive, BudgetInput::TxAntennaSize,
        "the transmitting antenna's largest dimension must be a finite number above 0 m");
    RequireIfGiven(inputs.rxAntennaSize, Positive, BudgetInput::RxAntennaSize,
                   "the receiving antenna's largest dimension must be a finite number above 0 m");
    if (inputs.chosenMargin_dB) {
        RequireDecibels(*inputs.chosenMargin_dB, BudgetInput::ChosenMargin, "the chosen margin");
    }
    // NaN fails both comparisons and is refused, as are both ends of the path.
    RequireIfGiven(
        inputs.fresnelPoint, [distance](double d1) { return d1 > 0.0 && d1 < distance; },
        BudgetInput::FresnelPoint,
        "the Fresnel point must lie strictly between the transmitter and the receiver: 0 < d1 < R");
    CheckPropagationInputs(inputs.propagation);
}

double NoiseFloor(double noiseBandwidth, double noiseFigure_dB) {
    // For B = 1 MHz, k·T0·B is about 4.0e-15 W, or -113.975 dBm. A 5 dB noise figure gives
    // -108.975 dBm.
    const double noisePower =
        CheckedMul(CheckedMul(kBoltzmann, kNoiseReferenceTemperature), noiseBandwidth);
    return CheckResult(W2dBm(noisePower) + noiseFigure_dB);
}

double RangeForMargin(double distance, double margin_dB) {
    // Power falls 20 dB per decade of distance. So 20 dB of margin at 1000 m gives 1000·10^1 = 10
    // km, and -6 dB gives about 501 m.
    return CheckedMul(distance, exp10(CheckedDiv(margin_dB, 20.0)));
}

double RangeForMargin(double distance, double margin_dB, const PathPropagation& path) {
    // The loss already counted at `distance` is subtracted, so marginAt(distance) equals
    // margin_dB.
    const double lossHere = path.LossAt_dB(distance);
    // The margin left at d.
    const auto marginAt = [&](double d) {
        return margin_dB + 20.0 * std::log10(distance / d) - (path.LossAt_dB(d) - lossHere);
    };
    constexpr double kFarthest = 1e15;  // m
    double near = distance;
    double far = distance;
    // With margin left, the bracket doubles outward from `distance`. `near` keeps the last point
    // still at zero or more margin.
    if (margin_dB >= 0.0) {
        do {
            near = far;
            far *= 2.0;
            // This stops the doubling where the margin never turns negative within the cap.
            if (far > kFarthest) {
                throw ArithmeticFailure(FailureKind::Overflow, "the range lies beyond 10^15 m");
            }
        } while (marginAt(far) >= 0.0);
    } else {
        // A link already short of margin halves inward until the margin is no longer negative. The
        // loop also stops once `near` underflows to 0.
        do {
            far = near;
            near /= 2.0;
        } while (marginAt(near) < 0.0 && near > 0.0);
    }
    // marginAt(near) ≥ 0 > marginAt(far): halve the bracket's ratio down to rounding.
    while (far / near > 1.0 + 1e-14) {
        const double middle = std::sqrt(near * far);
        // Once rounding leaves no double strictly between the ends, the bracket cannot shrink, and
        // the loop stops instead of repeating.
        if (middle <= near || middle >= far) {
            break;
        }
        (marginAt(middle) >= 0.0 ? near : far) = middle;
    }
    // This returns the side that still has margin, so the range found never overshoots the root.
    return near;
}

double FresnelRadius(double wavelength, double d1, double d2) {
    // For λ = 0.125 m and d1 = d2 = 500 m, the radius is sqrt(0.125·250000/1000) ≈ 5.59 m, and the
    // clearance is 0.6 of that, about 3.35 m.
    return CheckedSqrt(
        CheckedDiv(CheckedMul(wavelength, CheckedMul(d1, d2)), CheckResult(d1 + d2)));
}

FresnelZone FresnelZoneOf(double wavelength, double d1, double d2) {
    const double radius = FresnelRadius(wavelength, d1, d2);
    return {radius, CheckedMul(kFresnelClearanceFraction, radius)};
}

double FraunhoferDistance(double size, double wavelength) {
    // For D = 1 m and λ = 0.125 m, the far field begins at 2·1/0.125 = 16 m.
    return CheckedDiv(CheckedMul(2.0, CheckedMul(size, size)), wavelength);
}

LinkBudget ComputeLinkBudget(const LinkState& link, const LinkBudgetInputs& inputs) {
    const double distance = link[Key::Distance];
    // A refused input throws before any figure is made, so no partial budget is returned for bad
    // inputs.
    CheckBudgetInputs(inputs, distance);

    LinkBudget budget;
    // Every attempt below writes its failure into this budget's list, in the order the figures are
    // computed.
    Attempts attempt(budget.failures);

    // The feeder loss is turned from dB to a linear factor and divided out. A 3 dB loss roughly
    // halves Ptx·Gt, and a negative loss raises it.
    budget.eirp_W = attempt([&] {
        return CheckedDiv(CheckedMul(link[Key::TxPow], link[Key::TxGain]),
                          dB2lin(inputs.txFeederLoss_dB));
    });
    if (budget.eirp_W) {
        // This is left empty when the EIRP in watts failed.
        budget.eirp_dBm = attempt([&] { return W2dBm(*budget.eirp_W); });
    }
    if (inputs.propagation.Any()) {
        budget.propagation = attempt([&] {
            return ComputePathPropagation(link[Key::Frequency], distance, inputs.propagation);
        });
    }
    // Where the propagation losses were asked for but failed, the power at the input is not the
    // free-space one: it stays empty, its reason given once.
    if (!inputs.propagation.Any() || budget.propagation) {
        budget.inputPower_dBm = attempt([&] {
            const double propagationLoss = budget.propagation ? budget.propagation->Loss_dB() : 0.0;
            // All losses are summed in dB. A negative entry reduces the total.
            const double losses = CheckResult(inputs.txFeederLoss_dB + inputs.rxFeederLoss_dB +
                                              inputs.furtherLosses_dB + propagationLoss);
            return CheckResult(W2dBm(link[Key::RxPow]) - losses);
        });
    }

    if (const auto* noise = std::get_if<ReceiverNoise>(&inputs.receiver)) {
        // The noise floor needs both the bandwidth and the noise figure. Missing either leaves it,
        // and so the SNR, empty without a failure.
        if (noise->noiseBandwidth && noise->noiseFigure_dB) {
            budget.noiseFloor_dBm =
                attempt([&] { return NoiseFloor(*noise->noiseBandwidth, *noise->noiseFigure_dB); });
        }
        if (budget.noiseFloor_dBm && noise->requiredSnr_dB) {
            // For example, a -108.975 dBm floor and a 10 dB required SNR give a sensitivity of
            // -98.975 dBm.
            budget.sensitivity_dBm = attempt(
                [&] { return CheckResult(*budget.noiseFloor_dBm + *noise->requiredSnr_dB); });
        }
    } else {
        // The typed sensitivity was already checked finite, so it is taken without an attempt.
        budget.sensitivity_dBm = std::get<TypedSensitivity>(inputs.receiver).sensitivity_dBm;
    }
    if (budget.inputPower_dBm && budget.sensitivity_dBm) {
        budget.margin_dB =
            attempt([&] { return CheckResult(*budget.inputPower_dBm - *budget.sensitivity_dBm); });
    }
    if (budget.inputPower_dBm && budget.noiseFloor_dBm) {
        budget.snr_dB =
            attempt([&] { return CheckResult(*budget.inputPower_dBm - *budget.noiseFloor_dBm); });
    }
    if (budget.margin_dB) {
        // In free space the range follows from the margin alone; the propagation losses grow
        // with the range, which is then solved for.
        const auto range = [&](double margin_dB) {
            return budget.propagation ? RangeForMargin(distance, margin_dB, *budget.propagation)
                                      : RangeForMargin(distance, margin_dB);
        };
        budget.zeroMarginRange = attempt([&] { return range(*budget.margin_dB); });
        if (inputs.chosenMargin_dB) {
            // This is the range where chosenMargin_dB is still left. In free space, 20 dB of
            // margin at 1000 m with 10 dB chosen gives 1000·10^0.5 ≈ 3162 m.
            budget.chosenMarginRange = attempt(
                [&] { return range(CheckResult(*budget.margin_dB - *inputs.chosenMargin_dB)); });
        }
    }

    budget.wavelength = attempt([&] { return Wavelength(link); });
    // Every remaining figure needs λ. Without it they all stay empty, and the wavelength's failure
    // is already recorded.
    if (!budget.wavelength) {
        return budget;
    }
    const double wavelength = *budget.wavelength;
    // The boundary uses the link's own value of pi, the same constant as the link figures.
    budget.nearFieldBoundary = attempt([&] { return NearFieldBoundary(wavelength, link.pi); });
    if (budget.nearFieldBoundary) {
        budget.insideNearField = InsideNearField(distance, *budget.nearFieldBoundary);
    }
    budget.fresnelMidpoint =
        attempt([&] { return FresnelZoneOf(wavelength, distance / 2.0, distance / 2.0); });
    if (inputs.fresnelPoint) {
        const double d1 = *inputs.fresnelPoint;
        budget.fresnelAtPoint =
            attempt([&] { return FresnelZoneOf(wavelength, d1, distance - d1); });
    }
    if (inputs.txAntennaSize) {
        budget.txFarField =
            attempt([&] { return FarFieldOf(*inputs.txAntennaSize, wavelength, distance); });
    }
    if (inputs.rxAntennaSize) {
        budget.rxFarField =
            attempt([&] { return FarFieldOf(*inputs.rxAntennaSize, wavelength, distance); });
    }
    return budget;
}

}  // namespace zantrix
