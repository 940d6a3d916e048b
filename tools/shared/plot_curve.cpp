// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/plot_curve.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>

#include "core/link_calculation.h"
#include "core/link_figures.h"
#include "core/report_row.h"
#include "numeric/arithmetic_failure.h"
#include "numeric/geometric_spacing.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"
#include "numeric/prefixes.h"

namespace zantrix {

namespace {

// Samples one link quantity against distance or frequency for the plot tools. The y choices are
// link keys plus two budget figures, the margin and the specific attenuation, and this file gives
// them their names, symbols and units. ComputePlotCurve spaces the x values with CurveAbscissae,
// evaluates each one on a copy of the link after ApplyEdit, keeps the drawable points and counts
// the rest. It also adds the near-field span, the operating point at the link's present x and, for
// margin against distance, the zero-margin range. PointText and CurveCsv turn results into text,
// and the request's unit pointers are dereferenced throughout.
constexpr std::array kXKeys{Key::Distance, Key::Frequency};
// This order is the order PlotYQuantities offers, and PlotYFromName returns the first match in it.
constexpr std::array kYQuantities{PlotY(Key::RxPow),  PlotY(Key::EField),
                                  PlotY(Key::HField), PlotY(Key::PFlux),
                                  PlotY::Margin(),    PlotY::SpecificAttenuation()};

// The margin is a level already: drawn in dB on a linear axis, below 0 dB as well as above.
constexpr UnitRule kMarginUnits[] = {
    {.name = "dB",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals,
     .decibel = true},
};
constexpr std::string_view kMarginName = "Margin";

// The specific attenuation spans decades: drawn in dB/km on a logarithmic axis where chosen.
constexpr UnitRule kSpecificAttenuationUnits[] = {
    {.name = "dB/km",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
};
// The specific attenuation has a spaced title for axes and CSV headers and an unspaced name that
// PlotYName gives and PlotYFromName reads back; the margin uses one name for both.
constexpr std::string_view kSpecificAttenuationAxis = "Specific Attenuation";
constexpr std::string_view kSpecificAttenuationName = "SpecificAttenuation";

// `value` with `decimals` digits after the point, written with the locale's decimal separator.
std::string FixedText(double value, int decimals, const NumberLocale& locale) {
    // The largest double in fixed form has about 309 digits, so 400 chars hold it with the at most
    // 30 decimals PointText asks for.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    // to_chars always writes '.', so the first one is swapped for the locale's separator: 1.234
    // becomes "1,234" with ",".
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimalPoint);
    }
    return text;
}

}  // namespace

std::span<const Key> PlotXKeys() {
    return kXKeys;
}

std::span<const PlotY> PlotYQuantities() {
    return kYQuantities;
}

std::string_view AxisName(Key key) {
    switch (key) {
        case Key::Frequency:
            return "Frequency";
        case Key::Distance:
            return "Distance";
        case Key::RxPow:
            return "Received Power";
        case Key::EField:
            return "Electric Field Strength";
        case Key::HField:
            return "Magnetic Field Strength";
        case Key::PFlux:
            return "Power Flux Density";
        default:
            // Keys with no longer axis title here fall back to their quantity's name.
            return Quantity(key).name;
    }
}

std::string_view AxisName(PlotY y) {
    return y.IsMargin()                ? kMarginName
           : y.IsSpecificAttenuation() ? kSpecificAttenuationAxis
                                       : AxisName(y.LinkKey());
}

std::string_view PlotYName(PlotY y) {
    return y.IsMargin()                ? kMarginName
           : y.IsSpecificAttenuation() ? kSpecificAttenuationName
                                       : Quantity(y.LinkKey()).name;
}

// Linear search over the y choices; an unknown or empty name gives nullopt.
std::optional<PlotY> PlotYFromName(std::string_view name) {
    for (const PlotY y : kYQuantities) {
        if (PlotYName(y) == name) {
            return y;
        }
    }
    return std::nullopt;
}

std::string_view PlotYSymbol(PlotY y) {
    return y.IsMargin()                ? "margin"
           : y.IsSpecificAttenuation() ? "\u03B3"
                                       : Quantity(y.LinkKey()).symbol;
}

std::span<const UnitRule> PlotYUnits(PlotY y) {
    if (y.IsMargin()) {
        return kMarginUnits;
    }
    if (y.IsSpecificAttenuation()) {
        return kSpecificAttenuationUnits;
    }
    return Quantity(y.LinkKey()).units;
}

// Returns nullptr when the name is not among the y's units, for example a field unit asked of the
// margin, whose only unit is dB.
const UnitRule* FindPlotYUnit(PlotY y, std::string_view name) {
    for (const UnitRule& unit : PlotYUnits(y)) {
        if (unit.name == name) {
            return &unit;
        }
    }
    return nullptr;
}

// count ≤ 0 gives nothing and count 1 gives only `from`. Otherwise the steps are even, for example
// 0 to 10 with 3 points gives 0, 5, 10, or follow GeometricPoint's spacing when `geometric` is
// set.
std::vector<double> CurveAbscissae(double from, double to, int count, bool geometric) {
    std::vector<double> xs;
    if (count <= 0) {
        return xs;
    }
    xs.reserve(static_cast<std::size_t>(count));
    if (count == 1) {
        xs.push_back(from);
        return xs;
    }
    const double steps = count - 1;
    for (int i = 0; i < count; ++i) {
        const double t = i / steps;
        xs.push_back(geometric ? GeometricPoint(from, to, static_cast<std::size_t>(i),
                                                static_cast<std::size_t>(count))
                               : from + t * (to - from));
    }
    // Both ends exactly as asked, whatever the rounding of the steps.
    xs.front() = from;
    xs.back() = to;
    return xs;
}

// The edit goes to a copy, so the caller's link keeps its value; the result is converted to the
// shown unit and passes CheckResult before it is returned.
double CurveValueAt(const LinkState& link, Key x, double xBase, Key y, const UnitRule& yUnit) {
    LinkState copy = link;
    ApplyEdit(copy, x, xBase);
    return CheckResult(yUnit.shownFromBase(copy[y]));
}

double LinkMargin(const LinkState& link, const LinkBudgetInputs& budget) {
    LinkBudgetInputs inputs = budget;
    // A point of the path that lies beyond a shorter distance would refuse the whole budget.
    inputs.fresnelPoint.reset();
    const LinkBudget computed = ComputeLinkBudget(link, inputs);
    // A budget without a margin throws its first failure, or, when it reports none, a message
    // naming the receiver inputs that the margin needs.
    if (computed.margin_dB) {
        return *computed.margin_dB;
    }
    if (!computed.failures.empty()) {
        throw ArithmeticFailure(FailureKind::InvalidArgument, computed.failures.front());
    }
    throw ArithmeticFailure(FailureKind::InvalidArgument,
                            "no margin without the receiver's sensitivity, or its noise "
                            "bandwidth, noise figure and required SNR (Tools > Link Budget)");
}

SpecificAttenuations LinkSpecificAttenuations(const LinkState& link,
                                              const LinkBudgetInputs& budget) {
    if (!budget.propagation.Any()) {
        throw ArithmeticFailure(FailureKind::InvalidArgument,
                                "no gases and no rain chosen (Tools > Link Budget)");
    }
    const PathPropagation path =
        ComputePathPropagation(link[Key::Frequency], link[Key::Distance], budget.propagation);
    // A part whose model was not run keeps its default in `gamma`.
    SpecificAttenuations gamma;
    if (path.gas) {
        gamma.oxygen = path.gas->specific.oxygen_dBkm;
        gamma.waterVapour = path.gas->specific.waterVapour_dBkm;
    }
    if (path.rain) {
        gamma.rain = path.rain->specific_dBkm;
    }
    return gamma;
}

double PlotValueAt(const LinkState& link, const PlotRequest& request, double xBase) {
    // Link keys go through CurveValueAt, while the two budget figures need the whole budget
    // recomputed on the edited copy.
    if (!request.y.IsBudgetFigure()) {
        return CurveValueAt(link, request.x, xBase, request.y.LinkKey(), *request.yUnit);
    }
    LinkState copy = link;
    ApplyEdit(copy, request.x, xBase);
    const double value = request.y.IsMargin()
                             ? LinkMargin(copy, request.budget)
                             : LinkSpecificAttenuations(copy, request.budget).Total();
    return CheckResult(request.yUnit->shownFromBase(value));
}

std::optional<std::pair<double, double>> NearFieldSpan(const LinkState& link, Key x, double from,
                                                       double to) {
    try {
        // Inside means below the edge on both axes: a shorter distance, or a lower frequency
        // (a longer wavelength) at the link's distance.
        double edge = 0.0;
        if (x == Key::Distance) {
            edge = NearFieldBoundary(Wavelength(link), link.pi);
        } else if (x == Key::Frequency) {
            // The frequency at which λ / 2π equals the link's distance, c0 / (2π d); for d = 1 m
            // it is about 47.7 MHz.
            edge = CheckedDiv(link.c0, CheckedMul(2.0 * link.pi, link[Key::Distance]));
        } else {
            return std::nullopt;
        }
        // The span runs from `from` up to the edge or to `to`, whichever is lower: a range of 1 to
        // 100 m with an edge at 5 m gives [1, 5], and an edge at 0.5 m gives no span.
        if (!(edge > from)) {
            return std::nullopt;
        }
        return std::make_pair(from, std::min(edge, to));
    } catch (const ArithmeticFailure&) {
        return std::nullopt;
    }
}

PlotCurve ComputePlotCurve(const LinkState& link, const PlotRequest& request) {
    PlotCurve curve;
    curve.request = request;
    curve.logX = request.logarithmic;
    // A decibel unit keeps the y axis linear even on a logarithmic plot, since dB values may be
    // zero or negative.
    curve.logY = request.logarithmic && !request.yUnit->decibel;
    const UnitRule& xUnit = *request.xUnit;
    const UnitRule& yUnit = *request.yUnit;

    const auto drawable = [&](double y) { return std::isfinite(y) && (!curve.logY || y > 0.0); };
    // A point keeps both its base x and its shown x; a failed conversion or an undrawable value
    // drops that one point, never the curve.
    const auto point = [&](double xBase, double y) -> std::optional<CurvePoint> {
        try {
            const double x = CheckResult(xUnit.shownFromBase(xBase));
            if (!drawable(y) || (curve.logX && !(x > 0.0))) {
                return std::nullopt;
            }
            return CurvePoint{xBase, x, y};
        } catch (const ArithmeticFailure&) {
            return std::nullopt;
        }
    };

    const std::vector<double> xs =
        CurveAbscissae(request.from, request.to, request.points, request.logarithmic);
    curve.points.reserve(xs.size());
    // The parts of the specific attenuation, each where its input is given.
    const bool parts = request.y.IsSpecificAttenuation();
    const PropagationInputs& propagation = request.budget.propagation;
    // The companions are created in the order oxygen, water vapour, rain, which is the order `add`
    // fills them below, with `next` indexing them.
    if (parts && propagation.atmosphere) {
        curve.companions.push_back({"\u03B3o oxygen", {}});
        curve.companions.push_back({"\u03B3w water vapour", {}});
    }
    if (parts && propagation.rain) {
        curve.companions.push_back({"\u03B3R rain", {}});
    }
    for (const double xBase : xs) {
        std::optional<CurvePoint> p;
        try {
            if (parts) {
                LinkState copy = link;
                ApplyEdit(copy, request.x, xBase);
                const SpecificAttenuations gamma = LinkSpecificAttenuations(copy, request.budget);
                std::size_t next = 0;
                const auto add = [&](double y) {
                    if (const auto companion = point(xBase, request.yUnit->shownFromBase(y))) {
                        curve.companions[next].points.push_back(*companion);
                    }
                    // `next` advances even when a point is dropped, so the later parts keep their
                    // own slots.
                    ++next;
                };
                if (propagation.atmosphere) {
                    add(gamma.oxygen);
                    add(gamma.waterVapour);
                }
                if (propagation.rain) {
                    add(gamma.rain);
                }
                p = point(xBase, CheckResult(request.yUnit->shownFromBase(gamma.Total())));
            } else {
                p = point(xBase, PlotValueAt(link, request, xBase));
            }
        } catch (const ArithmeticFailure& failure) {
            // Only the first failure's description is kept, while failedPoints counts every
            // missing point, thrown or dropped.
            if (curve.firstFailure.empty()) {
                curve.firstFailure = failure.Description();
            }
        }
        if (p) {
            curve.points.push_back(*p);
        } else {
            ++curve.failedPoints;
        }
    }

    if (const auto span = NearFieldSpan(link, request.x, request.from, request.to)) {
        try {
            curve.nearField = XSpan{CheckResult(xUnit.shownFromBase(span->first)),
                                    CheckResult(xUnit.shownFromBase(span->second))};
        } catch (const ArithmeticFailure&) {
        }
    }

    const double xNow = link[request.x];
    // The operating point exists only when the link's present x, in base units, lies within the
    // range, and only if point() finds it drawable.
    if (xNow >= request.from && xNow <= request.to) {
        try {
            const double base = request.y.IsMargin() ? LinkMargin(link, request.budget)
                                : request.y.IsSpecificAttenuation()
                                    ? LinkSpecificAttenuations(link, request.budget).Total()
                                    : link[request.y.LinkKey()];
            curve.operatingPoint = point(xNow, CheckResult(yUnit.shownFromBase(base)));
        } catch (const ArithmeticFailure&) {
        }
    }

    if (request.y.IsMargin() && request.x == Key::Distance) {
        try {
            // The budget's own greatest range: the received power falls with the square of the
            // distance, so the margin crosses 0 dB there on every curve of the link.
            LinkBudgetInputs inputs = request.budget;
            // As in LinkMargin, the Fresnel point is dropped so that the budget is not refused.
            inputs.fresnelPoint.reset();
            const std::optional<double> range = ComputeLinkBudget(link, inputs).zeroMarginRange;
            if (range && *range >= request.from && *range <= request.to) {
                curve.greatestRange = CurvePoint{*range, CheckResult(xUnit.shownFromBase(*range)),
                                                 CheckResult(yUnit.shownFromBase(0.0))};
            }
        } catch (const ArithmeticFailure&) {
        }
    }
    return curve;
}

std::pair<double, double> DefaultRange(const LinkState& link, Key x) {
    const double now = link[x];
    // Two decades either side of the present value: 50 m gives 0.5 m to 5000 m.
    return {now / 100.0, now * 100.0};
}

std::pair<double, double> DefaultRange(const LinkState& link, Key x, PlotY y) {
    if (y.IsSpecificAttenuation() && x == Key::Frequency) {
        // Specific attenuation against frequency spans the whole modelled frequency range, in Hz.
        return {kMinimumFrequency_GHz * 1e9, kMaximumFrequency_GHz * 1e9};
    }
    return DefaultRange(link, x);
}

std::optional<std::string> CheckRange(double from, double to) {
    // The negated test also rejects NaN for either end.
    if (!(from < to)) {
        return std::string("\"From\" must be less than \"To\"");
    }
    return std::nullopt;
}

std::string RangeText(double base, const UnitRule& unit, const NumberLocale& locale) {
    return UnitText(unit, base, "", locale, 3);
}

std::string PointText(std::string_view symbol, double value, const UnitRule& unit,
                      const NumberLocale& locale) {
    std::string prefix = " ";
    double mantissa = value;
    if (unit.prefixes) {
        if (const FormatBand* band = FindFormatBand(value)) {
            mantissa = band->divide ? value / band->scale : value * band->scale;
            prefix = band->text;
        }
    }
    // Four significant digits: 12.30, 1.234, 123.4.
    int decimals = 3;
    if (std::isfinite(mantissa) && mantissa != 0.0) {
        // Four significant digits: 12.3 has magnitude 1 and gets 2 decimals, "12.30"; 0.001234 has
        // magnitude −3 and gets 6; 12345 clamps to 0 decimals and prints "12345".
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(mantissa))));
        decimals = std::clamp(3 - magnitude, 0, 30);
    }
    std::string text(symbol);
    text += " = ";
    // A value that is not finite prints as "-", still followed by its unit.
    text += std::isfinite(mantissa) ? FixedText(mantissa, decimals, locale) : std::string("-");
    text += prefix;
    text += unit.name;
    return text;
}

std::string CurveCsv(const PlotCurve& curve) {
    const PlotRequest& r = curve.request;
    std::string csv;
    csv.reserve(curve.points.size() * 48 + 96);
    // The header names each axis with its unit in parentheses; every line ends in CRLF and only
    // drawn points are written, so failed x values leave no row.
    csv += AxisName(r.x);
    csv += " (";
    csv += r.xUnit->name;
    csv += "),";
    csv += AxisName(r.y);
    csv += " (";
    csv += r.yUnit->name;
    csv += ")\r\n";
    for (const CurvePoint& p : curve.points) {
        AppendDisplayNumber(csv, p.x, r.xUnit->decibel);
        csv += ',';
        AppendDisplayNumber(csv, p.y, r.yUnit->decibel);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace zantrix
