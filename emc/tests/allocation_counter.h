// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zantrix::testing {

// How many times this test program has called operator new so far: allocation_counter.cpp
// replaces the global operator new and delete, so that a test can show that a piece of work
// makes no allocation.
long AllocationCount();

}  // namespace zantrix::testing
