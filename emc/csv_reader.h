// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zantrix {

// The text files of frequency and value that transducer tables and readings come in:
//   # a comment line
//   Frequency [MHz];AF [dB/m]
//   30;18.2
//   1000;24.6
// Cells are separated by tab, ";" or ",": the first line that is not a comment decides which
// (tab if it has one, else ";" if it has one, else ","), and every line keeps to it. Numbers are
// invariant ("." as decimal point, optional exponent), blanks around a cell are dropped, empty
// lines and lines that begin with "#" are skipped, and a UTF-8 byte-order mark at the start is
// ignored. The first other line is a header when its first cell begins with a letter; the
// header may name the frequency unit in brackets (Hz, kHz, MHz or GHz, any letter case; Hz
// without one) and the value unit, which the caller checks. Every other line is a row: a
// frequency above 0 Hz and a finite value, and where the caller allows or asks for it a third
// cell of text.

struct CsvHeader {
    std::size_t line = 0;              // 0 when the file has no header
    std::string frequencyUnit = "Hz";  // as written in the brackets
    bool frequencyUnitNamed = false;   // the header names it in brackets ("Hz" without them)
    double hertzPerUnit = 1.0;
    std::string valueUnit;  // in the brackets of the value column, "" without them
};

struct CsvRow {
    double frequency;        // Hz
    double value;            // as written, in the header's value unit
    std::string_view third;  // the third cell, blanks dropped; empty when the line has two
    std::size_t line;
};

enum class CsvColumns {
    Two,         // tables: frequency and value
    TwoOrThree,  // readings: frequency, level and an optional detector
    Three,       // limit lines: frequency, limit and detector
};

// Reads text and hands the header to onHeader (where given) as soon as it is read, and each row
// to onRow in file order. Raises EmcInputError naming source and the line for every line that
// does not read: a cell that is not a number, a frequency that is not above 0 or beyond the
// double range, another number of cells, an unknown frequency unit.
CsvHeader ReadCsv(std::string_view text, const std::filesystem::path& source, CsvColumns columns,
                  const std::function<void(const CsvRow&)>& onRow,
                  const std::function<void(const CsvHeader&)>& onHeader = nullptr);

}  // namespace zantrix
