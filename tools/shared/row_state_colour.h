// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <optional>

#include "core/report_row.h"

namespace zantrix {

// The colours of the tool windows' verdicts: green for a pass, red for a fail, amber for a
// warning (a headroom below 1 dB, the near field), each dark enough to read on white.
inline constexpr QRgb kCompliesColour = 0xFF007A00;
inline constexpr QRgb kExceedsColour = 0xFFC00000;
inline constexpr QRgb kWarningColour = 0xFFB36B00;

// The colour a view gives the text of a row in `state`; none for a plain row.
inline std::optional<QColor> StateColour(RowState state) {
    switch (state) {
        case RowState::Pass:
            return QColor(kCompliesColour);
        case RowState::Fail:
        case RowState::Failed:
            return QColor(kExceedsColour);
        case RowState::Warning:
            return QColor(kWarningColour);
        case RowState::Plain:
            break;
    }
    return std::nullopt;
}

}  // namespace zantrix
