// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emc_failures.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "core/frequency_text.h"

namespace zantrix {

namespace {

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

std::string RangeText(const std::string& subject, double lowest, double highest, double frequency) {
    return FrequencyText(frequency) + " is outside the range of " + subject + ": " +
           FrequencyText(lowest) + " to " + FrequencyText(highest);
}

}  // namespace

EmcInputError::EmcInputError(const std::string& message)
    : std::runtime_error(message), message_(message) {}

EmcInputError::EmcInputError(std::filesystem::path file, const std::string& message)
    : EmcInputError(std::move(file), 0, message) {}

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

OutOfRangeFailure::OutOfRangeFailure(const OutOfRangeFailure& failure, const std::string& where)
    : OutOfRangeFailure(failure.subject_, failure.lowest_, failure.highest_, failure.frequency_,
                        failure.Description() + " (" + where + ")") {}

OutOfRangeFailure::OutOfRangeFailure(std::string subject, double lowest, double highest,
                                     double frequency, const std::string& text)
    : ArithmeticFailure(FailureKind::InvalidArgument, text),
      subject_(std::move(subject)),
      lowest_(lowest),
      highest_(highest),
      frequency_(frequency) {}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw EmcInputError(path, "is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EmcInputError(path, "cannot be opened");
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EmcInputError(path, "cannot be read");
    }
    return bytes;
}

}  // namespace zantrix
