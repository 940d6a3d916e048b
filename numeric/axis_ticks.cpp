// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/axis_ticks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace zantrix {

namespace {

// How far outside a range a tick may lie and still count as inside it: the rounding of the
// ends, not a visible distance.
constexpr double kEdge = 1e-9;

// 10^e exactly, where a double holds it exactly.
double Pow10(int e) {
    double p = 1.0;
    for (int i = 0; i < std::abs(e) && i < 22; ++i) {
        p *= 10.0;
    }
    return std::abs(e) <= 22 ? (e >= 0 ? p : 1.0 / p) : std::pow(10.0, e);
}

// A decimal number k × 10^e: the double nearest to it, and its text.
struct Decimal {
    std::int64_t k = 0;
    int e = 0;

    double Value() const {
        // Dividing by an exact power of ten rounds once: 3 × 10^-1 is 0.3, not 0.30000000000000004.
        return e >= 0 ? static_cast<double>(k) * Pow10(e) : static_cast<double>(k) / Pow10(-e);
    }

    std::string Text(bool plain) const {
        std::array<char, 64> buffer{};
        std::to_chars_result end;
        if (plain) {
            // The shortest fixed text that reads back as the value is the decimal itself.
            end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value(),
                                std::chars_format::fixed);
        } else {
            // As many figures as k has without its trailing zeros: "2e+06", "1.21e+06".
            std::int64_t figures = k;
            while (figures != 0 && figures % 10 == 0) {
                figures /= 10;
            }
            int digits = 0;
            for (std::int64_t rest = figures; rest != 0; rest /= 10) {
                ++digits;
            }
            end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value(),
                                std::chars_format::scientific, std::max(digits - 1, 0));
        }
        return std::string(buffer.data(), end.ptr);
    }
};

// The step of LinearTickStep as a decimal.
Decimal LinearStep(double lo, double hi) {
    if (!(hi - lo > 0.0) || !std::isfinite(hi - lo)) {
        return Decimal{1, 0};  // no range to divide: any step draws nothing wrong
    }
    const int e = static_cast<int>(std::floor(std::log10((hi - lo) / 10.0)));
    const double span = hi - lo;
    for (const int s : {1, 2, 5, 10}) {
        const double step = Decimal{s, e}.Value();
        const double first = std::ceil(lo / step - span / step * kEdge);
        const double last = std::floor(hi / step + span / step * kEdge);
        if (last - first + 1.0 <= 10.0) {
            return s == 10 ? Decimal{1, e + 1} : Decimal{s, e};
        }
    }
    return Decimal{1, e + 1};
}

// m × 10^e for every m of `mantissas` and every e, inside [lo, hi].
std::vector<Decimal> LogMarks(double lo, double hi, std::span<const int> mantissas) {
    std::vector<Decimal> marks;
    if (!(lo > 0.0) || !(hi >= lo) || !std::isfinite(hi)) {
        return marks;
    }
    const int first = static_cast<int>(std::floor(std::log10(lo)));
    const int last = static_cast<int>(std::ceil(std::log10(hi)));
    for (int e = first; e <= last; ++e) {
        for (const int m : mantissas) {
            const double v = Decimal{m, e}.Value();
            if (v >= lo * (1.0 - kEdge) && v <= hi * (1.0 + kEdge)) {
                marks.push_back(Decimal{m, e});
            }
        }
    }
    return marks;
}

}  // namespace

bool PlainAxisNumbers(double lo, double hi) {
    return lo >= 1e-4 && hi <= 1e5;
}

double LinearTickStep(double lo, double hi) {
    return LinearStep(lo, hi).Value();
}

std::pair<double, double> NiceLinearRange(double lo, double hi) {
    // A wider range may take a coarser step, whose ticks need not fall on the ends: widen again
    // until the step stays. The step only grows, by 2 or 2.5 at a time, so this ends quickly.
    double step = LinearTickStep(lo, hi);
    for (;;) {
        const double span = hi - lo;
        lo = std::floor(lo / step + span / step * kEdge) * step;
        hi = std::ceil(hi / step - span / step * kEdge) * step;
        const double wider = LinearTickStep(lo, hi);
        if (wider <= step) {
            return {lo, hi};
        }
        step = wider;
    }
}

int DecadesWithin(double lo, double hi) {
    static constexpr int kDecade[] = {1};
    return static_cast<int>(LogMarks(lo, hi, kDecade).size());
}

std::vector<AxisTick> LogAxisTicks(double lo, double hi) {
    static constexpr int kDecade[] = {1};
    static constexpr int kOneTwoFive[] = {1, 2, 5};
    static constexpr int kOneTwoThreeFive[] = {1, 2, 3, 5};
    static constexpr int kEvery[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (!(lo > 0.0) || !(hi > lo) || !std::isfinite(hi)) {
        return {};  // no range a logarithmic axis can draw
    }
    const bool plain = PlainAxisNumbers(lo, hi);
    const auto ticks = [plain](const std::vector<Decimal>& marks) {
        std::vector<AxisTick> out;
        out.reserve(marks.size());
        for (const Decimal& d : marks) {
            out.push_back(AxisTick{d.Value(), d.Text(plain)});
        }
        return out;
    };
    for (const std::span<const int> mantissas :
         {std::span<const int>(kDecade), std::span<const int>(kOneTwoFive),
          std::span<const int>(kOneTwoThreeFive), std::span<const int>(kEvery)}) {
        std::vector<Decimal> marks = LogMarks(lo, hi, mantissas);
        if (marks.size() >= 3) {
            return ticks(marks);
        }
    }
    // Narrower than 1 to 9 × 10^n can mark: the axis is nearly linear there.
    const Decimal step = LinearStep(lo, hi);
    const double size = step.Value();
    const double span = hi - lo;
    std::vector<Decimal> marks;
    const auto first = static_cast<std::int64_t>(std::ceil(lo / size - span / size * kEdge));
    const auto last = static_cast<std::int64_t>(std::floor(hi / size + span / size * kEdge));
    for (std::int64_t i = first; i <= last; ++i) {
        marks.push_back(Decimal{i * step.k, step.e});
    }
    return ticks(marks);
}

}  // namespace zantrix
