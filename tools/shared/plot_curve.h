// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/link_budget.h"
#include "core/link_state.h"
#include "core/quantities.h"
#include "numeric/number_locale.h"

namespace zantrix {

// The number of points of a plotted curve.
inline constexpr int kCurvePoints = 1000;

// What a plot can put on its y axis: one of the link's derived quantities, the margin of the link
// budget, or the specific attenuation of the budget's gases and rain; the last two take the Link
// Budget window's inputs beside the link. Every quantity of the link converts to one.
class PlotY {
  public:
    constexpr PlotY(Key key) : key_(key) {}
    static constexpr PlotY Margin() { return PlotY(Key::RxPow, Kind::Margin); }
    // γ of the gases and the rain in dB/km, with γo, γw and γR as curves beside it.
    static constexpr PlotY SpecificAttenuation() {
        return PlotY(Key::Frequency, Kind::SpecificAttenuation);
    }

    constexpr bool IsMargin() const { return kind_ == Kind::Margin; }
    constexpr bool IsSpecificAttenuation() const { return kind_ == Kind::SpecificAttenuation; }
    // A figure of the budget rather than a quantity of the link.
    constexpr bool IsBudgetFigure() const { return kind_ != Kind::Link; }
    // The link's quantity; for the margin, the received power it is computed from.
    constexpr Key LinkKey() const { return key_; }

    friend constexpr bool operator==(const PlotY&, const PlotY&) = default;

  private:
    enum class Kind { Link, Margin, SpecificAttenuation };
    constexpr PlotY(Key key, Kind kind) : key_(key), kind_(kind) {}

    Key key_;
    Kind kind_ = Kind::Link;
};

// The quantities a plot can put on its x axis (inputs that the link is evaluated at) and on its
// y axis (derived quantities, then the margin and the specific attenuation), in the order of the
// plot window's lists.
std::span<const Key> PlotXKeys();
std::span<const PlotY> PlotYQuantities();
// The name a plot list shows for a quantity: "Distance", "Electric Field Strength", "Margin".
std::string_view AxisName(Key key);
std::string_view AxisName(PlotY y);
// The name a y quantity is kept under: the link quantity's name ("EField"), "Margin" or
// "SpecificAttenuation".
std::string_view PlotYName(PlotY y);
std::optional<PlotY> PlotYFromName(std::string_view name);
// The symbol of a y value in a status line: the quantity's ("E"), "margin", or "γ".
std::string_view PlotYSymbol(PlotY y);
// The units a y quantity can be drawn in: the quantity's, dB for the margin, dB/km for the
// specific attenuation.
std::span<const UnitRule> PlotYUnits(PlotY y);
const UnitRule* FindPlotYUnit(PlotY y, std::string_view name);

// What to plot: the quantity `x` from `from` to `to` (base units, from < to) and the quantity `y`
// at each x, with the axes drawn in the units given.
struct PlotRequest {
    Key x = Key::Distance;
    double from = 0.0;
    double to = 0.0;
    const UnitRule* xUnit = nullptr;
    PlotY y = Key::EField;
    const UnitRule* yUnit = nullptr;
    bool logarithmic = true;
    int points = kCurvePoints;
    // The budget the margin is computed with; its Fresnel point, which the margin does not
    // depend on, is left out.
    LinkBudgetInputs budget{};
};

// One point of a curve: the x in its base unit, and x and y in the axis units.
struct CurvePoint {
    double xBase = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// An interval of the x axis, in the axis unit.
struct XSpan {
    double from = 0.0;
    double to = 0.0;
};

// A shaded band at x, in the axis units: its lower and upper edge there.
struct BandPoint {
    double x = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

// A curve drawn beside the main one: the parts of the specific attenuation.
struct CompanionCurve {
    std::string name;  // "γo oxygen"
    std::vector<CurvePoint> points;
};

struct PlotCurve {
    PlotRequest request;
    bool logX = true;
    bool logY = true;  // decibel units are drawn on a linear axis in dB
    // The points whose y could be computed (and drawn: positive on a logarithmic y axis), in
    // ascending x.
    std::vector<CurvePoint> points;
    std::size_t failedPoints = 0;
    // The part of the x range where the link's receiver lies in the reactive near field.
    std::optional<XSpan> nearField;
    // The current link, when its x lies in the range and its y can be drawn.
    std::optional<CurvePoint> operatingPoint;
    // Why the first point that could not be computed was not, for a curve without points.
    std::string firstFailure;
    // A margin against distance: the greatest range, where the margin is 0 dB, when it lies in
    // the range (its x in the axis unit, its xBase in m, its y 0 dB).
    std::optional<CurvePoint> greatestRange;
    // For the specific attenuation, whose main curve is the total γ: γo and γw where the gases
    // are given, γR where the rain is, at the main curve's abscissae.
    std::vector<CompanionCurve> companions;
};

// `count` abscissae from `from` to `to`, both ends included exactly: geometric steps for a
// logarithmic axis, equal steps otherwise.
std::vector<double> CurveAbscissae(double from, double to, int count, bool geometric);

// The y the main window would show, in `yUnit`, after the quantity x of `link` is edited to
// `xBase`: ApplyEdit on a copy of the link. Raises ArithmeticFailure where the window's commit or
// display would fail.
double CurveValueAt(const LinkState& link, Key x, double xBase, Key y, const UnitRule& yUnit);

// The margin of the link budget (dB) that the Link Budget window shows for `link`, with the
// Fresnel point of `budget` left out. Raises ArithmeticFailure where there is none: the budget
// describes no receiver, or the link cannot give it.
double LinkMargin(const LinkState& link, const LinkBudgetInputs& budget);

// The specific attenuations of the budget's gases and rain for `link`: γo, γw, γR (0 where that
// part is not given). Raises ArithmeticFailure where neither is given or the link's frequency
// lies outside 1–1000 GHz.
struct SpecificAttenuations {
    double oxygen = 0.0, waterVapour = 0.0, rain = 0.0;
    double Total() const { return oxygen + waterVapour + rain; }
};
SpecificAttenuations LinkSpecificAttenuations(const LinkState& link,
                                              const LinkBudgetInputs& budget);

// The y of `request` at `xBase`: CurveValueAt for a quantity of the link, and for the margin and
// the specific attenuation the LinkMargin or the total of LinkSpecificAttenuations of the link
// after x is edited to xBase, as the main window would edit it.
double PlotValueAt(const LinkState& link, const PlotRequest& request, double xBase);

PlotCurve ComputePlotCurve(const LinkState& link, const PlotRequest& request);

// Where, between `from` and `to` (base units), the receiver lies inside λ/(2·π): on a distance
// axis the distances below the boundary, on a frequency axis the frequencies below c0/(2·π·R).
std::optional<std::pair<double, double>> NearFieldSpan(const LinkState& link, Key x, double from,
                                                       double to);

// The range a plot starts with when none is remembered: a hundredth to a hundred times the link's
// value of x; for the specific attenuation against frequency, the methods' 1 to 1000 GHz.
std::pair<double, double> DefaultRange(const LinkState& link, Key x);
std::pair<double, double> DefaultRange(const LinkState& link, Key x, PlotY y);

// The message for a range whose ends are the wrong way round, or nothing for a good one.
std::optional<std::string> CheckRange(double from, double to);

// The text of a range end in its unit as the main window writes that unit: a prefix only where the
// unit takes one (the frequency in Hz), never on a distance, and at least three significant digits
// so that a small end keeps its digits ("0.100" m, "0.000150" km, "100.000 M" Hz).
std::string RangeText(double base, const UnitRule& unit, const NumberLocale& locale);

// "R = 12.30 m": the symbol, the value in the unit with four significant digits (after a prefix
// where the unit takes one), and the unit.
std::string PointText(std::string_view symbol, double value, const UnitRule& unit,
                      const NumberLocale& locale);

// The curve as CSV: a header with the x and y names and units, then one line per point with
// the shortest text that reads back as the same double. Lines end in CR LF.
std::string CurveCsv(const PlotCurve& curve);

}  // namespace zantrix
