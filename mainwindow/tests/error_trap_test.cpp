// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/error_trap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zantrix {
namespace {

TEST(ErrorTrap, GivesBackTheArithmeticFailureWithItsDescription) {
    const auto failure = TrapArithmetic([] { CheckedDiv(1.0, 0.0); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind(), FailureKind::DivisionByZero);
    EXPECT_EQ(failure->Description(), "Division by zero");
    EXPECT_FALSE(TrapArithmetic([] { CheckedDiv(1.0, 2.0); }));
}

// A fault of the program is not a value the user typed: it must not be reported as "Overflow".
TEST(ErrorTrap, LetsEveryOtherExceptionThrough) {
    EXPECT_THROW(TrapArithmetic([] { throw std::logic_error("a fault"); }), std::logic_error);
    EXPECT_THROW(TrapArithmetic([] { throw std::bad_alloc(); }), std::bad_alloc);
}

}  // namespace
}  // namespace zantrix
