// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plot/plot_window.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/typed_value.h"
#include "tools/exposure/exposure_choices.h"
#include "tools/link_budget/budget_choices.h"
#include "tools/plot/plot_limit.h"
#include "tools/shared/field_edit.h"
#include "tools/shared/plot_chart.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/tool_export.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Passes the length explicitly, so the view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Falls back to the quantity's first unit whenever the name is not one of its units. A stored or
// default unit name that does not match therefore still yields a unit.
const UnitRule& UnitOrFirst(Key key, std::string_view name) {
    if (const UnitRule* rule = FindUnit(key, name)) {
        return *rule;
    }
    return Quantity(key).units.front();
}

// The signal blocker keeps clear and setCurrentIndex from emitting index changes while the list is
// rebuilt. If `selected` is not among the units, the first one is chosen.
void FillUnits(QComboBox* list, std::span<const UnitRule> units, std::string_view selected) {
    const QSignalBlocker block(list);
    list->clear();
    int current = 0;
    for (const UnitRule& unit : units) {
        if (unit.name == selected) {
            current = list->count();
        }
        list->addItem(Q(unit.name));
    }
    list->setCurrentIndex(current);
}

}  // namespace

// The stored plot, exposure and budget choices are read before the controls are built.
// BuildControls must run before ShowChoices and Redraw, which write into the widgets it creates.
// The prompts keep the last dialog folder under "Plot/dialogFolder".
PlotWindow::PlotWindow(const LinkView& view, std::unique_ptr<ToolPrompts> prompts, QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix Plot"), QStringLiteral("PlotWindow"), kPlotHelpContext,
                 parent),
      view_(view),
      prompts_(KeepingDialogFolder(PromptsOr(std::move(prompts), this),
                                   QStringLiteral("Plot/dialogFolder"))) {
    const QSettings settings = UserPreferences();
    choices_ = ReadPlotChoices(LookupIn(settings));
    exposure_ = ReadExposureChoices(LookupIn(settings));
    budget_ = BudgetInputsOf(ReadBudgetChoices(LookupIn(settings)));
    BuildControls();
    ShowChoices();
    Redraw();
    resize(900, 620);
}

PlotWindow::~PlotWindow() = default;

QChart* PlotWindow::Chart() const {
    return chartView_->chart();
}

void PlotWindow::BuildControls() {
    // The x list follows the order of PlotXKeys(), so an activated index maps straight back in
    // ChooseXAxis and ShowChoices.
    xAxis_ = new QComboBox(this);
    for (const Key key : PlotXKeys()) {
        xAxis_->addItem(Q(AxisName(key)));
    }
    from_ = new FieldEdit(this);
    fromUnit_ = new QComboBox(this);
    to_ = new FieldEdit(this);
    toUnit_ = new QComboBox(this);
    yAxis_ = new QComboBox(this);
    // Likewise the y list follows PlotYQuantities(), as ChooseYAxis and ShowChoices rely on.
    for (const PlotY y : PlotYQuantities()) {
        yAxis_->addItem(Q(AxisName(y)));
    }
    yUnit_ = new QComboBox(this);
    logarithmic_ = new QCheckBox(QStringLiteral("&logarithmic axes"), this);
    logarithmic_->setAccessibleName(QStringLiteral("logarithmic axes"));
    limitList_ = new QComboBox(this);
    // "none" sits at index 0 and the standards follow in the order of ExposureStandards(), hence
    // the offset of one in ShowChoices and ChooseLimit.
    limitList_->addItem(QStringLiteral("none"));
    for (const ExposureStandardInfo& info : ExposureStandards()) {
        limitList_->addItem(Q(info.name));
    }
    fromUnit_->setAccessibleName(QStringLiteral("From unit"));
    toUnit_->setAccessibleName(QStringLiteral("To unit"));
    yUnit_->setAccessibleName(QStringLiteral("y axis unit"));

    // The two axis lists one above the other, each row's other controls beside them.
    auto* range = new QHBoxLayout;
    range->addWidget(BuddyLabel(QStringLiteral("&From"), from_, this));
    range->addWidget(from_, 1);
    range->addWidget(fromUnit_);
    range->addSpacing(12);
    range->addWidget(BuddyLabel(QStringLiteral("&To"), to_, this));
    range->addWidget(to_, 1);
    range->addWidget(toUnit_);
    auto* yRow = new QHBoxLayout;
    yRow->addWidget(yUnit_);
    yRow->addStretch(1);
    yRow->addWidget(logarithmic_);
    yRow->addSpacing(12);
    yRow->addWidget(BuddyLabel(QStringLiteral("li&mit"), limitList_, this));
    yRow->addWidget(limitList_);
    auto* controls = new QGridLayout;
    controls->addWidget(BuddyLabel(QStringLiteral("&x axis"), xAxis_, this), 0, 0);
    controls->addWidget(xAxis_, 0, 1);
    controls->addLayout(range, 0, 2);
    controls->addWidget(BuddyLabel(QStringLiteral("&y axis"), yAxis_, this), 1, 0);
    controls->addWidget(yAxis_, 1, 1);
    controls->addLayout(yRow, 1, 2);
    controls->setColumnStretch(2, 1);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new PlotView(chart, this);
    chartView_->setMinimumSize(480, 320);
    chartView_->setAccessibleName(QStringLiteral("Chart"));
    // The pointer lambdas use status_, which is created just below. They only run after
    // construction, once it exists.
    chartView_->onPointerMoved = [this](const QPointF& position) { ShowPointer(position); };
    chartView_->onPointerLeft = [this] { status_->setText(OperatingText()); };

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    exportImage_ = CommandButton(QStringLiteral("Export &Image..."), this);
    exportCsv_ = CommandButton(QStringLiteral("Export &CSV..."), this);
    copy_ = CommandButton(QStringLiteral("Co&py"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(exportImage_);
    buttons->addWidget(exportCsv_);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(controls);
    layout->addWidget(chartView_, 1);
    layout->addLayout(buttons);
    OrderTabsAsLaidOut();

    // activated fires only on a choice by the user, not on setCurrentIndex, so ShowChoices setting
    // the lists does not call these handlers again.
    connect(xAxis_, &QComboBox::activated, this, &PlotWindow::ChooseXAxis);
    // Enter and every move of the focus out of a box the user has typed in commit the range: a
    // refused text stays selected and is refused again each time, so the boxes never show a range
    // other than the one drawn without saying so.
    for (FieldEdit* box : {from_, to_}) {
        box->onEnter = [this, box] { CommitRange(box); };
        box->onFocusLost = [this, box] { CommitRange(box); };
    }
    connect(fromUnit_, &QComboBox::activated, this, &PlotWindow::SwitchRangeUnit);
    connect(toUnit_, &QComboBox::activated, this, &PlotWindow::SwitchRangeUnit);
    connect(yAxis_, &QComboBox::activated, this, &PlotWindow::ChooseYAxis);
    connect(yUnit_, &QComboBox::activated, this, &PlotWindow::ChooseYUnit);
    // toggled also fires on setChecked, which is why ShowChoices blocks the check box's signals.
    connect(logarithmic_, &QCheckBox::toggled, this, &PlotWindow::ChooseLogarithmic);
    connect(limitList_, &QComboBox::activated, this, &PlotWindow::ChooseLimit);
    connect(exportImage_, &QPushButton::clicked, this, &PlotWindow::ExportImageCommand);
    connect(exportCsv_, &QPushButton::clicked, this, &PlotWindow::ExportCsvCommand);
    connect(copy_, &QPushButton::clicked, this, &PlotWindow::CopyCommand);
}

// A range the user set is returned as stored. Otherwise both ends come from DefaultRange for the
// link and the current x and y. They are shown in the unit the main window uses for x, or in the
// first unit if that is unknown. The range is marked as not set so that it keeps following the
// link.
RangeChoice PlotWindow::EffectiveRange() const {
    const RangeChoice& chosen = choices_.Range(choices_.x);
    if (chosen.set) {
        return chosen;
    }
    const auto [from, to] = DefaultRange(view_.link, choices_.x, choices_.y);
    const std::string unit(UnitOrFirst(choices_.x, view_.Unit(choices_.x)).name);
    return RangeChoice{false, from, to, unit, unit};
}

const UnitRule& PlotWindow::EffectiveYUnit() const {
    // A quantity of the link is drawn in the unit the main window shows it in, unless another
    // was chosen here.
    const std::string_view name = !choices_.yUnit.empty()       ? choices_.yUnit
                                  : choices_.y.IsBudgetFigure() ? std::string_view()
                                                                : view_.Unit(choices_.y.LinkKey());
    // Budget figures have no unit in the main window, so they and any name not found fall back to
    // the first unit of the y quantity.
    if (const UnitRule* rule = FindPlotYUnit(choices_.y, name)) {
        return *rule;
    }
    return PlotYUnits(choices_.y).front();
}

// Rebuilt from the current choices on every redraw, so it always matches the controls.
PlotRequest PlotWindow::Request() const {
    const RangeChoice range = EffectiveRange();
    PlotRequest request;
    request.x = choices_.x;
    request.from = range.from;
    request.to = range.to;
    // The x axis is drawn in the unit of the range's upper end.
    request.xUnit = &UnitOrFirst(choices_.x, range.toUnit);
    request.y = choices_.y;
    request.yUnit = &EffectiveYUnit();
    request.logarithmic = choices_.logarithmic;
    request.budget = budget_;
    return request;
}

// The lists and the check box are written with their signals blocked, so showing the choices
// neither saves them nor redraws.
void PlotWindow::ShowChoices() {
    const QSignalBlocker blockX(xAxis_);
    const QSignalBlocker blockY(yAxis_);
    const QSignalBlocker blockLog(logarithmic_);
    const QSignalBlocker blockLimit(limitList_);
    xAxis_->setCurrentIndex(
        static_cast<int>(std::ranges::find(PlotXKeys(), choices_.x) - PlotXKeys().begin()));
    yAxis_->setCurrentIndex(static_cast<int>(std::ranges::find(PlotYQuantities(), choices_.y) -
                                             PlotYQuantities().begin()));
    logarithmic_->setChecked(choices_.logarithmic);
    // Index 0 of the limit list is "none", so a standard's index is its position in
    // ExposureStandards() plus one.
    limitList_->setCurrentIndex(
        choices_.limit
            ? 1 + static_cast<int>(std::ranges::find(ExposureStandards(), *choices_.limit,
                                                     &ExposureStandardInfo::standard) -
                                   ExposureStandards().begin())
            : 0);

    // The unit lists are refilled every time, because each x quantity and each y quantity has its
    // own units.
    const RangeChoice range = EffectiveRange();
    FillUnits(fromUnit_, Quantity(choices_.x).units, range.fromUnit);
    FillUnits(toUnit_, Quantity(choices_.x).units, range.toUnit);
    FillUnits(yUnit_, PlotYUnits(choices_.y), EffectiveYUnit().name);
    try {
        from_->WriteText(
            Q(RangeText(range.from, UnitOrFirst(choices_.x, range.fromUnit), view_.locale)));
        to_->WriteText(Q(RangeText(range.to, UnitOrFirst(choices_.x, range.toUnit), view_.locale)));
    } catch (const std::exception&) {
        // A link whose distance or frequency cannot be shown leaves the texts as they were.
    }
}

// Computes the curve, then the axis titles, the chart title and any limit overlay. The y values of
// the limit pieces and of the companion curves go to BuildChart with the curve, and the overlays
// are then added on the axes it returns. Clearing behind_ marks the chart as matching the view.
void PlotWindow::Redraw() {
    const PlotRequest request = Request();
    curve_ = ComputePlotCurve(view_.link, request);
    const QuantityInfo& x = Quantity(request.x);
    const QString yName = Q(AxisName(request.y));
    ChartLabels labels;
    // The x title has the form "<axis name> <symbol> (<unit>)".
    labels.xTitle = Q(AxisName(x.key)) + QStringLiteral(" ") + Q(x.symbol) + QStringLiteral(" (") +
                    Q(request.xUnit->name) + QStringLiteral(")");
    // The margin has no symbol of its own: its name says it.
    labels.yTitle = (request.y.IsMargin() ? yName
                                          : yName + QStringLiteral(" ") +
                                                Q(request.y.IsSpecificAttenuation()
                                                      ? PlotYSymbol(request.y)
                                                      : Quantity(request.y.LinkKey()).symbol)) +
                    QStringLiteral(" (") + Q(request.yUnit->name) + QStringLiteral(")");
    // A specific-attenuation curve is labelled with the total γ. Every other curve is labelled
    // with its y name.
    labels.curve = request.y.IsSpecificAttenuation() ? QStringLiteral("\u03B3 total") : yName;
    labels.operatingPoint = OperatingText();
    Chart()->setTitle(yName + QStringLiteral(" against ") + Q(AxisName(x.key)).toLower());
    // A screen reader names the chart by what it shows.
    chartView_->setAccessibleDescription(Chart()->title());
    // Reset on every redraw, so a limit switched back to "none" disappears.
    limit_.reset();
    std::vector<double> limitValues;
    if (choices_.limit) {
        // Keeps the duty cycle and reflection of the exposure choices and swaps in only the
        // standard chosen here.
        ExposureOptions options = exposure_;
        options.standard = *choices_.limit;
        limit_ = ComputeLimitOverlay(view_.link, curve_, options);
        for (const auto& piece : limit_->pieces) {
            for (const CurvePoint& p : piece) {
                limitValues.push_back(p.y);
            }
        }
    }
    for (const CompanionCurve& companion : curve_.companions) {
        for (const CurvePoint& p : companion.points) {
            limitValues.push_back(p.y);
        }
    }
    // Overlays of other figures go on these axes, after the curve.
    axes_ = BuildChart(*Chart(), curve_, labels, limitValues);
    for (std::size_t i = 0; i < curve_.companions.size(); ++i) {
        AddCompanion(*Chart(), axes_, curve_.companions[i], static_cast<int>(i));
    }
    if (limit_) {
        // The standard is named in the list above the chart; the legend stays short, with the
        // duty cycle and reflection the line is drawn for.
        const QString name = limit_->conditions.empty()
                                 ? QStringLiteral("limit")
                                 : QStringLiteral("limit (%1)").arg(Q(limit_->conditions));
        // A note is appended to the legend entry, as in "limit: no limit of this quantity in the
        // range".
        AddLimit(*Chart(), axes_, limit_->pieces,
                 limit_->note.empty() ? name : name + QStringLiteral(": ") + Q(limit_->note));
        if (limit_->complianceDistance) {
            AddComplianceDistance(
                *Chart(), axes_, *limit_->complianceDistance,
                QStringLiteral("compliance ") +
                    Q(PointText(Quantity(request.x).symbol, *limit_->complianceDistance,
                                *request.xUnit, view_.locale)));
        }
    }
    if (curve_.greatestRange) {
        AddGreatestRange(
            *Chart(), axes_, curve_.greatestRange->x,
            QStringLiteral("greatest range ") +
                Q(PointText(x.symbol, curve_.greatestRange->x, *request.xUnit, view_.locale)));
    }
    status_->setText(labels.operatingPoint);
    behind_ = false;
}

// Handles three cases. With no points it gives the failure text, naming the first failure when
// there is one. With points but no operating point it says the link is outside the range.
// Otherwise it shows the operating point's x and y, separated by three spaces.
QString PlotWindow::OperatingText() const {
    if (!curve_.operatingPoint) {
        if (curve_.points.empty()) {
            return curve_.firstFailure.empty()
                       ? QStringLiteral("No point of the curve can be computed")
                       : QStringLiteral("No point of the curve can be computed: ") +
                             Q(curve_.firstFailure);
        }
        return QStringLiteral("The link lies outside the range");
    }
    const PlotRequest& r = curve_.request;
    const CurvePoint& p = *curve_.operatingPoint;
    return Q(PointText(Quantity(r.x).symbol, p.x, *r.xUnit, view_.locale)) + QStringLiteral("   ") +
           Q(PointText(PlotYSymbol(r.y), p.y, *r.yUnit, view_.locale));
}

// Outside the plot area, or with no curve, the status shows the operating point.
void PlotWindow::ShowPointer(const QPointF& position) {
    QChart* chart = Chart();
    if (curve_.points.empty() || !chart->plotArea().contains(position)) {
        status_->setText(OperatingText());
        return;
    }
    const PlotRequest& r = curve_.request;
    // The pointer's x is converted to the base unit and the curve is evaluated there by
    // PlotValueAt, not read off the computed points. Any failure of either step falls back to the
    // operating point.
    const QPointF value = chart->mapToValue(position);
    try {
        const double xBase = r.xUnit->baseFromShown(value.x());
        const double y = PlotValueAt(view_.link, r, xBase);
        status_->setText(Q(PointText(Quantity(r.x).symbol, value.x(), *r.xUnit, view_.locale)) +
                         QStringLiteral("   ") +
                         Q(PointText(PlotYSymbol(r.y), y, *r.yUnit, view_.locale)));
    } catch (const std::exception&) {
        status_->setText(OperatingText());
    }
}

QString PlotWindow::StatusText() const {
    return status_->text();
}

// Changes that arrived while the window was hidden are applied before it is shown.
void PlotWindow::Open() {
    if (behind_) {
        ShowChoices();
        Redraw();
    }
    ToolWindow::Open();
}

// While hidden, the window only records that it is behind and leaves the work to Open.
void PlotWindow::Follow(const LinkView& view) {
    view_ = view;
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    ShowChoices();
    Redraw();
}

// The exposure choices are read back from the preferences, where the exposure window keeps them.
// Only a redraw is needed, since no control here shows them.
void PlotWindow::FollowExposureChoices() {
    const QSettings settings = UserPreferences();
    exposure_ = ReadExposureChoices(LookupIn(settings));
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    Redraw();
}

// The budget inputs are read back from the preferences, with the same deferral while hidden.
void PlotWindow::FollowBudgetInputs() {
    const QSettings settings = UserPreferences();
    budget_ = BudgetInputsOf(ReadBudgetChoices(LookupIn(settings)));
    if (!isVisible()) {
        behind_ = true;
        return;
    }
    Redraw();
}

// Writes every plot choice on each save, not only the one that changed.
void PlotWindow::SaveChoices() const {
    KeepChoices(PlotChoiceEntries(choices_));
}

// Does nothing when a commit is already running or neither box was typed in. Otherwise it reads
// the typed ends in the units now chosen and checks the range. It then either refuses one box or
// stores, saves, shows and draws the new range.
void PlotWindow::CommitRange(FieldEdit* left) {
    if (committing_ || (!from_->EditedByUser() && !to_->EditedByUser())) {
        return;
    }
    // A message box takes the focus and would finish the editing a second time.
    committing_ = true;
    const auto refuse = [&](FieldEdit* box, const std::string& message) {
        prompts_->ShowMessage(Q(message));
        box->setFocus(Qt::OtherFocusReason);
        // After a modal box the window may still be inactive: the focus then comes back with its
        // activation, which selects nothing, so the text is selected now.
        box->selectAll();
    };
    // Starts from the range in effect, so an end that was not typed in keeps its drawn value.
    RangeChoice range = EffectiveRange();
    range.fromUnit = fromUnit_->currentText().toStdString();
    range.toUnit = toUnit_->currentText().toStdString();
    const auto read = [&](FieldEdit* box, const std::string& unit, double& end) {
        if (!box->EditedByUser()) {
            return true;
        }
        // Read as the tool windows read their inputs; every unit of the distance and the
        // frequency refuses an end that is not positive, as the link and a logarithmic axis need.
        const TypedValue typed =
            ReadTypedValue(choices_.x, box->text().toStdString(), &UnitOrFirst(choices_.x, unit),
                           {.syntax = TypedSyntax::Window, .locale = view_.locale});
        // A missing base value means the text was refused, and typed.refusal says why.
        if (!typed.base) {
            refuse(box, typed.refusal);
            return false;
        }
        end = *typed.base;
        return true;
    };
    // If the first end is refused, the second is not read, so only one message is shown.
    if (read(from_, range.fromUnit, range.from) && read(to_, range.toUnit, range.to)) {
        if (const auto message = CheckRange(range.from, range.to)) {
            // The end just typed is the one to put right; both stay as typed.
            refuse(left->EditedByUser() ? left : (from_->EditedByUser() ? from_ : to_), *message);
        } else {
            range.set = true;
            choices_.Range(choices_.x) = range;
            SaveChoices();
            ShowChoices();
            Redraw();
        }
    }
    // The flag is cleared on every path that reaches here, so the next edit can commit again.
    committing_ = false;
}

void PlotWindow::SwitchRangeUnit() {
    // The range keeps its values; only the units they are shown in change.
    RangeChoice range = EffectiveRange();
    // Marking the range set pins a range that was following the link. From now on it keeps these
    // values whatever the link does.
    range.set = true;
    range.fromUnit = fromUnit_->currentText().toStdString();
    range.toUnit = toUnit_->currentText().toStdString();
    choices_.Range(choices_.x) = range;
    SaveChoices();
    ShowChoices();
    Redraw();
}

void PlotWindow::ChooseXAxis(int index) {
    choices_.x = PlotXKeys()[static_cast<std::size_t>(index)];
    SaveChoices();
    // ShowChoices is needed because the unit lists and range texts belong to the new x quantity.
    ShowChoices();
    Redraw();
}

void PlotWindow::ChooseYAxis(int index) {
    choices_.y = PlotYQuantities()[static_cast<std::size_t>(index)];
    // Clearing the unit lets the new y quantity start in the unit EffectiveYUnit picks for it.
    choices_.yUnit.clear();
    SaveChoices();
    ShowChoices();
    Redraw();
}

void PlotWindow::ChooseYUnit() {
    choices_.yUnit = yUnit_->currentText().toStdString();
    SaveChoices();
    // The unit list already shows the choice, so only a redraw is needed.
    Redraw();
}

void PlotWindow::ChooseLimit(int index) {
    choices_.limit.reset();
    if (index > 0) {
        // Index 0 is "none", so the standard at index i is entry i - 1 of ExposureStandards().
        choices_.limit = ExposureStandards()[static_cast<std::size_t>(index - 1)].standard;
    }
    SaveChoices();
    Redraw();
}

void PlotWindow::ChooseLogarithmic(bool on) {
    choices_.logarithmic = on;
    SaveChoices();
    Redraw();
}

// CSV comes from the curve's own data. Every other format renders the chart view with a title line
// carrying the subject and today's date.
ExportBytes PlotWindow::ImageBytes(ExportFormat format, const ImageSize& size) const {
    if (format == ExportFormat::Csv) {
        const std::string csv = CurveCsv(curve_);
        return {QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), QString()};
    }
    return ChartImageBytes(*chartView_, format,
                           ChartTitleLine(ExportSubject(), QDate::currentDate()), size);
}

// Names the limit's standard as well, since the chart's legend does not.
QString PlotWindow::ExportSubject() const {
    QString subject = Chart()->title();
    if (choices_.limit) {
        subject += QStringLiteral(", limit of ") + Q(StandardInfo(*choices_.limit).name);
    }
    return subject;
}

// Both of these write straight to the given path without a file dialog.
bool PlotWindow::ExportImageTo(const QString& path, ExportFormat format) {
    return WriteExport(*prompts_, path, ImageBytes(format));
}

bool PlotWindow::ExportCsvTo(const QString& path) {
    return WriteExport(*prompts_, path, ImageBytes(ExportFormat::Csv));
}

void PlotWindow::ExportImageCommand() {
    ExportChartImage(*prompts_, *chartView_, ExportSubject());
}

void PlotWindow::ExportCsvCommand() {
    // The file dialog is offered the single CSV format.
    static constexpr ExportFormat kTable[] = {ExportFormat::Csv};
    ExportToFile(*prompts_, "Export CSV", kTable,
                 [this](ExportFormat format) { return ImageBytes(format); });
}

// Copies the view as currently rendered, with overlays, as an image.
void PlotWindow::CopyCommand() {
    QApplication::clipboard()->setImage(chartView_->grab().toImage());
}

}  // namespace zantrix
