// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/touchstone.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/typed_unit.h"
#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

enum class Format { DecibelAngle, MagnitudeAngle, RealImaginary };
enum class Matrix { Full, Lower, Upper };
enum class Section { Header, Information, Network, Noise, Ended };

// A record of the full matrix: the frequency and four pairs; Lower and Upper leave out a pair.
constexpr std::size_t kFullRecord = 9;
// Lower and Upper leave out one off-diagonal pair: 1 + 3·2 = 7 numbers.
constexpr std::size_t kTriangleRecord = 7;
// A noise-parameter line: frequency, minimum noise figure, |Γopt|, ∠Γopt, effective noise
// resistance.
constexpr std::size_t kNoiseValues = 5;

// The next run of non-blank characters of text from pos on, pos moved past it; empty at the end.
std::string_view NextToken(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsAsciiSpace(text[pos])) {
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !IsAsciiSpace(text[pos])) {
        ++pos;
    }
    return text.substr(start, pos - start);
}

// One Parser reads one file. Lines pass through Line in order, the section and option state decide
// how each is read, and complete records become points in data_. Parse is called once, and Finish
// checks the state the text ended in.
class Parser {
  public:
    explicit Parser(const std::filesystem::path& source) : source_(source) {}

    TouchstoneData Parse(std::string_view text) {
        TextLines lines(text);
        while (lines.Next()) {
            line_ = lines.Number();
            std::string_view content = lines.Line();
            // Text from '!' on is a comment. A blank or comment-only line is skipped but still
            // counts in the line numbers, and it does not count as the first content.
            content = content.substr(0, content.find('!'));
            content = Trim(content, kAsciiSpaces);
            if (!content.empty()) {
                Line(content);
            }
            // After [End] the rest of the text is not read.
            if (section_ == Section::Ended) {
                break;
            }
        }
        Finish();
        // A version 2 file's [Reference] names each port's; otherwise the option line's R holds
        // for both.
        if (references_.empty()) {
            // This holds for version 1 and for version 2 without [Reference]. Both ports get
            // whatever data_.referenceResistance holds and the option line's number, which is 0
            // when there was none.
            references_.assign(2, {data_.referenceResistance, data_.optionLine});
        }
        data_.references = std::move(references_);
        return std::move(data_);
    }

  private:
    // Refuses at the current line; the other overload cites a given line, and Finish uses 0 for
    // faults of the whole file.
    [[noreturn]] void Refuse(const std::string& message) const { Refuse(line_, message); }
    [[noreturn]] void Refuse(std::size_t line, const std::string& message) const {
        throw EmcInputError(source_, line, message);
    }

    void Line(std::string_view content) {
        // The first content line decides the version: a '[' there makes it 2. Otherwise the
        // version stays as TouchstoneData starts it, and Keyword refuses any keyword when that is
        // 1.
        const bool first = !sawContent_;
        sawContent_ = true;
        // Inside [Begin Information] everything, keywords and numbers alike, is skipped until [End
        // Information].
        if (section_ == Section::Information) {
            if (KeywordIs(content, "End Information")) {
                section_ = Section::Header;
            }
            return;
        }
        if (content.front() == '[') {
            if (first) {
                data_.version = 2;
            }
            Keyword(content, first);
        } else if (content.front() == '#') {
            OptionLine(content.substr(1));
        } else if (pendingReferences_ > 0) {
            References(content);
        } else {
            Data(content);
        }
    }

    // Matches the name between the brackets, trimmed and ignoring ASCII case, so "[ end
    // information ]" matches "End Information".
    static bool KeywordIs(std::string_view content, std::string_view name) {
        const std::size_t close = content.find(']');
        return content.front() == '[' && close != std::string_view::npos &&
               EqualsIgnoringAsciiCase(Trim(content.substr(1, close - 1), " \t"), name);
    }

    double NumberOf(std::string_view token) const {
        const std::optional<double> value = InvariantNumberValue(token);
        if (!value) {
            Refuse(Quoted(token) + " is not a number");
        }
        return *value;
    }

    long CountOf(std::string_view argument, std::string_view keyword) const {
        const std::optional<double> value = InvariantNumberValue(argument);
        // Only whole values from 0 to 1e9 pass, so "2.5" and "-1" are refused. The bound keeps the
        // cast to long in range.
        if (!value || *value < 0 || *value != std::floor(*value) || *value > 1e9) {
            Refuse("[" + std::string(keyword) + "] needs a whole number, not " + Quoted(argument));
        }
        return static_cast<long>(*value);
    }

    void Keyword(std::string_view content, bool first) {
        const std::size_t close = content.find(']');
        if (close == std::string_view::npos) {
            Refuse("the keyword " + Quoted(content) + " has no closing ']'");
        }
        const std::string_view name = Trim(content.substr(1, close - 1), " \t");
        const std::string_view argument = Trim(content.substr(close + 1), kAsciiSpaces);
        const auto is = [&](std::string_view keyword) {
            return EqualsIgnoringAsciiCase(name, keyword);
        };
        if (data_.version == 1) {
            Refuse("the keyword [" + std::string(name) +
                   "] in a version 1 file (a version 2.0 file begins with [Version] 2.0)");
        }
        if (pendingReferences_ > 0) {
            Refuse("[Reference] needs one resistance for each of the 2 ports");
        }
        // [Version] must be the first content and appear only there: a file beginning "[Number of
        // Ports]" is refused, and so is a second [Version].
        if (first != is("Version")) {
            Refuse(first ? "a version 2.0 file begins with [Version] 2.0, not [" +
                               std::string(name) + "]"
                         : "[Version] more than once");
        }
        // Once network or noise data has begun, only [Noise Data] (from network data) or [End] may
        // follow. A half-filled record is refused at the line where it began.
        if (section_ == Section::Network || section_ == Section::Noise) {
            if (filled_ > 0) {
                Refuse(recordLine_, IncompleteRecord());
            }
            if (is("Noise Data") && section_ == Section::Network) {
                // The frequency count is checked whenever network data closes: here, at [End], or
                // in Finish at the end of the text.
                CheckFrequencyCount();
                section_ = Section::Noise;
            } else if (is("End")) {
                if (section_ == Section::Network) {
                    CheckFrequencyCount();
                }
                section_ = Section::Ended;
            } else {
                Refuse("[" + std::string(name) + "] after the network data");
            }
            return;
        }
        if (is("Version")) {
            const std::optional<double> version = InvariantNumberValue(argument);
            // Only an argument read as exactly 2.0 passes.
            if (!version || *version != 2.0) {
                Refuse("Touchstone version " + Quoted(argument) + " is not read; 2.0 is");
            }
        } else if (is("Number of Ports")) {
            const long ports = CountOf(argument, name);
            if (ports != 2) {
                Refuse("a transducer needs a 2-port file, not " + std::to_string(ports) +
                       (ports == 1 ? " port" : " ports"));
            }
            ports_ = true;
        } else if (is("Two-Port Data Order")) {
            // Compared exactly and case-sensitively, unlike the keyword names.
            if (argument == "12_21") {
                twentyOneFirst_ = false;
            } else if (argument == "21_12") {
                twentyOneFirst_ = true;
            } else {
                Refuse("[Two-Port Data Order] is 12_21 or 21_12, not " + Quoted(argument));
            }
        } else if (is("Number of Frequencies")) {
            // Kept for Record's overflow check and for CheckFrequencyCount; 0 is refused.
            frequencyCount_ = CountOf(argument, name);
            if (*frequencyCount_ == 0) {
                Refuse("[Number of Frequencies] is 0");
            }
        } else if (is("Number of Noise Frequencies")) {
            // Checked to be a count but not kept; noise lines are checked only for their shape.
            CountOf(argument, name);
        } else if (is("Reference")) {
            // Two resistances are owed, on this line and on the lines after it, for example
            // "[Reference] 50" followed by a line "75".
            pendingReferences_ = 2;
            if (!argument.empty()) {
                References(argument);
            }
        } else if (is("Matrix Format")) {
            if (EqualsIgnoringAsciiCase(argument, "Full")) {
                matrix_ = Matrix::Full;
            } else if (EqualsIgnoringAsciiCase(argument, "Lower")) {
                matrix_ = Matrix::Lower;
            } else if (EqualsIgnoringAsciiCase(argument, "Upper")) {
                matrix_ = Matrix::Upper;
            } else {
                Refuse("[Matrix Format] is Full, Lower or Upper, not " + Quoted(argument));
            }
        } else if (is("Begin Information")) {
            section_ = Section::Information;
        } else if (is("Network Data")) {
            if (!ports_) {
                Refuse("[Network Data] before [Number of Ports]");
            }
            // twentyOneFirst_ is optional, so this tests that the keyword was given, not its
            // value.
            if (!twentyOneFirst_) {
                Refuse("[Network Data] before [Two-Port Data Order]");
            }
            if (!frequencyCount_) {
                Refuse("[Network Data] before [Number of Frequencies]");
            }
            section_ = Section::Network;
        } else if (is("Mixed-Mode Order")) {
            Refuse("mixed-mode data is not read: a transducer needs single-ended S-parameters");
        } else {
            Refuse("unknown keyword [" + std::string(name) + "]");
        }
    }

    void References(std::string_view content) {
        std::size_t pos = 0;
        for (std::string_view token = NextToken(content, pos); !token.empty();
             token = NextToken(content, pos)) {
            // Refuses a third value on a line; a later line would already go to Data.
            if (pendingReferences_ == 0) {
                Refuse("[Reference] needs one resistance for each of the 2 ports, not more");
            }
            const double resistance = NumberOf(token);
            // Written as !(r > 0) so that NaN is refused too.
            if (!(resistance > 0.0)) {
                Refuse("a reference resistance is above 0 Ω, not " + Quoted(token));
            }
            // Each resistance keeps the line it stood on, so a message about a port can cite that
            // line.
            references_.push_back({resistance, line_});
            --pendingReferences_;
        }
    }

    void OptionLine(std::string_view options) {
        if (optionLine_) {
            Refuse("a second option line (the first is on line " + std::to_string(optionLine_) +
                   ")");
        }
        // In version 2 the option line must come before [Network Data]; in version 1 it must come
        // before the first data line.
        if (data_.version == 2 ? section_ != Section::Header : seenData_) {
            Refuse("the option line comes before the data");
        }
        optionLine_ = line_;
        data_.optionLine = line_;
        bool unit = false, parameter = false, format = false, resistance = false;
        // Each kind of option may appear at most once, in any order. One left out keeps its
        // default: GHz, MA, and the data's initial resistance.
        const auto once = [&](bool& seen, std::string_view what) {
            if (seen) {
                Refuse("the option line names " + std::string(what) + " twice");
            }
            seen = true;
        };
        std::size_t pos = 0;
        for (std::string_view token = NextToken(options, pos); !token.empty();
             token = NextToken(options, pos)) {
            if (const UnitRule* frequencyUnit = FindUnitName(Key::Frequency, token)) {
                once(unit, "a frequency unit");
                // The factor that turns a number in this unit into hertz, which Record multiplies
                // the frequency by.
                hertzPerUnit_ = frequencyUnit->baseFromShown(1.0);
            } else if (EqualsIgnoringAsciiCase(token, "S")) {
                once(parameter, "a parameter");
            } else if (EqualsIgnoringAsciiCase(token, "Y") || EqualsIgnoringAsciiCase(token, "Z") ||
                       EqualsIgnoringAsciiCase(token, "H") || EqualsIgnoringAsciiCase(token, "G")) {
                Refuse(AsciiUppered(token) +
                       "-parameters are not read: a transducer needs S-parameters");
            } else if (EqualsIgnoringAsciiCase(token, "DB")) {
                once(format, "a format");
                format_ = Format::DecibelAngle;
            } else if (EqualsIgnoringAsciiCase(token, "MA")) {
                once(format, "a format");
                format_ = Format::MagnitudeAngle;
            } else if (EqualsIgnoringAsciiCase(token, "RI")) {
                once(format, "a format");
                format_ = Format::RealImaginary;
            } else if (EqualsIgnoringAsciiCase(token, "R")) {
                once(resistance, "a reference resistance");
                // R takes the next token as its value, so "R 75" uses up two tokens.
                const std::string_view value = NextToken(options, pos);
                if (value.empty()) {
                    Refuse("the option line's R has no resistance after it");
                }
                data_.referenceResistance = NumberOf(value);
                if (!(data_.referenceResistance > 0.0)) {
                    Refuse("the reference resistance is above 0 Ω, not " + Quoted(value));
                }
            } else {
                Refuse("unknown option " + Quoted(token) +
                       " (Hz, kHz, MHz, GHz; S; DB, MA, RI; R and a resistance)");
            }
        }
    }

    std::size_t RecordSize() const {
        return matrix_ == Matrix::Full ? kFullRecord : kTriangleRecord;
    }

    std::string IncompleteRecord() const {
        return "the record that begins here is incomplete: " + std::to_string(filled_) + " of " +
               std::to_string(RecordSize()) + " numbers";
    }

    void Data(std::string_view content) {
        if (data_.version == 2 && section_ == Section::Header) {
            Refuse("data before [Network Data]");
        }
        seenData_ = true;
        // The tokens are counted first because a noise line is told apart by holding exactly 5 of
        // them.
        std::size_t tokens = 0;
        for (std::size_t pos = 0; !NextToken(content, pos).empty();) {
            ++tokens;
        }
        if (section_ == Section::Noise) {
            Noise(content, tokens);
            return;
        }
        std::size_t pos = 0;
        for (std::string_view token = NextToken(content, pos); !token.empty();
             token = NextToken(content, pos)) {
            const double value = NumberOf(token);
            // A record may spread over several lines. The line where it began is kept for every
            // message about it and for its point.
            if (filled_ == 0) {
                recordLine_ = line_;
                // Version 1 keeps the noise parameters after the network data, with nothing
                // between: their first line is the one whose frequency does not rise.
                if (data_.version == 1 && !data_.points.empty() &&
                    value * hertzPerUnit_ <= data_.points.back().frequency &&
                    tokens == kNoiseValues) {
                    section_ = Section::Noise;
                    Noise(content, tokens);
                    return;
                }
            }
            record_[filled_++] = value;
            if (filled_ == RecordSize()) {
                // A record may end only at the end of a line: a second record must not begin on
                // the same line.
                if (!NextToken(content, pos).empty()) {
                    Refuse("more numbers than a record of " + std::to_string(RecordSize()) +
                           " (the frequency and the two-port's pairs) holds");
                }
                Record();
                filled_ = 0;
            }
        }
    }

    void Noise(std::string_view content, std::size_t tokens) {
        if (tokens != kNoiseValues) {
            Refuse("a noise-parameter line holds 5 numbers, not " + std::to_string(tokens));
        }
        std::size_t pos = 0;
        for (std::string_view token = NextToken(content, pos); !token.empty();
             token = NextToken(content, pos)) {
            // Each value is parsed only so that a non-number is refused; the values are then
            // dropped.
            NumberOf(token);
        }
    }

    // The level of the S21 pair of a complete record.
    double S21Level(double a, double b) const {
        // DB passes its first value through, with the angle ignored. MA takes the magnitude: 0.5
        // gives 20·log10(0.5) = −6.0206 dB. RI uses the modulus: 10 and 0 give 20 dB. A zero,
        // negative, NaN or infinite magnitude has no logarithm and is refused, but a DB value is
        // not checked.
        double magnitude = 0.0;
        switch (format_) {
            case Format::DecibelAngle:
                return a;
            case Format::MagnitudeAngle:
                magnitude = a;
                break;
            case Format::RealImaginary:
                magnitude = std::hypot(a, b);
                break;
        }
        if (!(magnitude > 0.0) || !std::isfinite(magnitude)) {
            Refuse(recordLine_,
                   "S21 of magnitude " + NumberText(magnitude) + " has no level in dB");
        }
        return 20.0 * std::log10(magnitude);
    }

    void Record() {
        // Version 2 refuses a record beyond the declared count at once, instead of waiting for the
        // count check.
        if (data_.version == 2 && frequencyCount_ &&
            data_.points.size() == static_cast<std::size_t>(*frequencyCount_)) {
            Refuse(recordLine_, "more frequencies than [Number of Frequencies] " +
                                    std::to_string(*frequencyCount_));
        }
        const double frequency = record_[0] * hertzPerUnit_;
        if (!std::isfinite(frequency) || !(frequency > 0.0)) {
            Refuse(recordLine_, "the frequency " + NumberText(record_[0]) +
                                    " is not above 0 Hz or beyond the number range");
        }
        // The pair of S21: version 1 and the order 21_12 give S11 S21 S12 S22; 12_21 gives
        // S11 S12 S21 S22; Lower gives S11 S21 S22 and Upper S11 S12 S22, the same for a
        // symmetric matrix.
        std::size_t pair = 1;
        // Pair 1 reads record_[3] and record_[4]; pair 2 reads record_[5] and record_[6]. Lower
        // and Upper always read pair 1, and version 1 never sets twentyOneFirst_, so the
        // dereference is reached only when [Network Data] has required it.
        if (matrix_ == Matrix::Full && data_.version == 2 && !*twentyOneFirst_) {
            pair = 2;
        }
        const std::size_t at = 1 + 2 * pair;
        data_.points.push_back({frequency, S21Level(record_[at], record_[at + 1]), recordLine_});
    }

    void CheckFrequencyCount() const {
        // Reached only after network data, which [Network Data] allowed only once frequencyCount_
        // was set.
        if (data_.points.size() != static_cast<std::size_t>(*frequencyCount_)) {
            Refuse("[Number of Frequencies] gives " + std::to_string(*frequencyCount_) +
                   ", the network data holds " + std::to_string(data_.points.size()));
        }
    }

    // The checks run in this order, so an unfinished record is named before a missing [Reference]
    // value or an open information block.
    void Finish() const {
        if (filled_ > 0) {
            Refuse(recordLine_, IncompleteRecord());
        }
        if (pendingReferences_ > 0) {
            Refuse("[Reference] needs one resistance for each of the 2 ports");
        }
        if (section_ == Section::Information) {
            Refuse("[Begin Information] without [End Information]");
        }
        // A version 2 file ending in noise data or at [End] already had its count checked when the
        // network data closed.
        if (data_.version == 2) {
            if (section_ == Section::Header) {
                Refuse(0, "no [Network Data]");
            }
            if (section_ == Section::Network) {
                CheckFrequencyCount();
            }
        } else if (data_.points.empty()) {
            Refuse(0, "no network data");
        }
    }

    // A reference to the caller's path: it must outlive the Parser, as ParseTouchstone's argument
    // does.
    const std::filesystem::path& source_;
    TouchstoneData data_;
    std::size_t line_ = 0;
    bool sawContent_ = false;
    bool seenData_ = false;
    Section section_ = Section::Header;
    std::size_t optionLine_ = 0;
    std::vector<TouchstoneReference> references_;  // of [Reference]
    // Defaults without an option line: GHz and MA.
    double hertzPerUnit_ = 1e9;
    Format format_ = Format::MagnitudeAngle;
    Matrix matrix_ = Matrix::Full;
    bool ports_ = false;
    std::optional<bool> twentyOneFirst_;
    std::optional<long> frequencyCount_;
    // The number of resistances [Reference] still owes; while it is above 0, plain lines go to
    // References and a keyword is refused.
    std::size_t pendingReferences_ = 0;
    std::array<double, kFullRecord> record_{};
    std::size_t filled_ = 0;
    std::size_t recordLine_ = 0;
};

}  // namespace

TouchstoneData ParseTouchstone(std::string_view text, const std::filesystem::path& source) {
    // A fresh Parser for each call, so no state carries over from one file to the next.
    return Parser(source).Parse(text);
}

}  // namespace zantrix
