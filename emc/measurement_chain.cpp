// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/measurement_chain.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/link_figures.h"
#include "emc/emc_failures.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"

namespace zantrix {

namespace {

// V² = P·R across the receiver's input: 20·log10(V/1 µV) = 10·log10(P/1 W) + 10·log10(R/1 Ω) +
// 120 = P [dBm] − 30 + 10·log10(R/1 Ω) + 120.
double DbmToDbuvOffset() {
    // The static local is computed once, on the first call, and C++ makes that first
    // initialisation thread-safe. The 90 is the −30 dB from dBm to dBW plus the 120 dB from 1 V to
    // 1 µV.
    static const double offset = lin2dB(kReceiverResistance) + 90.0;
    return offset;
}

}  // namespace

double DbmToDbuv(double level_dBm) {
    // For example, −62 dBm becomes about −62 + 106.99 = 44.99 dBµV. DbuvToDbm below subtracts the
    // same offset, so the two are exact inverses.
    return CheckResult(level_dBm + DbmToDbuvOffset());
}

double DbuvToDbm(double level_dBuV) {
    return CheckResult(level_dBuV - DbmToDbuvOffset());
}

// The range is the intersection of the tables' ranges: the highest of their lowest frequencies and
// the lowest of their highest. Tables over 30 MHz–1 GHz and 10 MHz–3 GHz give 30 MHz to 1 GHz. An
// element without a table, such as a fixed attenuator, does not narrow the range. With no table at
// all, both ends stay 0.0.
MeasurementChain::MeasurementChain(std::vector<Transducer> elements)
    : elements_(std::move(elements)), lowest_(0.0), highest_(0.0) {
    bool first = true;
    for (const Transducer& element : elements_) {
        if (const auto& table = element.Table()) {
            lowest_ = first ? table->Lowest() : std::max(lowest_, table->Lowest());
            highest_ = first ? table->Highest() : std::min(highest_, table->Highest());
            first = false;
        }
    }
}

// The first misplaced element raises its error before any antenna is counted. A conducted chain
// returns right after the loop and needs no antenna. Antennas are recorded by their 1-based
// position, so the messages match the element numbers the user sees.
void CheckChainFor(const MeasurementChain& chain, LimitQuantity quantity) {
    const std::span<const Transducer> elements = chain.Elements();
    std::vector<std::size_t> antennas;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TransducerKind kind = elements[i].Kind();
        const std::string element =
            "element " + std::to_string(i + 1) + ", " + elements[i].Name() + ",";
        if (quantity == LimitQuantity::Voltage && IsAntenna(kind)) {
            throw EmcInputError(element +
                                " is an antenna: a conducted limit measures the voltage at a "
                                "LISN's port, through no antenna");
        }
        if (quantity == LimitQuantity::Field && IsConductedOnly(kind)) {
            throw EmcInputError(element +
                                " belongs to a conducted measurement: a radiated limit "
                                "measures the field through an antenna");
        }
        if (IsAntenna(kind)) {
            antennas.push_back(i + 1);
        }
    }
    if (quantity == LimitQuantity::Voltage) {
        return;
    }
    if (antennas.empty()) {
        throw EmcInputError(
            "the chain has no antenna: it needs one antenna-factor or antenna-gain element");
    }
    if (antennas.size() > 1) {
        std::string which;
        // Joins the positions as "1", "1 and 3" or "1, 2 and 4": no separator before the first, "
        // and " before the last, ", " elsewhere.
        for (std::size_t i = 0; i < antennas.size(); ++i) {
            which += (i == 0                     ? ""
                      : i + 1 == antennas.size() ? " and "
                                                 : ", ") +
                     std::to_string(antennas[i]);
        }
        throw EmcInputError("the chain has " + std::to_string(antennas.size()) +
                            " antennas (elements " + which + "); it needs exactly one");
    }
}

// Each element's ValueAt is called in signal order, so the first element whose table does not
// cover the frequency raises. An antenna's value is assigned, not added; it is CheckChainFor that
// keeps a radiated chain to one antenna. Every other kind is summed with the others of its kind.
ChainCorrection MeasurementChain::CorrectionAt(double frequency) const {
    ChainCorrection c{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (const Transducer& element : elements_) {
        const double value = element.ValueAt(frequency);
        switch (element.Kind()) {
            case TransducerKind::AntennaFactor:
            case TransducerKind::AntennaGain:
                c.antennaFactor = value;
                break;
            case TransducerKind::Cable:
                c.cableLoss += value;
                break;
            case TransducerKind::Attenuator:
                c.attenuation += value;
                break;
            case TransducerKind::Amplifier:
                c.amplifierGain += value;
                break;
            case TransducerKind::Lisn:
                c.lisnFactor += value;
                break;
            case TransducerKind::Limiter:
                c.limiterLoss += value;
                break;
        }
    }
    // Amplifier gain is the only term subtracted. In the fixture chain at 100 MHz: 10 + 0.644330 +
    // 6 − 28.954243 = −12.309913 dB/m.
    c.total = CheckResult(c.antennaFactor + c.cableLoss + c.attenuation + c.lisnFactor +
                          c.limiterLoss - c.amplifierGain);
    return c;
}

FieldStrength FieldFromReading(const MeasurementChain& chain, double frequency, double level_dBuV) {
    FieldStrength field{};
    field.correction = chain.CorrectionAt(frequency);
    // The field is the reading plus the total correction: 50 dBµV with a total of −12.309913 gives
    // 37.690087 dBµV/m.
    field.field_dBuVm = CheckResult(level_dBuV + field.correction.total);
    // For example, 40 dBµV/m gives 10^2 = 100 µV/m.
    field.field_uVm = exp10(field.field_dBuVm / 20.0);
    return field;
}

double ReadingFromField(const MeasurementChain& chain, double frequency, double field_dBuVm) {
    // This is the inverse of FieldFromReading: it subtracts the same total, so the round trip
    // returns the reading.
    return CheckResult(field_dBuVm - chain.CorrectionAt(frequency).total);
}

}  // namespace zantrix
