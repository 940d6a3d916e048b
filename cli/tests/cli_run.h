// SPDX-License-Identifier: GPL-3.0-or-later
// Running the built zantrix-cli from a test (Linux: fork, exec, wait4), and tables of command lines
// with what each must do.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/child_process.h"

namespace zantrix::cli {

using Outcome = zantrix::testing::ProgramRun;
using zantrix::testing::RunProgram;

inline std::vector<std::string> WithFixtures(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& arg : args) {
        out.push_back(arg == "@fixtures" ? ZANTRIX_CLI_FIXTURES : arg);
    }
    return out;
}

// Runs the program with `args`; "@fixtures" stands for the folder of the test fixtures.
inline Outcome RunCli(const std::vector<std::string>& args, const std::string& outFile = {}) {
    std::vector<std::string> argv{ZANTRIX_CLI_PATH};
    for (const std::string& arg : WithFixtures(args)) {
        argv.push_back(arg);
    }
    return RunProgram(argv, outFile);
}

inline std::string Fixture(const char* name) {
    return std::string(ZANTRIX_CLI_FIXTURES) + "/" + name;
}

// A command line and what it must do: a table of these is run by ExpectCliCase.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> outContains;  // each a part of standard output
    const char* errContains;               // part of the one error line; "" for none
};

inline void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the case: its status, the parts of its output, and for a failure one error line and, where
// the case expects no output, none.
inline void ExpectCliCase(const CliCase& c) {
    const Outcome outcome = RunCli(c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    for (const std::string& part : c.outContains) {
        EXPECT_NE(outcome.out.find(part), std::string::npos) << part << " not in\n" << outcome.out;
    }
    // A verdict that fails with --fail-on-exceed or --fail-on-short (4) still writes its answer.
    if (c.status == 0 || c.status == 4) {
        EXPECT_EQ(outcome.err, "");
    } else {
        // A failure found before the answer writes nothing; readings or frequencies that cannot
        // be evaluated are written as such with all the others, and the status says so at the
        // end.
        if (c.outContains.empty()) {
            EXPECT_EQ(outcome.out, "") << "partial output on failure";
        }
        EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("zantrix-cli: ", 0), 0u) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

}  // namespace zantrix::cli
