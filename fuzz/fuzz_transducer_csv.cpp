// SPDX-License-Identifier: GPL-3.0-or-later
// Transducer tables and readings come from files that any instrument or spreadsheet may have
// written. Whatever the bytes, the CSV reader refuses them with a line that lies in the text, or
// gives a table whose frequencies rise above 0 Hz and whose values are finite: each point reads
// back exactly, and between two points the value lies between theirs, in either interpolation.
// Readings read likewise give finite frequencies above 0 Hz and finite levels, and an
// amplifier's rated power table in W or dBm keeps the table's rules.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "emc/emc_failures.h"
#include "emc/emission_results.h"
#include "emc/immunity_plan.h"
#include "emc/transducer.h"
#include "fuzz/line_count.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckTable(const zantrix::TransducerTable& table) {
    const auto f = table.Frequencies();
    const auto v = table.Values();
    Require(f.size() >= 2 && f.size() == v.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        Require(std::isfinite(f[i]) && f[i] > 0.0 && std::isfinite(v[i]));
        Require(i == 0 || f[i] > f[i - 1]);
        Require(table.ValueAt(f[i]) == v[i]);
        if (i + 1 < f.size()) {
            const double between = f[i] + (f[i + 1] - f[i]) / 3.0;
            const std::optional<double> value = table.ValueAt(between);
            Require(value.has_value() && std::isfinite(*value));
            const double low = std::min(v[i], v[i + 1]);
            const double high = std::max(v[i], v[i + 1]);
            const double slack = 1e-9 * std::max(std::abs(low), std::abs(high));
            Require(*value >= low - slack && *value <= high + slack);
        }
    }
    Require(!table.ValueAt(f.front() * (1 - 1e-9)).has_value());
    Require(!table.ValueAt(std::nextafter(f.back(), HUGE_VAL)).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = fuzzing::LineCount(text);
    const TransducerKind kinds[] = {TransducerKind::AntennaFactor, TransducerKind::AntennaGain,
                                    TransducerKind::Cable, TransducerKind::Amplifier};
    for (const TransducerKind kind : kinds) {
        for (const Interpolation interpolation : {Interpolation::Linear, Interpolation::Log}) {
            try {
                CheckTable(TransducerTableFromText(kind, text, "t.csv", interpolation));
            } catch (const EmcInputError& e) {
                Require(e.Line() <= lines && e.File() == "t.csv");
            }
        }
    }
    try {
        CheckTable(AmplifierPowerTableFromText(text, "p.csv", Interpolation::Linear));
    } catch (const EmcInputError& e) {
        Require(e.Line() <= lines);
    }
    try {
        for (const Reading& r : ParseReadings(text, "r.csv")) {
            Require(std::isfinite(r.frequency) && r.frequency > 0.0);
            Require(std::isfinite(r.level_dBuV));
            Require(r.line >= 1 && r.line <= lines);
        }
    } catch (const EmcInputError& e) {
        Require(e.Line() <= lines);
    }
    return 0;
}
