// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The elements of a measurement chain between the field and the receiver.
enum class TransducerKind {
    AntennaFactor,  // a table of dB/m
    AntennaGain,    // a table of dBi, taken as the antenna factor of a matched 50 Ω antenna
    Cable,          // a table of loss, dB (positive)
    Amplifier,      // a table of gain, dB
    Attenuator,     // one fixed attenuation, dB
    Lisn,           // a line impedance stabilisation network's voltage division factor, dB
    Limiter,        // a transient limiter's loss, dB (positive)
};

enum class Interpolation {
    Linear,  // dB against linear frequency, as EMI receivers do
    Log,     // dB against log frequency
};

struct TransducerKindInfo {
    TransducerKind kind;
    std::string_view id;                            // the chain file's name: "antenna-factor"
    std::string_view name;                          // for messages: "antenna factor"
    std::string_view unit;                          // of its values: "dB/m", "dBi", "dB"
    std::span<const std::string_view> headerUnits;  // value units a CSV header may name
};

std::span<const TransducerKindInfo> TransducerKinds();
const TransducerKindInfo& KindInfo(TransducerKind kind);
std::optional<TransducerKind> TransducerKindFromId(std::string_view id);
bool IsAntenna(TransducerKind kind);
// A LISN or a transient limiter: the elements of a conducted chain alone.
bool IsConductedOnly(TransducerKind kind);

std::string_view InterpolationId(Interpolation interpolation);  // "linear", "log"
std::optional<Interpolation> InterpolationFromId(std::string_view id);

// A point of a table as a file gives it; line 0 for a point that comes from no file.
struct TablePoint {
    double frequency;  // Hz
    double value;      // dB, dB/m or dBi
    std::size_t line = 0;
};

// Values in dB against frequency, looked up by binary search without allocating.
class TransducerTable {
  public:
    // At least two points; frequencies above 0 Hz and strictly rising; every value finite.
    // Raises EmcInputError naming source and the line of the first point that breaks this.
    TransducerTable(std::span<const TablePoint> points, Interpolation interpolation,
                    const std::filesystem::path& source = {});

    // The value at frequency, interpolated between the points around it; none outside
    // [Lowest(), Highest()] and for a frequency that is not a number.
    std::optional<double> ValueAt(double frequency) const noexcept;

    double Lowest() const noexcept { return frequencies_.front(); }
    double Highest() const noexcept { return frequencies_.back(); }
    Interpolation GetInterpolation() const noexcept { return interpolation_; }
    std::span<const double> Frequencies() const noexcept { return frequencies_; }
    std::span<const double> Values() const noexcept { return values_; }

  private:
    std::vector<double> frequencies_;
    std::vector<double> values_;
    std::vector<double> logFrequencies_;  // ln of each frequency, for log interpolation only
    Interpolation interpolation_;
};

// The table of a transducer file, read by its suffix: ".s2p" (any letter case) as Touchstone
// (an amplifier's gain is 20·log10|S21|, a cable's or a limiter's loss its negative; only these
// kinds take Touchstone files), anything else as CSV (frequency and value). A CSV header's value
// unit must be one the kind takes (KindInfo(kind).headerUnits); a cable's or a limiter's CSV loss
// is positive dB, since a negative one is an S21 given as a loss. Raises EmcInputError naming
// source and the line.
TransducerTable TransducerTableFromText(TransducerKind kind, std::string_view text,
                                        const std::filesystem::path& source,
                                        Interpolation interpolation);

// One element of the chain.
class Transducer {
  public:
    // A table element (not an attenuator). name says what it is in messages: "cable c.s2p";
    // sha256 is the digest of the file the table was read from (Sha256Hex), empty for a table
    // that comes from no file.
    Transducer(TransducerKind kind, std::string name, TransducerTable table,
               std::string sha256 = {});
    // An attenuator of attenuation_dB (finite, 0 or more; else EmcInputError).
    static Transducer Attenuator(double attenuation_dB);

    TransducerKind Kind() const noexcept { return kind_; }
    const std::string& Name() const noexcept { return name_; }
    const std::optional<TransducerTable>& Table() const noexcept { return table_; }
    double Attenuation() const noexcept { return attenuation_dB_; }
    // The SHA-256 of the very bytes the table was read from, so that a report names the
    // calibration data the readings were corrected with even where the file has changed since.
    const std::string& Sha256() const noexcept { return sha256_; }

    // The element's figure at frequency (Hz): the antenna factor in dB/m (a gain table's gain
    // interpolated in dBi at the frequency, then turned into the antenna factor of a matched
    // kReceiverResistance antenna with the link's c0, π and Z0), the cable's loss, the
    // amplifier's gain or the attenuation in dB. Raises OutOfRangeFailure outside its table.
    double ValueAt(double frequency) const;

  private:
    Transducer(TransducerKind kind, std::string name, std::optional<TransducerTable> table,
               double attenuation_dB);

    TransducerKind kind_;
    std::string name_;
    std::optional<TransducerTable> table_;
    double attenuation_dB_ = 0.0;
    std::string sha256_;
    double pi_ = 0.0, c0_ = 0.0, Z0_ = 0.0;
};

// Reads a table element's file; name as for Transducer, the digest of the bytes read kept.
Transducer LoadTransducer(TransducerKind kind, const std::filesystem::path& file,
                          Interpolation interpolation, std::string name);

}  // namespace zantrix
