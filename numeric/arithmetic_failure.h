// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zantrix {

// The three ways a computation of the numeric core or the link model can fail. Underflow is not
// among them: a result that underflows to zero or to a subnormal number is used as it is.
enum class FailureKind { Overflow, DivisionByZero, InvalidArgument };

// The one exception type of the numeric core and the link model. The window's event routines
// catch it at the event that started the work and show its description.
class ArithmeticFailure : public std::runtime_error {
  public:
    explicit ArithmeticFailure(FailureKind kind);
    ArithmeticFailure(FailureKind kind, const std::string& description);

    FailureKind Kind() const noexcept { return kind_; }
    std::string Description() const { return what(); }

  private:
    FailureKind kind_;
};

// The platform's wording for each kind, used when no more specific description is given.
std::string_view DefaultDescription(FailureKind kind) noexcept;

// Checked double arithmetic: each raises ArithmeticFailure where the plain operation would leave
// an infinity or a NaN behind.
double CheckResult(double result);
double CheckedMul(double a, double b);
double CheckedDiv(double a, double b);
double CheckedSqrt(double a);

}  // namespace zantrix
