// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_curves.h"

#include <algorithm>
#include <cmath>

#include "numeric/levels.h"

namespace zantrix {

namespace {

// Where the headroom, linear in dB against log f between two test frequencies, is 0: the
// frequency and the power there, on the edge of a stretch of shortfall.
BandPoint Crossing(const ImmunityPoint& a, const ImmunityPoint& b, const UnitRule& xUnit) {
    const double t = *a.headroom_dB / (*a.headroom_dB - *b.headroom_dB);
    const double frequency = a.frequency * std::pow(b.frequency / a.frequency, t);
    const double watts =
        dBm2W(*a.requiredPower_dBm + t * (*b.requiredPower_dBm - *a.requiredPower_dBm));
    return {xUnit.shownFromBase(frequency), watts, watts};
}

// The required power, or nothing where it is not known: less than any that is.
double RequiredOrNone(const ImmunityPoint& p) {
    return p.requiredPower_W.value_or(-1.0);
}

}  // namespace

std::vector<std::size_t> DrawnFrequencies(const ImmunityPlan& plan) {
    const std::size_t n = plan.points.size();
    std::vector<std::size_t> drawn;
    if (n <= kMostDrawnFrequencies) {
        drawn.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            drawn[i] = i;
        }
        return drawn;
    }
    // Two frequencies of every stretch.
    const std::size_t stretches = kMostDrawnFrequencies / 2;
    const std::size_t length = (n + stretches - 1) / stretches;
    drawn = {0, n - 1};
    if (plan.tally.worst) {
        drawn.push_back(*plan.tally.worst);
    }
    for (std::size_t begin = 0; begin < n; begin += length) {
        const std::size_t end = std::min(n, begin + length);
        std::size_t most = begin;
        std::size_t least = begin;
        for (std::size_t i = begin; i < end; ++i) {
            const ImmunityPoint& p = plan.points[i];
            if (RequiredOrNone(p) > RequiredOrNone(plan.points[most])) {
                most = i;
            }
            const ImmunityPoint& leastSoFar = plan.points[least];
            if (p.headroom_dB &&
                (!leastSoFar.headroom_dB || *p.headroom_dB < *leastSoFar.headroom_dB)) {
                least = i;
            }
        }
        drawn.push_back(most);
        drawn.push_back(least);
    }
    std::ranges::sort(drawn);
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    return drawn;
}

ImmunityCurves ComputeImmunityCurves(const ImmunityPlan& plan, const UnitRule& xUnit) {
    ImmunityCurves curves;
    PlotCurve& required = curves.required;
    const std::vector<std::size_t> drawn = DrawnFrequencies(plan);
    PlotRequest& request = required.request;
    request.x = Key::Frequency;
    request.from = plan.points.front().frequency;
    request.to = plan.points.back().frequency;
    request.xUnit = &xUnit;
    request.y = Key::TxPow;
    request.yUnit = FindUnit(Key::TxPow, "W");
    request.points = static_cast<int>(drawn.size());
    required.logX = true;
    required.logY = true;

    // Each stretch of frequencies with a rated power is a piece of its curve; a frequency that a
    // table does not cover draws nothing, and the shortfall starts afresh after it.
    const ImmunityPoint* previous = nullptr;  // the drawn frequency before, with a headroom
    bool inPiece = false;
    for (const std::size_t i : drawn) {
        const ImmunityPoint& p = plan.points[i];
        const double x = xUnit.shownFromBase(p.frequency);
        if (p.requiredPower_W) {
            required.points.push_back({p.frequency, x, *p.requiredPower_W});
        } else {
            ++required.failedPoints;
        }
        if (!p.ratedPower_dBm) {
            inPiece = false;
        } else {
            if (!inPiece) {
                curves.rated.emplace_back();
                inPiece = true;
            }
            curves.rated.back().push_back({p.frequency, x, dBm2W(*p.ratedPower_dBm)});
        }
        if (!p.headroom_dB) {
            previous = nullptr;
            continue;
        }
        const double ratedWatts = dBm2W(*p.ratedPower_dBm);
        const bool wasShort = previous && previous->shortOfPower;
        if (p.shortOfPower && !wasShort) {
            curves.shortfall.emplace_back();
            if (previous) {
                curves.shortfall.back().push_back(Crossing(*previous, p, xUnit));
            }
        }
        if (!p.shortOfPower && wasShort) {
            curves.shortfall.back().push_back(Crossing(*previous, p, xUnit));
        }
        if (p.shortOfPower) {
            curves.shortfall.back().push_back({x, ratedWatts, *p.requiredPower_W});
        }
        previous = &p;
    }

    if (plan.tally.worst) {
        const ImmunityPoint& worst = plan.points[*plan.tally.worst];
        required.operatingPoint = CurvePoint{worst.frequency, xUnit.shownFromBase(worst.frequency),
                                             *worst.requiredPower_W};
    }
    // The near field lies below c0/(2·π·d): the lowest test frequencies, if any.
    const auto outside = std::ranges::find_if(
        plan.points, [](const ImmunityPoint& p) { return !p.insideNearField; });
    if (outside != plan.points.begin()) {
        required.nearField = XSpan{xUnit.shownFromBase(plan.points.front().frequency),
                                   xUnit.shownFromBase(std::prev(outside)->frequency)};
    }
    return curves;
}

}  // namespace zantrix
