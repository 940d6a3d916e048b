// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/immunity/immunity_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "emc/immunity_rows.h"
#include "tools/immunity/immunity_choices.h"
#include "tools/immunity/immunity_points_model.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Built from the view's pointer and length, so the text does not need to end in a zero.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    return text.toStdString();
}

// The test levels of IEC 61000-4-3 (levels 1 to 4), offered in the level's list; any other
// level may be typed.
constexpr const char* kLevelPresets[] = {"1", "3", "10", "30"};

QLineEdit* Box(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    return box;
}

QComboBox* List(const char* name, const QStringList& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    return list;
}

// The tooltip repeats the accessible name, for example "Browse for the cable loss table".
QToolButton* BrowseButton(const char* name, const QString& what, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setAccessibleName(QStringLiteral("Browse for the ") + what);
    button->setToolTip(button->accessibleName());
    return button;
}

// The column of the frequencies' list that says why a frequency is not evaluated.
int FailureColumn() {
    // Returns -1 when no column has the key "failure". Plan passes the result straight to
    // setColumnHidden.
    const auto columns = ImmunityColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (std::string_view(columns[i].key) == "failure") {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The list holds the frequency units in the quantity's own order, under their own names. ShowForm
// finds a stored unit by that name, and Draw looks the chosen name up again.
void FillFrequencyUnits(QComboBox* list) {
    for (const UnitRule& unit : Quantity(Key::Frequency).units) {
        list->addItem(Q(unit.name));
    }
}

// The table filters of the open dialogs: a gain or a rating as CSV, a cable also as Touchstone.
const std::vector<FileFilter> kCsvTables = {{"CSV Table (*.csv)", {"*.csv"}},
                                            {"All Files (*.*)", {"*"}}};
const std::vector<FileFilter> kCableTables = {{"Table (*.csv *.s2p)", {"*.csv", "*.s2p"}},
                                              {"All Files (*.*)", {"*"}}};

}  // namespace

// The order of steps matters here. The controls must exist before ShowForm fills them with the
// saved choices. ShowForm runs with showing_ set, so filling triggers no planning. Plan then makes
// the first plan once the whole form is filled in.
ImmunityWindow::ImmunityWindow(const NumberLocale& locale, std::unique_ptr<ToolPrompts> prompts,
                               QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix Immunity Planner"), QStringLiteral("ImmunityWindow"),
                 kImmunityHelpContext, parent),
      locale_(locale),
      prompts_(KeepingDialogFolder(PromptsOr(std::move(prompts), this),
                                   QStringLiteral("Immunity/dialogFolder"))) {
    BuildControls();
    const QSettings settings = UserPreferences();
    ShowForm(ReadImmunityChoices(LookupIn(settings)));
    Plan();
    resize(1180, 860);
}

ImmunityWindow::~ImmunityWindow() {
    // The list's model shows the plan of report_, which goes before the widgets do; closing the
    // window in QWidget's destructor still lays the list out, so it must show no plan by then.
    model_->Show(nullptr, locale_);
}

QChart* ImmunityWindow::Chart() const {
    return chartView_->chart();
}

// Every control is created as a child of `inputs` or of the window, so Qt deletes them with it.
// The controls are then laid out and connected. Their order in the grid is also the order Tab
// follows.
void ImmunityWindow::BuildControls() {
    QWidget* inputs = new QWidget(this);
    level_ = List("level", {}, inputs);
    for (const char* preset : kLevelPresets) {
        level_->addItem(QString::fromLatin1(preset));
    }
    // The list is editable so any level can be typed. NoInsert keeps a typed level from being
    // added to the presets.
    level_->setEditable(true);
    level_->setInsertPolicy(QComboBox::NoInsert);
    modulation_ = List("modulation", {QStringLiteral("AM"), QStringLiteral("CW")}, inputs);
    depth_ = Box("depth", {}, inputs);
    distance_ = Box("distance", {}, inputs);
    gainSource_ = List("gainSource",
                       {QStringLiteral("constant (dBi)"), QStringLiteral("table file")}, inputs);
    gain_ = Box("gain", QStringLiteral("antenna gain (dBi)"), inputs);
    gainTable_ = Box("gainTable", QStringLiteral("antenna gain table file"), inputs);
    gainBrowse_ = BrowseButton("gainBrowse", QStringLiteral("antenna gain table"), inputs);
    cableSource_ = List("cableSource",
                        {QStringLiteral("constant (dB)"), QStringLiteral("table file")}, inputs);
    cable_ = Box("cable", QStringLiteral("cable loss (dB)"), inputs);
    cableTable_ = Box("cableTable", QStringLiteral("cable loss table file"), inputs);
    cableBrowse_ = BrowseButton("cableBrowse", QStringLiteral("cable loss table"), inputs);
    furtherLosses_ = Box("furtherLosses", {}, inputs);
    vswr_ = Box("vswr", {}, inputs);
    margin_ = Box("margin", {}, inputs);
    ratingSource_ =
        List("ratingSource",
             {QStringLiteral("none"), QStringLiteral("constant (W)"), QStringLiteral("table file")},
             inputs);
    rating_ = Box("rating", QStringLiteral("amplifier rating (W)"), inputs);
    ratingTable_ = Box("ratingTable", QStringLiteral("amplifier rating table file"), inputs);
    ratingBrowse_ = BrowseButton("ratingBrowse", QStringLiteral("amplifier rating table"), inputs);
    start_ = Box("start", {}, inputs);
    startUnit_ = List("startUnit", {}, inputs);
    FillFrequencyUnits(startUnit_);
    startUnit_->setAccessibleName(QStringLiteral("band start unit"));
    stop_ = Box("stop", {}, inputs);
    stopUnit_ = List("stopUnit", {}, inputs);
    FillFrequencyUnits(stopUnit_);
    stopUnit_->setAccessibleName(QStringLiteral("band stop unit"));
    stepKind_ =
        List("stepKind", {QStringLiteral("step (%)"), QStringLiteral("log points")}, inputs);
    step_ = Box("step", QStringLiteral("step (%)"), inputs);
    logPoints_ = Box("logPoints", QStringLiteral("log points"), inputs);
    dwell_ = Box("dwell", {}, inputs);
    positions_ = Box("positions", {}, inputs);
    positions_->setToolTip(
        QStringLiteral("Antenna positions and sides: 2 polarisations x 4 sides"));

    // A figure's source beside its constant, or its table's file and the button that chooses it.
    const auto figure = [](QComboBox* source, QLineEdit* constant, QLineEdit* table,
                           QToolButton* browse) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        // Both the constant box and the table box are placed in the row. ShowSources hides
        // whichever one the chosen source does not use.
        row->addWidget(source);
        row->addWidget(constant, 1);
        row->addWidget(table, 1);
        row->addWidget(browse);
        return row;
    };
    const auto pair = [](QWidget* first, QWidget* second) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first, 1);
        row->addWidget(second);
        return row;
    };
    auto* grid = new QGridLayout(inputs);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Each call fills the next grid row: in column 0 a label that BuddyLabel makes for `buddy`, in
    // column 1 the row's controls.
    const auto add = [&](const QString& label, QWidget* buddy, QLayout* controls) {
        grid->addWidget(BuddyLabel(label, buddy, inputs), row, 0);
        grid->addLayout(controls, row, 1);
        ++row;
    };
    const auto one = [](QWidget* widget) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
        return layout;
    };
    add(QStringLiteral("test &level (V/m)"), level_, one(level_));
    auto* modulationRow = new QHBoxLayout;
    modulationRow->setContentsMargins(0, 0, 0, 0);
    modulationRow->addWidget(modulation_);
    modulationRow->addSpacing(12);
    // The depth label sits inside the modulation row, because depth applies only to AM.
    modulationRow->addWidget(BuddyLabel(QStringLiteral("&depth (%)"), depth_, inputs));
    modulationRow->addWidget(depth_, 1);
    add(QStringLiteral("&modulation"), modulation_, modulationRow);
    add(QStringLiteral("di&stance (m)"), distance_, one(distance_));
    add(QStringLiteral("antenna &gain"), gainSource_,
        figure(gainSource_, gain_, gainTable_, gainBrowse_));
    add(QStringLiteral("ca&ble loss"), cableSource_,
        figure(cableSource_, cable_, cableTable_, cableBrowse_));
    add(QStringLiteral("&further losses (dB)"), furtherLosses_, one(furtherLosses_));
    add(QStringLiteral("antenna &VSWR"), vswr_, one(vswr_));
    add(QStringLiteral("ma&rgin (dB)"), margin_, one(margin_));
    add(QStringLiteral("amplifier ra&ting (P1dB)"), ratingSource_,
        figure(ratingSource_, rating_, ratingTable_, ratingBrowse_));
    add(QStringLiteral("band st&art"), start_, pair(start_, startUnit_));
    add(QStringLiteral("band st&op"), stop_, pair(stop_, stopUnit_));
    auto* spacing = new QHBoxLayout;
    spacing->setContentsMargins(0, 0, 0, 0);
    spacing->addWidget(stepKind_);
    spacing->addWidget(step_, 1);
    spacing->addWidget(logPoints_, 1);
    add(QStringLiteral("s&pacing"), stepKind_, spacing);
    add(QStringLiteral("d&well (s)"), dwell_, one(dwell_));
    add(QStringLiteral("positio&ns"), positions_, one(positions_));
    // Only the controls' column stretches; the labels keep their width.
    grid->setColumnStretch(1, 1);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setAccessibleName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The message shows either a refusal or the frequencies a table leaves out, so it is drawn in
    // the colour used for exceeding.
    QPalette messagePalette = message_->palette();
    messagePalette.setColor(QPalette::WindowText, QColor(kExceedsColour));
    message_->setPalette(messagePalette);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new QChartView(chart, this);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(480, 320);
    chartView_->setAccessibleName(QStringLiteral("Chart"));

    summary_ = new QTableWidget(0, 2, this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setHorizontalHeaderLabels({QStringLiteral("Summary"), QStringLiteral("Value")});
    MakeFigureTable(*summary_, QStringLiteral("Summary"));
    summary_->setWordWrap(true);
    summary_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    summary_->horizontalHeader()->setStretchLastSection(true);
    // The summary and the inputs share one fixed width, so the left column stays 400 pixels wide
    // and the splitter takes all the extra space.
    summary_->setFixedWidth(400);
    inputs->setFixedWidth(400);

    model_ = new ImmunityPointsModel(this);
    frequencies_ = new QTableView(this);
    frequencies_->setObjectName(QStringLiteral("frequencies"));
    frequencies_->setModel(model_);
    MakeFigureTable(*frequencies_, QStringLiteral("Test frequencies"));
    frequencies_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All rows have one fixed height taken from the font, so the view does not have to measure
    // each row of a long plan.
    frequencies_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    frequencies_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    exportImage_ = CommandButton(QStringLiteral("Export &Image..."), this);
    exportCsv_ = CommandButton(QStringLiteral("Export &CSV..."), this);
    copy_ = CommandButton(QStringLiteral("Cop&y"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportImage_);
    buttons->addWidget(exportCsv_);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    // The inputs, their message and the summary in a column beside the chart and the list of
    // frequencies, which share the rest.
    auto* left = new QVBoxLayout;
    left->addWidget(inputs);
    left->addWidget(message_);
    left->addWidget(summary_, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(chartView_);
    splitter->addWidget(frequencies_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    // Three fifths to the chart from the start too: the list's own size would take the most.
    splitter->setSizes({480, 320});
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(splitter, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    // Tab goes down the column of inputs and on to the summary under them, then to the chart and
    // the list, and the buttons under both.
    OrderTabsAsLaidOut();

    // findChildren searches recursively, so this also reaches the line edit inside the editable
    // level list. A typed level is therefore planned when its editing finishes.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::editingFinished, this, &ImmunityWindow::InputChanged);
    }
    // Connected to `activated`, which only a user's choice emits. The setCurrentIndex calls in
    // ShowForm therefore do not plan.
    for (QComboBox* list : {modulation_, gainSource_, cableSource_, ratingSource_, startUnit_,
                            stopUnit_, stepKind_, level_}) {
        connect(list, &QComboBox::activated, this, &ImmunityWindow::InputChanged);
    }
    connect(gainBrowse_, &QToolButton::clicked, this,
            [this] { Browse(gainTable_, "Antenna Gain Table", kCsvTables); });
    connect(cableBrowse_, &QToolButton::clicked, this,
            [this] { Browse(cableTable_, "Cable Loss Table", kCableTables); });
    connect(ratingBrowse_, &QToolButton::clicked, this,
            [this] { Browse(ratingTable_, "Amplifier Rating Table", kCsvTables); });
    connect(exportImage_, &QPushButton::clicked, this, &ImmunityWindow::ExportImageCommand);
    connect(exportCsv_, &QPushButton::clicked, this, &ImmunityWindow::ExportCsvCommand);
    connect(copy_, &QPushButton::clicked, this, &ImmunityWindow::CopyCommand);
}

// The index-to-enum casts depend on each list's items being in the enum's order. Gain and cable
// list constant then table; rating lists none, constant, table; spacing lists step then log
// points; modulation lists AM first.
ImmunityForm ImmunityWindow::Form() const {
    ImmunityForm form;
    form.level = S(level_->currentText());
    form.modulation = modulation_->currentIndex() == 0 ? Modulation::Am : Modulation::Cw;
    form.depth = S(depth_->text());
    form.distance = S(distance_->text());
    form.gainSource = static_cast<FigureSource>(gainSource_->currentIndex());
    form.gain = S(gain_->text());
    form.gainTable = S(gainTable_->text());
    form.cableSource = static_cast<FigureSource>(cableSource_->currentIndex());
    form.cable = S(cable_->text());
    form.cableTable = S(cableTable_->text());
    form.furtherLosses = S(furtherLosses_->text());
    form.vswr = S(vswr_->text());
    form.margin = S(margin_->text());
    form.ratingSource = static_cast<RatingSource>(ratingSource_->currentIndex());
    form.rating = S(rating_->text());
    form.ratingTable = S(ratingTable_->text());
    form.start = S(start_->text());
    form.startUnit = S(startUnit_->currentText());
    form.stop = S(stop_->text());
    form.stopUnit = S(stopUnit_->currentText());
    form.stepKind = static_cast<StepKind>(stepKind_->currentIndex());
    form.step = S(step_->text());
    form.logPoints = S(logPoints_->text());
    form.dwell = S(dwell_->text());
    form.positions = S(positions_->text());
    return form;
}

// While showing_ is set, InputChanged returns at once, so no plan is made from a half-filled form.
void ImmunityWindow::ShowForm(const ImmunityForm& form) {
    showing_ = true;
    level_->setEditText(Q(form.level));
    modulation_->setCurrentIndex(form.modulation == Modulation::Am ? 0 : 1);
    depth_->setText(Q(form.depth));
    distance_->setText(Q(form.distance));
    gainSource_->setCurrentIndex(static_cast<int>(form.gainSource));
    gain_->setText(Q(form.gain));
    gainTable_->setText(Q(form.gainTable));
    cableSource_->setCurrentIndex(static_cast<int>(form.cableSource));
    cable_->setText(Q(form.cable));
    cableTable_->setText(Q(form.cableTable));
    furtherLosses_->setText(Q(form.furtherLosses));
    vswr_->setText(Q(form.vswr));
    margin_->setText(Q(form.margin));
    ratingSource_->setCurrentIndex(static_cast<int>(form.ratingSource));
    rating_->setText(Q(form.rating));
    ratingTable_->setText(Q(form.ratingTable));
    start_->setText(Q(form.start));
    // A unit name the list does not hold makes findText return -1, which leaves the list with no
    // current unit.
    startUnit_->setCurrentIndex(startUnit_->findText(Q(form.startUnit)));
    stop_->setText(Q(form.stop));
    stopUnit_->setCurrentIndex(stopUnit_->findText(Q(form.stopUnit)));
    stepKind_->setCurrentIndex(static_cast<int>(form.stepKind));
    step_->setText(Q(form.step));
    logPoints_->setText(Q(form.logPoints));
    dwell_->setText(Q(form.dwell));
    positions_->setText(Q(form.positions));
    ShowSources();
    showing_ = false;
}

// Only the controls that ReadImmunityForm will read are shown or enabled. With no rating, the
// constant box stays visible but disabled. Depth is enabled only for AM, which is the only case in
// which it is read.
void ImmunityWindow::ShowSources() {
    const auto show = [](bool table, QLineEdit* constant, QLineEdit* file, QToolButton* browse) {
        constant->setVisible(!table);
        file->setVisible(table);
        browse->setVisible(table);
    };
    show(gainSource_->currentIndex() == static_cast<int>(FigureSource::Table), gain_, gainTable_,
         gainBrowse_);
    show(cableSource_->currentIndex() == static_cast<int>(FigureSource::Table), cable_, cableTable_,
         cableBrowse_);
    const auto rating = static_cast<RatingSource>(ratingSource_->currentIndex());
    show(rating == RatingSource::Table, rating_, ratingTable_, ratingBrowse_);
    rating_->setEnabled(rating == RatingSource::Constant);
    const bool points = stepKind_->currentIndex() == static_cast<int>(StepKind::LogPoints);
    step_->setVisible(!points);
    logPoints_->setVisible(points);
    depth_->setEnabled(modulation_->currentIndex() == 0);
}

// Steps run in order. First the right boxes are shown. Next the choices are kept so the next
// window opens with them. Last the test is planned again from the form as it now stands.
void ImmunityWindow::InputChanged() {
    if (showing_) {
        return;
    }
    ShowSources();
    KeepChoices(ImmunityChoiceEntries(Form()));
    Plan();
}

// The whole report is remade from the boxes on every change. Assigning report_ destroys the old
// plan that the model points into, which is why the model is detached first and re-attached
// afterwards.
void ImmunityWindow::Plan() {
    // The list shows no plan while the plan is replaced.
    model_->Show(nullptr, locale_);
    report_ = MakeImmunityReport(Form(), locale_);
    const bool planned = report_.plan.has_value();
    model_->Show(planned ? &*report_.plan : nullptr, locale_);
    // The reasons' column where a table leaves frequencies out, and the first reason above.
    frequencies_->setColumnHidden(FailureColumn(), report_.notEvaluated.empty());
    message_->setText(Q(planned ? report_.notEvaluated : report_.refusal));
    // The message takes no space when it has nothing to say.
    message_->setVisible(!message_->text().isEmpty());
    // Export and Copy are enabled only while there is a plan; CSV export also refuses without one.
    for (QPushButton* button : {exportImage_, exportCsv_, copy_}) {
        button->setEnabled(planned);
    }
    FillSummary();
    Draw();
}

// The table is rebuilt from zero each time. Summary rows with empty text are left out, and the
// table owns the items it is given.
void ImmunityWindow::FillSummary() {
    summary_->setRowCount(0);
    for (const ReportRow& r : report_.summary) {
        if (r.text.empty()) {
            continue;
        }
        const int row = summary_->rowCount();
        summary_->insertRow(row);
        summary_->setItem(row, 0, new QTableWidgetItem(Q(r.label)));
        auto* value = new QTableWidgetItem(Q(r.text));
        if (const std::optional<QColor> colour = StateColour(r.state)) {
            value->setForeground(*colour);
        }
        summary_->setItem(row, 1, value);
    }
    summary_->resizeRowsToContents();
}

void ImmunityWindow::Draw() {
    QChart& chart = *Chart();
    // Without a plan the curves are cleared too, so nothing computed for an earlier plan outlives
    // it.
    if (!report_.plan) {
        ClearChart(chart);
        curves_ = ImmunityCurves{};
        chart.setTitle(QStringLiteral("No plan"));
        chartView_->setAccessibleDescription(chart.title());
        return;
    }
    // The band's axis in the unit its start is typed in: "80 MHz to 1 GHz" reads in MHz.
    const UnitRule* xUnit = FindUnit(Key::Frequency, S(startUnit_->currentText()));
    // The curves are computed in the axis unit. FindUnit looks up the name that FillFrequencyUnits
    // put into the list.
    curves_ = ComputeImmunityCurves(*report_.plan, *xUnit);
    const auto text = [this](std::string_view key) {
        const ReportRow* row = FindRow(report_.summary, key);
        return row ? Q(row->text) : QString();
    };
    ChartLabels labels;
    labels.xTitle = QStringLiteral("Frequency f (") + Q(xUnit->name) + QStringLiteral(")");
    labels.yTitle = QStringLiteral("Power P (W)");
    labels.curve = QStringLiteral("required power");
    labels.operatingPoint = QStringLiteral("worst: ") + text("worstFrequency_Hz") +
                            QStringLiteral(", ") + text("worstPower_W");
    labels.operatingPointName = QStringLiteral("worst frequency");
    // The powers of all rated pieces are flattened into one list and passed to BuildChart
    // alongside the required curve.
    std::vector<double> rated;
    for (const auto& piece : curves_.rated) {
        for (const CurvePoint& p : piece) {
            rated.push_back(p.y);
        }
    }
    chart.setTitle(QStringLiteral("Required amplifier power against frequency"));
    chartView_->setAccessibleDescription(chart.title());
    const ChartAxes axes = BuildChart(chart, curves_.required, labels, rated);
    // A rating line is drawn only when the plan has one. The shortfall below is always added, even
    // when it holds no points.
    if (!curves_.rated.empty()) {
        AddLimit(chart, axes, curves_.rated, QStringLiteral("rated power (P1dB)"));
    }
    AddShortfall(chart, axes, curves_.shortfall, QStringLiteral("short of power"));
}

void ImmunityWindow::Browse(QLineEdit* path, const char* title,
                            const std::vector<FileFilter>& filters) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = title;
    request.filters = filters;
    // Only a chosen file changes the box and plans again. A cancelled dialog leaves the form as it
    // was.
    if (const std::optional<QString> chosen = prompts_->ChooseOpenFile(request)) {
        path->setText(*chosen);
        InputChanged();
    }
}

QString ImmunityWindow::ExportSubject() const {
    QString subject = Chart()->title();
    const ReportRow* level = FindRow(report_.summary, "testLevel_Vm");
    const ReportRow* modulation = FindRow(report_.summary, "modulation");
    // The test level and modulation are added only when both summary rows exist. Without a plan
    // the chart's title is "No plan" and nothing is added.
    if (level && modulation) {
        subject += QStringLiteral(", IEC 61000-4-3 test level ") + Q(level->text) +
                   QStringLiteral(" ") + Q(modulation->text);
    }
    return subject;
}

ExportBytes ImmunityWindow::ExportBytesOf(ExportFormat format, const ImageSize& size) const {
    // The three image formats are all drawn from the chart view, with a title line carrying
    // today's date. CSV needs a plan. HTML, and any value not listed, ends in the failure after
    // the switch.
    switch (format) {
        case ExportFormat::Png:
        case ExportFormat::Svg:
        case ExportFormat::Pdf:
            return ChartImageBytes(*chartView_, format,
                                   ChartTitleLine(ExportSubject(), QDate::currentDate()), size);
        case ExportFormat::Csv: {
            if (!report_.plan) {
                return ExportBytes::Failed(QStringLiteral("there is no plan"));
            }
            const std::string csv = ImmunityCsv(*report_.plan);
            return {QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), QString()};
        }
        case ExportFormat::Html:
            break;
    }
    return ExportBytes::Failed(QStringLiteral("unknown format"));
}

void ImmunityWindow::ExportImageCommand() {
    ExportChartImage(*prompts_, *chartView_, ExportSubject());
}

void ImmunityWindow::ExportCsvCommand() {
    // The CSV command offers only the CSV format.
    static constexpr ExportFormat kTable[] = {ExportFormat::Csv};
    ExportToFile(*prompts_, "Export CSV", kTable,
                 [this](ExportFormat format) { return ExportBytesOf(format); });
}

void ImmunityWindow::CopyCommand() {
    // The clipboard text is dated with the local date and time in ISO form.
    const std::string date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    QApplication::clipboard()->setText(Q(ImmunityReportText(report_, date)));
}

}  // namespace zantrix
