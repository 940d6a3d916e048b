// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/utf8_path.h"

namespace zantrix::testing {

// The rows of numbers of a validation CSV of propagation/tests/fixtures: lines that start with
// '#' cite the source and the first other line names the columns; every field is a number.
inline std::vector<std::vector<double>> ReadValidationTable(const std::string& name) {
    std::ifstream in(PathFromUtf8(ZANTRIX_PROPAGATION_FIXTURES) / PathFromUtf8(name));
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        std::vector<double> row;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            row.push_back(std::strtod(field.c_str(), nullptr));
        }
        rows.push_back(row);
    }
    return rows;
}

// |actual/expected - 1|, or |actual| where expected is 0.
inline double RelativeDifference(double actual, double expected) {
    return expected == 0.0 ? std::fabs(actual) : std::fabs(actual / expected - 1.0);
}

}  // namespace zantrix::testing
