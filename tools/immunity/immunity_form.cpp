// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_form.h"

#include <limits>
#include <stdexcept>

#include "core/typed_value.h"
#include "emc/emc_failures.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"
#include "numeric/whole_count.h"
#include "text/utf8_path.h"

namespace zantrix {

namespace {

// The figures of the planner that are no quantity of the link, each in the one unit it is
// typed in (or none): read as typed, whatever their sign; the plan says which values it takes.
constexpr UnitRule kDbi[] = {{.name = "dBi",
                              .shownFromBase = SameAsBase,
                              .baseFromShown = SameAsBase,
                              .pattern = kPattern3Decimals}};
// Every figure unit in this file has its displayed and base values the same (SameAsBase both ways)
// and shows three decimals, so a typed figure is stored exactly as it reads.
constexpr UnitRule kDb[] = {{.name = "dB",
                             .shownFromBase = SameAsBase,
                             .baseFromShown = SameAsBase,
                             .pattern = kPattern3Decimals}};
constexpr UnitRule kPercent[] = {{.name = "%",
                                  .shownFromBase = SameAsBase,
                                  .baseFromShown = SameAsBase,
                                  .pattern = kPattern3Decimals}};
// Of the units here, only seconds set `prefixes`, so dwell is the one figure that may be typed
// with a prefix letter before its unit.
constexpr UnitRule kSeconds[] = {{.name = "s",
                                  .shownFromBase = SameAsBase,
                                  .baseFromShown = SameAsBase,
                                  .pattern = kPattern3Decimals,
                                  .prefixes = true}};
// A single rule rather than an array: Plain passes its address as the unit of a field that has no
// units, for values typed as bare numbers.
constexpr UnitRule kPlain{.name = "",
                          .shownFromBase = SameAsBase,
                          .baseFromShown = SameAsBase,
                          .pattern = kPattern3Decimals};

// A box's value that is refused, with the box's name.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns the form's text into numbers, reading each one as the main window reads its boxes
// (TypedSyntax::Window, in the given locale). Every method either returns a value or throws
// Refused with the box's name in front, so ReadImmunityForm stops at the first box that cannot be
// read.
class Reader {
  public:
    explicit Reader(const NumberLocale& locale) : reading_{TypedSyntax::Window, locale} {}

    // A quantity of the link, typed in any of its units; `unit` is the one chosen for the box.
    double Quantity(const char* box, Key key, const std::string& text,
                    std::string_view unit) const {
        // FindUnit gives null when `unit` is none of the quantity's units. The quantity's first
        // unit is then passed to the reader in its place.
        const UnitRule* chosen = FindUnit(key, unit);
        return Base(
            box, ReadTypedValue(key, text, chosen ? chosen : &zantrix::Quantity(key).units.front(),
                                reading_));
    }

    // A figure typed in its one unit, a prefix letter allowed where the unit takes one.
    double Figure(const char* box, std::span<const UnitRule> unit, const std::string& text) const {
        // The field accepts only its one unit, and takes its prefix flag from that unit's rule.
        const TypedField field{.name = box, .units = unit, .prefixes = unit.front().prefixes};
        return Base(box, ReadTypedValue(field, text, &unit.front(), reading_));
    }

    // A bare number with no unit and no prefix. It is used for the VSWR, and through Count for the
    // counts.
    double Plain(const char* box, const std::string& text) const {
        const TypedField field{.name = box, .units = {}, .prefixes = false};
        return Base(box, ReadTypedValue(field, text, &kPlain, reading_));
    }

    // The text is first read as a plain number, then ReadCount turns it into a count with `most`
    // as its bound. A count that ReadCount refuses is thrown with the box's name, in the same way
    // Base does for a number.
    std::size_t Count(const char* box, const std::string& text, std::size_t most) const {
        const CountReading count = ReadCount(Plain(box, text), most);
        if (!count.count) {
            throw Refused(std::string(box) + ": " + count.refusal);
        }
        return *count.count;
    }

  private:
    // A TypedValue without a base carries the reader's refusal. That text is put after the box's
    // name, for example "distance: " followed by the message.
    static double Base(const char* box, const TypedValue& value) {
        if (!value.base) {
            throw Refused(std::string(box) + ": " + value.refusal);
        }
        return *value.base;
    }

    TypedReading reading_;
};

// Loads the table a box names; the reader's refusal names the file and the line.
template <typename Load>
DbFigure LoadTable(const char* box, const std::string& path, const Load& load) {
    // An empty path is refused here with a message of its own, and the loader is never called with
    // it.
    if (path.empty()) {
        throw Refused(std::string(box) + ": no file chosen");
    }
    // Only an EmcInputError is turned into a refusal. Any other exception from the loader passes
    // on unchanged.
    try {
        return load(PathFromUtf8(path), Interpolation::Linear);
    } catch (const EmcInputError& error) {
        throw Refused(std::string(box) + ": " + error.what());
    }
}

// The source decides which box a refusal names. A table is loaded and refused under `tableBox`. A
// constant is read as a figure in `unit` and refused under `box`. The constant's DbFigure has only
// `constant` set; every other member stays default-constructed.
DbFigure ReadFigure(const Reader& read, const char* box, const char* tableBox, FigureSource source,
                    std::span<const UnitRule> unit, const std::string& constant,
                    const std::string& table, TransducerKind kind) {
    if (source == FigureSource::Table) {
        return LoadTable(tableBox, table,
                         [kind](const std::filesystem::path& file, Interpolation interpolation) {
                             return LoadDbFigure(kind, file, interpolation);
                         });
    }
    DbFigure figure;
    figure.constant = read.Figure(box, unit, constant);
    return figure;
}

// The rating may be typed in any unit of transmit power; W is used when the text gives none. The
// EmcInputError from RatedPowerFromWatts is reported through Message(), not what(), after the
// box's name.
DbFigure RatedPower(const Reader& read, const std::string& text) {
    const double watts = read.Quantity("amplifier rating", Key::TxPow, text, "W");
    try {
        return RatedPowerFromWatts(watts);
    } catch (const EmcInputError& error) {
        throw Refused("amplifier rating: " + error.Message());
    }
}

}  // namespace

// These four boxes have no default in the struct and take theirs from the plan's constants.
// Positions is a whole number, so std::to_string writes it.
ImmunityForm::ImmunityForm()
    : depth(InvariantNumberText(kDefaultDepthPercent)),
      distance(InvariantNumberText(kDefaultImmunityDistance)),
      step(InvariantNumberText(kDefaultStepPercent)),
      dwell(InvariantNumberText(kDefaultDwell)),
      positions(std::to_string(kDefaultPositions)) {}

// Boxes are read in a fixed order, and the first refusal ends the reading. The result then holds
// no inputs at all, never a partly filled set, and its message names only that first box.
ImmunityFormReading ReadImmunityForm(const ImmunityForm& form, const NumberLocale& locale) {
    const Reader read(locale);
    ImmunityInputs in;
    try {
        in.testLevel = read.Quantity("test level", Key::EField, form.level, "V/m");
        in.modulation = form.modulation;
        // Depth is read only for AM. For CW the depth box is skipped, so text in it that cannot be
        // read is never refused.
        if (form.modulation == Modulation::Am) {
            in.depthPercent = read.Figure("modulation depth", kPercent, form.depth);
        }
        in.distance = read.Quantity("distance", Key::Distance, form.distance, "m");
        in.antennaGain = ReadFigure(read, "antenna gain", "antenna gain table", form.gainSource,
                                    kDbi, form.gain, form.gainTable, TransducerKind::AntennaGain);
        in.cableLoss = ReadFigure(read, "cable loss", "cable loss table", form.cableSource, kDb,
                                  form.cable, form.cableTable, TransducerKind::Cable);
        in.furtherLosses_dB = read.Figure("further losses", kDb, form.furtherLosses);
        in.vswr = read.Plain("antenna VSWR", form.vswr);
        in.margin_dB = read.Figure("margin", kDb, form.margin);
        // With RatingSource::None, ratedPower keeps whatever ImmunityInputs gives it by default.
        switch (form.ratingSource) {
            case RatingSource::None:
                break;
            case RatingSource::Constant:
                in.ratedPower = RatedPower(read, form.rating);
                break;
            case RatingSource::Table:
                in.ratedPower =
                    LoadTable("amplifier rating table", form.ratingTable, LoadRatedPowerFigure);
                break;
        }
        in.start = read.Quantity("band start", Key::Frequency, form.start, form.startUnit);
        in.stop = read.Quantity("band stop", Key::Frequency, form.stop, form.stopUnit);
        // Only the box that the chosen spacing uses is read. Log points are read as a count
        // bounded by kMostTestFrequencies; otherwise the step percent is read, and the unused
        // member keeps its default.
        if (form.stepKind == StepKind::LogPoints) {
            in.logPoints = read.Count("log points", form.logPoints, kMostTestFrequencies);
        } else {
            in.stepPercent = read.Figure("step", kPercent, form.step);
        }
        in.dwell = read.Figure("dwell", kSeconds, form.dwell);
        // Positions is stored as an int, so the count is bounded by int's maximum before the cast,
        // and the cast cannot overflow.
        in.positions =
            static_cast<int>(read.Count("positions", form.positions,
                                        static_cast<std::size_t>(std::numeric_limits<int>::max())));
    } catch (const Refused& refused) {
        return {std::nullopt, refused.what()};
    }
    return {std::move(in), {}};
}

// Returns the same names the readers above use, so a refusal from the plan reads like one from the
// form. For gain and cable, the name follows whichever source is chosen.
std::string ImmunityBoxName(const ImmunityForm& form, ImmunityInput input) {
    switch (input) {
        case ImmunityInput::TestLevel:
            return "test level";
        case ImmunityInput::Depth:
            return "modulation depth";
        case ImmunityInput::Distance:
            return "distance";
        case ImmunityInput::AntennaGain:
            return form.gainSource == FigureSource::Table ? "antenna gain table" : "antenna gain";
        case ImmunityInput::CableLoss:
            return form.cableSource == FigureSource::Table ? "cable loss table" : "cable loss";
        case ImmunityInput::FurtherLosses:
            return "further losses";
        case ImmunityInput::Vswr:
            return "antenna VSWR";
        case ImmunityInput::Margin:
            return "margin";
        case ImmunityInput::Band:
            return "band";
        case ImmunityInput::Step:
            return "step";
        case ImmunityInput::LogPoints:
            return "log points";
        case ImmunityInput::Dwell:
            return "dwell";
        // Positions falls through to the return after the switch. That return also names any value
        // outside the listed cases.
        case ImmunityInput::Positions:
            break;
    }
    return "positions";
}

}  // namespace zantrix
