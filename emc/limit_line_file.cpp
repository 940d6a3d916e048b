// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/limit_line_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/frequency_text.h"
#include "core/quantities.h"
#include "core/typed_value.h"
#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/level_unit.h"
#include "emc/sha256.h"
#include "emc/text_lines.h"
#include "text/ascii.h"
#include "text/utf8_text.h"

namespace zantrix {

namespace {

// Only space and tab count as blanks when lines and item values are trimmed.
constexpr std::string_view kBlanks = " \t";

// The levels a limit may set, in dBµV/m or dBµV: those a receiver reads (ReadingLevelRefusal).
constexpr double kMostLevel = 200.0;

// The lowest frequency of a limit line. No emission limit starts below a few tens of hertz; from
// 1 Hz on, the ratio of any two frequencies, which a slope in log f is computed from, stays
// within the double range.
constexpr double kLowestFrequency = 1.0;  // Hz

constexpr std::string_view kColumnsExample = "'Frequency [MHz],Limit,Detector'";

// Each enumerator's value indexes itemLines_ through LineOf, and itemLines_ is sized by kItems, so
// every enumerator needs an entry in kItems.
enum class Item { Name, Unit, Distance, Interpolation };

struct ItemInfo {
    Item item;
    std::string_view key;
};

// ReadItem matches these keys without regard to ASCII case, so "# Name:" is the name item.
constexpr std::array kItems = {
    ItemInfo{Item::Name, "name"},
    ItemInfo{Item::Unit, "unit"},
    ItemInfo{Item::Distance, "distance"},
    ItemInfo{Item::Interpolation, "interpolation"},
};

// Only the text of refusal messages, kept in step with kItems by hand.
constexpr std::string_view kItemList = "name, unit, distance, interpolation";

// A "# key: value" line of the header, the key as written.
struct ItemLine {
    std::string_view key;
    std::string_view value;
};

// The item a comment line (which begins with "#") holds: a word that begins with a letter, then
// ":", blanks allowed around them; none for any other comment, an address ("# http://...")
// included.
std::optional<ItemLine> ItemOf(std::string_view line) {
    // substr(1) drops the '#' that the caller has checked. For example, "#  unit : dBuV/m" gives
    // the key "unit" and the value "dBuV/m".
    const std::string_view rest = TrimStart(line.substr(1), kBlanks);
    if (rest.empty() || !IsAsciiLetter(rest.front())) {
        return std::nullopt;
    }
    // The key runs from its first letter through letters, digits, '-' and '_'.
    std::size_t end = 1;
    while (end < rest.size() && (IsAsciiLetter(rest[end]) || IsAsciiDigit(rest[end]) ||
                                 rest[end] == '-' || rest[end] == '_')) {
        ++end;
    }
    const std::string_view after = TrimStart(rest.substr(end), kBlanks);
    if (!after.starts_with(':') || after.starts_with("://")) {
        return std::nullopt;
    }
    // The value is trimmed on both sides and may be empty.
    return ItemLine{rest.substr(0, end), Trim(after.substr(1), kBlanks)};
}

// What a limit's unit says it holds: dBµV/m a field, dBµV a voltage.
std::optional<LimitQuantity> QuantityOfUnit(std::string_view unit) {
    constexpr std::string_view kPerMetre = "/m";
    // "/m" is matched in any case and removed, and the rest must be a dBµV spelling. "dBµV/M"
    // gives Field, "dBuV" gives Voltage, and "dBm/m" gives none, because an unknown spelling
    // (nullopt) also compares unequal to dBuV.
    const bool perMetre = EndsWithIgnoringAsciiCase(unit, kPerMetre);
    if (perMetre) {
        unit.remove_suffix(kPerMetre.size());
    }
    if (LevelUnitFromText(unit) != LevelUnit::dBuV) {
        return std::nullopt;
    }
    return perMetre ? LimitQuantity::Field : LimitQuantity::Voltage;
}

std::string_view UnitName(LimitQuantity quantity) {
    return quantity == LimitQuantity::Field ? "dBuV/m" : "dBuV";
}

// One point of a detector's limit line.
struct LinePoint {
    // Hz.
    double frequency;  // Hz
    double level;      // dBµV/m or dBµV
    // The source line of the row, kept for messages.
    std::size_t line;
};

class LimitLineReader {
  public:
    LimitLineReader(std::string_view text, const std::filesystem::path& source)
        : text_(text), source_(source) {}

    // The order is required. ReadItems scans the whole text first, so the header items are known
    // before any row. CheckItems guarantees quantity_, which CheckHeader and AddRow dereference.
    // CheckLines needs every detector's complete list. Definition builds only from checked state.
    LimitDefinition Read() {
        ReadItems();
        CheckItems();
        // AddRow refuses any row that arrives before the header callback has set headerSeen_.
        ReadCsv(
            text_, source_, CsvColumns::Three, [this](const CsvRow& row) { AddRow(row); },
            [this](const CsvHeader& header) { CheckHeader(header); });
        CheckLines();
        return Definition();
    }

  private:
    // Throws EmcInputError with the source path and line. Reading stops at the first problem
    // found.
    [[noreturn]] void Refuse(std::size_t line, const std::string& message) const {
        throw EmcInputError(source_, line, message);
    }

    // Returns a reference so that ReadItem can record the line. Zero means the item is not given.
    std::size_t& LineOf(Item item) { return itemLines_[static_cast<std::size_t>(item)]; }

    // The line where what is missing was looked for: the header row, else the file's last line.
    std::size_t MissingLine() const { return headerRow_ != 0 ? headerRow_ : lastLine_; }

    // The header items, and the line of the header row that ends them.
    void ReadItems() {
        TextLines lines(text_);
        while (lines.Next()) {
            // Counts blank lines too, so lastLine_ ends as the number of the text's last line.
            lastLine_ = lines.Number();
            const std::string_view line = Trim(lines.Line(), kBlanks);
            if (line.empty()) {
                continue;
            }
            if (line.front() != '#') {
                // Only the first non-blank, non-comment line becomes headerRow_. Scanning
                // continues past it so that an item standing after the header row is refused
                // rather than ignored.
                headerRow_ = headerRow_ != 0 ? headerRow_ : lines.Number();
                continue;
            }
            const std::optional<ItemLine> item = ItemOf(line);
            if (!item) {
                continue;
            }
            if (headerRow_ != 0) {
                Refuse(lines.Number(), "the header item " + Quoted(item->key) +
                                           " stands after the header row (line " +
                                           std::to_string(headerRow_) +
                                           "): header items come before it");
            }
            ReadItem(*item, lines.Number());
        }
        // Empty text reads no line and would leave lastLine_ at 0. Raising it to 1 gives
        // MissingLine a line to name.
        lastLine_ = std::max<std::size_t>(lastLine_, 1);
    }

    void ReadItem(const ItemLine& item, std::size_t line) {
        // An unknown key is refused, not skipped, so any "# word:" comment before the header row
        // must be one of the four items. "# Note: ..." is refused.
        const auto known = std::ranges::find_if(kItems, [&item](const ItemInfo& info) {
            return EqualsIgnoringAsciiCase(info.key, item.key);
        });
        if (known == kItems.end()) {
            Refuse(line, "unknown header item " + Quoted(item.key) + " (the items are " +
                             std::string(kItemList) + ")");
        }
        std::size_t& given = LineOf(known->item);
        // A repeat in any letter case, such as "# Name:" after "# name:", is refused.
        if (given != 0) {
            Refuse(line, "'# " + std::string(known->key) + ":' is given twice (first on line " +
                             std::to_string(given) + ")");
        }
        given = line;
        switch (known->item) {
            case Item::Name:
                ReadName(item.value, line);
                break;
            case Item::Unit:
                quantity_ = QuantityOfUnit(item.value);
                if (!quantity_) {
                    Refuse(line, "unknown unit " + Quoted(item.value) +
                                     " (dBuV/m for a radiated limit, dBuV for a conducted one)");
                }
                break;
            case Item::Distance:
                ReadDistance(item.value, line);
                break;
            case Item::Interpolation:
                // The item is optional: interpolation_ starts as LogFrequency.
                if (EqualsIgnoringAsciiCase(item.value, "log")) {
                    interpolation_ = LimitInterpolation::LogFrequency;
                } else if (EqualsIgnoringAsciiCase(item.value, "linear")) {
                    interpolation_ = LimitInterpolation::LinearFrequency;
                } else {
                    Refuse(line, "unknown interpolation " + Quoted(item.value) +
                                     " (log: linear in dB against log f; linear: against f)");
                }
                break;
        }
    }

    void ReadName(std::string_view name, std::size_t line) {
        if (name.empty()) {
            Refuse(line, "the name is empty: '# name:' names the limit for reports");
        }
        // The name reaches reports, JSON and terminals: UTF-8 text, no control characters.
        if (!IsUtf8Text(name)) {
            Refuse(line, "the name is not UTF-8 text (save the file as UTF-8)");
        }
        // Bytes below 0x20 (tab included) and 0x7F are refused. Bytes from 0x80 up pass here and
        // were checked as UTF-8 above.
        if (std::ranges::any_of(
                name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; })) {
            Refuse(line, "the name holds a control character");
        }
        name_ = name;
    }

    void ReadDistance(std::string_view text, std::size_t line) {
        // A parse that fails leaves base empty and explains why in refusal.
        const TypedValue typed = ReadTypedValue(Key::Distance, text, FindUnit(Key::Distance, "m"),
                                                {.syntax = TypedSyntax::Strict});
        if (!typed.base) {
            Refuse(line, "the distance " + Quoted(text) + ": " + typed.refusal +
                             " (a distance such as '3 m')");
        }
        try {
            // An EmcInputError from this check is thrown again with this file and line, keeping
            // its message.
            CheckMeasuringDistance(*typed.base);
        } catch (const EmcInputError& e) {
            Refuse(line, e.Message());
        }
        distance_ = *typed.base;
    }

    // What the items say together: a name and a unit, and a distance for a radiated limit alone.
    void CheckItems() {
        if (LineOf(Item::Name) == 0) {
            Refuse(MissingLine(),
                   "no '# name:' item before the header row (such as "
                   "'# name: Product limit, class 2')");
        }
        if (LineOf(Item::Unit) == 0) {
            Refuse(MissingLine(),
                   "no '# unit:' item before the header row ('# unit: dBuV/m' for a radiated "
                   "limit, '# unit: dBuV' for a conducted one)");
        }
        const std::size_t distanceLine = LineOf(Item::Distance);
        // quantity_ holds a value here: a missing unit item has already been refused, and an
        // unparsable one was refused in ReadItem.
        if (*quantity_ == LimitQuantity::Voltage && distanceLine != 0) {
            Refuse(distanceLine, "a conducted limit (dBuV) has no measuring distance");
        }
        if (*quantity_ == LimitQuantity::Field && distanceLine == 0) {
            Refuse(MissingLine(),
                   "no '# distance:' item before the header row: a radiated "
                   "limit (dBuV/m) holds at a measuring distance, such as "
                   "'# distance: 3 m'");
        }
    }

    void CheckHeader(const CsvHeader& header) {
        // Lets AddRow tell rows that follow a header from rows before one.
        headerSeen_ = true;
        if (!header.frequencyUnitNamed) {
            Refuse(header.line,
                   "the frequency column names no unit: write it in brackets, such as " +
                       std::string(kColumnsExample) + " (Hz, kHz, MHz or GHz)");
        }
        // A limit column with no unit passes. A named unit must give the file's quantity: "dBuV"
        // in a dBuV/m file is refused, and so is an unknown unit, whose nullopt never equals
        // quantity_.
        if (!header.valueUnit.empty() && QuantityOfUnit(header.valueUnit) != quantity_) {
            Refuse(header.line, "the limit column's unit " + Quoted(header.valueUnit) +
                                    " is not the file's unit " + std::string(UnitName(*quantity_)) +
                                    " (line " + std::to_string(LineOf(Item::Unit)) + ")");
        }
    }

    void AddRow(const CsvRow& row) {
        if (!headerSeen_) {
            Refuse(row.line,
                   "no header row before the rows: the first line that is not a "
                   "comment names the columns, such as " +
                       std::string(kColumnsExample));
        }
        if (row.third.empty()) {
            Refuse(row.line,
                   "no detector: a row gives frequency, limit and detector (qp, av or pk)");
        }
        const std::optional<Detector> detector = DetectorFromId(row.third);
        if (!detector) {
            Refuse(row.line, "unknown detector " + Quoted(row.third) + " (qp, av or pk)");
        }
        // Also refuses zero and negative frequencies.
        if (row.frequency < kLowestFrequency) {
            Refuse(row.line, "the frequency " + FrequencyText(row.frequency) +
                                 " is below 1 Hz, where no limit line starts");
        }
        const std::string unit(UnitName(*quantity_));
        // Exactly ±200 passes, while 200.5 is refused.
        if (std::abs(row.value) > kMostLevel) {
            Refuse(row.line, "the limit " + NumberText(row.value) + " " + unit + " is outside " +
                                 NumberText(-kMostLevel) + " to " + NumberText(kMostLevel) + " " +
                                 unit);
        }
        // Each detector keeps its own list in file order. Rows of different detectors may
        // interleave in the file.
        std::vector<LinePoint>& points = points_[static_cast<std::size_t>(*detector)];
        const std::string name(DetectorName(*detector));
        if (!points.empty()) {
            const LinePoint& last = points.back();
            // Equal frequencies are allowed because two rows at one frequency form a step. For
            // example, qp rows at 30 MHz/40, 230 MHz/40, 230 MHz/47 and 1 GHz/47 step from 40 to
            // 47 at 230 MHz.
            if (row.frequency < last.frequency) {
                Refuse(row.line, FrequencyText(row.frequency) + " comes after " +
                                     FrequencyText(last.frequency) + " (line " +
                                     std::to_string(last.line) + ") in the " + name +
                                     " rows: a detector's rows go up in frequency");
            }
            // A repeat of the first point would leave the step with no segment below it.
            if (row.frequency == last.frequency && points.size() == 1) {
                Refuse(row.line, "a step at the first frequency of the " + name + " limit (" +
                                     FrequencyText(row.frequency) + ", line " +
                                     std::to_string(last.line) +
                                     "): a step needs a segment on each side");
            }
            // points holds at least two entries here, since the single-point case has just thrown.
            // A third row at 230 MHz in the example above would be refused.
            if (row.frequency == last.frequency &&
                points[points.size() - 2].frequency == row.frequency) {
                Refuse(row.line, "a third " + name + " row at " + FrequencyText(row.frequency) +
                                     " (lines " + std::to_string(points[points.size() - 2].line) +
                                     " and " + std::to_string(last.line) +
                                     "): a step is two rows at one frequency");
            }
        }
        points.push_back({row.frequency, row.value, row.line});
    }

    // Each detector's line on its own, then the detectors together.
    void CheckLines() {
        bool any = false;
        for (std::size_t d = 0; d < points_.size(); ++d) {
            const std::vector<LinePoint>& points = points_[d];
            if (points.empty()) {
                continue;
            }
            any = true;
            const std::string name(DetectorName(static_cast<Detector>(d)));
            // Together with the first-step check in AddRow, this leaves every non-empty list with
            // at least two points, and its first and last frequencies differ.
            if (points.size() == 1) {
                Refuse(points.front().line, "the only " + name +
                                                " row: a detector's limit line "
                                                "needs rows at two frequencies "
                                                "at least");
            }
            const LinePoint& last = points.back();
            if (points[points.size() - 2].frequency == last.frequency) {
                Refuse(last.line, "a step at the last frequency of the " + name + " limit (" +
                                      FrequencyText(last.frequency) +
                                      "): a step needs a segment on each side");
            }
        }
        if (!any) {
            Refuse(MissingLine(),
                   "no rows: the limit line's rows of frequency, limit and "
                   "detector follow the header row");
        }
        // Runs only when some detector has rows, which CheckCoverage needs for lines.front().
        CheckCoverage();
    }

    // The detectors' lines together leave no frequency of their range without a limit: a reading
    // there would have nothing to be held to.
    void CheckCoverage() const {
        std::vector<const std::vector<LinePoint>*> lines;
        for (const std::vector<LinePoint>& points : points_) {
            if (!points.empty()) {
                lines.push_back(&points);
            }
        }
        // Sweeps the lines in order of first frequency, extending covered to the furthest end
        // seen. Lines that only touch count as covering. For example, qp from 150 kHz to 30 MHz
        // and pk from 30 MHz to 1 GHz pass, while pk starting at 40 MHz is refused with a gap from
        // 30 to 40 MHz.
        std::ranges::sort(lines, {}, [](const std::vector<LinePoint>* points) {
            return points->front().frequency;
        });
        double covered = lines.front()->back().frequency;
        for (const std::vector<LinePoint>* points : lines) {
            const LinePoint& first = points->front();
            if (first.frequency > covered) {
                Refuse(first.line, "no limit from " + FrequencyText(covered) + " to " +
                                       FrequencyText(first.frequency) +
                                       ": the detectors' rows leave a gap in the limit's range");
            }
            covered = std::max(covered, points->back().frequency);
        }
    }

    LimitDefinition Definition() const {
        LimitDefinition definition;
        definition.limit = EmissionLimit::File;
        // The id is the file name, the file field the full path, and sha256 the digest of the
        // exact text parsed.
        definition.id = PathText(source_.filename());
        definition.name = name_;
        definition.quantity = *quantity_;
        definition.interpolation = interpolation_;
        definition.file = PathText(source_);
        definition.sha256 = Sha256Hex(text_);
        const std::string table = "limit-line file " + name_ + " (" + definition.id + ")";
        // A conducted limit carries distance 0 in every row.
        const double distance = definition.Conducted() ? 0.0 : distance_;
        // Starting at HUGE_VAL lets the first min replace it. CheckLines ensures some list is
        // non-empty, so both bounds end finite.
        definition.lowest = HUGE_VAL;
        definition.highest = 0.0;
        for (std::size_t d = 0; d < points_.size(); ++d) {
            const std::vector<LinePoint>& points = points_[d];
            for (std::size_t i = 1; i < points.size(); ++i) {
                const LinePoint& a = points[i - 1];
                const LinePoint& b = points[i];
                // A step's zero-width pair makes no row. The example points 30, 230, 230 and 1000
                // MHz give two rows, 30 to 230 MHz at 40 to 40 and 230 to 1000 MHz at 47 to 47,
                // and the step is the jump between them.
                if (a.frequency < b.frequency) {
                    definition.rows.push_back({distance, a.frequency, b.frequency,
                                               static_cast<Detector>(d), a.level, b.level, table});
                }
            }
            if (!points.empty()) {
                definition.lowest = std::min(definition.lowest, points.front().frequency);
                definition.highest = std::max(definition.highest, points.back().frequency);
            }
        }
        return definition;
    }

    // Views the caller's text, which must outlive Read.
    std::string_view text_;
    // A reference, so the path must also outlive Read.
    const std::filesystem::path& source_;
    std::array<std::size_t, kItems.size()> itemLines_{};  // where each item stands; 0 for none
    std::size_t headerRow_ = 0;  // the first line that is neither empty nor a comment
    // The highest line number seen, at least 1 once ReadItems has run.
    std::size_t lastLine_ = 0;
    std::string name_;
    // Empty until the unit item is read. CheckItems refuses a file without one before any row is
    // handled.
    std::optional<LimitQuantity> quantity_;
    double distance_ = 0.0;
    LimitInterpolation interpolation_ = LimitInterpolation::LogFrequency;
    bool headerSeen_ = false;
    std::array<std::vector<LinePoint>, 3> points_;  // by Detector
};

}  // namespace

// The reader is built and used within one expression, so its references to text and source stay
// valid throughout.
LimitDefinition ParseLimitLineFile(std::string_view text, const std::filesystem::path& source) {
    return LimitLineReader(text, source).Read();
}

std::shared_ptr<const LimitDefinition> ReadLimitLineFile(const std::filesystem::path& file) {
    // The bytes from ReadFileBytes are a temporary that lasts until the end of this full
    // expression, which covers the whole parse.
    return std::make_shared<const LimitDefinition>(ParseLimitLineFile(ReadFileBytes(file), file));
}

}  // namespace zantrix
