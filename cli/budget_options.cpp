// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/budget_options.h"

#include <vector>

#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix::cli {

namespace {

// An option with its text for a message: "--receiver B=1MHz", `--receiver ""`.
std::string Argument(const char* option, const std::string& text) {
    // An empty text is shown as a quoted pair, so a message still shows that the option was given:
    // `--receiver ""` rather than a bare "--receiver ".
    return std::string(option) + " " + (text.empty() ? std::string("\"\"") : text);
}

// The parts of an option that must name at least one ("B=25kHz,NF=5dB,SNR=12dB").
std::vector<OptionPart> SomeParts(const std::string& argument, std::string_view text,
                                  std::string_view example) {
    // A text of only spaces or tabs fails here with the example, before OptionParts sees it.
    if (Trim(text, " \t").empty()) {
        Fail(argument,
             "expected NAME=VALUE parts separated by commas, such as " + std::string(example));
    }
    return OptionParts(argument, text);
}

// The option that gives an input of the budget, with its text: "--tx-loss 300dB".
std::string InputArgument(const BudgetOptions& options, BudgetInput input) {
    // When the option's text is absent, the message names the option alone.
    const auto given = [](const char* option, const std::optional<std::string>& text) {
        return text ? Argument(option, *text) : std::string(option);
    };
    switch (input) {
        case BudgetInput::TxFeederLoss:
            return given("--tx-loss", options.txLoss);
        case BudgetInput::RxFeederLoss:
            return given("--rx-loss", options.rxLoss);
        case BudgetInput::FurtherLosses:
            return given("--extra-loss", options.extraLoss);
        case BudgetInput::NoiseBandwidth:
        case BudgetInput::NoiseFigure:
        // All three parts come from the one --receiver text, so an error on any of them points
        // back to that option.
        case BudgetInput::RequiredSnr:
            return given("--receiver", options.receiver);
        case BudgetInput::Sensitivity:
            return given("--sensitivity", options.sensitivity);
        case BudgetInput::TxAntennaSize:
        case BudgetInput::RxAntennaSize:
            return given("--antenna-size", options.antennaSize);
        case BudgetInput::ChosenMargin:
            return given("--margin", options.margin);
        // FresnelPoint, and any value not listed above, leave the switch and reach the return
        // below.
        case BudgetInput::FresnelPoint:
            break;
    }
    return given("--fresnel-at", options.fresnelAt);
}

}  // namespace

// Returns nullopt when no budget option is given. Otherwise each given option is parsed into its
// field, then the whole set is checked against the path distance.
std::optional<LinkBudgetInputs> ReadBudget(const BudgetOptions& options, double distance) {
    if (!options.Any()) {
        return std::nullopt;
    }
    LinkBudgetInputs inputs;
    // Both options fill the same receiver field, so giving both is refused. The message quotes the
    // --sensitivity text.
    if (options.receiver && options.sensitivity) {
        Fail("--sensitivity " + *options.sensitivity,
             "give either --receiver or --sensitivity, not both");
    }
    if (options.receiver) {
        const std::string argument = Argument("--receiver", *options.receiver);
        ReceiverNoise noise;
        for (const OptionPart& part :
             SomeParts(argument, *options.receiver, "B=25kHz,NF=5dB,SNR=12dB")) {
            if (part.name == "B") {
                // B is read as a frequency in its base unit, so "25kHz" and "25000Hz" give the
                // same bandwidth.
                noise.noiseBandwidth = ReadBaseValue(argument, Key::Frequency, part.value);
            } else if (part.name == "NF") {
                noise.noiseFigure_dB = ReadNumberIn(argument, part.value, "dB");
            } else if (part.name == "SNR") {
                noise.requiredSnr_dB = ReadNumberIn(argument, part.value, "dB");
            } else {
                Fail(argument, "unknown part \"" + part.name + "\" (parts: B, NF, SNR)");
            }
        }
        inputs.receiver = noise;
    }
    if (options.sensitivity) {
        // The receiver field holds either the noise parts or a typed sensitivity. The check above
        // lets only one of these two branches run.
        inputs.receiver = TypedSensitivity{
            ReadNumberIn("--sensitivity " + *options.sensitivity, *options.sensitivity, "dBm")};
    }
    // An absent loss counts as 0 dB. The text passed for messages reads like "--tx-loss 300dB".
    const auto loss = [](const std::optional<std::string>& text, const char* option) {
        return text ? ReadNumberIn(std::string(option) + " " + *text, *text, "dB") : 0.0;
    };
    inputs.txFeederLoss_dB = loss(options.txLoss, "--tx-loss");
    inputs.rxFeederLoss_dB = loss(options.rxLoss, "--rx-loss");
    inputs.furtherLosses_dB = loss(options.extraLoss, "--extra-loss");
    if (options.antennaSize) {
        const std::string argument = Argument("--antenna-size", *options.antennaSize);
        // Sizes are read as distances. A part that is not given leaves its field as
        // LinkBudgetInputs sets it.
        for (const OptionPart& part :
             SomeParts(argument, *options.antennaSize, "Dt=0.6m,Dr=0.1m")) {
            if (part.name == "DT") {
                inputs.txAntennaSize = ReadBaseValue(argument, Key::Distance, part.value);
            } else if (part.name == "DR") {
                inputs.rxAntennaSize = ReadBaseValue(argument, Key::Distance, part.value);
            } else {
                Fail(argument, "unknown part \"" + part.name + "\" (parts: Dt, Dr)");
            }
        }
    }
    if (options.margin) {
        inputs.chosenMargin_dB = ReadNumberIn("--margin " + *options.margin, *options.margin, "dB");
    }
    if (options.fresnelAt) {
        inputs.fresnelPoint =
            ReadBaseValue("--fresnel-at " + *options.fresnelAt, Key::Distance, *options.fresnelAt);
    }
    // The check reports which input it rejects. InputArgument turns that back into the option the
    // user typed. For example, a rejected TxFeederLoss given as "300dB" is reported as "--tx-loss
    // 300dB" with the check's own message.
    try {
        CheckBudgetInputs(inputs, distance);
    } catch (const BudgetInputError& error) {
        Fail(InputArgument(options, error.Input()), error.what());
    }
    return inputs;
}

}  // namespace zantrix::cli
