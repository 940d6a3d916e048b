// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_calculation.h"
#include "core/link_view.h"

namespace zantrix::testing {

// The main window's view of a link with frequency f (Hz), transmit gain gt (linear), distance r
// (m) and power ptx (W), the built-in receive gain, every unit list at its first entry except
// the distance and power units given.
inline LinkView ExposureView(double f, double gt, double r, double ptx,
                             const char* distanceUnit = "m", const char* powerUnit = "W",
                             const NumberLocale& locale = kDotLocale) {
    LinkView view;
    SetConstants(view.link);
    ApplyDefaultInputs(view.link);
    view.link[Key::TxGain] = gt;
    view.link[Key::Distance] = r;
    view.link[Key::TxPow] = ptx;
    ApplyEdit(view.link, Key::Frequency, f);
    for (const QuantityInfo& q : Quantities()) {
        view.units[Index(q.key)] = q.units.front().name;
    }
    view.units[Index(Key::Distance)] = distanceUnit;
    view.units[Index(Key::TxPow)] = powerUnit;
    view.locale = locale;
    return view;
}

}  // namespace zantrix::testing
