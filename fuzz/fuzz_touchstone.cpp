// SPDX-License-Identifier: GPL-3.0-or-later
// Touchstone files come from network analysers, simulators and makers' web sites. Whatever the
// bytes, the reader refuses them with a line that lies in the text, or gives points at
// frequencies above 0 Hz with finite S21 levels and lines in the text, never more than a version
// 2.0 file counts; a cable or amplifier table made of them keeps the table's rules.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "emc/emc_failures.h"
#include "emc/touchstone.h"
#include "emc/transducer.h"
#include "fuzz/line_count.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = fuzzing::LineCount(text);
    try {
        const TouchstoneData touchstone = ParseTouchstone(text, "t.s2p");
        Require(touchstone.version == 1 || touchstone.version == 2);
        Require(touchstone.referenceResistance > 0.0);
        Require(touchstone.version == 2 || !touchstone.points.empty());
        for (const TouchstonePoint& p : touchstone.points) {
            Require(std::isfinite(p.frequency) && p.frequency > 0.0);
            Require(std::isfinite(p.s21_dB));
            Require(p.line >= 1 && p.line <= lines);
        }
    } catch (const EmcInputError& e) {
        Require(e.Line() <= lines && e.File() == "t.s2p");
    }
    for (const TransducerKind kind : {TransducerKind::Cable, TransducerKind::Amplifier}) {
        try {
            const TransducerTable table =
                TransducerTableFromText(kind, text, "t.s2p", Interpolation::Log);
            const auto f = table.Frequencies();
            for (std::size_t i = 1; i < f.size(); ++i) {
                Require(f[i] > f[i - 1]);
            }
            for (const double v : table.Values()) {
                Require(std::isfinite(v));
            }
        } catch (const EmcInputError& e) {
            Require(e.Line() <= lines);
        }
    }
    return 0;
}
