// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/value_reader.h"

#include "numeric/invariant_number.h"
#include "numeric/whole_count.h"

#include "cli/usage_error.h"
#include "core/typed_unit.h"
#include "text/ascii.h"

namespace zantrix::cli {

// Quantities are searched in their listed order and the first whose name or symbol equals the
// text, ignoring ASCII case, is returned. No prefix or partial match is tried.
std::optional<Key> FindQuantity(std::string_view name) {
    for (const QuantityInfo& q : Quantities()) {
        if (EqualsIgnoringAsciiCase(name, q.name) || EqualsIgnoringAsciiCase(name, q.symbol)) {
            return q.key;
        }
    }
    return std::nullopt;
}

// The text is read in strict syntax, with the quantity's first unit used when the text names none.
// Any refusal, whether syntax, unit, range or a value that is not positive, is thrown unchanged as
// a UsageError.
TypedValue ReadValue(Key key, std::string_view text) {
    TypedValue value =
        ReadTypedValue(key, text, &Quantity(key).units.front(), {.syntax = TypedSyntax::Strict});
    if (value.Refused()) {
        throw UsageError(value.refusal);
    }
    return value;
}

// A failure is rethrown with the argument's name in front, as "ARGUMENT: reason". The value
// returned is the one in the base unit.
double ReadBaseValue(std::string_view argument, Key key, std::string_view text) {
    try {
        return *ReadValue(key, text).base;
    } catch (const UsageError& error) {
        Fail(argument, error.what());
    }
}

// Blanks are trimmed and a trailing unit, when one is given, is cut off before parsing. With unit
// "dB", "3 dB" reads as 3. A unit anywhere else is left in the text, so the parse fails and the
// message suggests "3dB".
double ReadNumberIn(std::string_view argument, std::string_view text, std::string_view unit) {
    const std::string asciiMinus = WithAsciiMinus(text);
    std::string_view number = Trim(asciiMinus, " \t");
    if (!unit.empty() && number.ends_with(unit)) {
        number = Trim(number.substr(0, number.size() - unit.size()), " \t");
    }
    const std::optional<double> value = InvariantNumberValue(number);
    if (!value) {
        Fail(argument, "\"" + std::string(text) + "\" is not a number" +
                           (unit.empty() ? std::string()
                                         : " of " + std::string(unit) + " (such as 3" +
                                               std::string(unit) + ")"));
    }
    return *value;
}

// The text is read as a plain number. ReadCount then decides whether it is a whole count no
// greater than most, and its refusal text is reported under the argument.
std::size_t ReadCountIn(std::string_view argument, std::string_view text, std::size_t most) {
    const CountReading count = ReadCount(ReadNumberIn(argument, text, ""), most);
    if (!count.count) {
        Fail(argument, count.refusal);
    }
    return *count.count;
}

// "B=1MHz,NF=3dB" gives the parts {B, 1MHz} and {NF, 3dB}. Names are trimmed and uppercased unless
// keepCase is set, while values are kept untrimmed. Empty text gives no parts, and a trailing
// comma ends the loop. A doubled comma leaves an empty part without '=', which fails.
std::vector<OptionPart> OptionParts(std::string_view argument, std::string_view text,
                                    bool keepCase) {
    std::vector<OptionPart> parts;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            Fail(argument, "expected NAME=VALUE parts separated by commas");
        }
        const std::string_view written = Trim(part.substr(0, equals), " \t");
        std::string name(written);
        if (!keepCase) {
            for (char& c : name) {
                c = AsciiUpper(c);
            }
        }
        // A part given twice would silently take the last.
        for (const OptionPart& earlier : parts) {
            // The comparison runs after case folding, so "nf=1,NF=2" counts as a repeat unless
            // keepCase is set.
            if (earlier.name == name) {
                Fail(argument, "the part \"" + std::string(written) + "\" is given twice");
            }
        }
        parts.push_back({name, part.substr(equals + 1)});
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return parts;
}

}  // namespace zantrix::cli
