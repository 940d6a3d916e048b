// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "tools/exposure/duty_cycle_box.h"
#include "tools/shared/tool_prompts.h"
#include "tools/shared/tool_window.h"

#include "core/exposure_report.h"
#include "core/link_view.h"
#include "tools/shared/row_state_colour.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zantrix {

// The "Zantrix RF Exposure" window: the link's exposure at its distance against a chosen
// standard, with the duty cycle and the ground reflection, the verdict in green or red, the
// compliance distance and the largest complying power. It follows the main window, which calls
// Follow after every change. The standard, duty cycle and reflection are kept per user in
// QSettings, never in the settings file.
class ExposureWindow : public ToolWindow {
    Q_OBJECT

  public:
    // Messages go to `prompts`, the program's message box when none is given.
    explicit ExposureWindow(const LinkView& view, std::unique_ptr<ToolPrompts> prompts = nullptr,
                            QWidget* parent = nullptr);

    void Follow(const LinkView& view);

    const ExposureReport& Report() const { return report_; }
    QComboBox* StandardList() const { return standard_; }
    DutyCycleBox* DutyBox() const { return duty_; }
    QCheckBox* ReflectionBox() const { return reflection_; }
    QTableWidget* Table() const { return table_; }
    QLabel* VerdictLabel() const { return verdict_; }
    QLabel* WarningLabel() const { return warning_; }
    QLabel* DistanceLabel() const { return distance_; }
    QLabel* PowerLabel() const { return power_; }
    QLabel* IndexLabel() const { return index_; }

    // The button: the report as plain text on the clipboard.
    void CopyCommand();

    // Runs after the user changed the standard, the duty cycle or the reflection, once they are
    // kept in the preferences, where the plot reads its duty cycle and reflection.
    std::function<void()> onChoicesChanged;

  private:
    ExposureOptions Options() const;
    void ChoicesChanged();
    void Fill();

    LinkView view_;
    ExposureReport report_;
    std::unique_ptr<ToolPrompts> prompts_;
    QComboBox* standard_ = nullptr;
    DutyCycleBox* duty_ = nullptr;
    QCheckBox* reflection_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* index_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* power_ = nullptr;
    QLabel* warning_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
