// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/emission_scan.h"
#include "emc/level_unit.h"
#include "emc/scan_files.h"
#include "numeric/number_locale.h"
#include "report/test_report.h"
#include "tools/emissions/emission_plot.h"
#include "tools/shared/tool_export.h"
#include "tools/shared/tool_prompts.h"
#include "tools/shared/tool_window.h"

class QChart;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace zantrix {

class ChainEditor;
class PlotView;
class ReadingsModel;

// The "Zantrix EMC Emissions" window: receiver readings through a measurement chain to the field
// at the antenna, against an emission limit (built in, or of a limit-line file). The chain is the
// ChainEditor's; the readings come from a CSV file, the clipboard or the keyboard. Every figure is
// the EMC core's one scan evaluation (emc/emission_scan.h), as the command line's: the table of
// readings (a model over the scan, sortable, the worst reading selected after each evaluation), the
// summary, the plot of field and limit, the CSV export that is the command line's, the test report
// (HTML, the command line's --report byte for byte, or PDF), Copy of the summary and of the table.
// The last chain file, the limit (and the limit-line file), the distance and the detector are kept
// per user in QSettings.
class EmissionWindow : public ToolWindow {
    Q_OBJECT

  public:
    // `locale`: the separators of the main window, in which distances and readings are typed.
    explicit EmissionWindow(const NumberLocale& locale,
                            std::unique_ptr<ToolPrompts> prompts = nullptr,
                            QWidget* parent = nullptr);
    ~EmissionWindow() override;

    const EmissionScan& Scan() const { return scan_; }
    const zantrix::Report& SummaryRows() const { return summaryRows_; }
    const EmissionPlot& Plot() const { return plot_; }
    const ChainDescription& Chain() const;
    // The chain file last opened or saved; empty for a chain that has none.
    const std::filesystem::path& ChainFile() const;

    ChainEditor* Editor() const { return chain_; }
    QTableWidget* ChainTable() const;
    QComboBox* KindList() const;
    QDoubleSpinBox* AttenuationBox() const;
    QComboBox* InterpolationList() const;
    QLabel* ChainStatus() const;
    // The built-in limits, then the limit-line file's ("File: <name>") once one is read, then
    // "Limit from File...", which reads one.
    QComboBox* LimitList() const { return limit_; }
    // Where the limit of a limit-line file comes from, or why the one last used was not read.
    QLabel* LimitStatus() const { return limitStatus_; }
    QLineEdit* DistanceBox() const { return distance_; }
    QComboBox* DistanceUnitList() const { return distanceUnit_; }
    QComboBox* DetectorList() const { return detector_; }
    QLineEdit* FrequencyBox() const { return frequency_; }
    QComboBox* FrequencyUnitList() const { return frequencyUnit_; }
    QLineEdit* LevelBox() const { return level_; }
    QComboBox* LevelUnitList() const { return levelUnit_; }
    QTableView* ResultsTable() const { return results_; }
    ReadingsModel* ResultsModel() const { return resultsModel_; }
    QTableView* SuspectsTable() const { return suspects_; }
    ReadingsModel* SuspectsModel() const { return suspectsModel_; }
    QComboBox* FileLevelUnitList() const { return fileLevelUnit_; }
    QDoubleSpinBox* ExcursionBox() const { return excursion_; }
    QDoubleSpinBox* AcceptanceBox() const { return acceptance_; }
    QSpinBox* MaxPeaksBox() const { return maxPeaks_; }
    QTableWidget* SummaryTable() const { return summary_; }
    QChart* ChartOf() const;
    PlotView* ChartView() const { return chartView_; }

    // The commands of the buttons.
    void AddElementCommand();  // a table from a file of the chosen kind, or an attenuator
    void RemoveElementCommand();
    void MoveElementCommand(int step);  // -1 up, +1 down
    void OpenChainCommand();
    void SaveChainCommand();
    void LimitFromFileCommand();   // a limit-line file chosen in a dialog, read and chosen
    void AddReadingCommand();      // the typed frequency and level
    void LoadReadingsCommand();    // one or more scan files, merged by maximum
    void PasteReadingsCommand();   // a scan's text on the clipboard
    void RemoveReadingsCommand();  // the rows selected in the results table
    void ClearReadingsCommand();
    void ExportImageCommand();
    void ExportCsvCommand();
    void ExportSuspectsCommand();  // the suspects as the command line's --peaks CSV
    void ExportReportCommand();    // the test report, its title and notes asked first
    void CopyCommand();            // the summary, "label: text" a line
    void CopyTableCommand();       // every reading, tab-separated with the titles
    void CopyRowsCommand();        // the readings selected in the table, so (Ctrl+C there)
    void CopySuspectsCommand();    // the suspects, tab-separated with the titles

    // The chart in an image format, or the results as the command line's CSV; or why not.
    ExportBytes ExportedBytes(ExportFormat format);
    // What an exported image says it shows: the field and the limit, at its distance.
    QString ExportSubject() const;
    // The suspects as `zantrix-cli emission --peaks --format csv` writes them.
    ExportBytes ExportedSuspects();
    // The test report of the scan headed so and dated `seconds` after 1970 (UTC), as HTML (what
    // `zantrix-cli emission --report` writes for the same inputs) or PDF; or why there is none.
    ExportBytes ExportedReport(ExportFormat format, const ReportHeading& heading,
                               std::int64_t seconds);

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

    void FillLimitList();
    void ReadKeptLimitFile(const std::string& file);
    void ShowLimitStatus();
    void ChooseLimit();
    void ShowLimitKind();
    void ChooseDetector();
    void CommitDistance();
    void SwitchDistanceUnit();

    void SetReadings(Scans scans);
    std::optional<LevelUnit> FileLevelUnit() const;
    void ChoosePeakOptions();
    void Evaluate(Tell tell);
    void SelectReading(std::size_t reading);
    void FillSummary();
    void Redraw();

    NumberLocale locale_;
    std::unique_ptr<ToolPrompts> prompts_;
    EmissionCheck check_;
    // Why the limit-line file the last window used was not read; empty once one is.
    std::string limitFailure_;
    std::string distanceUnitName_ = "m";
    std::vector<Reading> readings_;
    std::vector<ScanFile> scans_;
    EmissionScan scan_;
    zantrix::Report summaryRows_;
    EmissionPlot plot_;
    // The readings outside a range when they were last evaluated through a chain.
    std::size_t told_ = 0;
    bool committing_ = false;

    ChainEditor* chain_ = nullptr;
    QFormLayout* checkLayout_ = nullptr;
    QComboBox* limit_ = nullptr;
    QLabel* limitStatus_ = nullptr;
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
    QComboBox* fileLevelUnit_ = nullptr;
    QTableView* results_ = nullptr;
    ReadingsModel* resultsModel_ = nullptr;
    QDoubleSpinBox* excursion_ = nullptr;
    QDoubleSpinBox* acceptance_ = nullptr;
    QSpinBox* maxPeaks_ = nullptr;
    QTableView* suspects_ = nullptr;
    ReadingsModel* suspectsModel_ = nullptr;
    QPushButton* exportSuspects_ = nullptr;
    QPushButton* copySuspects_ = nullptr;
    QTableWidget* summary_ = nullptr;
    PlotView* chartView_ = nullptr;
    QPushButton* exportImage_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* exportReport_ = nullptr;
    QPushButton* copy_ = nullptr;
    // The title and notes of the last report, offered for the next.
    HeadingChoice heading_;
};

}  // namespace zantrix
