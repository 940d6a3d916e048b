// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_assessment.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/link_figures.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

namespace {

// The term of the exposure index: a power ratio, so field ratios are squared.
double Term(double value, double limit, bool field) {
    // The quotient is the field ratio for E and H and the power ratio for S; squaring it for a
    // field puts E, H and S on the same power scale.
    const double ratio = CheckedDiv(value, limit);
    return field ? CheckedMul(ratio, ratio) : ratio;
}

ExposureFigure Figure(double value, const std::optional<double>& limit, bool field) {
    ExposureFigure figure{value, limit, std::nullopt, std::nullopt};
    if (limit) {
        figure.percent = CheckedMul(100.0, Term(value, *limit, field));
        if (field) {
            figure.fieldPercent = CheckedMul(100.0, CheckedDiv(value, *limit));
        }
    }
    return figure;
}

// General format trims trailing zeros, so 37.0 at 17 digits reads "37" and 0.037 at 2 digits reads
// "0.037".
std::string Number(double value, int significant) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant);
    return std::string(buffer, result.ptr);
}

// Whole percents from 10 % up; two significant digits below, so that a small exposure does not
// read as 0 %. A complying figure is cut down to that precision, an exceeding one raised, so that
// the digits never contradict the word: 100.0001 % exceeds and reads 101 %, 99.99 % complies and
// reads 99 %. The product 100·index carries a rounding error of its own (100·0.29 is
// 28.999999999999996), which the relative allowance of kSlack absorbs.
std::string PercentText(double percent, bool exceeds) {
    constexpr double kSlack = 1e-12;
    if (exceeds) {
        // The shrink keeps 240.00000000000003 at 240 rather than 241. A percent only a hair above
        // 100 can shrink and ceil to 100, which is then replaced by 101 so that "Exceeds" never
        // reads 100.
        const double up = std::ceil(percent * (1.0 - kSlack));
        return Number(up > 100.0 ? up : 101.0, 17);
    }
    // Example: 28.999999999999996 is raised slightly before the floor and reads 29, not 28.
    if (percent >= 10.0) {
        return Number(std::floor(percent * (1.0 + kSlack)), 17);
    }
    // Zero, and a NaN (which fails every comparison), cannot take the logarithm below, so they are
    // printed as they are.
    if (!(percent > 0.0)) {
        return Number(percent, 2);
    }
    // Scale keeps two significant digits. For 3.456, log10 is 0.54, its floor is 0 and the scale
    // is 10, so the result is floor(34.56)/10 = 3.4. For 0.0372 the scale is 1000, giving 0.037.
    const double scale = std::pow(10.0, 1.0 - std::floor(std::log10(percent)));
    return Number(std::floor(percent * (1.0 + kSlack) * scale) / scale, 2);
}

}  // namespace

bool ValidDutyPercent(double percent) {
    return percent > 0.0 && percent <= 100.0;
}

ExposureAssessment AssessExposure(const LinkState& link, const ExposureOptions& options) {
    // The duty cycle is checked before any arithmetic, with the same message the typed-value
    // reader shows.
    if (!ValidDutyPercent(options.dutyPercent)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument, std::string(kDutyRangeMessage));
    }
    const double reflection = options.groundReflection ? kGroundReflectionPowerFactor : 1.0;
    const double eirp = CheckedMul(link[Key::TxPow], link[Key::TxGain]);
    const double sphere =
        CheckedMul(CheckedMul(4.0, link.pi), CheckedMul(link[Key::Distance], link[Key::Distance]));
    // The duty percent scales the time-averaged density: 50 % halves S. With ground reflection the
    // 2.56 on S becomes 1.6 on E and H through the square root below.
    const double s =
        CheckedDiv(CheckedMul(CheckedMul(options.dutyPercent / 100.0, reflection), eirp), sphere);
    const double e = CheckedSqrt(CheckedMul(s, link.Z0));
    const double h = CheckedDiv(e, link.Z0);

    ExposureAssessment result;
    result.options = options;
    // The near-field flag is set before the range check, so it is reported even where the standard
    // has no limits.
    result.insideNearField =
        InsideNearField(link[Key::Distance], NearFieldBoundary(Wavelength(link), link.pi));
    const std::optional<ExposureLimits> limits = LimitsAt(options.standard, link[Key::Frequency]);
    // Outside the table, index, complianceDistance and maxCompliantPower stay empty. Complies()
    // and VerdictText test exactly that emptiness.
    if (!limits) {
        result.eField = {e, std::nullopt, std::nullopt};
        result.hField = {h, std::nullopt, std::nullopt};
        result.powerDensity = {s, std::nullopt, std::nullopt};
        result.outOfRange = OutOfRangeMessage(options.standard);
        return result;
    }
    result.eField = Figure(e, limits->eField, true);
    result.hField = Figure(h, limits->hField, true);
    result.powerDensity = Figure(s, limits->powerDensity, false);

    // The index is the largest power-term ratio among the figures that have a limit. Example:
    // percents of 25 and 40 give 0.4.
    double index = 0.0;
    for (const ExposureFigure* figure : {&result.eField, &result.hField, &result.powerDensity}) {
        if (figure->percent) {
            index = std::max(index, *figure->percent / 100.0);
        }
    }
    result.index = index;
    // Example: an index of 4 at R = 10 m gives 20 m, and a Ptx of 100 W gives 25 W. An index of 0
    // makes the division fail.
    result.complianceDistance = CheckedMul(link[Key::Distance], CheckedSqrt(index));
    result.maxCompliantPower = CheckedDiv(link[Key::TxPow], index);
    result.complianceInsideNearField =
        InsideNearField(*result.complianceDistance, NearFieldBoundary(Wavelength(link), link.pi));
    return result;
}

std::string VerdictText(const ExposureAssessment& assessment) {
    // An empty index occurs only on the out-of-range path of AssessExposure.
    if (!assessment.index) {
        return assessment.outOfRange;
    }
    // Example: an index of 0.37 yields "Complies: 37 % of the limit".
    const double percent = 100.0 * *assessment.index;
    if (assessment.Complies()) {
        return "Complies: " + PercentText(percent, false) + " % of the limit";
    }
    return "Exceeds the limit: " + PercentText(percent, true) + " %";
}

}  // namespace zantrix
