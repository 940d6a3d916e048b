// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/measurement_chain.h"
#include "numeric/number_locale.h"
#include "tools/emissions/emission_plot.h"
#include "tools/emissions/emission_report.h"
#include "tools/shared/tool_export.h"
#include "tools/shared/tool_prompts.h"
#include "tools/shared/tool_window.h"

class QChart;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zantrix {

class PlotView;

// The "Zantrix EMC Emissions" window: receiver readings through a measurement chain to the field
// at the antenna, against a radiated emission limit. The chain is a list of elements (antenna
// factor, antenna gain, cable and amplifier tables read from files, fixed attenuators) that is
// opened from and saved to a chain file; the readings come from a CSV file, the clipboard or the
// keyboard. Every figure is the EMC core's (tools/emissions/emission_report.h): the table of
// results with each margin in green or red, the summary, the plot of field and limit, the CSV
// export that is the command line's, and Copy. The last chain file, the limit, the distance and the
// detector are kept per user in QSettings.
class EmissionWindow : public ToolWindow {
    Q_OBJECT

  public:
    // `locale`: the separators of the main window, in which distances and readings are typed.
    explicit EmissionWindow(const NumberLocale& locale,
                            std::unique_ptr<ToolPrompts> prompts = nullptr,
                            QWidget* parent = nullptr);
    ~EmissionWindow() override;

    const EmissionReport& Report() const { return report_; }
    const EmissionPlot& Plot() const { return plot_; }
    const ChainDescription& Chain() const { return description_; }
    // The chain file last opened or saved; empty for a chain that has none.
    const std::filesystem::path& ChainFile() const { return chainFile_; }

    QTableWidget* ChainTable() const { return chainTable_; }
    QComboBox* KindList() const { return kind_; }
    QDoubleSpinBox* AttenuationBox() const { return attenuation_; }
    QComboBox* InterpolationList() const { return interpolation_; }
    QLabel* ChainStatus() const { return chainStatus_; }
    QComboBox* LimitList() const { return limit_; }
    QLineEdit* DistanceBox() const { return distance_; }
    QComboBox* DistanceUnitList() const { return distanceUnit_; }
    QComboBox* DetectorList() const { return detector_; }
    QLineEdit* FrequencyBox() const { return frequency_; }
    QComboBox* FrequencyUnitList() const { return frequencyUnit_; }
    QLineEdit* LevelBox() const { return level_; }
    QComboBox* LevelUnitList() const { return levelUnit_; }
    QTableWidget* ResultsTable() const { return results_; }
    QTableWidget* SummaryTable() const { return summary_; }
    QChart* ChartOf() const;
    PlotView* ChartView() const { return chartView_; }

    // The commands of the buttons.
    void AddElementCommand();  // a table from a file of the chosen kind, or an attenuator
    void RemoveElementCommand();
    void MoveElementCommand(int step);  // -1 up, +1 down
    void OpenChainCommand();
    void SaveChainCommand();
    void AddReadingCommand();  // the typed frequency and level
    void LoadReadingsCommand();
    void PasteReadingsCommand();   // CSV text on the clipboard
    void RemoveReadingsCommand();  // the rows selected in the results table
    void ClearReadingsCommand();
    void ExportImageCommand();
    void ExportCsvCommand();
    void CopyCommand();

    // The chart in an image format, or the results as the command line's CSV; or why not.
    ExportBytes ExportedBytes(ExportFormat format);

  private:
    // When a change that evaluates the readings again reports readings it cannot evaluate.
    enum class Tell {
        Never,        // the change cannot make one (a reading removed)
        IfMore,       // only when there are more of them than before (the chain or the check)
        IfAny,        // whenever there is one (readings that were read in anew)
        LastReading,  // when the last reading is one (a reading added)
    };

    void BuildControls();
    void ShowChoices();
    void SaveChoices() const;

    // Opens a chain file; a failure is shown as a message, or, when `quietly` (the remembered
    // chain at start), in the chain's status line. The chain stays as it was when it fails.
    bool OpenChainFile(const std::filesystem::path& path, bool quietly);
    // The chain again from the loaded elements, then the readings again.
    void ChainChanged();
    void FillChainTable();
    void ShowChainStatus(const std::string& failure = {});
    void ElementSelected();
    void ChooseKind();
    void ChooseInterpolation();

    void ChooseLimit();
    void ChooseDetector();
    void CommitDistance();
    void SwitchDistanceUnit();

    void SetReadings(std::vector<ScanReading> readings);
    void Evaluate(Tell tell);
    void FillResults();
    void FillSummary();
    void Redraw();
    std::optional<std::size_t> SelectedElement() const;

    NumberLocale locale_;
    std::unique_ptr<ToolPrompts> prompts_;
    std::filesystem::path chainFile_;
    ChainDescription description_;
    std::vector<Transducer> elements_;  // description_'s elements as loaded
    std::optional<MeasurementChain> chain_;
    std::string chainProblem_;  // why chain_ is none
    EmissionCheck check_;
    std::string distanceUnitName_ = "m";
    std::vector<ScanReading> readings_;
    EmissionReport report_;
    EmissionPlot plot_;
    // The readings outside a range when they were last evaluated through a chain.
    std::size_t told_ = 0;
    bool chainChanged_ = false;  // since the chain file was opened or saved
    bool committing_ = false;

    QTableWidget* chainTable_ = nullptr;
    QComboBox* kind_ = nullptr;
    QDoubleSpinBox* attenuation_ = nullptr;
    QComboBox* interpolation_ = nullptr;
    QPushButton* addElement_ = nullptr;
    QPushButton* removeElement_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* openChain_ = nullptr;
    QPushButton* saveChain_ = nullptr;
    QLabel* chainStatus_ = nullptr;
    QComboBox* limit_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QComboBox* distanceUnit_ = nullptr;
    QComboBox* detector_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    QComboBox* frequencyUnit_ = nullptr;
    QLineEdit* level_ = nullptr;
    QComboBox* levelUnit_ = nullptr;
    QPushButton* addReading_ = nullptr;
    QPushButton* loadReadings_ = nullptr;
    QPushButton* pasteReadings_ = nullptr;
    QPushButton* removeReadings_ = nullptr;
    QPushButton* clearReadings_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* summary_ = nullptr;
    PlotView* chartView_ = nullptr;
    QPushButton* exportImage_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
