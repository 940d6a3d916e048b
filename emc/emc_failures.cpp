// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emc_failures.h"

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/frequency_text.h"

namespace zantrix {

namespace {

// Gives "af.csv:7: message", or "af.csv: message" when line is 0, or the message alone when there
// is no file.
std::string Located(const std::filesystem::path& file, std::size_t line,
                    const std::string& message) {
    if (file.empty()) {
        return message;
    }
    std::string text = PathText(file);
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    return text + ": " + message;
}

// Builds the text in the form of the header's example, "1.5 GHz is outside the range of antenna
// factor af.csv: 30 MHz to 1 GHz".
std::string RangeText(const std::string& subject, double lowest, double highest, double frequency) {
    return FrequencyText(frequency) + " is outside the range of " + subject + ": " +
           FrequencyText(lowest) + " to " + FrequencyText(highest);
}

}  // namespace

// With no file, file_ stays empty, line_ stays 0, and what() equals Message().
EmcInputError::EmcInputError(const std::string& message)
    : std::runtime_error(message), message_(message) {}

EmcInputError::EmcInputError(std::filesystem::path file, const std::string& message)
    : EmcInputError(std::move(file), 0, message) {}

// The base is built before file_, so Located reads `file` before it is moved into file_. what()
// carries the location, while Message() keeps the bare text.
EmcInputError::EmcInputError(std::filesystem::path file, std::size_t line,
                             const std::string& message)
    : std::runtime_error(Located(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(message) {}

OutOfRangeFailure::OutOfRangeFailure(std::string subject, double lowest, double highest,
                                     double frequency)
    : OutOfRangeFailure(subject, lowest, highest, frequency,
                        RangeText(subject, lowest, highest, frequency)) {}

// Keeps the subject, range and frequency of failure, and appends the note to its existing text,
// e.g. "... (readings.csv:12)".
OutOfRangeFailure::OutOfRangeFailure(const OutOfRangeFailure& failure, const std::string& where)
    : OutOfRangeFailure(failure.subject_, failure.lowest_, failure.highest_, failure.frequency_,
                        failure.Description() + " (" + where + ")") {}

// Both public constructors end here, each with its own finished text.
OutOfRangeFailure::OutOfRangeFailure(std::string subject, double lowest, double highest,
                                     double frequency, const std::string& text)
    : ArithmeticFailure(FailureKind::InvalidArgument, text),
      subject_(std::move(subject)),
      lowest_(lowest),
      highest_(highest),
      frequency_(frequency) {}

// generic_u8string puts '/' between the parts on every system. Its char8_t bytes are copied
// unchanged into the std::string.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form does not throw. A path that does not exist passes both tests and is then
    // refused as "cannot be opened".
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        throw EmcInputError(path, "is a folder, not a file");
    }
    // A device or a pipe (/dev/zero, a FIFO) never ends or blocks: only files are read.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw EmcInputError(path, "is not a regular file (a device, pipe or socket is not read)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EmcInputError(path, "cannot be opened");
    }
    // kInputFileLimit >> 20 is 256, so the message says 256 MiB.
    const auto tooLarge = [&path] {
        return EmcInputError(path, "is larger than " + std::to_string(kInputFileLimit >> 20) +
                                       " MiB, the most a table, chain or scan file may hold");
    };
    // When the size cannot be read, nothing is reserved and the bound is enforced only while
    // reading.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kInputFileLimit) {
        throw tooLarge();
    }
    // The size is read once more as the bytes come: a file that grows while it is read still
    // stops at the bound.
    std::string bytes;
    bytes.reserve(error ? 0 : static_cast<std::size_t>(size));
    std::array<char, 1 << 16> buffer;
    // The last, partial chunk makes read() fail but leaves gcount() above 0, so it is still
    // appended. For a 100000-byte file the first pass takes 65536 bytes, the second takes 34464,
    // and the third has a gcount() of 0 and ends the loop.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        // The check comes before the append, so bytes never grows past the limit.
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kInputFileLimit) {
            throw tooLarge();
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail, which is normal. Only bad marks a read that broke off.
    if (in.bad()) {
        throw EmcInputError(path, "cannot be read");
    }
    return bytes;
}

}  // namespace zantrix
