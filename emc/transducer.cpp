// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/transducer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/frequency_text.h"
#include "core/link_figures.h"
#include "core/link_state.h"
#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/sha256.h"
#include "emc/text_lines.h"
#include "emc/touchstone.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// The value units a CSV header may name for each kind, compared with the header's unit ignoring
// ASCII case. The attenuator takes no table file, so its span stays empty.
constexpr std::array<std::string_view, 4> kAntennaFactorUnits = {"dB/m", "dB(1/m)", "dB1/m", "dB"};
constexpr std::array<std::string_view, 2> kGainUnits = {"dBi", "dB"};
constexpr std::array<std::string_view, 1> kDecibelUnits = {"dB"};

// The one table that TransducerKinds, KindInfo and TransducerKindFromId search, in this order.
// Each kind and each id appears once, so a search by kind or by id finds at most one entry.
constexpr std::array kKinds = {
    TransducerKindInfo{TransducerKind::AntennaFactor, "antenna-factor", "antenna factor", "dB/m",
                       kAntennaFactorUnits},
    TransducerKindInfo{TransducerKind::AntennaGain, "antenna-gain", "antenna gain", "dBi",
                       kGainUnits},
    TransducerKindInfo{TransducerKind::Cable, "cable", "cable", "dB", kDecibelUnits},
    TransducerKindInfo{TransducerKind::Amplifier, "amplifier", "amplifier", "dB", kDecibelUnits},
    TransducerKindInfo{TransducerKind::Attenuator, "attenuator", "attenuator", "dB", {}},
    TransducerKindInfo{TransducerKind::Lisn, "lisn", "LISN", "dB", kDecibelUnits},
    TransducerKindInfo{TransducerKind::Limiter, "limiter", "transient limiter", "dB",
                       kDecibelUnits},
};

// Only the extension decides the format, ignoring case: "C.S2P" is read as Touchstone, while
// "c.csv", "c.s1p" or a file with no extension goes to CSV.
bool IsTouchstoneFile(const std::filesystem::path& source) {
    return EndsWithIgnoringAsciiCase(PathText(source.extension()), ".s2p");
}

std::vector<TablePoint> TouchstonePoints(TransducerKind kind, std::string_view text,
                                         const std::filesystem::path& source) {
    // Only a cable, a limiter or an amplifier takes a Touchstone file. Any other kind is refused
    // before the text is parsed.
    const bool loss = kind == TransducerKind::Cable || kind == TransducerKind::Limiter;
    if (!loss && kind != TransducerKind::Amplifier) {
        throw EmcInputError(source, std::string(KindInfo(kind).name) +
                                        " tables are CSV files; Touchstone files are for cables, "
                                        "limiters and amplifiers");
    }
    const TouchstoneData data = ParseTouchstone(text, source);
    // The chain is a 50 Ω system. |S21| measured against another reference is not the element's
    // loss or gain in it (a mismatched element's differs), so it is not taken as one.
    for (const TouchstoneReference& reference : data.references) {
        // The reference must equal kReceiverResistance exactly. A port referred to 75 Ω, for
        // example, is refused on the line of that reference, before any point is taken.
        if (reference.resistance != kReceiverResistance) {
            throw EmcInputError(
                source, reference.line,
                "the data are referred to " + NumberText(reference.resistance) +
                    " Ω, and the chain is a 50 Ω system: |S21| against another reference is "
                    "not the loss in it; renormalise the data to 50 Ω");
        }
    }
    std::vector<TablePoint> points;
    points.reserve(data.points.size());
    // A loss is the negative of S21: a cable's S21 of -3 dB becomes a loss of 3 dB. An amplifier's
    // S21 of 20 dB stays a gain of 20 dB.
    const double sign = loss ? -1.0 : 1.0;
    for (const TouchstonePoint& p : data.points) {
        // A cable or a limiter has no gain: an S21 above 0 dB is an amplifier's file.
        if (loss && p.s21_dB > 0.0) {
            throw EmcInputError(source, p.line,
                                "a " + std::string(KindInfo(kind).name) +
                                    "'s S21 is at most 0 dB, not " + NumberText(p.s21_dB) +
                                    " dB (a gain: the file of an amplifier?)");
        }
        // Each point keeps its file line, so that TransducerTable can name the line of a frequency
        // that does not rise.
        points.push_back({p.frequency, sign * p.s21_dB, p.line});
    }
    return points;
}

std::vector<TablePoint> CsvPoints(TransducerKind kind, std::string_view text,
                                  const std::filesystem::path& source) {
    std::vector<TablePoint> points;
    // ReadCsv hands each row to this lambda. A negative loss is therefore refused on its own line,
    // before the header unit is checked after the whole file is read.
    const CsvHeader header = ReadCsv(text, source, CsvColumns::Two, [&](const CsvRow& row) {
        if ((kind == TransducerKind::Cable || kind == TransducerKind::Limiter) && row.value < 0.0) {
            throw EmcInputError(source, row.line,
                                "a " + std::string(KindInfo(kind).name) +
                                    "'s loss is a positive dB, not " + NumberText(row.value) +
                                    " (an S21 in dB is the negative of the loss)");
        }
        points.push_back({row.frequency, row.value, row.line});
    });
    const TransducerKindInfo& info = KindInfo(kind);
    // A header that names no value unit is accepted for every kind. A named unit must match one of
    // the kind's header units, ignoring case.
    if (!header.valueUnit.empty() &&
        std::none_of(info.headerUnits.begin(), info.headerUnits.end(), [&](std::string_view u) {
            return EqualsIgnoringAsciiCase(u, header.valueUnit);
        })) {
        std::string known;
        // Joins the known units for the message. For the antenna factor this gives "dB/m, dB(1/m),
        // dB1/m or dB"; for a single unit it gives just "dB".
        for (std::size_t i = 0; i < info.headerUnits.size(); ++i) {
            known += (i == 0                             ? ""
                      : i + 1 == info.headerUnits.size() ? " or "
                                                         : ", ") +
                     std::string(info.headerUnits[i]);
        }
        throw EmcInputError(source, header.line,
                            std::string(info.name) + " tables are in " + known + ", not " +
                                Quoted(header.valueUnit));
    }
    return points;
}

}  // namespace

std::span<const TransducerKindInfo> TransducerKinds() {
    return kKinds;
}

// A kind value that is not in the table gets the first entry (antenna factor) rather than a
// failure.
const TransducerKindInfo& KindInfo(TransducerKind kind) {
    for (const TransducerKindInfo& info : kKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return kKinds.front();
}

// The id must match exactly, letter case included: "Cable" finds nothing.
std::optional<TransducerKind> TransducerKindFromId(std::string_view id) {
    for (const TransducerKindInfo& info : kKinds) {
        if (info.id == id) {
            return info.kind;
        }
    }
    return std::nullopt;
}

bool IsAntenna(TransducerKind kind) {
    return kind == TransducerKind::AntennaFactor || kind == TransducerKind::AntennaGain;
}

bool IsConductedOnly(TransducerKind kind) {
    return kind == TransducerKind::Lisn || kind == TransducerKind::Limiter;
}

std::string_view InterpolationId(Interpolation interpolation) {
    return interpolation == Interpolation::Log ? "log" : "linear";
}

// As with kinds, only the exact lower-case ids are taken.
std::optional<Interpolation> InterpolationFromId(std::string_view id) {
    if (id == "linear") {
        return Interpolation::Linear;
    }
    if (id == "log") {
        return Interpolation::Log;
    }
    return std::nullopt;
}

TransducerTable::TransducerTable(std::span<const TablePoint> points, Interpolation interpolation,
                                 const std::filesystem::path& source)
    : interpolation_(interpolation) {
    // Fewer than two points are refused before any point is checked. This is what lets ValueAt,
    // Lowest and Highest use front() and back() without a test for emptiness.
    if (points.size() < 2) {
        throw EmcInputError(
            source, "a table needs at least two points, not " + std::to_string(points.size()));
    }
    frequencies_.reserve(points.size());
    values_.reserve(points.size());
    for (const TablePoint& p : points) {
        // The negated comparison also refuses a NaN frequency, and isfinite refuses infinity.
        if (!std::isfinite(p.frequency) || !(p.frequency > 0.0)) {
            throw EmcInputError(
                source, p.line,
                "the frequency " + FrequencyText(p.frequency) + " is not above 0 Hz");
        }
        // An equal frequency is refused too. Strict rising keeps f1 - f0 above zero in ValueAt, so
        // the division there never divides by zero.
        if (!frequencies_.empty() && !(p.frequency > frequencies_.back())) {
            throw EmcInputError(source, p.line,
                                "the frequencies do not rise: " + FrequencyText(p.frequency) +
                                    " after " + FrequencyText(frequencies_.back()));
        }
        if (!std::isfinite(p.value)) {
            throw EmcInputError(source, p.line,
                                "the value " + NumberText(p.value) + " is not a finite number");
        }
        frequencies_.push_back(p.frequency);
        values_.push_back(p.value);
    }
    // The logarithms are computed once here and only for log interpolation. They are finite
    // because every frequency is above 0 Hz.
    if (interpolation_ == Interpolation::Log) {
        logFrequencies_.reserve(frequencies_.size());
        for (const double f : frequencies_) {
            logFrequencies_.push_back(std::log(f));
        }
    }
}

std::optional<double> TransducerTable::ValueAt(double frequency) const noexcept {
    // The range test is written as a negation so that a NaN frequency, which fails both
    // comparisons, returns none.
    if (!(frequency >= frequencies_.front() && frequency <= frequencies_.back())) {
        return std::nullopt;
    }
    // The last point at or below the frequency, by a binary search whose steps are conditional
    // moves rather than branches: a reading's lookup costs the same wherever it falls.
    const std::size_t count = frequencies_.size();
    std::size_t below = 0;
    // The loop keeps frequencies_[below] <= frequency and halves the span each step. For points
    // {1, 2, 4, 8} and a frequency of 5: half 2 gives below 2 (4 <= 5); half 1 tests 8 and keeps
    // 2. The result is the interval 4..8.
    for (std::size_t span = count; span > 1;) {
        const std::size_t half = span / 2;
        below = frequencies_[below + half] <= frequency ? below + half : below;
        span -= half;
    }
    // The last point can only be found when the frequency equals Highest(), so its value is
    // returned without interpolation.
    if (below + 1 == count) {
        return values_.back();
    }
    const std::size_t above = below + 1;
    const double f0 = frequencies_[below];
    const double f1 = frequencies_[above];
    const double v0 = values_[below];
    const double v1 = values_[above];
    // A frequency that lies exactly on a point returns the stored value with no arithmetic.
    if (frequency == f0) {
        return v0;
    }
    // Linear weight: for 5 between 4 and 8, t = 0.25.
    double t = (frequency - f0) / (f1 - f0);
    // Log weight: (ln 5 - ln 4)/(ln 8 - ln 4) ≈ 0.32. Should the two logarithms be equal, the
    // linear t is kept rather than dividing by zero.
    if (interpolation_ == Interpolation::Log) {
        const double span = logFrequencies_[above] - logFrequencies_[below];
        if (span > 0.0) {
            t = (std::log(frequency) - logFrequencies_[below]) / span;
        }
    }
    const double rise = v1 - v0;
    // Between values of opposite sign near the double range the rise itself overflows; the
    // weighted mean of the two does not.
    return std::isfinite(rise) ? v0 + rise * t : (1.0 - t) * v0 + t * v1;
}

TransducerTable TransducerTableFromText(TransducerKind kind, std::string_view text,
                                        const std::filesystem::path& source,
                                        Interpolation interpolation) {
    // An attenuator is refused whatever the file holds, before its format is even chosen.
    if (kind == TransducerKind::Attenuator) {
        throw EmcInputError(source, "an attenuator has a fixed attenuation, not a table");
    }
    // The suffix alone picks the reader. Both readers hand their points to the same constructor,
    // so the same checks apply to either format.
    const std::vector<TablePoint> points = IsTouchstoneFile(source)
                                               ? TouchstonePoints(kind, text, source)
                                               : CsvPoints(kind, text, source);
    return TransducerTable(points, interpolation, source);
}

// Delegates with no attenuation and then refuses the attenuator kind. The digest is set afterwards
// because the private constructor does not take one.
Transducer::Transducer(TransducerKind kind, std::string name, TransducerTable table,
                       std::string sha256)
    : Transducer(kind, std::move(name), std::optional<TransducerTable>(std::move(table)), 0.0) {
    if (kind == TransducerKind::Attenuator) {
        throw EmcInputError("an attenuator has a fixed attenuation, not a table");
    }
    sha256_ = std::move(sha256);
}

Transducer Transducer::Attenuator(double attenuation_dB) {
    // Refuses NaN, infinity and any negative value. An attenuation of 0 dB is allowed, and the
    // element's name is built from the attenuation.
    if (!std::isfinite(attenuation_dB) || attenuation_dB < 0.0) {
        throw EmcInputError("an attenuator's attenuation is 0 dB or more, not " +
                            NumberText(attenuation_dB) + " dB");
    }
    return Transducer(TransducerKind::Attenuator,
                      "attenuator " + NumberText(attenuation_dB) + " dB", std::nullopt,
                      attenuation_dB);
}

Transducer::Transducer(TransducerKind kind, std::string name, std::optional<TransducerTable> table,
                       double attenuation_dB)
    : kind_(kind),
      name_(std::move(name)),
      table_(std::move(table)),
      attenuation_dB_(attenuation_dB) {
    // Keeps the π, c0 and Z0 that SetConstants gives a fresh LinkState in each element, so that
    // ValueAt needs no link passed in.
    LinkState constants;
    SetConstants(constants);
    pi_ = constants.pi;
    c0_ = constants.c0;
    Z0_ = constants.Z0;
}

double Transducer::ValueAt(double frequency) const {
    // An attenuator has no table. It returns its fixed attenuation at every frequency and is never
    // out of range.
    if (!table_) {
        return attenuation_dB_;
    }
    const std::optional<double> value = table_->ValueAt(frequency);
    if (!value) {
        // Outside the table, or for a NaN frequency, raises the failure with the table's lowest
        // and highest frequencies.
        throw OutOfRangeFailure(name_, table_->Lowest(), table_->Highest(), frequency);
    }
    // The gain is interpolated in dBi first, then turned into a linear gain and the antenna factor
    // at that frequency's wavelength.
    if (kind_ == TransducerKind::AntennaGain) {
        return AntennaFactorOf(Wavelength(c0_, frequency), dB2lin(*value), pi_, Z0_).dB;
    }
    // Between two finite values the table's value is finite.
    return *value;
}

Transducer LoadTransducer(TransducerKind kind, const std::filesystem::path& file,
                          Interpolation interpolation, std::string name) {
    // The same bytes are both parsed and hashed, so the digest names exactly the data the table
    // was built from.
    const std::string bytes = ReadFileBytes(file);
    return Transducer(kind, std::move(name),
                      TransducerTableFromText(kind, bytes, file, interpolation), Sha256Hex(bytes));
}

}  // namespace zantrix
