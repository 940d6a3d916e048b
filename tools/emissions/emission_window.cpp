// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_window.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "core/frequency_text.h"
#include "core/typed_value.h"
#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "emc/limit_line_file.h"
#include "emc/reading_level.h"
#include "platform/files/file_replace.h"
#include "report/report_chart_svg.h"
#include "report/report_date.h"
#include "report/test_report_html.h"
#include "text/utf8_path.h"
#include "tools/emissions/chain_editor.h"
#include "tools/emissions/emission_choices.h"
#include "tools/emissions/readings_model.h"
#include "tools/shared/html_pdf.h"
#include "tools/shared/plot_chart.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Shorthands for the QString and UTF-8 conversions used throughout the window.
QString Q(std::string_view text) {
    return ToQString(text);
}

std::string S(const QString& text) {
    return ToUtf8(text);
}

// A read-only table that selects whole rows and shows no row numbers; the summary table is built
// on it.
QTableWidget* Table(int columns, const QString& name, QWidget* parent) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setAccessibleName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    return table;
}

// Dialog filters for scan files; the last entry lets any file be chosen.
const std::vector<FileFilter> kReadingsFilters = {
    {"Scans (*.csv *.txt *.dat *.asc)", {"*.csv", "*.txt", "*.dat", "*.asc"}},
    {"All Files (*.*)", {"*"}}};

const std::vector<FileFilter> kLimitFilters = {{"Limit Lines (*.csv *.txt)", {"*.csv", "*.txt"}},
                                               {"All Files (*.*)", {"*"}}};

// The last entry of the limit list, which reads a limit-line file.
const QString kLimitFromFile = QStringLiteral("Limit from File...");

// The rows of the limit's form: the list, the status of a limit file, the measuring distance
// (hidden for a conducted limit), the detector.
constexpr int kDistanceRow = 2;

// The source named in the messages about pasted readings.
constexpr std::string_view kClipboard = "clipboard";

}  // namespace

// The kept choices are read before the controls exist and shown after them, in an order that
// matters. ReadKeptLimitFile refills the list that BuildControls makes, ShowChoices can then
// select its File entry, and ShowLimitKind gives the editor its quantity before a chain is opened.
// The first Evaluate gives an empty result and chart before the kept chain file is opened quietly.
EmissionWindow::EmissionWindow(const NumberLocale& locale, std::unique_ptr<ToolPrompts> prompts,
                               QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix EMC Emissions"), QStringLiteral("EmissionWindow"),
                 kEmcEmissionsHelpContext, parent),
      locale_(locale),
      prompts_(KeepingDialogFolder(PromptsOr(std::move(prompts), this),
                                   QStringLiteral("Emission/dialogFolder"))) {
    const QSettings settings = UserPreferences();
    const EmissionChoices choices = ReadEmissionChoices(LookupIn(settings));
    check_ = choices.check;
    distanceUnitName_ = choices.distanceUnit;
    BuildControls();
    ReadKeptLimitFile(choices.limitFile);
    ShowChoices();
    ShowLimitKind();
    Evaluate(Tell::Never);
    if (!choices.chainFile.empty()) {
        chain_->OpenFile(PathFromUtf8(choices.chainFile), true);
    }
    resize(1360, 960);
}

EmissionWindow::~EmissionWindow() {
    // A box that loses the focus while the window's widgets go would finish its editing into a
    // window that is half gone.
    disconnect(distance_, nullptr, this, nullptr);
    // The tables' models read the scan, which goes before the widgets that show them; and the
    // peak settings' boxes would evaluate it again as they lose the focus.
    for (QObject* box : {static_cast<QObject*>(excursion_), static_cast<QObject*>(acceptance_),
                         static_cast<QObject*>(maxPeaks_)}) {
        disconnect(box, nullptr, this, nullptr);
    }
    // The editor is a child widget and outlives this body; clearing its callbacks keeps a change
    // during teardown from calling into a window that is being destroyed.
    chain_->changed = nullptr;
    chain_->fileChanged = nullptr;
    resultsModel_->Show(nullptr, locale_);
    suspectsModel_->Show(nullptr, locale_);
}

QChart* EmissionWindow::ChartOf() const {
    return chartView_->chart();
}

void EmissionWindow::BuildControls() {
    // The measurement chain, in signal order from the antenna to the receiver.
    chain_ = new ChainEditor(*prompts_, this);
    // A change of the chain re-evaluates and tells only of more unevaluated readings than before;
    // opening or saving a chain file saves the choices, so the next run opens the same file.
    chain_->changed = [this] { Evaluate(Tell::IfMore); };
    chain_->fileChanged = [this] { SaveChoices(); };

    // What the readings are checked against.
    limit_ = new QComboBox(this);
    // Filled before the kept limit file is read, so at first the list holds only the built-in
    // limits and "Limit from File...".
    FillLimitList();
    limitStatus_ = new QLabel(this);
    limitStatus_->setObjectName(QStringLiteral("limitStatus"));
    limitStatus_->setWordWrap(true);
    limitStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until ShowLimitStatus has a file name or a failure to show.
    limitStatus_->hide();
    distance_ = new QLineEdit(this);
    distanceUnit_ = new QComboBox(this);
    for (const UnitRule& unit : Quantity(Key::Distance).units) {
        distanceUnit_->addItem(Q(unit.name));
    }
    distanceUnit_->setAccessibleName(QStringLiteral("distance unit"));
    detector_ = new QComboBox(this);
    // Entry 0 stands for a check with no detector, and the detectors follow from entry 1;
    // ShowChoices and ChooseDetector both use this mapping.
    detector_->addItem(QStringLiteral("each band's own"));
    for (const Detector detector : {Detector::QuasiPeak, Detector::Average, Detector::Peak}) {
        detector_->addItem(Q(DetectorName(detector)));
    }
    detector_->setToolTip(
        QStringLiteral("The detector of readings that name none: each band's own is quasi-peak "
                       "up to 1 GHz and average above"));
    auto* distanceRow = new QHBoxLayout;
    distanceRow->addWidget(distance_, 1);
    distanceRow->addWidget(distanceUnit_);
    auto* checkBox = new QGroupBox(QStringLiteral("Limit"), this);
    checkLayout_ = new QFormLayout(checkBox);
    checkLayout_->addRow(BuddyLabel(QStringLiteral("l&imit"), limit_, this), limit_);
    checkLayout_->addRow(limitStatus_);
    checkLayout_->addRow(BuddyLabel(QStringLiteral("measuring &distance"), distance_, this),
                         distanceRow);
    checkLayout_->addRow(BuddyLabel(QStringLiteral("d&etector"), detector_, this), detector_);

    // The readings: typed one at a time, or a whole scan from a file or the clipboard.
    frequency_ = new QLineEdit(this);
    frequencyUnit_ = new QComboBox(this);
    for (const UnitRule& unit : Quantity(Key::Frequency).units) {
        frequencyUnit_->addItem(Q(unit.name));
    }
    frequencyUnit_->setCurrentText(QStringLiteral("MHz"));
    frequencyUnit_->setAccessibleName(QStringLiteral("frequency unit"));
    level_ = new QLineEdit(this);
    levelUnit_ = new QComboBox(this);
    for (const UnitRule& unit : ReadingLevelField().units) {
        levelUnit_->addItem(Q(unit.name));
    }
    levelUnit_->setAccessibleName(QStringLiteral("level unit"));
    addReading_ = CommandButton(QStringLiteral("Add Readin&g"), this);
    loadReadings_ = CommandButton(QStringLiteral("Load &Readings..."), this);
    pasteReadings_ = CommandButton(QStringLiteral("&Paste Readings"), this);
    pasteReadings_->setToolTip(QStringLiteral(
        "Readings as CSV text on the clipboard: frequency, level and an optional detector"));
    removeReadings_ = CommandButton(QStringLiteral("Re&move Readings"), this);
    clearReadings_ = CommandButton(QStringLiteral("Clear"), this);
    clearReadings_->setAccessibleName(QStringLiteral("Clear readings"));
    fileLevelUnit_ = new QComboBox(this);
    // Entry 0 leaves each file its own unit; FileLevelUnit reads the text of any later entry back
    // as a LevelUnit.
    fileLevelUnit_->addItem(QStringLiteral("as each file says"));
    for (const LevelUnit unit : {LevelUnit::dBm, LevelUnit::dBuV, LevelUnit::dBmV}) {
        fileLevelUnit_->addItem(Q(LevelUnitName(unit)));
    }
    fileLevelUnit_->setAccessibleName(QStringLiteral("Level unit of scan files that name none"));
    fileLevelUnit_->setToolTip(QStringLiteral(
        "The level unit of scan files that name none, such as bare columns of frequency and "
        "level; a file that names its unit is read in it"));
    auto* readingsBox = new QGroupBox(QStringLiteral("Readings"), this);
    auto* readingsLayout = new QGridLayout(readingsBox);
    readingsLayout->addWidget(BuddyLabel(QStringLiteral("&frequency"), frequency_, this), 0, 0);
    readingsLayout->addWidget(frequency_, 0, 1);
    readingsLayout->addWidget(frequencyUnit_, 0, 2);
    readingsLayout->addWidget(BuddyLabel(QStringLiteral("&level"), level_, this), 1, 0);
    readingsLayout->addWidget(level_, 1, 1);
    readingsLayout->addWidget(levelUnit_, 1, 2);
    readingsLayout->addWidget(addReading_, 1, 3);
    auto* readingButtons = new QHBoxLayout;
    for (QPushButton* button : {loadReadings_, pasteReadings_, removeReadings_, clearReadings_}) {
        readingButtons->addWidget(button);
    }
    readingsLayout->addLayout(readingButtons, 2, 0, 1, 4);
    auto* fileUnitLabel = new QLabel(QStringLiteral("files' level unit"), this);
    fileUnitLabel->setBuddy(fileLevelUnit_);
    readingsLayout->addWidget(fileUnitLabel, 3, 0);
    readingsLayout->addWidget(fileLevelUnit_, 3, 1, 1, 2);
    readingsLayout->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(checkBox);
    right->addWidget(readingsBox);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(chain_, 3);
    top->addLayout(right, 2);

    // The results: one row a reading, in the columns of the command line's table.
    resultsModel_ = new ReadingsModel(this);
    results_ = new QTableView(this);
    results_->setModel(resultsModel_);
    results_->setAccessibleName(QStringLiteral("Results"));
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In the order given until a column's title is clicked.
    results_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    results_->setSortingEnabled(true);
    results_->setToolTip(QStringLiteral(
        "Click a title to sort by it; Ctrl+C copies the selected readings, tab-separated"));
    auto* copyRows = new QAction(QStringLiteral("&Copy"), results_);
    copyRows->setShortcut(QKeySequence::Copy);
    // With a widget shortcut, Ctrl+C copies rows only while the results table has the focus, which
    // leaves the key to the other widgets.
    copyRows->setShortcutContext(Qt::WidgetShortcut);
    auto* copyAll = new QAction(QStringLiteral("Copy &All"), results_);
    results_->addAction(copyRows);
    results_->addAction(copyAll);
    // The two actions make up the table's context menu.
    results_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copyRows, &QAction::triggered, this, &EmissionWindow::CopyRowsCommand);
    connect(copyAll, &QAction::triggered, this, &EmissionWindow::CopyTableCommand);
    // Each column as wide as its texts, measured on the rows about the view, not on 10^5 rows.
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->horizontalHeader()->setResizeContentsPrecision(200);
    results_->verticalHeader()->hide();
    results_->setWordWrap(false);
    results_->setTabKeyNavigation(false);

    // Two columns, label and text, filled by FillSummary; nothing can be selected, since the table
    // only shows rows.
    summary_ = Table(2, QStringLiteral("Summary"), this);
    summary_->horizontalHeader()->hide();
    summary_->setWordWrap(true);
    summary_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    summary_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    summary_->setSelectionMode(QAbstractItemView::NoSelection);
    summary_->setTabKeyNavigation(false);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new PlotView(chart, this);
    // Tall enough that the level axis keeps a readable label at each tick under the title, the
    // frequency axis and the legend: below that the chart elides its labels to "...".
    chartView_->setMinimumSize(420, 380);
    chartView_->setAccessibleName(QStringLiteral("Chart"));
    chartView_->setFocusPolicy(Qt::StrongFocus);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(chartView_, 2);

    exportImage_ = CommandButton(QStringLiteral("E&xport Image..."), this);
    exportCsv_ = CommandButton(QStringLiteral("Export &CSV..."), this);
    exportReport_ = CommandButton(QStringLiteral("Export Repor&t..."), this);
    exportReport_->setToolTip(QStringLiteral(
        "The test report (HTML or PDF): the chain with its files' SHA-256, the limit, the summary, "
        "the chart, the suspects and the readings"));
    copy_ = CommandButton(QStringLiteral("Cop&y"), this);
    copy_->setToolTip(QStringLiteral(
        "The summary, a line of label and text each (Ctrl+C in the readings copies them)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportImage_);
    buttons->addWidget(exportCsv_);
    buttons->addWidget(exportReport_);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(top, 0);
    // The suspects of the peak search, beside every reading.
    excursion_ = new QDoubleSpinBox(this);
    // The peak boxes start at the PeakOptions defaults; Evaluate reads them on every call, so they
    // must exist before the constructor's first Evaluate.
    excursion_->setRange(0.0, 200.0);
    excursion_->setDecimals(1);
    excursion_->setSuffix(QStringLiteral(" dB"));
    excursion_->setValue(PeakOptions{}.excursion_dB);
    excursion_->setAccessibleName(QStringLiteral("Peak excursion"));
    excursion_->setToolTip(QStringLiteral(
        "A peak stands this far above the trace on each side before a higher reading"));
    acceptance_ = new QDoubleSpinBox(this);
    acceptance_->setRange(-200.0, 200.0);
    acceptance_->setDecimals(1);
    acceptance_->setSuffix(QStringLiteral(" dB"));
    acceptance_->setValue(PeakOptions{}.acceptance_dB);
    acceptance_->setAccessibleName(QStringLiteral("Acceptance"));
    acceptance_->setToolTip(
        QStringLiteral("A peak within this of its limit, or over it, is a suspect"));
    maxPeaks_ = new QSpinBox(this);
    // At least one suspect, so the count that Evaluate casts to size_t is never zero.
    maxPeaks_->setRange(1, 10000);
    maxPeaks_->setValue(static_cast<int>(PeakOptions{}.maxPeaks));
    maxPeaks_->setAccessibleName(QStringLiteral("Most suspects listed"));
    suspectsModel_ = new ReadingsModel(this);
    suspects_ = new QTableView(this);
    suspects_->setModel(suspectsModel_);
    suspects_->setAccessibleName(QStringLiteral("Suspects"));
    suspects_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    suspects_->setSelectionBehavior(QAbstractItemView::SelectRows);
    suspects_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    suspects_->setMinimumHeight(160);
    suspects_->verticalHeader()->hide();
    suspects_->setWordWrap(false);
    suspects_->setTabKeyNavigation(false);
    exportSuspects_ = CommandButton(QStringLiteral("Export Suspects..."), this);
    copySuspects_ = CommandButton(QStringLiteral("Copy Suspects"), this);
    auto* peakRow = new QHBoxLayout;
    for (const auto& [text, box] :
         {std::pair{QStringLiteral("excursion"), static_cast<QWidget*>(excursion_)},
          std::pair{QStringLiteral("acceptance"), static_cast<QWidget*>(acceptance_)},
          std::pair{QStringLiteral("at most"), static_cast<QWidget*>(maxPeaks_)}}) {
        // Each label is made the buddy of its box, which ties the text to the box for
        // accessibility.
        auto* label = new QLabel(text, this);
        label->setBuddy(box);
        peakRow->addWidget(label);
        peakRow->addWidget(box);
    }
    peakRow->addStretch(1);
    auto* suspectButtons = new QHBoxLayout;
    suspectButtons->addStretch(1);
    suspectButtons->addWidget(exportSuspects_);
    suspectButtons->addWidget(copySuspects_);
    auto* suspectsBox = new QGroupBox(QStringLiteral("Suspects of the peak search"), this);
    auto* suspectsLayout = new QVBoxLayout(suspectsBox);
    suspectsLayout->addLayout(peakRow);
    suspectsLayout->addWidget(suspects_, 1);
    suspectsLayout->addLayout(suspectButtons);
    auto* tables = new QHBoxLayout;
    tables->addWidget(results_, 1);
    tables->addWidget(suspectsBox, 1);
    layout->addLayout(tables, 3);
    layout->addLayout(bottom, 5);
    layout->addLayout(buttons);
    // The tab order follows the layout, so it is set only after every widget is placed.
    OrderTabsAsLaidOut();

    // activated fires only on the user's choice, not on setCurrentIndex, so the lists that
    // ShowChoices sets do not run these handlers.
    connect(limit_, &QComboBox::activated, this, &EmissionWindow::ChooseLimit);
    connect(detector_, &QComboBox::activated, this, &EmissionWindow::ChooseDetector);
    // The distance is committed when editing ends, by Return or by losing the focus, not at each
    // keystroke.
    connect(distance_, &QLineEdit::editingFinished, this, &EmissionWindow::CommitDistance);
    connect(distanceUnit_, &QComboBox::activated, this, &EmissionWindow::SwitchDistanceUnit);
    // Return in the frequency box moves on to the level, and Return in the level box adds the
    // reading.
    connect(frequency_, &QLineEdit::returnPressed, this, [this] { level_->setFocus(); });
    connect(level_, &QLineEdit::returnPressed, this, &EmissionWindow::AddReadingCommand);
    connect(addReading_, &QPushButton::clicked, this, &EmissionWindow::AddReadingCommand);
    connect(loadReadings_, &QPushButton::clicked, this, &EmissionWindow::LoadReadingsCommand);
    connect(pasteReadings_, &QPushButton::clicked, this, &EmissionWindow::PasteReadingsCommand);
    connect(removeReadings_, &QPushButton::clicked, this, &EmissionWindow::RemoveReadingsCommand);
    connect(clearReadings_, &QPushButton::clicked, this, &EmissionWindow::ClearReadingsCommand);
    connect(exportImage_, &QPushButton::clicked, this, &EmissionWindow::ExportImageCommand);
    connect(exportCsv_, &QPushButton::clicked, this, &EmissionWindow::ExportCsvCommand);
    connect(exportReport_, &QPushButton::clicked, this, &EmissionWindow::ExportReportCommand);
    connect(copy_, &QPushButton::clicked, this, &EmissionWindow::CopyCommand);
    connect(exportSuspects_, &QPushButton::clicked, this, &EmissionWindow::ExportSuspectsCommand);
    connect(copySuspects_, &QPushButton::clicked, this, &EmissionWindow::CopySuspectsCommand);
    // The peak settings re-evaluate when editing a box ends, not at each step of its arrows.
    for (QDoubleSpinBox* box : {excursion_, acceptance_}) {
        connect(box, &QDoubleSpinBox::editingFinished, this, &EmissionWindow::ChoosePeakOptions);
    }
    connect(maxPeaks_, &QSpinBox::editingFinished, this, &EmissionWindow::ChoosePeakOptions);
}

void EmissionWindow::ShowChoices() {
    // The blockers keep the changes below from running the handlers. A File limit is not among the
    // built-ins, so find returns their end and the index equals their count, which is the "File:"
    // entry; with five built-ins, for example, the File limit is at index 5 and "Limit from
    // File..." at 6.
    const QSignalBlocker blockLimit(limit_);
    const QSignalBlocker blockDetector(detector_);
    const QSignalBlocker blockUnit(distanceUnit_);
    // The limit-line file's entry follows the built-in limits.
    limit_->setCurrentIndex(static_cast<int>(
        std::ranges::find(EmissionLimits(), check_.limit, &LimitDefinition::limit) -
        EmissionLimits().begin()));
    ShowLimitStatus();
    // Entry 0 means no detector, and a detector is shown at 1 plus its value, so the entries added
    // in BuildControls must follow the enum's order.
    detector_->setCurrentIndex(check_.detector ? 1 + static_cast<int>(*check_.detector) : 0);
    distanceUnit_->setCurrentText(Q(distanceUnitName_));
    // distanceUnitName_ comes only from ReadEmissionChoices (checked there), from a typed unit or
    // from this list's unit names, so the lookup is dereferenced unchecked.
    const UnitRule* unit = FindUnit(Key::Distance, distanceUnitName_);
    distance_->setText(Q(DisplayText(*unit, check_.distance, locale_)));
    // Clearing the modified flag keeps CommitDistance from taking the text written here as typed
    // input.
    distance_->setModified(false);
}

// The limit file is kept whenever one is loaded, even while a built-in limit is chosen, so the
// next run lists it again.
void EmissionWindow::SaveChoices() const {
    KeepChoices(EmissionChoiceEntries({PathText(chain_->File()), check_, distanceUnitName_,
                                       check_.file ? check_.file->file : std::string()}));
}

// The chain, the ChainEditor's.

const ChainDescription& EmissionWindow::Chain() const {
    return chain_->Description();
}

const std::filesystem::path& EmissionWindow::ChainFile() const {
    return chain_->File();
}

QTableWidget* EmissionWindow::ChainTable() const {
    return chain_->Table();
}

QComboBox* EmissionWindow::KindList() const {
    return chain_->KindList();
}

QDoubleSpinBox* EmissionWindow::AttenuationBox() const {
    return chain_->AttenuationBox();
}

QComboBox* EmissionWindow::InterpolationList() const {
    return chain_->InterpolationList();
}

QLabel* EmissionWindow::ChainStatus() const {
    return chain_->Status();
}

void EmissionWindow::AddElementCommand() {
    chain_->AddElementCommand();
}

void EmissionWindow::RemoveElementCommand() {
    chain_->RemoveElementCommand();
}

void EmissionWindow::MoveElementCommand(int step) {
    chain_->MoveElementCommand(step);
}

void EmissionWindow::OpenChainCommand() {
    chain_->OpenCommand();
}

void EmissionWindow::SaveChainCommand() {
    chain_->SaveCommand();
}

// The check.

void EmissionWindow::FillLimitList() {
    // Clearing and refilling moves the current index, so signals are blocked here; ShowChoices
    // sets the index afterwards.
    const QSignalBlocker block(limit_);
    limit_->clear();
    for (const LimitDefinition& info : EmissionLimits()) {
        limit_->addItem(Q(info.name));
    }
    // The file's entry sits right after the built-ins, at the index that ShowChoices computes for
    // a File limit.
    if (check_.file) {
        limit_->addItem(QStringLiteral("File: ") + Q(check_.file->name));
    }
    // Always the last entry: ChooseLimit treats the last index as this command.
    limit_->addItem(kLimitFromFile);
}

// The limit-line file a window last used, read again quietly: one that no longer reads leaves
// the default limit, and the status under the list says why.
void EmissionWindow::ReadKeptLimitFile(const std::string& file) {
    // With no kept file there is nothing to read and no status to show.
    if (file.empty()) {
        return;
    }
    try {
        // check_.file is set only if the file reads; on a throw it stays empty, and the list gets
        // no File entry.
        check_.file = ReadLimitLineFile(PathFromUtf8(file));
        FillLimitList();
    } catch (const std::exception& failure) {
        // A kept File limit whose file no longer reads falls back to the default limit; a built-in
        // limit stays as it is.
        if (check_.limit == EmissionLimit::File) {
            check_.limit = EmissionCheck{}.limit;
        }
        // ShowLimitStatus shows this under the list until a limit file is read.
        limitFailure_ = std::string("The limit file last used was not read: ") + failure.what();
    }
}

void EmissionWindow::ShowLimitStatus() {
    // The file's name is shown only while its limit is chosen; otherwise the kept file's failure
    // is shown, if there is one.
    const bool fromFile = check_.limit == EmissionLimit::File && check_.file;
    const std::string text = fromFile ? "Limit line from " + check_.file->file : limitFailure_;
    limitStatus_->setText(Q(text));
    limitStatus_->setToolTip(fromFile ? Q("SHA-256 " + check_.file->sha256) : QString());
    // An empty text hides the row, so a built-in limit with no failure shows nothing.
    limitStatus_->setVisible(!text.empty());
}

void EmissionWindow::ChooseLimit() {
    const int index = limit_->currentIndex();
    // The last entry is the command, not a limit.
    if (index == limit_->count() - 1) {
        LimitFromFileCommand();
        return;
    }
    const std::span<const LimitDefinition> builtIn = EmissionLimits();
    // currentIndex is -1 when nothing is selected, and that is clamped to the first built-in; an
    // index past the built-ins that is not the last can only be the File entry.
    const auto chosen = static_cast<std::size_t>(std::max(index, 0));
    check_.limit = chosen < builtIn.size() ? builtIn[chosen].limit : EmissionLimit::File;
    ShowLimitStatus();
    SaveChoices();
    // ShowLimitKind runs before Evaluate so that the chain's quantity matches the limit when the
    // scan is evaluated.
    ShowLimitKind();
    Evaluate(Tell::IfMore);
}

void EmissionWindow::LimitFromFileCommand() {
    const std::optional<QString> file =
        prompts_->ChooseOpenFile({.mode = FileDialogRequest::Mode::Open,
                                  .title = "Limit from File",
                                  .filters = kLimitFilters});
    bool read = false;
    if (file) {
        try {
            // Both assignments happen only when ReadLimitLineFile returns; a file that throws
            // leaves the previous file and limit in place.
            check_.file = ReadLimitLineFile(PathOfFileName(*file));
            check_.limit = EmissionLimit::File;
            read = true;
        } catch (const std::exception& failure) {
            prompts_->ShowMessage(Q(failure.what()));
        }
    }
    // A cancelled dialog or a refused file leaves the list at the limit before.
    if (read) {
        // Refilled so that the new file's entry replaces any older one before ShowChoices selects
        // it.
        FillLimitList();
        limitFailure_.clear();
        SaveChoices();
    }
    // Always called, because activated left the list on "Limit from File..."; ShowChoices moves it
    // back to the limit in force, new or old.
    ShowChoices();
    if (read) {
        ShowLimitKind();
        Evaluate(Tell::IfMore);
    }
}

void EmissionWindow::ShowLimitKind() {
    // A conducted limit holds the voltage at a LISN's port: no distance, no antenna in the chain,
    // and a reading that names no detector is a peak one.
    const bool conducted = check_.Limit().Conducted();
    // kDistanceRow must stay the distance's place in the form, after the limit list and its
    // status.
    checkLayout_->setRowVisible(kDistanceRow, !conducted);
    detector_->setItemText(0, conducted ? QStringLiteral("peak (the prescan rule)")
                                        : QStringLiteral("each band's own"));
    chain_->SetQuantity(conducted ? LimitQuantity::Voltage : LimitQuantity::Field);
}

void EmissionWindow::ChooseDetector() {
    const int index = detector_->currentIndex();
    check_.detector.reset();
    // Entry k > 0 is the detector of value k - 1, the inverse of ShowChoices: entry 2 gives value
    // 1. Entry 0 leaves no detector.
    if (index > 0) {
        check_.detector = static_cast<Detector>(index - 1);
    }
    SaveChoices();
    Evaluate(Tell::IfMore);
}

void EmissionWindow::CommitDistance() {
    // Nothing is committed when the text has not been edited since ShowChoices wrote it, or while
    // a commit is still running.
    if (committing_ || !distance_->isModified()) {
        return;
    }
    // A message box takes the focus and would finish the editing a second time.
    committing_ = true;
    // The text is read in the window's syntax and locale, with the shown unit standing for a bare
    // number's unit.
    const TypedValue typed = ReadTypedValue(Key::Distance, S(distance_->text()),
                                            FindUnit(Key::Distance, distanceUnitName_),
                                            {.syntax = TypedSyntax::Window, .locale = locale_});
    std::string refusal = typed.refusal;
    if (typed.base) {
        try {
            // A distance that reads can still lie outside the site's distances; the EmcInputError
            // from CheckMeasuringDistance becomes the refusal.
            CheckMeasuringDistance(*typed.base);
        } catch (const EmcInputError& e) {
            refusal = e.Message();
        }
    }
    if (!refusal.empty()) {
        prompts_->ShowMessage(Q(refusal));
        // The box keeps the focus with its text selected so the distance can be typed again;
        // check_ is left unchanged.
        distance_->setFocus(Qt::OtherFocusReason);
        distance_->selectAll();
    } else {
        check_.distance = *typed.base;
        // A unit typed with the number becomes the distance's unit.
        distanceUnitName_ = std::string(typed.unit->name);
        SaveChoices();
        // ShowChoices writes the distance back in its unit and clears the modified flag.
        ShowChoices();
        Evaluate(Tell::IfMore);
    }
    // Cleared only after the message or the evaluation, so an editingFinished they cause in
    // between returns at once.
    committing_ = false;
}

void EmissionWindow::SwitchDistanceUnit() {
    // The distance keeps its value; only the unit it is shown in changes.
    distanceUnitName_ = S(distanceUnit_->currentText());
    SaveChoices();
    ShowChoices();
}

// The readings.

void EmissionWindow::AddReadingCommand() {
    // The frequency and the level are both read in the window's syntax and locale.
    const TypedReading typing{.syntax = TypedSyntax::Window, .locale = locale_};
    const TypedValue frequency =
        ReadTypedValue(Key::Frequency, S(frequency_->text()),
                       FindUnit(Key::Frequency, S(frequencyUnit_->currentText())), typing);
    // A refused frequency stops before the level is read, and its box gets the focus with the text
    // selected.
    if (!frequency.base) {
        prompts_->ShowMessage(Q(frequency.refusal));
        frequency_->setFocus(Qt::OtherFocusReason);
        frequency_->selectAll();
        return;
    }
    const TypedValue level =
        ReadReadingLevel(S(level_->text()), ReadingLevelUnit(S(levelUnit_->currentText())), typing);
    if (!level.base) {
        prompts_->ShowMessage(Q(level.refusal));
        level_->setFocus(Qt::OtherFocusReason);
        level_->selectAll();
        return;
    }
    // The reading is appended after the others; Tell::LastReading makes Evaluate show this
    // reading's failure if it has one, and SelectReading then shows it in the table.
    readings_.push_back({*frequency.base, *level.base, std::nullopt, 0, kTypedReading});
    Evaluate(Tell::LastReading);
    SelectReading(readings_.size() - 1);
    // The next reading at another frequency, typed over this one.
    frequency_->setFocus(Qt::OtherFocusReason);
    frequency_->selectAll();
}

void EmissionWindow::SetReadings(Scans scans) {
    // Loading or pasting replaces every reading, typed ones included, and the scans with them;
    // Tell::IfAny reports any reading that cannot be evaluated.
    readings_ = std::move(scans.readings);
    scans_ = std::move(scans.scans);
    Evaluate(Tell::IfAny);
}

std::optional<LevelUnit> EmissionWindow::FileLevelUnit() const {
    // The first entry leaves the unit to the file.
    const int index = fileLevelUnit_->currentIndex();
    // Index 0, "as each file says", gives none; any other entry's text is a LevelUnit name.
    return index > 0 ? LevelUnitFromText(S(fileLevelUnit_->currentText())) : std::nullopt;
}

void EmissionWindow::LoadReadingsCommand() {
    const std::optional<QStringList> files =
        prompts_->ChooseOpenFiles({.mode = FileDialogRequest::Mode::Open,
                                   .title = "Load Readings",
                                   .filters = kReadingsFilters});
    // A cancelled dialog changes nothing.
    if (!files) {
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (const QString& file : *files) {
        paths.push_back(PathOfFileName(file));
    }
    // A file that throws leaves the readings as they were, because SetReadings is never reached.
    try {
        SetReadings(ReadScans(paths, FileLevelUnit()));
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
    }
}

void EmissionWindow::PasteReadingsCommand() {
    try {
        // The clipboard's text is read like a scan file, with "clipboard" named as its source in
        // messages and the same choice of level unit.
        SetReadings(ScansOfText(S(QApplication::clipboard()->text()), PathFromUtf8(kClipboard),
                                FileLevelUnit()));
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
    }
}

void EmissionWindow::RemoveReadingsCommand() {
    // The rows shown are in the table's order; the readings in the order given.
    std::vector<std::size_t> removed;
    // Selected rows are view rows, which sorting reorders; ReadingAt maps each one back to its
    // place in readings_.
    for (const QModelIndex& index : results_->selectionModel()->selectedRows()) {
        removed.push_back(resultsModel_->ReadingAt(index.row()));
    }
    // Erasing from the highest index down keeps the lower indices valid. Example: removing 2 and 5
    // erases 5 and then 2; in rising order, erasing 2 first would move the reading at 5 to 4.
    std::ranges::sort(removed, std::greater<>());
    for (const std::size_t reading : removed) {
        if (reading < readings_.size()) {
            readings_.erase(readings_.begin() + static_cast<std::ptrdiff_t>(reading));
        }
    }
    // Removing or clearing shows no message, even when unevaluated readings remain.
    Evaluate(Tell::Never);
}

void EmissionWindow::ClearReadingsCommand() {
    readings_.clear();
    Evaluate(Tell::Never);
}

// The results.

void EmissionWindow::Evaluate(Tell tell) {
    // Each call evaluates every reading again from the chain, the check, the readings and the peak
    // settings; nothing is updated in part.
    const MeasurementChain* chain = chain_->Chain();
    const PeakOptions peaks{excursion_->value(), acceptance_->value(),
                            static_cast<std::size_t>(maxPeaks_->value())};
    scan_ = EvaluateScan(chain, chain_->Problem(), check_, readings_, scans_, peaks);
    // The summary rows come before the plot, whose worst label is made from them.
    summaryRows_ = EmissionSummaryRows(scan_, locale_);
    plot_ = MakeEmissionPlot(scan_, summaryRows_);
    // The models keep reading scan_, which is why the destructor points them at none.
    resultsModel_->Show(&scan_, locale_);
    suspectsModel_->Show(&scan_, locale_, ReadingsModel::Rows::Suspects);
    // The worst reading is selected and scrolled to after each evaluation.
    if (scan_.summary.worst) {
        SelectReading(*scan_.summary.worst);
    }
    FillSummary();
    Redraw();
    // Without a chain no reading is evaluated, and the chain's status line says why.
    const std::size_t outside = chain ? scan_.summary.unevaluated : 0;
    // IfAny tells of any unevaluated reading; IfMore tells only when there are more than at the
    // last evaluation, as counted in told_. Example: told_ is 2 and now 3 tells, 3 again does not,
    // and after 1 a later 2 tells again.
    const bool tellNow =
        outside > 0 && (tell == Tell::IfAny || (tell == Tell::IfMore && outside > told_));
    // Updated on every call, even when nothing is told, so IfMore always compares with the last
    // evaluation.
    told_ = outside;
    if (outside > 0 && (tellNow || tell == Tell::LastReading)) {
        // The chart's old axes go, and its new ones are laid out, when control returns to the
        // event loop, which a modal message box does not: without this the old ones stand over
        // the new while the message is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
    // LastReading shows only the new reading's own failure; when that reading was evaluated, other
    // unevaluated readings bring no message, since tellNow is false for LastReading.
    if (tell == Tell::LastReading && outside > 0 && !scan_.readings.back().result) {
        prompts_->ShowMessage(Q(scan_.readings.back().failure));
    } else if (tellNow) {
        // The first failure stands for all of them, with a count added when more than one reading
        // is out.
        std::string message = scan_.summary.firstFailure;
        if (outside > 1) {
            message += "\n\n" + std::to_string(outside) +
                       " readings cannot be evaluated; the results table marks them.";
        }
        prompts_->ShowMessage(Q(message));
    }
}

void EmissionWindow::SelectReading(std::size_t reading) {
    // An index beyond the current readings is ignored.
    if (reading >= scan_.readings.size()) {
        return;
    }
    // RowOf maps the reading to its row in the view, which may be sorted.
    const QModelIndex index = resultsModel_->index(resultsModel_->RowOf(reading), 0);
    results_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    results_->scrollTo(index);
}

void EmissionWindow::FillSummary() {
    std::vector<const ReportRow*> shown;
    for (const ReportRow& row : summaryRows_) {
        // Rows with empty text are left out, so the table can have fewer rows than summaryRows_.
        if (!row.text.empty()) {
            shown.push_back(&row);
        }
    }
    summary_->setRowCount(static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ReportRow& row = *shown[i];
        auto* label = new QTableWidgetItem(Q(row.label));
        auto* text = new QTableWidgetItem(Q(row.text));
        // The text takes the colour of the row's state when StateColour gives one; the verdict is
        // made bold as well.
        if (const std::optional<QColor> colour = StateColour(row.state)) {
            text->setForeground(*colour);
        }
        if (row.key == "verdict") {
            QFont bold = text->font();
            bold.setBold(true);
            text->setFont(bold);
        }
        summary_->setItem(static_cast<int>(i), 0, label);
        summary_->setItem(static_cast<int>(i), 1, text);
    }
    // Rows grow to fit their wrapped text, since word wrap is on for this table.
    summary_->resizeRowsToContents();
}

void EmissionWindow::Redraw() {
    QChart* chart = ChartOf();
    ChartLabels labels;
    labels.xTitle = QStringLiteral("Frequency f (MHz)");
    // A conducted limit measures voltage, so the axis and curve names follow the limit's kind.
    const bool conducted = check_.Limit().Conducted();
    labels.yTitle =
        conducted ? QStringLiteral("Voltage U (dBuV)") : QStringLiteral("Field E (dBuV/m)");
    labels.curve = conducted ? QStringLiteral("voltage") : QStringLiteral("field");
    // The y axis shows the limit too, and a few dB beyond the lowest and highest level, so that
    // no reading sits on the frame.
    std::vector<double> levels;
    for (const auto& piece : plot_.limit) {
        for (const CurvePoint& p : piece) {
            levels.push_back(p.y);
        }
    }
    for (const CurvePoint& p : plot_.field.points) {
        levels.push_back(p.y);
    }
    for (const CompanionCurve& companion : plot_.field.companions) {
        for (const CurvePoint& p : companion.points) {
            levels.push_back(p.y);
        }
    }
    // The two extra levels widen the range by 3 dB at each end: levels from 20 to 60 dB also give
    // 17 and 63.
    if (!levels.empty()) {
        constexpr double kRoom_dB = 3.0;
        const auto [lo, hi] = std::ranges::minmax(levels);
        levels.push_back(lo - kRoom_dB);
        levels.push_back(hi + kRoom_dB);
    }
    // The limit and the other series are added on the axes that BuildChart returns.
    const ChartAxes axes = BuildChart(*chart, plot_.field, labels, levels);
    for (QAbstractSeries* series : chart->series()) {
        // Only series named "curve" show their points as markers.
        if (series->objectName() == QStringLiteral("curve")) {
            static_cast<QLineSeries*>(series)->setPointsVisible(true);
        }
    }
    AddLimit(*chart, axes, plot_.limit, QStringLiteral("limit, ") + Q(check_.Limit().name));
    for (std::size_t i = 0; i < plot_.field.companions.size(); ++i) {
        AddCompanion(*chart, axes, plot_.field.companions[i], static_cast<int>(i));
    }
    AddExceedances(*chart, axes, plot_.above, QStringLiteral("above the limit"));
    AddSuspects(*chart, axes, plot_.suspects, QStringLiteral("suspects"));
    if (plot_.worst) {
        // Named in the legend, where the words have room whichever end of the axis it lies at.
        AddOperatingPoint(*chart, axes, *plot_.worst, QString(), Q(plot_.worstLabel));
    }
    chart->setTitle(conducted ? QStringLiteral("Voltage at the LISN's port and limit against "
                                               "frequency")
                              : QStringLiteral("Field strength and limit against frequency"));
    chartView_->setAccessibleDescription(chart->title());
}

// Exports and Copy.

ExportBytes EmissionWindow::ExportedBytes(ExportFormat format) {
    // Any format other than CSV is an image of the chart, titled with the subject and today's
    // date.
    if (format != ExportFormat::Csv) {
        return ChartImageBytes(*chartView_, format,
                               ChartTitleLine(ExportSubject(), QDate::currentDate()), ImageSize{});
    }
    // With no readings there is no CSV, and the export fails with this reason.
    if (scan_.readings.empty()) {
        return ExportBytes::Failed(QStringLiteral("there are no readings"));
    }
    const std::string csv = EmissionCsv(scan_);
    return {QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), QString()};
}

QString EmissionWindow::ExportSubject() const {
    const LimitDefinition& limit = check_.Limit();
    // The subject starts with the chart's title, so Redraw must have run first.
    const QString subject = ChartOf()->title() + QStringLiteral(", limit of ") + Q(limit.name);
    if (limit.Conducted()) {
        return subject;  // a conducted limit has no measuring distance
    }
    const UnitRule& unit = *FindUnit(Key::Distance, distanceUnitName_);
    // The distance is written as the box shows it, in the chosen unit and the locale.
    return subject + QStringLiteral(" at ") + Q(DisplayText(unit, check_.distance, locale_)) +
           QStringLiteral(" ") + Q(unit.name);
}

void EmissionWindow::ExportImageCommand() {
    ExportChartImage(*prompts_, *chartView_, ExportSubject());
}

void EmissionWindow::ExportCsvCommand() {
    // Checked before the file dialog, so no file is asked for when nothing could be written.
    if (scan_.readings.empty()) {
        prompts_->ShowMessage(QStringLiteral("No CSV to export: there are no readings"));
        return;
    }
    // CSV is the only format offered.
    static constexpr ExportFormat kTable[] = {ExportFormat::Csv};
    ExportToFile(*prompts_, "Export CSV", kTable,
                 [this](ExportFormat format) { return ExportedBytes(format); });
}

void EmissionWindow::CopyCommand() {
    // The date is the current local time in ISO form; only the summary is copied, not the
    // readings.
    const std::string date = S(QDateTime::currentDateTime().toString(Qt::ISODate));
    QApplication::clipboard()->setText(
        Q("Zantrix EMC emissions\nDate: " + date + "\n" + ReportText(summaryRows_)));
}

void EmissionWindow::CopyTableCommand() {
    QApplication::clipboard()->setText(Q(resultsModel_->TabSeparated()));
}

void EmissionWindow::CopySuspectsCommand() {
    QApplication::clipboard()->setText(Q(suspectsModel_->TabSeparated()));
}

ExportBytes EmissionWindow::ExportedSuspects() {
    const std::string csv = SuspectsCsv(scan_);
    return {QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), QString()};
}

void EmissionWindow::ExportSuspectsCommand() {
    static constexpr ExportFormat kTable[] = {ExportFormat::Csv};
    // The format is ignored, so the suspects are always written as SuspectsCsv gives them.
    ExportToFile(*prompts_, "Export Suspects", kTable,
                 [this](ExportFormat) { return ExportedSuspects(); });
}

ExportBytes EmissionWindow::ExportedReport(ExportFormat format, const ReportHeading& heading,
                                           std::int64_t seconds) {
    // The same checks as in ExportReportCommand, made again here because this function is what
    // produces the bytes for each format.
    const MeasurementChain* chain = chain_->Chain();
    if (!chain) {
        return ExportBytes::Failed(QStringLiteral("the chain is not complete: ") +
                                   Q(chain_->Problem()));
    }
    if (scan_.readings.empty()) {
        return ExportBytes::Failed(QStringLiteral("there are no readings"));
    }
    const TestReport report = MakeTestReport(scan_, Chain(), *chain, heading, seconds);
    // PDF is made from HTML written with kPdfPictureMark and the chart as a separate SVG, both
    // handed to HtmlPdf; HTML is returned as written.
    if (format == ExportFormat::Pdf) {
        const std::string html = TestReportHtml(report, kPdfPictureMark);
        const std::string svg = ReportChartSvg(report.chart);
        return HtmlPdf(Q(ReportTitle(report.heading)), Q(html),
                       QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    }
    const std::string html = TestReportHtml(report);
    return {QByteArray(html.data(), static_cast<qsizetype>(html.size())), QString()};
}

void EmissionWindow::ExportReportCommand() {
    // What would stop the report is said before its title is asked for.
    if (!chain_->Chain()) {
        prompts_->ShowMessage(QStringLiteral("No report: the chain is not complete (") +
                              Q(chain_->Problem()) + QStringLiteral(")"));
        return;
    }
    if (scan_.readings.empty()) {
        prompts_->ShowMessage(QStringLiteral("No report: there are no readings"));
        return;
    }
    const std::optional<HeadingChoice> heading =
        prompts_->AskReportHeading(QStringLiteral("Export Report"), heading_);
    if (!heading) {
        return;
    }
    heading_ = *heading;
    ReportHeading typed{S(heading->title), {}};
    for (const QString& note : heading->notes) {
        typed.notes.push_back(S(note));
    }
    // The time is taken once and used for whichever format is written; a refusal stops the report
    // before any file is asked for.
    const ReportInstant instant = ReportInstantNow();
    if (!instant.seconds) {
        prompts_->ShowMessage(QStringLiteral("No report: ") + Q(instant.refusal));
        return;
    }
    static constexpr ExportFormat kReport[] = {ExportFormat::Html, ExportFormat::Pdf};
    ExportToFile(*prompts_, "Export Report", kReport, [&](ExportFormat format) {
        return ExportedReport(format, typed, *instant.seconds);
    });
}

void EmissionWindow::ChoosePeakOptions() {
    // Re-evaluates with the new peak settings and shows no message about unevaluated readings.
    Evaluate(Tell::Never);
}

void EmissionWindow::CopyRowsCommand() {
    std::vector<int> rows;
    for (const QModelIndex& index : results_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selected view rows are sorted so the copy runs top to bottom as shown, not in the order
    // the rows were selected.
    std::ranges::sort(rows);
    QApplication::clipboard()->setText(Q(resultsModel_->TabSeparated(rows)));
}

}  // namespace zantrix
