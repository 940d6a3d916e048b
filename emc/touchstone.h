// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zantrix {

// One frequency of a two-port's network data, reduced to what a transducer needs.
struct TouchstonePoint {
    double frequency;  // Hz
    double s21_dB;     // 20·log10|S21|
    std::size_t line;  // where the frequency's record begins
};

// A port's reference resistance and the line that gives it.
struct TouchstoneReference {
    double resistance;  // Ω
    std::size_t line;   // 0 for the default of 50 Ω
};

struct TouchstoneData {
    int version = 1;                    // 1, or 2 for a file that begins with [Version] 2.0
    double referenceResistance = 50.0;  // Ω, of the option line's "R"
    std::size_t optionLine = 0;         // where the option line is; 0 without one
    // Each port's reference: the option line's R, or a version 2 file's [Reference].
    std::vector<TouchstoneReference> references;
    std::vector<TouchstonePoint> points;
};

// Reads a two-port Touchstone file (.s2p), version 1 or 2.0.
//
// Version 1: "!" begins a comment anywhere on a line; the option line
// "# <Hz|kHz|MHz|GHz> S <DB|MA|RI> R <n>" (keywords in any letter case and any order, each
// optional, defaults GHz S MA R 50) comes before the data; each frequency's record is the
// frequency and S11, S21, S12, S22 as pairs (dB and angle, magnitude and angle, or real and
// imaginary), on one line or wrapped over several, but a line never holds the end of one record
// and the start of the next. A record whose frequency does not rise above the last one, with
// the five numbers of a noise-parameter line, begins the noise data, which is read and left.
//
// Version 2.0: [Version] 2.0 first, then the option line and the keywords [Number of Ports] 2,
// [Two-Port Data Order] 12_21 or 21_12 (S11 S12 S21 S22 or S11 S21 S12 S22), [Number of
// Frequencies], and optionally [Number of Noise Frequencies], [Reference], [Matrix Format]
// (Full; Lower or Upper leave out one of S12 and S21, which a reciprocal two-port makes equal),
// [Begin Information] ... [End Information]; then [Network Data] with exactly the number of
// frequencies, an optional [Noise Data] section, and [End].
//
// Raises EmcInputError with the line for Y, Z, H and G parameters, another number of ports,
// an unknown keyword or option, a line that is not numbers, an incomplete record, a magnitude
// that has no level in dB (0 or negative), a frequency that is not above 0, and a version 2
// file whose frequencies do not match their count. The frequencies are not checked for order
// here; a transducer table does that.
TouchstoneData ParseTouchstone(std::string_view text, const std::filesystem::path& source);

}  // namespace zantrix
