// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <streambuf>
#include <system_error>

#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

constexpr int kSignificantDigits = 15;

// A read-only stream buffer over bytes held elsewhere.
class ViewBuffer : public std::streambuf {
  public:
    explicit ViewBuffer(std::string_view bytes) {
        // The buffer is only ever read; nothing is put back.
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// Hands out the bytes of a stream one at a time, and no more than kMaxSettingsReadBytes of them.
class BoundedBytes {
  public:
    using Traits = std::char_traits<char>;

    explicit BoundedBytes(std::streambuf* buffer) : buffer_(buffer) {}

    // The next byte, or nothing at the end of the stream or of the allowance.
    std::optional<char> Next() {
        if (!Available()) {
            return std::nullopt;
        }
        const Traits::int_type c = buffer_->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            ended_ = true;
            return std::nullopt;
        }
        ++consumed_;
        return Traits::to_char_type(c);
    }

    // Consumes the next byte only when it is `wanted`.
    bool Take(char wanted) {
        if (!Available()) {
            return false;
        }
        const Traits::int_type c = buffer_->sgetc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            ended_ = true;
            return false;
        }
        if (Traits::to_char_type(c) != wanted) {
            return false;
        }
        Next();
        return true;
    }

    // True when reading stopped at the allowance rather than at the end of the stream.
    bool CutShort() const { return !ended_ && consumed_ >= kMaxSettingsReadBytes; }

  private:
    bool Available() const { return buffer_ && !ended_ && consumed_ < kMaxSettingsReadBytes; }

    std::streambuf* buffer_;
    std::size_t consumed_ = 0;
    bool ended_ = false;
};

// One line without its line end. `usable` is false for a line longer than the line limit and for
// a line cut off by the byte allowance: its text is not the whole line.
struct Line {
    std::string text;
    bool usable = true;
};

// Reads the next line; false when there is none. A line ends at CR LF, LF or CR, or at the end
// of the stream.
bool ReadLine(BoundedBytes& bytes, Line& line) {
    line.text.clear();
    line.usable = true;
    std::optional<char> c = bytes.Next();
    if (!c) {
        return false;
    }
    for (; c; c = bytes.Next()) {
        if (*c == '\n') {
            return true;
        }
        if (*c == '\r') {
            bytes.Take('\n');
            return true;
        }
        if (line.text.size() < kMaxSettingsLineLength) {
            line.text += *c;
        } else {
            line.usable = false;
        }
    }
    if (bytes.CutShort()) {
        line.usable = false;
    }
    return true;
}

// Skips a UTF-8 byte-order mark. The bytes of a partial mark are returned: they belong in front
// of the first line, which then reads as no number.
std::string SkipByteOrderMark(BoundedBytes& bytes) {
    std::string partial;
    for (const char c : {'\xEF', '\xBB', '\xBF'}) {
        if (!bytes.Take(c)) {
            return partial;
        }
        partial += c;
    }
    return {};
}

}  // namespace

std::string FormatSettingsNumber(double value) {
    if (value == 0.0) {
        return "0";  // also for -0
    }
    // The general form is printf's %.15G: fixed notation for decimal exponents from -4 to 14,
    // exponent notation outside, trailing zeros dropped, and always the C locale's period.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, kSignificantDigits);
    if (ec != std::errc()) {
        return "0";  // cannot happen: 64 bytes hold any double at 15 digits
    }
    std::string text(buffer, end);
    if (std::isfinite(value) && !ParseSettingsNumber(text)) {
        // Within half a unit of the 15th digit of the largest double, rounding carries the text
        // beyond the double range; cut the digits instead so that the file reads back.
        const auto cut = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, kSignificantDigits + 1);
        std::string_view full(buffer, static_cast<std::size_t>(cut.ptr - buffer));
        const std::size_t exponent = full.find('e');
        std::string mantissa(full.substr(0, exponent - 2));  // drop the 16th digit
        while (mantissa.ends_with('0')) {
            mantissa.pop_back();
        }
        if (mantissa.ends_with('.')) {
            mantissa.pop_back();
        }
        text = mantissa + std::string(full.substr(exponent));
    }
    // The exponent's letter is written "E"; "INF" and "NAN" are not numbers to the reader.
    return AsciiUppered(text);
}

std::optional<double> ParseSettingsNumber(std::string_view text) {
    return InvariantNumberValue(Trim(text, " \t"));
}

double RoundHalfEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;  // exact: the fractional bits of x
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::string SettingsFileText(const SettingsSnapshot& snapshot) {
    std::string text;
    for (const double value : snapshot.inputs) {
        text += FormatSettingsNumber(value);
        text += "\r\n";
    }
    for (const int position : snapshot.positions) {
        text += std::to_string(position);
        text += "\r\n";
    }
    if (snapshot.lastEnterKey) {
        text += '"';
        text += *snapshot.lastEnterKey;
        text += "\"\r\n";
    }
    return text;
}

SettingsRead ParseSettings(std::istream& in) {
    SettingsRead result;
    BoundedBytes bytes(in.rdbuf());
    const std::string firstLinePrefix = SkipByteOrderMark(bytes);
    Line line;
    for (std::size_t n = 0; n < kSettingsLineCount; ++n) {
        if (!ReadLine(bytes, line)) {
            break;
        }
        if (n == 0 && !firstLinePrefix.empty()) {
            line.text.insert(0, firstLinePrefix);
        }
        const std::optional<double> value =
            line.usable ? ParseSettingsNumber(line.text) : std::nullopt;
        if (!value) {
            continue;
        }
        if (n < kSettingsInputCount) {
            result.inputs[n] = *value;
        } else {
            result.positions[n - kSettingsInputCount] = RoundHalfEven(*value);
        }
    }
    return result;
}

SettingsRead ParseSettings(std::string_view bytes) {
    ViewBuffer buffer(bytes);
    std::istream in(&buffer);
    return ParseSettings(in);
}

SettingsRead ReadSettingsRecord(const std::filesystem::path& path) {
    std::error_code ec;
    // Opening a pipe would wait for a writer; only regular files are read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return ParseSettings(in);
}

}  // namespace zantrix
