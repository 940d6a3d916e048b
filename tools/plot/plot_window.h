// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>
#include <optional>
#include "tools/shared/tool_window.h"

#include "core/link_view.h"
#include "tools/plot/plot_choices.h"
#include "tools/plot/plot_limit.h"
#include "tools/shared/field_edit.h"
#include "tools/shared/plot_chart.h"
#include "tools/shared/plot_curve.h"
#include "tools/shared/tool_export.h"
#include "tools/shared/tool_prompts.h"

class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zantrix {

class PlotView;

// The "Zantrix Plot" window: one derived quantity of the link, or the margin of its link budget,
// against its distance or its frequency, with the reactive near field shaded, the link's
// operating point marked, the greatest range of a margin against distance marked, and, when a
// standard is chosen in its "limit" list, the exposure limit dashed over the curve. It
// follows the main window: the main window calls Follow after every change. Its axis choices
// and ranges are kept per user in QSettings (organisation "Marvane", application "Zantrix").
class PlotWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit PlotWindow(const LinkView& view, std::unique_ptr<ToolPrompts> prompts = nullptr,
                        QWidget* parent = nullptr);
    ~PlotWindow() override;

    // Shows the window, or brings it to the front when it is shown already; a window that fell
    // behind while it was hidden catches up first.
    void Open();
    // Takes the main window's new link and units and redraws; a hidden window only notes that
    // it is behind and catches up when it is opened.
    void Follow(const LinkView& view);
    // Reads the RF exposure window's duty cycle and ground reflection from the preferences again,
    // after that window changed them, and redraws the limit for them.
    void FollowExposureChoices();
    // Reads the Link Budget window's inputs from the preferences again, after that window changed
    // them, and redraws the margin for them.
    void FollowBudgetInputs();

    const PlotCurve& Curve() const { return curve_; }
    // The exposure limit drawn over the curve; empty when the "limit" list says none.
    const std::optional<LimitOverlay>& Limit() const { return limit_; }
    const PlotChoices& Choices() const { return choices_; }
    QChart* Chart() const;
    PlotView* ChartView() const { return chartView_; }
    QString StatusText() const;
    QLineEdit* FromBox() const { return from_; }
    QLineEdit* ToBox() const { return to_; }

    // The chart as it is exported in an image format, at `size` under its title line, or the
    // curve as CSV; or why it could not be made.
    ExportBytes ImageBytes(ExportFormat format, const ImageSize& size = {}) const;
    // What an exported image says it shows: the quantities, and the limit drawn.
    QString ExportSubject() const;
    // Write the image or the CSV table to `path`, replacing it whole; a failure is shown as a
    // message with the file name and the reason, and the old file stays.
    bool ExportImageTo(const QString& path, ExportFormat format);
    bool ExportCsvTo(const QString& path);

    // The buttons.
    void ExportImageCommand();
    void ExportCsvCommand();
    void CopyCommand();

  private:
    void BuildControls();
    // Writes the current choices into the controls, without running their handlers.
    void ShowChoices();
    void Redraw();
    void SaveChoices() const;

    // The range in effect: the one the user set, else the link's default in the main window's
    // unit.
    RangeChoice EffectiveRange() const;
    const UnitRule& EffectiveYUnit() const;
    PlotRequest Request() const;

    // Reads the typed ends when `left`, one of the two boxes, is left or Enter is pressed in it.
    void CommitRange(FieldEdit* left);
    void SwitchRangeUnit();
    void ChooseXAxis(int index);
    void ChooseYAxis(int index);
    void ChooseYUnit();
    void ChooseLogarithmic(bool on);
    void ChooseLimit(int index);
    void ShowPointer(const QPointF& position);
    QString OperatingText() const;

    LinkView view_;
    PlotChoices choices_;
    // The duty cycle and reflection of the RF exposure window, which the limit is drawn for.
    ExposureOptions exposure_;
    // The inputs of the Link Budget window, which the margin is computed with.
    LinkBudgetInputs budget_;
    PlotCurve curve_;
    std::optional<LimitOverlay> limit_;
    ChartAxes axes_;
    std::unique_ptr<ToolPrompts> prompts_;
    bool behind_ = false;
    bool committing_ = false;

    QComboBox* xAxis_ = nullptr;
    FieldEdit* from_ = nullptr;
    QComboBox* fromUnit_ = nullptr;
    FieldEdit* to_ = nullptr;
    QComboBox* toUnit_ = nullptr;
    QComboBox* yAxis_ = nullptr;
    QComboBox* yUnit_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
    QComboBox* limitList_ = nullptr;
    PlotView* chartView_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* exportImage_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace zantrix
