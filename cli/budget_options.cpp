// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/budget_options.h"

#include <vector>

#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "numeric/invariant_number.h"

namespace zantrix::cli {

namespace {

std::string InputOption(BudgetInput input) {
    switch (input) {
        case BudgetInput::TxFeederLoss:
            return "--tx-loss";
        case BudgetInput::RxFeederLoss:
            return "--rx-loss";
        case BudgetInput::FurtherLosses:
            return "--extra-loss";
        case BudgetInput::NoiseBandwidth:
        case BudgetInput::NoiseFigure:
        case BudgetInput::RequiredSnr:
            return "--receiver";
        case BudgetInput::Sensitivity:
            return "--sensitivity";
        case BudgetInput::TxAntennaSize:
        case BudgetInput::RxAntennaSize:
            return "--antenna-size";
        case BudgetInput::ChosenMargin:
            return "--margin";
        case BudgetInput::FresnelPoint:
            break;
    }
    return "--fresnel-at";
}

}  // namespace

std::optional<LinkBudgetInputs> ReadBudget(const BudgetOptions& options, double distance) {
    if (!options.Any()) {
        return std::nullopt;
    }
    LinkBudgetInputs inputs;
    if (options.receiver && options.sensitivity) {
        Fail("--sensitivity " + *options.sensitivity,
             "give either --receiver or --sensitivity, not both");
    }
    if (options.receiver) {
        const std::string argument = "--receiver " + *options.receiver;
        ReceiverNoise noise;
        for (const OptionPart& part : OptionParts(argument, *options.receiver)) {
            if (part.name == "B") {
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
        inputs.receiver = TypedSensitivity{
            ReadNumberIn("--sensitivity " + *options.sensitivity, *options.sensitivity, "dBm")};
    }
    const auto loss = [](const std::optional<std::string>& text, const char* option) {
        return text ? ReadNumberIn(std::string(option) + " " + *text, *text, "dB") : 0.0;
    };
    inputs.txFeederLoss_dB = loss(options.txLoss, "--tx-loss");
    inputs.rxFeederLoss_dB = loss(options.rxLoss, "--rx-loss");
    inputs.furtherLosses_dB = loss(options.extraLoss, "--extra-loss");
    if (options.antennaSize) {
        const std::string argument = "--antenna-size " + *options.antennaSize;
        for (const OptionPart& part : OptionParts(argument, *options.antennaSize)) {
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
    try {
        CheckBudgetInputs(inputs, distance);
    } catch (const BudgetInputError& error) {
        Fail(InputOption(error.Input()), error.what());
    }
    return inputs;
}

}  // namespace zantrix::cli
