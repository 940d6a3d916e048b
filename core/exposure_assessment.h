// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exposure_limits.h"
#include "core/link_state.h"

namespace zantrix {

// FCC OET Bulletin 65 (Edition 97-01, 1997), Section 2, equations (6) and (10): a ground
// reflection that adds in phase raises the field by up to 1.6 and so the power density by
// 1.6² = 2.56.
inline constexpr double kGroundReflectionFieldFactor = 1.6;
inline constexpr double kGroundReflectionPowerFactor = 2.56;

inline constexpr double kDefaultDutyPercent = 100.0;

inline constexpr std::string_view kDutyRangeMessage =
    "the duty cycle must be above 0 % and at most 100 %";

inline constexpr std::string_view kNearFieldWarning =
    "R lies in the reactive near field: this far-field estimate may understate the exposure.";
inline constexpr std::string_view kComplianceNearFieldWarning =
    "the compliance distance lies in the reactive near field, where the far-field scaling that "
    "gave it does not hold: assess the exposure there by measurement or a near-field model.";

struct ExposureOptions {
    ExposureStandard standard = ExposureStandard::Icnirp2020Public;
    double dutyPercent = kDefaultDutyPercent;  // 0 < d ≤ 100
    bool groundReflection = false;
};

// 0 < percent ≤ 100; a percent that is not a number is refused.
bool ValidDutyPercent(double percent);

// One field quantity at the exposed point against the standard's limit for it.
struct ExposureFigure {
    double value;                 // V/m, A/m or W/m²
    std::optional<double> limit;  // empty where the standard sets none at the frequency
    // The percent of the limit in power terms, as exposure meters show "% of standard" and as
    // the index counts it: 100·(value/limit)² for E and H, 100·value/limit for S.
    std::optional<double> percent{};
    // 100·value/limit for E and H, the field ratio; empty for S, whose ratio is the percent.
    std::optional<double> fieldPercent{};
};

struct ExposureAssessment {
    ExposureOptions options;
    ExposureFigure eField;
    ExposureFigure hField;
    ExposureFigure powerDensity;
    // The rest is empty outside the standard's frequency range.
    std::optional<double> index;               // max of (E/E_lim)², (H/H_lim)², S/S_lim
    std::optional<double> complianceDistance;  // m, where the index is exactly 1
    std::optional<double> maxCompliantPower;   // W, the largest Ptx that complies at R
    std::string outOfRange;                    // the out-of-range message, or empty
    bool insideNearField = false;              // R < λ/(2·π), with the link's c0
    bool complianceInsideNearField = false;    // the compliance distance < λ/(2·π)

    // The link complies when the index is at most 1; outside the range there is no verdict, and
    // the reports say so (no "complies"), which this does not tell apart from exceeding.
    bool Complies() const { return index && *index <= 1.0; }
};

// The exposure at the distance of the link from its f, Ptx, Gt and R, with the link's π and Z0:
//   S = d·k·Ptx·Gt/(4·π·R²) (k = 2.56 with ground reflection, else 1), E = sqrt(S·Z0), H = E/Z0.
// Every term of the index falls with R², so the compliance distance is R·sqrt(index), and S
// grows with Ptx, so the largest complying power is Ptx/index. Raises ArithmeticFailure for an
// invalid duty cycle (kDutyRangeMessage), an overflow or a division by zero (R = 0, f = 0, an
// index of 0 from a power that underflowed to 0).
ExposureAssessment AssessExposure(const LinkState& link, const ExposureOptions& options);

// The verdict line of the window and the text reports: "Complies: 37 % of the limit",
// "Exceeds the limit: 240 %", or the out-of-range message. The percent is 100·index in whole
// percents from 10 % up, two significant digits below. It is rounded towards its verdict: down
// when the link complies, up when it exceeds, so that "Exceeds" never reads 100 % or less.
std::string VerdictText(const ExposureAssessment& assessment);

}  // namespace zantrix
