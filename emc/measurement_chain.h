// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "emc/emission_limits.h"
#include "emc/transducer.h"

namespace zantrix {

// A receiver reading in dBm as dBµV across the receiver's kReceiverResistance input:
// V = P + 10·log10(50 Ω) + 90 dB ≈ P + 106.99 dB; and back.
double DbmToDbuv(double level_dBm);
double DbuvToDbm(double level_dBuV);

// What the chain adds to a reading at one frequency, each in dB (the antenna factor in dB/m).
struct ChainCorrection {
    double antennaFactor;  // the antenna element's, dB/m
    double cableLoss;      // sum over the cables
    double attenuation;    // sum over the attenuators
    double amplifierGain;  // sum over the amplifiers
    double lisnFactor;     // sum over the LISNs' voltage division factors
    double limiterLoss;    // sum over the transient limiters
    double total;          // antennaFactor + cableLoss + attenuation + lisnFactor + limiterLoss −
                           // amplifierGain, dB/m (dB in a conducted chain)
};

// The elements between the field (or the port) and the receiver, in signal order.
class MeasurementChain {
  public:
    explicit MeasurementChain(std::vector<Transducer> elements);

    std::span<const Transducer> Elements() const noexcept { return elements_; }

    // The correction at frequency (Hz), without allocating. Raises OutOfRangeFailure naming
    // the first element whose table does not cover the frequency.
    ChainCorrection CorrectionAt(double frequency) const;

    // The frequencies every table of the chain covers; Lowest() > Highest() when there are none.
    double Lowest() const noexcept { return lowest_; }
    double Highest() const noexcept { return highest_; }

  private:
    std::vector<Transducer> elements_;
    double lowest_;
    double highest_;
};

// Whether a chain serves a limit of `quantity`: a radiated one (the field) needs exactly one
// antenna (antenna factor or antenna gain) and no LISN or transient limiter; a conducted one (the
// voltage at a LISN's port) no antenna. Raises EmcInputError naming the element that does not
// belong ("element 2, antenna factor af.csv, is an antenna: a conducted limit measures at a
// LISN's port"), or the antenna that is missing.
void CheckChainFor(const MeasurementChain& chain, LimitQuantity quantity);

// The field at the antenna that gives a reading: E [dBµV/m] = V [dBµV] + correction; or, through
// a conducted chain, the voltage at the LISN's port in dBµV.
struct FieldStrength {
    ChainCorrection correction;
    double field_dBuVm;
    double field_uVm;  // 10^(E/20)
};

// The field a reading of level_dBuV at frequency (Hz) stands for.
FieldStrength FieldFromReading(const MeasurementChain& chain, double frequency, double level_dBuV);

// Backwards, to plan a chain before a test: the reading (dBµV) that a field of field_dBuVm at
// frequency gives at the receiver.
double ReadingFromField(const MeasurementChain& chain, double frequency, double field_dBuVm);

}  // namespace zantrix
