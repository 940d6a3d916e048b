// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zantrix {

// The lines of a text file one at a time, whatever its line ends (LF, CR LF, or CR alone as old
// spreadsheets write them), without a UTF-8 byte-order mark at its start, each with its number
// from 1: what the table and Touchstone readers cite in their messages.
class TextLines {
  public:
    explicit TextLines(std::string_view text);

    // Moves to the next line; false after the last.
    bool Next();
    std::string_view Line() const { return line_; }
    std::size_t Number() const { return number_; }

  private:
    std::string_view rest_;
    std::string_view line_;
    std::size_t number_ = 0;
    bool done_ = false;
};

// A cell or token quoted for a message, cut after 40 bytes: "'1,5'".
std::string Quoted(std::string_view text);

// A number for a message, in the shortest text that reads back to it: "0", "1e+300", "-0.5".
std::string NumberText(double value);

}  // namespace zantrix
