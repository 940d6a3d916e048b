// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/measurement_chain.h"
#include "tools/shared/tool_prompts.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zantrix {

// The emissions window's measurement chain, in signal order from the antenna to the receiver: a
// table of its elements (antenna factor, antenna gain, cable and amplifier tables read from
// files, fixed attenuators), the buttons that add, remove and move them, and the chain file they
// are opened from and saved to. Every change says so through `changed`; the chain it gives is
// none while the elements are not a chain (no antenna, two antennas), and Problem() says why.
class ChainEditor : public QGroupBox {
    Q_OBJECT

  public:
    ChainEditor(ToolPrompts& prompts, QWidget* parent);

    // What the editor calls after every change of the chain, and after a chain file is opened
    // or saved (to keep its name).
    std::function<void()> changed;
    std::function<void()> fileChanged;

    const MeasurementChain* Chain() const { return chain_ ? &*chain_ : nullptr; }
    // What the chain serves: the field of a radiated limit (the default) or the voltage of a
    // conducted one; a chain that does not (an antenna in a conducted chain) is none.
    void SetQuantity(LimitQuantity quantity);
    const std::string& Problem() const { return problem_; }
    const ChainDescription& Description() const { return description_; }
    // The chain file last opened or saved; empty for a chain that has none.
    const std::filesystem::path& File() const { return file_; }

    // Opens a chain file; a failure is shown as a message, or, when `quietly` (the remembered
    // chain at start), in the chain's status line. The chain stays as it was when it fails.
    bool OpenFile(const std::filesystem::path& path, bool quietly);

    void AddElementCommand();  // a table from a file of the chosen kind, or an attenuator
    void RemoveElementCommand();
    void MoveElementCommand(int step);  // -1 up, +1 down
    void OpenCommand();
    void SaveCommand();

    QTableWidget* Table() const { return table_; }
    QComboBox* KindList() const { return kind_; }
    QDoubleSpinBox* AttenuationBox() const { return attenuation_; }
    QComboBox* InterpolationList() const { return interpolation_; }
    QLabel* Status() const { return status_; }

  private:
    // The chain again from the loaded elements; `saved` is the description as in its file.
    void Rebuild();
    void FillTable();
    void ShowStatus(const std::string& failure = {});
    void ElementSelected();
    void ChooseKind();
    void ChooseInterpolation();
    std::optional<std::size_t> SelectedElement() const;

    ToolPrompts& prompts_;
    std::filesystem::path file_;
    ChainDescription description_;
    ChainDescription saved_;            // as the chain file holds it
    std::vector<Transducer> elements_;  // description_'s elements as loaded
    std::optional<MeasurementChain> chain_;
    std::string problem_;  // why chain_ is none
    LimitQuantity quantity_ = LimitQuantity::Field;

    QTableWidget* table_ = nullptr;
    QComboBox* kind_ = nullptr;
    QDoubleSpinBox* attenuation_ = nullptr;
    QComboBox* interpolation_ = nullptr;
    QPushButton* addElement_ = nullptr;
    QPushButton* removeElement_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace zantrix
