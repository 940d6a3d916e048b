// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot/plot_limit.h"

#include <algorithm>
#include <cmath>

#include "core/exposure_assessment.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

// How far either side of a row edge the neighbouring rows are evaluated, so that a jump at the
// edge is drawn as a step rather than a slope over one curve interval, whichever row the edge
// itself belongs to.
constexpr double kBelowEdge = 1.0 - 1e-9;
constexpr double kAboveEdge = 1.0 + 1e-9;

// d·k: how much the duty cycle and the reflection raise the power density of the link's field.
double ExposureFactor(const ExposureOptions& options) {
    return options.dutyPercent / 100.0 *
           (options.groundReflection ? kGroundReflectionPowerFactor : 1.0);
}

std::string ConditionsText(const ExposureOptions& options) {
    std::string text;
    if (options.dutyPercent != kDefaultDutyPercent) {
        text = InvariantNumberText(options.dutyPercent) + " % duty";
    }
    if (options.groundReflection) {
        text += text.empty() ? "ground reflection" : ", ground reflection";
    }
    return text;
}

}  // namespace

std::optional<double> LimitFor(const ExposureLimits& limits, Key y) {
    switch (y) {
        case Key::EField:
            return limits.eField;
        case Key::HField:
            return limits.hField;
        case Key::PFlux:
            return limits.powerDensity;
        default:
            return std::nullopt;
    }
}

LimitOverlay ComputeLimitOverlay(const LinkState& link, const PlotCurve& curve,
                                 const ExposureOptions& options) {
    const ExposureStandard standard = options.standard;
    LimitOverlay overlay;
    overlay.conditions = ConditionsText(options);
    const PlotRequest& request = curve.request;
    // The limit referred to the link's own field: a power density over d·k, a field over its root.
    const double powerFactor = ExposureFactor(options);
    const double factor = request.y == Key::PFlux ? powerFactor : std::sqrt(powerFactor);
    if (request.y != Key::EField && request.y != Key::HField && request.y != Key::PFlux) {
        overlay.note = request.y.IsMargin()                ? "no exposure limit for the margin"
                       : request.y.IsSpecificAttenuation() ? "no exposure limit for the specific "
                                                             "attenuation"
                                                           : "no exposure limit for the received "
                                                             "power";
        return overlay;
    }

    // The abscissae: the curve's own, and on a frequency axis each row edge in the range with a
    // point just below and just above it.
    std::vector<double> xs =
        CurveAbscissae(request.from, request.to, request.points, request.logarithmic);
    if (request.x == Key::Frequency) {
        for (const double edge : TableEdges(standard)) {
            if (edge > request.from && edge <= request.to) {
                xs.push_back(edge * kBelowEdge);
            }
            if (edge >= request.from && edge <= request.to) {
                xs.push_back(edge);
            }
            if (edge >= request.from && edge < request.to) {
                xs.push_back(edge * kAboveEdge);
            }
        }
        std::ranges::sort(xs);
    }

    std::vector<CurvePoint> piece;
    const auto endPiece = [&] {
        if (!piece.empty()) {
            overlay.pieces.push_back(std::move(piece));
            piece.clear();
        }
    };
    for (const double xBase : xs) {
        const double frequency = request.x == Key::Frequency ? xBase : link[Key::Frequency];
        const std::optional<ExposureLimits> limits = LimitsAt(standard, frequency);
        std::optional<double> limit =
            limits ? LimitFor(*limits, request.y.LinkKey()) : std::nullopt;
        if (limit) {
            *limit /= factor;
        }
        std::optional<CurvePoint> point;
        if (limit) {
            try {
                const double x = CheckResult(request.xUnit->shownFromBase(xBase));
                const double y = CheckResult(request.yUnit->shownFromBase(*limit));
                if ((!curve.logX || x > 0.0) && (!curve.logY || y > 0.0)) {
                    point = CurvePoint{xBase, x, y};
                }
            } catch (const ArithmeticFailure&) {
            }
        }
        if (point) {
            piece.push_back(*point);
        } else {
            endPiece();
        }
    }
    endPiece();
    if (overlay.pieces.empty()) {
        overlay.note = OutOfRangeMessage(standard);
        if (LimitsAt(standard, request.x == Key::Frequency ? request.from : link[Key::Frequency])) {
            overlay.note = "no limit of this quantity in the range";
        }
    }

    if (request.x == Key::Distance) {
        try {
            const ExposureAssessment a = AssessExposure(link, options);
            if (a.complianceDistance && *a.complianceDistance >= request.from &&
                *a.complianceDistance <= request.to) {
                overlay.complianceDistanceBase = *a.complianceDistance;
                overlay.complianceDistance =
                    CheckResult(request.xUnit->shownFromBase(*a.complianceDistance));
            }
        } catch (const ArithmeticFailure&) {
        }
    }
    return overlay;
}

}  // namespace zantrix
