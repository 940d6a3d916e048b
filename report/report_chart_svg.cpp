// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_chart_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "numeric/axis_ticks.h"
#include "numeric/fixed_chars.h"
#include "report/html_text.h"

namespace zantrix {

namespace {

// The plot area inside the chart, in user units.
constexpr double kLeft = 72.0;
// The plot area spans 632 units across (72 to 704) and 320 down (16 to 336); SVG's y grows
// downward, so kBottom is the low end of the level axis.
constexpr double kRight = 704.0;
constexpr double kTop = 16.0;
constexpr double kBottom = 336.0;
// The legend starts 48 units below the frame, below the frequency labels at kBottom + 15 and the
// axis title at kBottom + 34; its rows are kLegendRow apart and its second column starts
// kLegendColumn right of kLeft.
constexpr double kLegendTop = 384.0;
constexpr double kLegendRow = 18.0;
constexpr double kLegendColumn = 316.0;

// Traces take these colours in order and wrap round after the third, so a fourth trace repeats the
// first colour.
constexpr std::array<const char*, 3> kTraceColours = {"#1f4e9c", "#2e7d32", "#6a1b9a"};
constexpr const char* kLimitColour = "#c62828";
constexpr const char* kSuspectColour = "#ef6c00";
constexpr const char* kGridColour = "#d0d0d0";

// A trace of at most this many points also marks each point, so that a lone reading shows.
constexpr std::size_t kMarkedPoints = 100;

// The dB a level axis leaves beyond the lowest and highest level, so that none sits on the frame.
constexpr double kRoom_dB = 3.0;

// Writes value with a fixed count of decimals through FixedChars into a 40-char buffer; only the
// span FixedChars reports as written is appended.
void AppendNumber(std::string& out, double value, int decimals) {
    std::array<char, 40> text{};
    const auto end = FixedChars(text.data(), text.data() + text.size(), value, decimals).ptr;
    // -0.00 reads as 0.00.
    const std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
    // The text holds nothing but minus signs, zeros and dots only for a value that rounds to zero,
    // as -0.001 at two decimals gives "-0.00"; its leading minus is dropped. A value such as -0.5
    // keeps its sign because of its 5.
    out += written.find_first_not_of("-0.") == std::string_view::npos && written.front() == '-'
               ? written.substr(1)
               : written;
}

// Every coordinate is written to two decimals, a hundredth of a user unit.
void AppendCoordinate(std::string& out, double value) {
    AppendNumber(out, value, 2);
}

// Where a frequency (Hz) and a level lie in the plot area.
class Placement {
  public:
    // from must be positive and to above it, or logSpan_ is not a finite non-zero number;
    // ReportChartSvg checks both before it builds one. Y divides by hi - lo, so hi must exceed lo.
    Placement(double from, double to, double lo, double hi)
        : logFrom_(std::log10(from)), logSpan_(std::log10(to) - logFrom_), lo_(lo), hi_(hi) {}

    // Frequency maps by its logarithm: from 30 MHz to 1 GHz, logSpan is about 1.523, and 100 MHz
    // lies 0.523 / 1.523 ≈ 0.343 of the 632 units across, at x ≈ 289.0.
    double X(double frequency) const {
        return kLeft + (std::log10(frequency) - logFrom_) / logSpan_ * (kRight - kLeft);
    }
    // lo maps to the bottom edge and hi to the top: with lo 20 and hi 80, a level of 50 lands at
    // 336 - 0.5 × 320 = 176.
    double Y(double level) const {
        return kBottom - (level - lo_) / (hi_ - lo_) * (kBottom - kTop);
    }

  private:
    double logFrom_;
    double logSpan_;
    double lo_;
    double hi_;
};

// Leaves the polyline tag open after its points attribute, so the caller appends the stroke and
// the closing "/>"; points are "x,y" pairs, one space apart, in the vector's order.
void AppendPoints(std::string& out, const Placement& at, const std::vector<ChartPoint>& points) {
    out += "<polyline fill=\"none\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += i > 0 ? " " : "";
        AppendCoordinate(out, at.X(points[i].frequency));
        out += ',';
        AppendCoordinate(out, at.Y(points[i].level));
    }
    out += "\"";
}

// paint goes in as attribute text without escaping, so it must be well-formed attributes.
void AppendCircle(std::string& out, double x, double y, double r, std::string_view paint) {
    out += "<circle cx=\"";
    AppendCoordinate(out, x);
    out += "\" cy=\"";
    AppendCoordinate(out, y);
    out += "\" r=\"";
    AppendCoordinate(out, r);
    out += "\" ";
    out += paint;
    out += "/>\n";
}

// As with AppendCircle, paint is appended verbatim after the four coordinates.
void AppendLine(std::string& out, double x1, double y1, double x2, double y2,
                std::string_view paint) {
    out += "<line x1=\"";
    AppendCoordinate(out, x1);
    out += "\" y1=\"";
    AppendCoordinate(out, y1);
    out += "\" x2=\"";
    AppendCoordinate(out, x2);
    out += "\" y2=\"";
    AppendCoordinate(out, y2);
    out += "\" ";
    out += paint;
    out += "/>\n";
}

// Only the element's text passes through AppendHtmlText; anchor and extra are written as attribute
// text unescaped, and every caller here passes fixed strings or attributes built in this file.
void AppendText(std::string& out, double x, double y, std::string_view anchor,
                std::string_view text, std::string_view extra = {}) {
    out += "<text x=\"";
    AppendCoordinate(out, x);
    out += "\" y=\"";
    AppendCoordinate(out, y);
    out += "\" text-anchor=\"";
    out += anchor;
    out += "\"";
    if (!extra.empty()) {
        out += ' ';
        out += extra;
    }
    out += '>';
    AppendHtmlText(out, text);
    out += "</text>\n";
}

// The level axis: the levels drawn with room either side, widened to its labelled ticks; 0 to
// 100 dB where nothing is drawn.
std::pair<double, double> LevelRange(const ReportChart& chart) {
    // Starting at +∞ and -∞ lets the first level set both bounds; where there are no points they
    // stay crossed, which the test below catches.
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    const auto take = [&](const std::vector<ChartPoint>& points) {
        for (const ChartPoint& point : points) {
            lo = std::min(lo, point.level);
            hi = std::max(hi, point.level);
        }
    };
    for (const DetectorTrace& trace : chart.traces) {
        take(trace.points);
    }
    for (const DetectorLimit& limit : chart.limits) {
        for (const std::vector<ChartPoint>& piece : limit.pieces) {
            take(piece);
        }
    }
    take(chart.suspects);
    // Where nothing is drawn, or a level is infinite, the axis falls back to 0 to 100 dB.
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
        return {0.0, 100.0};
    }
    // Levels from 40 to 62 dB become 37 to 65 before NiceLinearRange widens them to its ticks.
    return NiceLinearRange(lo - kRoom_dB, hi + kRoom_dB);
}

// The decimals a tick's text needs at a step of 1, 2 or 5 × 10^n.
int StepDecimals(double step) {
    // floor(log10(step)) is the step's power of ten, and its negative is the decimals needed,
    // never below zero: 0.5 gives floor(-0.301) = -1 and one decimal, 2 and 5 give none, 0.01
    // gives two. The 1e-9 keeps a step such as 0.1, whose log10 may fall a hair under -1, from
    // taking an extra decimal.
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

// colour and dashes point at string literals in this file, so an entry stays valid after the loop
// that builds it.
struct LegendEntry {
    std::string label;
    const char* colour;
    bool ring = false;             // a suspect's ring rather than a line
    std::string_view dashes = {};  // a limit's dashes
};

// Each detector's limit in a line of its own, told apart without colour on a grey print: the
// quasi-peak limit solid, the average one dashed, the peak one dotted.
std::string_view LimitDashes(Detector detector) {
    // An empty view means a solid line: quasi-peak, and any value outside the three cases;
    // AppendDashes then writes nothing.
    switch (detector) {
        case Detector::QuasiPeak:
            break;
        case Detector::Average:
            return "8 4";
        case Detector::Peak:
            return "2 3";
    }
    return {};
}

// The attribute starts with a space so that it can follow the last attribute of a paint string.
void AppendDashes(std::string& out, std::string_view dashes) {
    if (!dashes.empty()) {
        out += " stroke-dasharray=\"";
        out += dashes;
        out += '"';
    }
}

}  // namespace

std::string ReportChartSvg(const ReportChart& chart) {
    // Picks the chart's title and the level axis' title and unit, and the traces' legend prefix.
    const bool voltage = chart.quantity == LimitQuantity::Voltage;
    // Two legend entries a row under the plot: a trace a detector, a limit a detector, the
    // suspects.
    const std::size_t entries =
        chart.traces.size() + chart.limits.size() + (chart.suspects.empty() ? 0 : 1);
    // Legend rows are the entries halved and rounded up; the chart grows past kReportChartHeight
    // once they need it: 8 entries make 4 rows, 384 + 4 × 18 = 456 units high.
    const int height = std::max(
        kReportChartHeight,
        static_cast<int>(kLegendTop + static_cast<double>((entries + 1) / 2) * kLegendRow));
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(kReportChartWidth) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"0 0 " + std::to_string(kReportChartWidth) + " " + std::to_string(height) +
           "\" font-family=\"sans-serif\" font-size=\"11\" role=\"img\">\n<title>";
    out += voltage ? "Voltage and limit against frequency"
                   : "Field strength and limit against frequency";
    out += "</title>\n";
    // A range that is not positive, is reversed or empty, or is infinite or NaN leaves a chart
    // with its title alone, since Placement takes log10 of both ends and divides by their span;
    // the negated comparisons are what reject NaN.
    if (!(chart.from > 0.0) || !(chart.to > chart.from) || !std::isfinite(chart.to)) {
        out += "</svg>\n";
        return out;
    }
    // The level range comes first, since Placement needs its ends for Y.
    const auto [lo, hi] = LevelRange(chart);
    const Placement at(chart.from, chart.to, lo, hi);

    // The grid and the ticks' labels.
    const std::string grid = std::string("stroke=\"") + kGridColour + "\" stroke-width=\"0.5\"";
    out += "<g>\n";
    // Tick values are in MHz, the axis title's unit, so the range goes to LogAxisTicks divided by
    // 10^6 and each tick comes back to Hz for X.
    for (const AxisTick& tick : LogAxisTicks(chart.from / 1e6, chart.to / 1e6)) {
        const double x = at.X(tick.value * 1e6);
        AppendLine(out, x, kTop, x, kBottom, grid);
        AppendText(out, x, kBottom + 15.0, "middle", tick.text);
    }
    const double step = LinearTickStep(lo, hi);
    // Labels take as many decimals as the step needs: a step of 0.5 gives "37.5", a step of 10
    // gives "40".
    const int decimals = StepDecimals(step);
    // Ticks fall on whole multiples of step from lo to hi; the 1e-9 keeps a bound that is itself a
    // multiple, such as 40 at a step of 10, from losing its tick to rounding.
    for (long long i = static_cast<long long>(std::ceil(lo / step - 1e-9));
         i <= static_cast<long long>(std::floor(hi / step + 1e-9)); ++i) {
        // Each level is i × step rather than a running sum, so rounding errors do not add up along
        // the axis.
        const double level = static_cast<double>(i) * step;
        const double y = at.Y(level);
        AppendLine(out, kLeft, y, kRight, y, grid);
        std::string label;
        AppendNumber(label, level, decimals);
        // A label sits 6 units left of the frame, right-aligned, and 4 units lower than its grid
        // line.
        AppendText(out, kLeft - 6.0, y + 4.0, "end", label);
    }
    out += "</g>\n";
    // The frame is drawn after the grid, so it paints over the grid lines' ends at the edges.
    out += "<rect x=\"";
    AppendCoordinate(out, kLeft);
    out += "\" y=\"";
    AppendCoordinate(out, kTop);
    out += "\" width=\"";
    AppendCoordinate(out, kRight - kLeft);
    out += "\" height=\"";
    AppendCoordinate(out, kBottom - kTop);
    out += "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    AppendText(out, (kLeft + kRight) / 2.0, kBottom + 34.0, "middle", "Frequency f (MHz)");
    // The level's title runs up the left side: turned about its own origin, which every renderer
    // reads, rather than about a point.
    std::string turned = "transform=\"translate(18.00 ";
    // The turned title is centred at (18, 176), half way down the plot.
    AppendCoordinate(turned, (kTop + kBottom) / 2.0);
    turned += ") rotate(-90)\"";
    AppendText(out, 0.0, 0.0, "middle", voltage ? "Voltage V (dB\u00B5V)" : "Field E (dB\u00B5V/m)",
               turned);

    // The limit, the traces and the suspects, with their legend.
    std::vector<LegendEntry> legend;
    // Traces are drawn first, then limits and then suspects' rings, so a later item paints over an
    // earlier one where they cross.
    for (std::size_t t = 0; t < chart.traces.size(); ++t) {
        const DetectorTrace& trace = chart.traces[t];
        const char* colour = kTraceColours[t % kTraceColours.size()];
        AppendPoints(out, at, trace.points);
        out += std::string(" stroke=\"") + colour + "\" stroke-width=\"1\"/>\n";
        // A trace longer than kMarkedPoints shows as its line alone.
        if (trace.points.size() <= kMarkedPoints) {
            for (const ChartPoint& point : trace.points) {
                AppendCircle(out, at.X(point.frequency), at.Y(point.level), 2.0,
                             std::string("fill=\"") + colour + "\"");
            }
        }
        // A trace's label is "voltage, " or "field, " followed by its detector's DetectorName.
        legend.push_back({std::string(voltage ? "voltage, " : "field, ") +
                              std::string(DetectorName(trace.detector)),
                          colour});
    }
    // Each stretch of a limit is its own polyline, so a gap where the limit is not set stays empty
    // rather than being bridged.
    for (const DetectorLimit& limit : chart.limits) {
        const std::string_view dashes = LimitDashes(limit.detector);
        for (const std::vector<ChartPoint>& piece : limit.pieces) {
            AppendPoints(out, at, piece);
            out += std::string(" stroke=\"") + kLimitColour + "\" stroke-width=\"2\"";
            AppendDashes(out, dashes);
            out += "/>\n";
        }
        // One legend entry per detector however many pieces it has, carrying its dashes so that
        // its sample line matches the chart.
        legend.push_back(
            {"limit, " + chart.limitName + ", " + std::string(DetectorName(limit.detector)),
             kLimitColour, false, dashes});
    }
    // Rings of radius 5 with no fill circle each suspect without hiding the trace's own 2-unit dot
    // beneath it.
    for (const ChartPoint& point : chart.suspects) {
        AppendCircle(
            out, at.X(point.frequency), at.Y(point.level), 5.0,
            std::string("fill=\"none\" stroke=\"") + kSuspectColour + "\" stroke-width=\"1.5\"");
    }
    // The suspects get a legend entry only where there are any, in step with the count used for
    // the height.
    if (!chart.suspects.empty()) {
        legend.push_back({"suspects", kSuspectColour, true});
    }
    // Entries fill the two columns left to right and then move down a row: index 2 sits at x = 72,
    // y = 384 + 18 = 402.
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const double x = kLeft + static_cast<double>(i % 2) * kLegendColumn;
        const double y = kLegendTop + static_cast<double>(i / 2) * kLegendRow;
        // Copied into a std::string so that it can be joined with + below.
        const std::string colour = legend[i].colour;
        // A suspect's entry shows a ring like those on the chart; every other entry a 28-unit line
        // with its dashes.
        if (legend[i].ring) {
            AppendCircle(out, x + 10.0, y - 4.0, 5.0,
                         "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"");
        } else {
            std::string paint = "stroke=\"" + colour + "\" stroke-width=\"2\"";
            AppendDashes(paint, legend[i].dashes);
            AppendLine(out, x, y - 4.0, x + 28.0, y - 4.0, paint);
        }
        // The label starts 34 units right of the entry, past the 28-unit sample and a 6-unit gap.
        AppendText(out, x + 34.0, y, "start", legend[i].label);
    }
    out += "</svg>\n";
    return out;
}

}  // namespace zantrix
