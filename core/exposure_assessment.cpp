// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_assessment.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/link_figures.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {

namespace {

ExposureFigure Figure(double value, const std::optional<double>& limit) {
    ExposureFigure figure{value, limit, std::nullopt};
    if (limit) {
        figure.percent = CheckedMul(100.0, CheckedDiv(value, *limit));
    }
    return figure;
}

// The term of the exposure index: a power ratio, so field ratios are squared.
double Term(const ExposureFigure& figure, bool field) {
    const double ratio = CheckedDiv(figure.value, *figure.limit);
    return field ? CheckedMul(ratio, ratio) : ratio;
}

std::string Number(double value, int significant) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant);
    return std::string(buffer, result.ptr);
}

// Whole percents from 10 % up; two significant digits below, so that a small exposure does not
// read as 0 %. A figure just above 100 % keeps the digits that show it is above.
std::string PercentText(double percent, bool exceeds) {
    if (percent < 10.0) {
        return Number(percent, 2);
    }
    if (exceeds && std::round(percent) <= 100.0) {
        return Number(percent, 6);
    }
    return Number(std::round(percent), 17);
}

}  // namespace

bool ValidDutyPercent(double percent) {
    return percent > 0.0 && percent <= 100.0;
}

ExposureAssessment AssessExposure(const LinkState& link, const ExposureOptions& options) {
    if (!ValidDutyPercent(options.dutyPercent)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument, std::string(kDutyRangeMessage));
    }
    const double reflection = options.groundReflection ? kGroundReflectionPowerFactor : 1.0;
    const double eirp = CheckedMul(link[Key::TxPow], link[Key::TxGain]);
    const double sphere =
        CheckedMul(CheckedMul(4.0, link.pi), CheckedMul(link[Key::Distance], link[Key::Distance]));
    const double s =
        CheckedDiv(CheckedMul(CheckedMul(options.dutyPercent / 100.0, reflection), eirp), sphere);
    const double e = CheckedSqrt(CheckedMul(s, link.Z0));
    const double h = CheckedDiv(e, link.Z0);

    ExposureAssessment result;
    result.options = options;
    result.insideNearField =
        InsideNearField(link[Key::Distance], NearFieldBoundary(Wavelength(link), link.pi));
    const std::optional<ExposureLimits> limits = LimitsAt(options.standard, link[Key::Frequency]);
    if (!limits) {
        result.eField = {e, std::nullopt, std::nullopt};
        result.hField = {h, std::nullopt, std::nullopt};
        result.powerDensity = {s, std::nullopt, std::nullopt};
        result.outOfRange = OutOfRangeMessage(options.standard);
        return result;
    }
    result.eField = Figure(e, limits->eField);
    result.hField = Figure(h, limits->hField);
    result.powerDensity = Figure(s, limits->powerDensity);

    double index = 0.0;
    if (result.eField.limit) {
        index = std::max(index, Term(result.eField, true));
    }
    if (result.hField.limit) {
        index = std::max(index, Term(result.hField, true));
    }
    if (result.powerDensity.limit) {
        index = std::max(index, Term(result.powerDensity, false));
    }
    result.index = index;
    result.complianceDistance = CheckedMul(link[Key::Distance], CheckedSqrt(index));
    result.maxCompliantPower = CheckedDiv(link[Key::TxPow], index);
    return result;
}

std::string VerdictText(const ExposureAssessment& assessment) {
    if (!assessment.index) {
        return assessment.outOfRange;
    }
    const double percent = 100.0 * *assessment.index;
    if (assessment.Complies()) {
        return "Complies: " + PercentText(percent, false) + " % of the limit";
    }
    return "Exceeds the limit: " + PercentText(percent, true) + " %";
}

}  // namespace zantrix
