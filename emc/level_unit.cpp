// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/level_unit.h"

#include <array>

#include "emc/measurement_chain.h"
#include "numeric/arithmetic_failure.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

struct LevelUnitSpelling {
    std::string_view text;
    LevelUnit unit;
};

// The spellings are compared against the whole text, so "dBm" never matches "dBmV" and the order
// of entries does not affect which unit is found. The three non-ASCII dBµV spellings differ only
// in the bytes that stand for µ.
constexpr std::array kSpellings = {
    LevelUnitSpelling{"dBuV", LevelUnit::dBuV},
    LevelUnitSpelling{"dB\xC2\xB5V", LevelUnit::dBuV},  // U+00B5 MICRO SIGN
    LevelUnitSpelling{"dB\xCE\xBCV", LevelUnit::dBuV},  // U+03BC GREEK SMALL LETTER MU
    LevelUnitSpelling{"dB\xB5V", LevelUnit::dBuV},      // the micro sign in Latin-1
    LevelUnitSpelling{"dBm", LevelUnit::dBm},
    LevelUnitSpelling{"dBmV", LevelUnit::dBmV},
};

// 20·log10(1 mV / 1 µV).
constexpr double kDbmvToDbuv = 60.0;

}  // namespace

// Scans kSpellings and returns the first entry equal to the text, with ASCII letter case ignored.
// For example, "DBUV" gives dBuV, and "dBuV/m" gives none because a suffix is not accepted.
std::optional<LevelUnit> LevelUnitFromText(std::string_view text) {
    for (const LevelUnitSpelling& spelling : kSpellings) {
        if (EqualsIgnoringAsciiCase(spelling.text, text)) {
            return spelling.unit;
        }
    }
    return std::nullopt;
}

// dBuV leaves the switch and takes the final return, which also answers for any value outside the
// three enumerators.
std::string_view LevelUnitName(LevelUnit unit) {
    switch (unit) {
        case LevelUnit::dBm:
            return "dBm";
        case LevelUnit::dBmV:
            return "dBmV";
        case LevelUnit::dBuV:
            break;
    }
    return "dBuV";
}

// dBmV adds 60 dB, so 20 dBmV becomes 80 dBµV. dBm is left to DbmToDbuv. dBuV comes back
// unchanged.
double LevelInDbuv(double level, LevelUnit unit) {
    switch (unit) {
        case LevelUnit::dBm:
            return DbmToDbuv(level);
        case LevelUnit::dBmV:
            return CheckResult(level + kDbmvToDbuv);
        case LevelUnit::dBuV:
            break;
    }
    return level;
}

}  // namespace zantrix
