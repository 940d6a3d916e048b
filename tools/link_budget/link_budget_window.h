// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/link_budget_report.h"
#include "core/link_view.h"
#include "tools/link_budget/budget_choices.h"
#include "tools/shared/tool_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zantrix {

// The "Zantrix Link Budget" window: the budget of the main window's link from the transmitter's
// power down to the margin at the receiver, then the ranges, the Fresnel zone and the far-field
// distances, for the feeder and path losses, the receiver (by its noise or by its sensitivity)
// and the optional inputs typed here. The margin is green where it is 0 dB or more, red below.
// It follows the main window, which calls Follow after every change. The inputs are kept per user
// in QSettings, where the plot reads them for its margin; a typed input that is refused is not
// kept, and its message stands in the window in place of the figures.
class LinkBudgetWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit LinkBudgetWindow(const LinkView& view, QWidget* parent = nullptr);

    void Follow(const LinkView& view);

    const BudgetReport& Report() const { return report_; }
    const BudgetChoices& Choices() const { return choices_; }
    QLineEdit* Box(BudgetInput input) const { return boxes_[Index(input)]; }
    // The propagation group: the gases chosen, the boxes of the altitude, p, T, ρ and R0.01 (by
    // the input each takes), the polarisation and the availability (a list that takes a typed
    // value too).
    QComboBox* GasesBox() const { return gases_; }
    QLineEdit* PropagationBox(PropagationInput input) const;
    QComboBox* PolarisationBox() const { return polarisation_; }
    QComboBox* AvailabilityBox() const { return availability_; }
    QRadioButton* NoiseForm() const { return noiseForm_; }
    QRadioButton* SensitivityForm() const { return sensitivityForm_; }
    QTableWidget* Table() const { return table_; }
    // The refusals of the inputs, in red; or, without one, what the margin still needs.
    QLabel* MessageLabel() const { return message_; }
    // The budget's warnings and the figures it could not compute.
    QLabel* WarningLabel() const { return warning_; }
    QPushButton* CopyButton() const { return copy_; }

    // The button: the report as plain text on the clipboard.
    void CopyCommand();

    // Runs after the user changed an input, once it is kept in the preferences, where the plot
    // reads the budget for its margin.
    std::function<void()> onInputsChanged;

  private:
    void CommitBox(BudgetInput input);
    void CommitPropagationBox(PropagationInput input);
    void CommitAvailability();
    void ChooseGases();
    void ChoosePolarisation();
    void EnableGasBoxes();
    // Keeps `candidate` as the propagation choices unless the methods refuse a value of it; a
    // refusal stands against `input`.
    bool KeepPropagation(const PropagationChoices& candidate, PropagationInput input);
    void ChooseReceiverForm();
    void InputsChanged();
    // Writes each kept input into its box in the window's number layout.
    void ShowInputs();
    void EnableReceiverBoxes();
    bool BoxInUse(BudgetInput input) const;
    void ShowMessage(const std::string& text, bool refusal);
    void Fill();

    LinkView view_;
    BudgetChoices choices_;
    BudgetReport report_;
    std::array<QLineEdit*, kBudgetInputCount> boxes_{};
    // Why the text typed into each box is refused; empty where it is not.
    std::array<std::string, kBudgetInputCount> refusals_{};
    // The same for the propagation's boxes, by the input each takes, and for the availability.
    std::vector<std::pair<PropagationInput, QLineEdit*>> propagationBoxes_;
    std::map<PropagationInput, std::string> propagationRefusals_;
    std::string availabilityRefusal_;
    QComboBox* gases_ = nullptr;
    QComboBox* polarisation_ = nullptr;
    QComboBox* availability_ = nullptr;
    QRadioButton* noiseForm_ = nullptr;
    QRadioButton* sensitivityForm_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* warning_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
