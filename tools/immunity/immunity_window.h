// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "numeric/number_locale.h"
#include "tools/immunity/immunity_curves.h"
#include "tools/immunity/immunity_form.h"
#include "tools/immunity/immunity_report.h"
#include "tools/shared/plot_chart.h"
#include "tools/shared/tool_export.h"
#include "tools/shared/tool_prompts.h"
#include "tools/shared/tool_window.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

namespace zantrix {

class ImmunityPointsModel;

// The "Zantrix Immunity Planner" window: the amplifier power a radiated immunity test needs
// across its band, from the test level, the modulation, the distance, the antenna's gain, the
// losses, the mismatch and a margin, against the amplifier's rated power; the plot of both
// against log frequency with the shortfall shaded and the worst frequency marked, the summary,
// the list of test frequencies with their verdicts, and the test's length. It plans again
// whenever an input is finished; an input it cannot use is named with the reason in the window,
// and there is no plan until it is mended. The inputs are kept per user in QSettings.
class ImmunityWindow : public ToolWindow {
    Q_OBJECT

  public:
    // `locale`: the separators the main window reads and writes numbers with.
    explicit ImmunityWindow(const NumberLocale& locale,
                            std::unique_ptr<ToolPrompts> prompts = nullptr,
                            QWidget* parent = nullptr);
    ~ImmunityWindow() override;

    const ImmunityReport& Report() const { return report_; }
    const ImmunityCurves& Curves() const { return curves_; }
    // The inputs as the controls hold them.
    ImmunityForm Form() const;

    QChart* Chart() const;
    QChartView* ChartView() const { return chartView_; }
    QTableWidget* SummaryTable() const { return summary_; }
    QTableView* FrequencyTable() const { return frequencies_; }
    QLabel* MessageLabel() const { return message_; }
    QPushButton* ExportImageButton() const { return exportImage_; }
    QPushButton* ExportCsvButton() const { return exportCsv_; }
    QPushButton* CopyButton() const { return copy_; }

    // The chart in an image format, at `size` under its title line, or the list of test
    // frequencies as CSV; or why it could not be made.
    ExportBytes ExportBytesOf(ExportFormat format, const ImageSize& size = {}) const;
    // What an exported image says it shows: the power against frequency, and the test level.
    QString ExportSubject() const;

    // The buttons.
    void ExportImageCommand();
    void ExportCsvCommand();
    void CopyCommand();

  private:
    void BuildControls();
    void ShowForm(const ImmunityForm& form);
    // Shows the controls of each figure's source and of the spacing, and enables the depth.
    void ShowSources();
    void InputChanged();
    void Plan();
    void Draw();
    void FillSummary();
    void Browse(QLineEdit* path, const char* title, const std::vector<FileFilter>& filters);

    NumberLocale locale_;
    std::unique_ptr<ToolPrompts> prompts_;
    ImmunityReport report_;
    ImmunityCurves curves_;
    bool showing_ = false;

    QComboBox* level_ = nullptr;
    QComboBox* modulation_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QComboBox* gainSource_ = nullptr;
    QLineEdit* gain_ = nullptr;
    QLineEdit* gainTable_ = nullptr;
    QToolButton* gainBrowse_ = nullptr;
    QComboBox* cableSource_ = nullptr;
    QLineEdit* cable_ = nullptr;
    QLineEdit* cableTable_ = nullptr;
    QToolButton* cableBrowse_ = nullptr;
    QLineEdit* furtherLosses_ = nullptr;
    QLineEdit* vswr_ = nullptr;
    QLineEdit* margin_ = nullptr;
    QComboBox* ratingSource_ = nullptr;
    QLineEdit* rating_ = nullptr;
    QLineEdit* ratingTable_ = nullptr;
    QToolButton* ratingBrowse_ = nullptr;
    QLineEdit* start_ = nullptr;
    QComboBox* startUnit_ = nullptr;
    QLineEdit* stop_ = nullptr;
    QComboBox* stopUnit_ = nullptr;
    QComboBox* stepKind_ = nullptr;
    QLineEdit* step_ = nullptr;
    QLineEdit* logPoints_ = nullptr;
    QLineEdit* dwell_ = nullptr;
    QLineEdit* positions_ = nullptr;
    QLabel* message_ = nullptr;
    QChartView* chartView_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QTableView* frequencies_ = nullptr;
    ImmunityPointsModel* model_ = nullptr;
    QPushButton* exportImage_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
