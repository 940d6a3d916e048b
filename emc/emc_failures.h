// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "numeric/arithmetic_failure.h"

namespace zantrix {

// A file or an input the EMC tools cannot act on: a file that cannot be read, a line of a table,
// Touchstone or readings file that does not read, a chain file with an unknown key, a chain
// without its antenna, a measuring distance that is not positive. It carries the file and the
// line (1-based) where it has them; its text is one line that names them: "af.csv:7: ...".
class EmcInputError : public std::runtime_error {
  public:
    explicit EmcInputError(const std::string& message);
    EmcInputError(std::filesystem::path file, const std::string& message);
    EmcInputError(std::filesystem::path file, std::size_t line, const std::string& message);

    const std::filesystem::path& File() const noexcept { return file_; }  // empty without a file
    std::size_t Line() const noexcept { return line_; }                   // 0 without a line
    const std::string& Message() const noexcept { return message_; }      // without file and line

  private:
    std::filesystem::path file_;
    std::size_t line_ = 0;
    std::string message_;
};

// A frequency outside the range of a table, a limit or one detector of a limit: a calculation
// that has no answer, never an extrapolated one. It is an ArithmeticFailure (an invalid
// argument), so that whatever maps calculation failures maps this one too; its text names the
// frequency, what refused it and that one's range:
// "1.5 GHz is outside the range of antenna factor af.csv: 30 MHz to 1 GHz".
class OutOfRangeFailure : public ArithmeticFailure {
  public:
    OutOfRangeFailure(std::string subject, double lowest, double highest, double frequency);
    // The same failure with a note of where it happened after its text: "(readings.csv:12)".
    OutOfRangeFailure(const OutOfRangeFailure& failure, const std::string& where);

    const std::string& Subject() const noexcept { return subject_; }
    double Lowest() const noexcept { return lowest_; }        // Hz
    double Highest() const noexcept { return highest_; }      // Hz
    double Frequency() const noexcept { return frequency_; }  // Hz

  private:
    OutOfRangeFailure(std::string subject, double lowest, double highest, double frequency,
                      const std::string& text);

    std::string subject_;
    double lowest_;
    double highest_;
    double frequency_;
};

// A path as UTF-8 text for messages and files, with "/" between its parts: a chain file is UTF-8
// with "/" on every system. (PathFromUtf8 of text/utf8_path.h reads such a text back.)
std::string PathText(const std::filesystem::path& path);

// The most bytes a table, chain, readings or trace file may hold: a scan of 10^6 points in any
// instrument's text format is a few tens of MiB.
inline constexpr std::size_t kInputFileLimit = std::size_t{256} << 20;

// The whole file as bytes; EmcInputError naming the file when it is not a regular file (a device
// such as /dev/zero, a pipe), holds more than kInputFileLimit bytes, or cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace zantrix
