// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/instrument_export.h"

#include <array>
#include <charconv>
#include <map>
#include <string>
#include <utility>

#include "core/typed_unit.h"
#include "emc/emc_failures.h"
#include "emc/line_cells.h"
#include "emc/text_lines.h"
#include "emc/trace_values.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// Parses the text export of an EMC receiver or spectrum analyser into traces. It reads two
// layouts: a receiver's "Trace N:" blocks, each with items and a "Values" count followed by
// exactly that many value lines, and an analyser's single "DATA" line followed by values to the
// end of the file. ExportReader moves through a State machine line by line and records unit and
// detector items, with a block's items layered over the header's. When values begin it builds a
// TraceSetup and hands the value lines to TraceValues. Any malformed layout is refused with an
// EmcInputError that names the line.
constexpr std::string_view kBlanks = " \t";

// Only the kinds that change how values are read are told apart; Values counts a block's lines,
// and any other name is Other and ignored.
enum class ItemKind { Other, XUnit, YUnit, Detector, Values };

struct ItemName {
    std::string_view key;
    ItemKind kind;
};

// The items that decide how a trace is read, under the names receivers and analysers give them.
constexpr std::array kItemNames = {
    ItemName{"xunit", ItemKind::XUnit},         ItemName{"xunits", ItemKind::XUnit},
    ItemName{"xaxisunit", ItemKind::XUnit},     ItemName{"xaxisunits", ItemKind::XUnit},
    ItemName{"yunit", ItemKind::YUnit},         ItemName{"yunits", ItemKind::YUnit},
    ItemName{"yaxisunit", ItemKind::YUnit},     ItemName{"yaxisunits", ItemKind::YUnit},
    ItemName{"amplitudeunit", ItemKind::YUnit}, ItemName{"amplitudeunits", ItemKind::YUnit},
    ItemName{"detector", ItemKind::Detector},   ItemName{"scandetector", ItemKind::Detector},
    ItemName{"values", ItemKind::Values},
};

struct DetectorName {
    std::string_view key;
    std::optional<Detector> detector;  // none: a detector that no emission limit is set for
};

// Matched against the NameKey of the detector item, so each key is lower-case letters and digits
// only. A key mapped to none is refused, not treated as peak or average.
constexpr std::array kDetectorNames = {
    DetectorName{"peak", Detector::Peak},
    DetectorName{"maxpeak", Detector::Peak},
    DetectorName{"pospeak", Detector::Peak},
    DetectorName{"positivepeak", Detector::Peak},
    DetectorName{"pk", Detector::Peak},
    DetectorName{"quasipeak", Detector::QuasiPeak},
    DetectorName{"qp", Detector::QuasiPeak},
    DetectorName{"average", Detector::Average},
    DetectorName{"cispraverage", Detector::Average},
    DetectorName{"caverage", Detector::Average},
    DetectorName{"avg", Detector::Average},
    DetectorName{"av", Detector::Average},
    // RMS and the detectors of a spectrum's display: no limit of CISPR 32 or FCC 15 uses them,
    // and a peak or average limit applied to them would give a wrong verdict.
    DetectorName{"rms", std::nullopt},
    DetectorName{"cisprrms", std::nullopt},
    DetectorName{"rmsaverage", std::nullopt},
    DetectorName{"sample", std::nullopt},
    DetectorName{"negpeak", std::nullopt},
    DetectorName{"negativepeak", std::nullopt},
    DetectorName{"minpeak", std::nullopt},
    DetectorName{"autopeak", std::nullopt},
    DetectorName{"normal", std::nullopt},
};

// A name as instruments vary it, compared by its letters and digits in lower case alone:
// "x-Unit", "X Unit" and "XUNIT" alike, "QUASI-PEAK" as "quasipeak".
std::string NameKey(std::string_view name) {
    // For example, "Y Axis Unit" becomes "yaxisunit", which kItemNames maps to YUnit. A name with
    // no letters or digits yields an empty key, which matches no entry.
    std::string key;
    for (const char c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            key.push_back(AsciiLower(c));
        }
    }
    return key;
}

// Names that match nothing are Other, so an unknown item never fails a file.
ItemKind KindOf(std::string_view name) {
    const std::string key = NameKey(name);
    for (const ItemName& item : kItemNames) {
        if (item.key == key) {
            return item.kind;
        }
    }
    return ItemKind::Other;
}

// A line without the separators and blanks that end it.
std::string_view WithoutTrailingCells(std::string_view line) {
    // This lets "DATA;;" or "Trace 1: ," still match the headings below.
    return TrimEnd(line, " \t;,");
}

// The number of a "Trace N:" heading, as written; none for any other line.
std::optional<std::string_view> TraceHeading(std::string_view line) {
    // For example, "TRACE 12:;" is cut to "TRACE 12:", its prefix matched ignoring case, and the
    // text between "trace" and ":" trimmed to "12". "Trace:" leaves nothing between and is
    // rejected, as are more than six digits and any non-digit such as "Trace A:".
    constexpr std::string_view kTrace = "trace";
    constexpr std::size_t kMostDigits = 6;
    std::string_view text = WithoutTrailingCells(line);
    if (text.size() <= kTrace.size() || !text.ends_with(':') ||
        !EqualsIgnoringAsciiCase(text.substr(0, kTrace.size()), kTrace)) {
        return std::nullopt;
    }
    text = Trim(text.substr(kTrace.size(), text.size() - kTrace.size() - 1), kBlanks);
    if (text.empty() || text.size() > kMostDigits) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!IsAsciiDigit(c)) {
            return std::nullopt;
        }
    }
    return text;
}

// The whole line must be the word once trailing separators are dropped, so "data" or "TRACE DATA"
// match but "Data:" does not.
bool IsDataLine(std::string_view line) {
    const std::string_view text = WithoutTrailingCells(line);
    return EqualsIgnoringAsciiCase(text, "DATA") || EqualsIgnoringAsciiCase(text, "Trace Data");
}

// An item as the file writes it.
struct Item {
    std::string_view name;
    std::string_view value;
    std::size_t line = 0;  // 0 where the file has none
};

// The items that decide how a trace is read: those of its own block, else those before the
// first trace.
struct TraceItems {
    Item xUnit;
    Item yUnit;
    Item detector;

    // A later item of the same kind replaces an earlier one, so the last unit or detector named
    // wins. A block's own item overrides the header's because BeginBlock copies the header first.
    void Record(const Item& item) {
        switch (KindOf(item.name)) {
            case ItemKind::XUnit:
                xUnit = item;
                break;
            case ItemKind::YUnit:
                yUnit = item;
                break;
            case ItemKind::Detector:
                detector = item;
                break;
            case ItemKind::Values:
            case ItemKind::Other:
                break;
        }
    }
};

// How one trace's values are read.
struct TraceSetup {
    // One hertz per x unit, so a trace with no x-unit item reads its frequencies as hertz.
    double hertzPerUnit = 1.0;
    // Replaced in Setup, which refuses a trace without a level unit.
    LevelUnit unit = LevelUnit::dBuV;
    std::optional<Detector> detector;
};

enum class State {
    Header,       // items before the first trace
    Block,        // a receiver's "Trace N:" block before its Values
    Values,       // the values its Values item counts
    AfterValues,  // after them: items that belong to no trace until the next "Trace N:"
    Data,         // an analyser's values after its DATA line, to the end
};

// One reader serves one text; it keeps a view of the text and a reference to the source path, so
// both must outlive it.
class ExportReader {
  public:
    ExportReader(std::string_view text, const std::filesystem::path& source,
                 std::optional<LevelUnit> levelUnit, char separator)
        : text_(text),
          source_(source),
          levelUnit_(levelUnit),
          separator_(separator),
          values_(source, separator, LineBound(text)) {}

    std::vector<Trace> Read() {
        TextLines lines(text_);
        while (lines.Next()) {
            const std::string_view line = Trim(lines.Line(), kBlanks);
            // Blank lines and "#" comments are skipped before lastLine_ is set, so an error at the
            // end names the last line that held something.
            if (line.empty() || line.front() == '#') {
                continue;
            }
            lastLine_ = lines.Number();
            OnLine(line, lines.Number());
        }
        Finish();
        // A single trace keeps the name MakeTrace gave it. With several, each gets the file name
        // joined to its label, such as ":Trace 2", and labels_ pairs with traces_ by index because
        // EndTrace pushes both.
        if (traces_.size() > 1) {
            for (std::size_t i = 0; i < traces_.size(); ++i) {
                traces_[i].name = TraceFileName(source_) + ":" + labels_[i];
            }
        }
        return std::move(traces_);
    }

  private:
    [[noreturn]] void Refuse(std::size_t line, const std::string& message) const {
        throw EmcInputError(source_, line, message);
    }

    void OnLine(std::string_view line, std::size_t number) {
        // In Data every remaining line goes to the values, so no heading or item can follow an
        // analyser's DATA line.
        if (state_ == State::Data) {
            values_.Add(line, number);
            return;
        }
        const LineCells cells = SplitLineCells(line, separator_);
        // Whether the first cell is a number decides between a value line and an item.
        const bool values = IsNumberCell(cells.cell[0], separator_ != ',');
        // Inside Values every line must be a value until the count is reached. With "Values,3",
        // the third value line ends the trace and moves on to AfterValues, where a fourth value
        // line is refused as stray.
        if (state_ == State::Values) {
            if (!values) {
                Refuse(number, Quoted(line) + " where value " +
                                   std::to_string(values_.Count() + 1) + " of the " +
                                   std::to_string(expected_) + " that " + label_ +
                                   "'s 'Values' item (line " + std::to_string(valuesLine_) +
                                   ") counts is expected");
            }
            values_.Add(cells, line, number);
            if (values_.Count() == expected_) {
                EndTrace();
                state_ = State::AfterValues;
            }
            return;
        }
        // A heading is recognised in any state but Values and Data, so a new trace may start after
        // the previous one's values.
        if (const std::optional<std::string_view> heading = TraceHeading(line)) {
            BeginBlock(*heading, number);
            return;
        }
        if (state_ == State::Header && IsDataLine(line)) {
            BeginData(number);
            return;
        }
        if (values) {
            RefuseStrayValues(number);
        }
        // The first cell is the item's name and the second its value, which is empty when the line
        // has one cell; further cells are ignored. In AfterValues, items are read and dropped.
        const Item item{cells.cell[0], cells.count > 1 ? cells.cell[1] : std::string_view(),
                        number};
        if (state_ == State::Header) {
            header_.Record(item);
        } else if (state_ == State::Block) {
            // A Values item starts the value lines and is not recorded among the block's items.
            if (KindOf(item.name) == ItemKind::Values) {
                BeginValues(item);
            } else {
                block_.Record(item);
            }
        }
    }

    // The message depends on where the value line fell: before any trace, before a block's count,
    // or past the count in AfterValues.
    [[noreturn]] void RefuseStrayValues(std::size_t line) const {
        switch (state_) {
            case State::Header:
                Refuse(line,
                       "a line of values before any 'Trace 1:' or 'DATA' line that begins a trace");
            case State::Block:
                Refuse(line, "a line of values before the 'Values' item of " + label_ + " (line " +
                                 std::to_string(blockLine_) + ") that counts them");
            default:
                Refuse(line, "a line of values beyond the " + std::to_string(expected_) +
                                 " that the 'Values' item of " + label_ + " (line " +
                                 std::to_string(valuesLine_) + ") counts");
        }
    }

    void BeginBlock(std::string_view digits, std::size_t line) {
        // For example, "Trace 1:" followed by "Trace 2:" with no Values between is refused at the
        // second heading.
        if (state_ == State::Block) {
            Refuse(line, label_ + " (line " + std::to_string(blockLine_) +
                             ") has no 'Values' item before this next trace");
        }
        unsigned number = 0;
        // TraceHeading has already limited digits to between one and six ASCII digits.
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Blocks are keyed by their number, so "Trace 01:" and "Trace 1:" are the same trace; the
        // map keeps the first heading's line for the message.
        if (const auto [first, added] = blocks_.emplace(number, line); !added) {
            Refuse(line, "a second 'Trace " + std::to_string(number) +
                             ":' block (the first is on line " + std::to_string(first->second) +
                             ")");
        }
        label_ = "Trace " + std::to_string(number);
        // The block starts from the header's items, so a header unit or detector applies unless
        // the block names its own.
        block_ = header_;
        blockLine_ = line;
        state_ = State::Block;
    }

    void BeginValues(const Item& item) {
        std::size_t count = 0;
        const char* last = item.value.data() + item.value.size();
        const auto [end, error] = std::from_chars(item.value.data(), last, count);
        // The count must fill the whole value cell: "12" is accepted, while "", "12 lines", "-3"
        // and "1.5" are refused.
        if (item.value.empty() || error != std::errc() || end != last) {
            Refuse(item.line, "the 'Values' item of " + label_ +
                                  " counts the lines of values that follow: " + Quoted(item.value) +
                                  " is no whole number");
        }
        if (count == 0) {
            Refuse(item.line,
                   label_ + " has no values ('Values' is 0): a trace needs at least one reading");
        }
        // The setup is built only at the Values item, so every item the block named before it
        // counts, and the x scale passes to the values.
        setup_ = Setup(block_, blockLine_, label_, "y-Unit");
        values_.Begin(setup_.hertzPerUnit, count, item.line);
        expected_ = count;
        valuesLine_ = item.line;
        state_ = State::Values;
    }

    void BeginData(std::size_t line) {
        setup_ = Setup(header_, line, "the file", "Y Axis Unit");
        // An analyser gives no count, so text_.size() is passed in its place; no number of lines
        // in the text can exceed it.
        values_.Begin(setup_.hertzPerUnit, text_.size(), line);
        label_ = TraceFileName(source_);
        dataLine_ = line;
        state_ = State::Data;
    }

    void EndTrace() {
        // values_.Take hands over this trace's readings, and the label is stored alongside for
        // naming in Read.
        traces_.push_back(MakeTrace(TraceFileName(source_), values_.Take(), setup_.unit,
                                    setup_.detector, source_));
        labels_.push_back(label_);
    }

    // Runs once the lines run out. A file that never left Header returns no traces without error,
    // a block or count left open is refused, and DATA values end the only trace.
    void Finish() {
        switch (state_) {
            case State::Header:
            case State::AfterValues:
                return;
            case State::Block:
                Refuse(blockLine_, label_ + " has no 'Values' item and no values");
            case State::Values:
                Refuse(lastLine_, "the file ends after " + std::to_string(values_.Count()) +
                                      " of the " + std::to_string(expected_) + " values that " +
                                      label_ + "'s 'Values' item (line " +
                                      std::to_string(valuesLine_) + ") counts");
            case State::Data:
                if (values_.Count() == 0) {
                    Refuse(dataLine_,
                           "no values after the 'DATA' line: a trace needs at least "
                           "one reading");
                }
                EndTrace();
                return;
        }
    }

    // subject and unitItem only shape the message: "y-Unit" is the item a receiver block is asked
    // for, "Y Axis Unit" an analyser's.
    TraceSetup Setup(const TraceItems& items, std::size_t line, const std::string& subject,
                     std::string_view unitItem) const {
        TraceSetup setup;
        if (items.xUnit.line != 0) {
            const UnitRule* unit = FindUnitName(Key::Frequency, items.xUnit.value);
            if (unit == nullptr) {
                Refuse(items.xUnit.line, Quoted(items.xUnit.name) + " is " +
                                             Quoted(items.xUnit.value) +
                                             ", but a trace's x axis is its frequency: Hz, kHz, "
                                             "MHz or GHz");
            }
            setup.hertzPerUnit = unit->baseFromShown(1.0);
        }
        const std::optional<LevelUnit> unit =
            TraceLevelUnit(items.yUnit.value, items.yUnit.line, levelUnit_, source_);
        if (!unit) {
            Refuse(line, subject + " names no level unit (no '" + std::string(unitItem) +
                             "' item): " + std::string(kGiveLevelUnit));
        }
        setup.unit = *unit;
        // A detector item with an empty value counts as none and leaves the detector unset.
        if (items.detector.line != 0 && !items.detector.value.empty()) {
            setup.detector = DetectorOf(items.detector);
        }
        return setup;
    }

    // Returns only through a mapped entry; every other path calls Refuse, which throws, so control
    // never reaches the function's end.
    Detector DetectorOf(const Item& item) const {
        const std::string key = NameKey(item.value);
        for (const DetectorName& name : kDetectorNames) {
            if (name.key != key) {
                continue;
            }
            if (!name.detector) {
                Refuse(item.line, "no emission limit is set for the detector " +
                                      Quoted(item.value) +
                                      ": limits are set for quasi-peak, average and peak");
            }
            return *name.detector;
        }
        Refuse(item.line, "unknown detector " + Quoted(item.value) +
                              " (MAX PEAK or PEAK, QUASIPEAK or QP, AVERAGE or CISPR AVERAGE)");
    }

    std::string_view text_;
    const std::filesystem::path& source_;
    std::optional<LevelUnit> levelUnit_;
    char separator_;
    TraceValues values_;

    State state_ = State::Header;
    std::size_t lastLine_ = 0;
    TraceItems header_;
    TraceItems block_;
    std::map<unsigned, std::size_t> blocks_;  // the lines of the "Trace N:" headings by N
    std::string label_;                       // "Trace 2"
    std::size_t blockLine_ = 0;
    std::size_t valuesLine_ = 0;
    std::size_t dataLine_ = 0;
    // The count from the current block's Values item, against which values_.Count() is compared.
    std::size_t expected_ = 0;
    TraceSetup setup_;
    std::vector<Trace> traces_;
    std::vector<std::string> labels_;
};

}  // namespace

// The reader is a temporary, so the text and source need only last for the call.
std::vector<Trace> ParseInstrumentExport(std::string_view text, const std::filesystem::path& source,
                                         std::optional<LevelUnit> levelUnit, char separator) {
    return ExportReader(text, source, levelUnit, separator).Read();
}

}  // namespace zantrix
