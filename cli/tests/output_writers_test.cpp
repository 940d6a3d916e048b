// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_writers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace zantrix::cli {
namespace {

// A stream that refuses every write, as a full disk does, and counts how often it was asked.
struct RefusingStream {
    int writes = 0;
};

ssize_t RefuseWrite(void* cookie, const char*, size_t) {
    ++static_cast<RefusingStream*>(cookie)->writes;
    errno = ENOSPC;
    return -1;
}

// After the first write that fails nothing more is computed or written: a sweep of a million
// points (tens of megabytes of CSV) ends at its first piece.
TEST(WriteAnswer, StopsAtTheFirstFailedWrite) {
    CommandLine commandLine;
    commandLine.format = Format::Csv;
    commandLine.sweep = "R=1:1000:1000000";
    const Plan plan = BuildPlan(commandLine);
    RefusingStream stream;
    cookie_io_functions_t functions{};
    functions.write = RefuseWrite;
    std::FILE* file = fopencookie(&stream, "w", functions);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(WriteAnswer(plan, file));
    // The first piece of about a megabyte: the C library hands it to the stream in at most two
    // writes (what fills its buffer, then the rest), and no later piece is asked for.
    EXPECT_LE(stream.writes, 2);
    std::fclose(file);
}

}  // namespace
}  // namespace zantrix::cli
