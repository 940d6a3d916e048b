// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_window.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/frequency_text.h"
#include "core/typed_value.h"
#include "emc/emc_failures.h"
#include "emc/reading_level.h"
#include "platform/files/file_replace.h"
#include "text/utf8_path.h"
#include "tools/emissions/emission_choices.h"
#include "tools/shared/plot_chart.h"
#include "tools/shared/plot_view.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/user_preferences.h"

namespace zantrix {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    return text.toUtf8().toStdString();
}

std::filesystem::path PathOf(const QString& file) {
    return PathFromUtf8(S(file));
}

// A label with a mnemonic for `buddy`, whose accessible name is the label's words.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

QTableWidget* Table(int columns, const QString& name, QWidget* parent) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setAccessibleName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    return table;
}

// The chain and readings files the dialogs offer.
const std::vector<FileFilter> kChainFilters = {{"Chain Files (*.json)", {"*.json"}, "json"},
                                               {"All Files (*.*)", {"*"}}};
const std::vector<FileFilter> kTableFilters = {
    {"Tables (*.csv *.txt *.s2p)", {"*.csv", "*.txt", "*.s2p"}},
    {"CSV Tables (*.csv *.txt)", {"*.csv", "*.txt"}},
    {"Touchstone Files (*.s2p)", {"*.s2p"}},
    {"All Files (*.*)", {"*"}}};
const std::vector<FileFilter> kReadingsFilters = {{"Readings (*.csv *.txt)", {"*.csv", "*.txt"}},
                                                  {"All Files (*.*)", {"*"}}};

// The source named in the messages about pasted readings.
constexpr std::string_view kClipboard = "clipboard";

}  // namespace

EmissionWindow::EmissionWindow(const NumberLocale& locale, std::unique_ptr<ToolPrompts> prompts,
                               QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix EMC Emissions"), QStringLiteral("EmissionWindow"),
                 kEmcEmissionsHelpContext, parent),
      locale_(locale),
      prompts_(PromptsOr(std::move(prompts), this)) {
    const QSettings settings = UserPreferences();
    const EmissionChoices choices = ReadEmissionChoices(LookupIn(settings));
    check_ = choices.check;
    distanceUnitName_ = choices.distanceUnit;
    BuildControls();
    ShowChoices();
    ChainChanged();
    if (!choices.chainFile.empty()) {
        OpenChainFile(PathFromUtf8(choices.chainFile), true);
    }
    resize(1120, 860);
}

EmissionWindow::~EmissionWindow() {
    // A box that loses the focus while the window's widgets go would finish its editing into a
    // window that is half gone.
    disconnect(distance_, nullptr, this, nullptr);
}

QChart* EmissionWindow::ChartOf() const {
    return chartView_->chart();
}

void EmissionWindow::BuildControls() {
    // The measurement chain, in signal order from the antenna to the receiver.
    chainTable_ = Table(3, QStringLiteral("Chain elements"), this);
    chainTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Element"), QStringLiteral("Range"), QStringLiteral("Interpolation")});
    chainTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    chainTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    chainTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    chainTable_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    kind_ = new QComboBox(this);
    for (const TransducerKindInfo& info : TransducerKinds()) {
        kind_->addItem(Q(info.name));
    }
    attenuation_ = new QDoubleSpinBox(this);
    attenuation_->setRange(0.0, 200.0);
    attenuation_->setDecimals(2);
    attenuation_->setSuffix(QStringLiteral(" dB"));
    attenuation_->setValue(6.0);
    interpolation_ = new QComboBox(this);
    for (const Interpolation interpolation : {Interpolation::Linear, Interpolation::Log}) {
        interpolation_->addItem(Q(InterpolationId(interpolation)));
    }
    interpolation_->setToolTip(QStringLiteral(
        "dB against linear frequency (linear) or against log frequency (log), for the selected "
        "element and the next one added"));
    addElement_ = Button(QStringLiteral("&Add File..."), this);
    removeElement_ = Button(QStringLiteral("Remo&ve"), this);
    up_ = Button(QStringLiteral("&Up"), this);
    down_ = Button(QStringLiteral("Do&wn"), this);
    openChain_ = Button(QStringLiteral("&Open Chain..."), this);
    saveChain_ = Button(QStringLiteral("&Save Chain..."), this);
    chainStatus_ = new QLabel(this);
    chainStatus_->setObjectName(QStringLiteral("chainStatus"));
    chainStatus_->setWordWrap(true);
    chainStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* elementRow = new QHBoxLayout;
    elementRow->addWidget(Label(QStringLiteral("&kind"), kind_, this));
    elementRow->addWidget(kind_, 1);
    elementRow->addSpacing(8);
    elementRow->addWidget(Label(QStringLiteral("attenuation (d&B)"), attenuation_, this));
    elementRow->addWidget(attenuation_);
    elementRow->addSpacing(8);
    elementRow->addWidget(Label(QStringLiteral("i&nterpolation"), interpolation_, this));
    elementRow->addWidget(interpolation_);
    auto* chainButtons = new QHBoxLayout;
    for (QPushButton* button : {addElement_, removeElement_, up_, down_}) {
        chainButtons->addWidget(button);
    }
    chainButtons->addStretch(1);
    chainButtons->addWidget(openChain_);
    chainButtons->addWidget(saveChain_);
    auto* chainBox = new QGroupBox(QStringLiteral("Measurement chain"), this);
    auto* chainLayout = new QVBoxLayout(chainBox);
    chainLayout->addWidget(chainTable_, 1);
    chainLayout->addLayout(elementRow);
    chainLayout->addLayout(chainButtons);
    chainLayout->addWidget(chainStatus_);

    // What the readings are checked against.
    limit_ = new QComboBox(this);
    for (const EmissionLimitInfo& info : EmissionLimits()) {
        limit_->addItem(Q(info.name));
    }
    distance_ = new QLineEdit(this);
    distanceUnit_ = new QComboBox(this);
    for (const UnitRule& unit : Quantity(Key::Distance).units) {
        distanceUnit_->addItem(Q(unit.name));
    }
    distanceUnit_->setAccessibleName(QStringLiteral("distance unit"));
    detector_ = new QComboBox(this);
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
    auto* checkLayout = new QFormLayout(checkBox);
    checkLayout->addRow(Label(QStringLiteral("l&imit"), limit_, this), limit_);
    checkLayout->addRow(Label(QStringLiteral("measuring &distance"), distance_, this), distanceRow);
    checkLayout->addRow(Label(QStringLiteral("d&etector"), detector_, this), detector_);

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
    addReading_ = Button(QStringLiteral("Add Readin&g"), this);
    loadReadings_ = Button(QStringLiteral("Load &Readings..."), this);
    pasteReadings_ = Button(QStringLiteral("&Paste Readings"), this);
    pasteReadings_->setToolTip(QStringLiteral(
        "Readings as CSV text on the clipboard: frequency, level and an optional detector"));
    removeReadings_ = Button(QStringLiteral("Re&move Readings"), this);
    clearReadings_ = Button(QStringLiteral("&Clear"), this);
    clearReadings_->setAccessibleName(QStringLiteral("Clear readings"));
    auto* readingsBox = new QGroupBox(QStringLiteral("Readings"), this);
    auto* readingsLayout = new QGridLayout(readingsBox);
    readingsLayout->addWidget(Label(QStringLiteral("&frequency"), frequency_, this), 0, 0);
    readingsLayout->addWidget(frequency_, 0, 1);
    readingsLayout->addWidget(frequencyUnit_, 0, 2);
    readingsLayout->addWidget(Label(QStringLiteral("&level"), level_, this), 1, 0);
    readingsLayout->addWidget(level_, 1, 1);
    readingsLayout->addWidget(levelUnit_, 1, 2);
    readingsLayout->addWidget(addReading_, 1, 3);
    auto* readingButtons = new QHBoxLayout;
    for (QPushButton* button : {loadReadings_, pasteReadings_, removeReadings_, clearReadings_}) {
        readingButtons->addWidget(button);
    }
    readingsLayout->addLayout(readingButtons, 2, 0, 1, 4);
    readingsLayout->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(checkBox);
    right->addWidget(readingsBox);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(chainBox, 3);
    top->addLayout(right, 2);

    // The results: one row a reading, in the columns of the command line's table.
    results_ =
        Table(static_cast<int>(ReadingColumns().size()) + 1, QStringLiteral("Results"), this);
    QStringList titles;
    for (const ReadingColumn& column : ReadingColumns()) {
        titles << Q(column.label);
    }
    titles << QStringLiteral("Detector");
    results_->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < static_cast<int>(ReadingColumns().size()); ++c) {
        const ReadingColumn& column = ReadingColumns()[static_cast<std::size_t>(c)];
        if (*column.unit) {
            results_->horizontalHeaderItem(c)->setToolTip(Q(column.label) + QStringLiteral(" [") +
                                                          Q(column.unit) + QStringLiteral("]"));
        }
    }
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    summary_ = Table(2, QStringLiteral("Summary"), this);
    summary_->horizontalHeader()->hide();
    summary_->setWordWrap(true);
    summary_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    summary_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    summary_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new PlotView(chart, this);
    chartView_->setMinimumSize(420, 280);
    chartView_->setAccessibleName(QStringLiteral("Chart"));
    chartView_->setFocusPolicy(Qt::StrongFocus);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(chartView_, 2);

    exportImage_ = Button(QStringLiteral("E&xport Image..."), this);
    exportCsv_ = Button(QStringLiteral("Expor&t CSV..."), this);
    copy_ = Button(QStringLiteral("Cop&y"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportImage_);
    buttons->addWidget(exportCsv_);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(top, 0);
    layout->addWidget(results_, 2);
    layout->addLayout(bottom, 5);
    layout->addLayout(buttons);

    connect(chainTable_, &QTableWidget::itemSelectionChanged, this,
            &EmissionWindow::ElementSelected);
    connect(kind_, &QComboBox::currentIndexChanged, this, &EmissionWindow::ChooseKind);
    connect(interpolation_, &QComboBox::activated, this, &EmissionWindow::ChooseInterpolation);
    connect(addElement_, &QPushButton::clicked, this, &EmissionWindow::AddElementCommand);
    connect(removeElement_, &QPushButton::clicked, this, &EmissionWindow::RemoveElementCommand);
    connect(up_, &QPushButton::clicked, this, [this] { MoveElementCommand(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveElementCommand(1); });
    connect(openChain_, &QPushButton::clicked, this, &EmissionWindow::OpenChainCommand);
    connect(saveChain_, &QPushButton::clicked, this, &EmissionWindow::SaveChainCommand);
    connect(limit_, &QComboBox::activated, this, &EmissionWindow::ChooseLimit);
    connect(detector_, &QComboBox::activated, this, &EmissionWindow::ChooseDetector);
    connect(distance_, &QLineEdit::editingFinished, this, &EmissionWindow::CommitDistance);
    connect(distanceUnit_, &QComboBox::activated, this, &EmissionWindow::SwitchDistanceUnit);
    connect(frequency_, &QLineEdit::returnPressed, this, [this] { level_->setFocus(); });
    connect(level_, &QLineEdit::returnPressed, this, &EmissionWindow::AddReadingCommand);
    connect(addReading_, &QPushButton::clicked, this, &EmissionWindow::AddReadingCommand);
    connect(loadReadings_, &QPushButton::clicked, this, &EmissionWindow::LoadReadingsCommand);
    connect(pasteReadings_, &QPushButton::clicked, this, &EmissionWindow::PasteReadingsCommand);
    connect(removeReadings_, &QPushButton::clicked, this, &EmissionWindow::RemoveReadingsCommand);
    connect(clearReadings_, &QPushButton::clicked, this, &EmissionWindow::ClearReadingsCommand);
    connect(exportImage_, &QPushButton::clicked, this, &EmissionWindow::ExportImageCommand);
    connect(exportCsv_, &QPushButton::clicked, this, &EmissionWindow::ExportCsvCommand);
    connect(copy_, &QPushButton::clicked, this, &EmissionWindow::CopyCommand);
    ChooseKind();
}

void EmissionWindow::ShowChoices() {
    const QSignalBlocker blockLimit(limit_);
    const QSignalBlocker blockDetector(detector_);
    const QSignalBlocker blockUnit(distanceUnit_);
    limit_->setCurrentIndex(static_cast<int>(
        std::ranges::find(EmissionLimits(), check_.limit, &EmissionLimitInfo::limit) -
        EmissionLimits().begin()));
    detector_->setCurrentIndex(check_.detector ? 1 + static_cast<int>(*check_.detector) : 0);
    distanceUnit_->setCurrentText(Q(distanceUnitName_));
    const UnitRule* unit = FindUnit(Key::Distance, distanceUnitName_);
    distance_->setText(Q(DisplayText(*unit, check_.distance, locale_)));
    distance_->setModified(false);
}

void EmissionWindow::SaveChoices() const {
    KeepChoices(EmissionChoiceEntries({PathText(chainFile_), check_, distanceUnitName_}));
}

// The chain.

std::optional<std::size_t> EmissionWindow::SelectedElement() const {
    const QList<QTableWidgetItem*> selected = chainTable_->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(selected.front()->row());
}

bool EmissionWindow::OpenChainFile(const std::filesystem::path& path, bool quietly) {
    try {
        ChainDescription description = ReadChainFile(path);
        std::vector<Transducer> elements;
        for (const ChainElement& element : description.elements) {
            elements.push_back(LoadElement(element));
        }
        description_ = std::move(description);
        elements_ = std::move(elements);
    } catch (const std::exception& failure) {
        if (quietly) {
            ShowChainStatus(std::string("The chain file last used was not opened: ") +
                            failure.what());
        } else {
            prompts_->ShowMessage(Q(failure.what()));
        }
        return false;
    }
    chainFile_ = path;
    SaveChoices();
    ChainChanged();
    chainChanged_ = false;
    ShowChainStatus();
    return true;
}

void EmissionWindow::ChainChanged() {
    chainChanged_ = true;
    try {
        chain_.emplace(elements_);
        chainProblem_.clear();
    } catch (const EmcInputError& problem) {
        chain_.reset();
        chainProblem_ = problem.Message();
    }
    FillChainTable();
    ShowChainStatus();
    Evaluate(Tell::IfMore);
}

void EmissionWindow::FillChainTable() {
    const std::optional<std::size_t> selected = SelectedElement();
    const QSignalBlocker block(chainTable_);
    chainTable_->setRowCount(static_cast<int>(elements_.size()));
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Transducer& element = elements_[i];
        const std::optional<TransducerTable>& table = element.Table();
        const QString cells[] = {
            Q(element.Name()),
            table ? Q(FrequencyText(table->Lowest()) + " to " + FrequencyText(table->Highest()))
                  : Q(kNoFigure),
            table ? Q(InterpolationId(table->GetInterpolation())) : Q(kNoFigure),
        };
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            const std::filesystem::path& file = description_.elements[i].file;
            if (!file.empty()) {
                item->setToolTip(Q(PathText(file)));
            }
            chainTable_->setItem(static_cast<int>(i), c, item);
        }
    }
    if (selected && *selected < elements_.size()) {
        chainTable_->selectRow(static_cast<int>(*selected));
    }
    ElementSelected();
}

void EmissionWindow::ShowChainStatus(const std::string& failure) {
    std::string text = chainFile_.empty() ? "Chain file: none, the chain is not saved"
                                          : "Chain file: " + PathText(chainFile_.filename());
    if (!chainFile_.empty() && chainChanged_) {
        text += " (changed, not saved)";
    }
    const std::string problem = !failure.empty() ? failure : chainProblem_;
    if (!problem.empty()) {
        text += "\n" + problem;
    }
    chainStatus_->setText(Q(text));
    chainStatus_->setToolTip(chainFile_.empty() ? QString() : Q(PathText(chainFile_)));
    QPalette palette = chainStatus_->palette();
    palette.setColor(QPalette::WindowText,
                     problem.empty()
                         ? QApplication::palette(chainStatus_).color(QPalette::WindowText)
                         : QColor(kExceedsColour));
    chainStatus_->setPalette(palette);
}

void EmissionWindow::ElementSelected() {
    const std::optional<std::size_t> selected = SelectedElement();
    const bool table = selected && elements_[*selected].Table().has_value();
    removeElement_->setEnabled(selected.has_value());
    up_->setEnabled(selected && *selected > 0);
    down_->setEnabled(selected && *selected + 1 < elements_.size());
    if (table) {
        const QSignalBlocker block(interpolation_);
        interpolation_->setCurrentIndex(
            description_.elements[*selected].interpolation == Interpolation::Log ? 1 : 0);
    }
}

void EmissionWindow::ChooseKind() {
    const TransducerKind kind =
        TransducerKinds()[static_cast<std::size_t>(std::max(kind_->currentIndex(), 0))].kind;
    const bool attenuator = kind == TransducerKind::Attenuator;
    attenuation_->setEnabled(attenuator);
    addElement_->setText(attenuator ? QStringLiteral("&Add") : QStringLiteral("&Add File..."));
    addElement_->setAccessibleName(QString(addElement_->text()).remove(QLatin1Char('&')));
}

void EmissionWindow::ChooseInterpolation() {
    const Interpolation interpolation =
        interpolation_->currentIndex() == 1 ? Interpolation::Log : Interpolation::Linear;
    const std::optional<std::size_t> selected = SelectedElement();
    if (!selected || !elements_[*selected].Table() ||
        description_.elements[*selected].interpolation == interpolation) {
        return;
    }
    ChainElement element = description_.elements[*selected];
    element.interpolation = interpolation;
    try {
        elements_[*selected] = LoadElement(element);
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
        ElementSelected();
        return;
    }
    description_.elements[*selected] = element;
    ChainChanged();
}

void EmissionWindow::AddElementCommand() {
    const TransducerKindInfo& info =
        TransducerKinds()[static_cast<std::size_t>(std::max(kind_->currentIndex(), 0))];
    ChainElement element;
    element.kind = info.kind;
    if (info.kind == TransducerKind::Attenuator) {
        element.attenuation_dB = attenuation_->value();
    } else {
        const std::optional<QString> file =
            prompts_->ChooseOpenFile({.mode = FileDialogRequest::Mode::Open,
                                      .title = "Add " + std::string(info.name),
                                      .filters = kTableFilters});
        if (!file) {
            return;
        }
        element.file = PathOf(*file);
        element.interpolation =
            interpolation_->currentIndex() == 1 ? Interpolation::Log : Interpolation::Linear;
    }
    try {
        elements_.push_back(LoadElement(element));
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
        return;
    }
    description_.elements.push_back(element);
    ChainChanged();
    chainTable_->selectRow(static_cast<int>(elements_.size()) - 1);
}

void EmissionWindow::RemoveElementCommand() {
    const std::optional<std::size_t> selected = SelectedElement();
    if (!selected) {
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(*selected);
    elements_.erase(elements_.begin() + at);
    description_.elements.erase(description_.elements.begin() + at);
    ChainChanged();
}

void EmissionWindow::MoveElementCommand(int step) {
    const std::optional<std::size_t> selected = SelectedElement();
    if (!selected) {
        return;
    }
    const auto from = static_cast<std::ptrdiff_t>(*selected);
    const std::ptrdiff_t to = from + step;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(elements_.size())) {
        return;
    }
    std::swap(elements_[static_cast<std::size_t>(from)], elements_[static_cast<std::size_t>(to)]);
    std::swap(description_.elements[static_cast<std::size_t>(from)],
              description_.elements[static_cast<std::size_t>(to)]);
    {
        const QSignalBlocker block(chainTable_);
        chainTable_->selectRow(static_cast<int>(to));
    }
    ChainChanged();
}

void EmissionWindow::OpenChainCommand() {
    const std::optional<QString> file = prompts_->ChooseOpenFile(
        {.mode = FileDialogRequest::Mode::Open, .title = "Open Chain", .filters = kChainFilters});
    if (file) {
        OpenChainFile(PathOf(*file), false);
    }
}

void EmissionWindow::SaveChainCommand() {
    const std::optional<SaveChoice> choice =
        prompts_->ChooseSaveFile({.mode = FileDialogRequest::Mode::Save,
                                  .title = "Save Chain",
                                  .filters = kChainFilters,
                                  .confirmReplace = true,
                                  .existingFoldersOnly = true});
    if (!choice) {
        return;
    }
    const std::filesystem::path path = PathOf(choice->path);
    std::string reason;
    try {
        // Each table is written relative to the chain file's folder, so that the folder can move
        // as a whole.
        const std::string text = ChainFileText(description_, path.parent_path());
        if (const std::optional<FileError> failure = ReplaceFileContents(path, text)) {
            reason = failure->Reason();
        }
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    if (!reason.empty()) {
        prompts_->ShowMessage(
            QStringLiteral("Cannot write \"%1\": %2").arg(choice->path, Q(reason)));
        return;
    }
    chainFile_ = path;
    chainChanged_ = false;
    SaveChoices();
    ShowChainStatus();
}

// The check.

void EmissionWindow::ChooseLimit() {
    check_.limit =
        EmissionLimits()[static_cast<std::size_t>(std::max(limit_->currentIndex(), 0))].limit;
    SaveChoices();
    Evaluate(Tell::IfMore);
}

void EmissionWindow::ChooseDetector() {
    const int index = detector_->currentIndex();
    check_.detector.reset();
    if (index > 0) {
        check_.detector = static_cast<Detector>(index - 1);
    }
    SaveChoices();
    Evaluate(Tell::IfMore);
}

void EmissionWindow::CommitDistance() {
    if (committing_ || !distance_->isModified()) {
        return;
    }
    // A message box takes the focus and would finish the editing a second time.
    committing_ = true;
    const TypedValue typed = ReadTypedValue(Key::Distance, S(distance_->text()),
                                            FindUnit(Key::Distance, distanceUnitName_),
                                            {.syntax = TypedSyntax::Window, .locale = locale_});
    if (!typed.base) {
        prompts_->ShowMessage(Q(typed.refusal));
        distance_->setFocus(Qt::OtherFocusReason);
        distance_->selectAll();
    } else {
        check_.distance = *typed.base;
        // A unit typed with the number becomes the distance's unit.
        distanceUnitName_ = std::string(typed.unit->name);
        SaveChoices();
        ShowChoices();
        Evaluate(Tell::IfMore);
    }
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
    const TypedReading typing{.syntax = TypedSyntax::Window, .locale = locale_};
    const TypedValue frequency =
        ReadTypedValue(Key::Frequency, S(frequency_->text()),
                       FindUnit(Key::Frequency, S(frequencyUnit_->currentText())), typing);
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
    readings_.push_back({{*frequency.base, *level.base, std::nullopt, 0}, {}});
    Evaluate(Tell::LastReading);
    results_->scrollToBottom();
    // The next reading at another frequency, typed over this one.
    frequency_->setFocus(Qt::OtherFocusReason);
    frequency_->selectAll();
}

void EmissionWindow::SetReadings(std::vector<ScanReading> readings) {
    readings_ = std::move(readings);
    Evaluate(Tell::IfAny);
}

void EmissionWindow::LoadReadingsCommand() {
    const std::optional<QString> file =
        prompts_->ChooseOpenFile({.mode = FileDialogRequest::Mode::Open,
                                  .title = "Load Readings",
                                  .filters = kReadingsFilters});
    if (!file) {
        return;
    }
    const std::filesystem::path path = PathOf(*file);
    std::vector<ScanReading> readings;
    try {
        for (const Reading& reading : ReadReadings(path)) {
            readings.push_back({reading, path});
        }
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
        return;
    }
    SetReadings(std::move(readings));
}

void EmissionWindow::PasteReadingsCommand() {
    const std::string text = S(QApplication::clipboard()->text());
    std::vector<ScanReading> readings;
    try {
        for (const Reading& reading : ParseReadings(text, PathFromUtf8(kClipboard))) {
            readings.push_back({reading, PathFromUtf8(kClipboard)});
        }
    } catch (const std::exception& failure) {
        prompts_->ShowMessage(Q(failure.what()));
        return;
    }
    SetReadings(std::move(readings));
}

void EmissionWindow::RemoveReadingsCommand() {
    std::vector<int> rows;
    for (const QModelIndex& index : results_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::ranges::sort(rows, std::greater<>());
    for (const int row : rows) {
        if (row >= 0 && static_cast<std::size_t>(row) < readings_.size()) {
            readings_.erase(readings_.begin() + row);
        }
    }
    Evaluate(Tell::Never);
}

void EmissionWindow::ClearReadingsCommand() {
    readings_.clear();
    Evaluate(Tell::Never);
}

// The results.

void EmissionWindow::Evaluate(Tell tell) {
    report_ =
        MakeEmissionReport(chain_ ? &*chain_ : nullptr, chainProblem_, check_, readings_, locale_);
    plot_ = MakeEmissionPlot(report_);
    FillResults();
    FillSummary();
    Redraw();
    // Without a chain no reading is evaluated, and the chain's status line says why.
    const std::size_t outside = chain_ ? report_.unevaluated : 0;
    const bool tellNow =
        outside > 0 && (tell == Tell::IfAny || (tell == Tell::IfMore && outside > told_));
    told_ = outside;
    if (tell == Tell::LastReading && outside > 0 && !report_.readings.back().result) {
        prompts_->ShowMessage(Q(FindRow(report_.readings.back().rows, "failure")->text));
    } else if (tellNow) {
        std::string message = report_.firstFailure;
        if (outside > 1) {
            message += "\n\n" + std::to_string(outside) +
                       " readings cannot be evaluated; the results table marks them.";
        }
        prompts_->ShowMessage(Q(message));
    }
}

void EmissionWindow::FillResults() {
    results_->setRowCount(static_cast<int>(report_.readings.size()));
    std::vector<std::string_view> keys;
    for (const ReadingColumn& column : ReadingColumns()) {
        keys.push_back(column.key);
    }
    keys.push_back("detector");
    for (std::size_t r = 0; r < report_.readings.size(); ++r) {
        const zantrix::Report& rows = report_.readings[r].rows;
        const ReportRow* verdict = FindRow(rows, "verdict");
        const ReportRow* failure = FindRow(rows, "failure");
        for (std::size_t c = 0; c < keys.size(); ++c) {
            const ReportRow* row = FindRow(rows, keys[c]);
            auto* item = new QTableWidgetItem(row ? Q(row->text) : QString());
            if (row && row->kind == RowKind::Figure) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The margin and the verdict in green where the reading passes, red where it fails.
            if (keys[c] == "margin_dB" || keys[c] == "verdict") {
                if (const std::optional<QColor> colour = StateColour(verdict->state);
                    colour && verdict->state != RowState::Failed) {
                    item->setForeground(*colour);
                }
            }
            if (failure) {
                item->setToolTip(Q(failure->text));
                if (keys[c] == "verdict") {
                    QFont italic = item->font();
                    italic.setItalic(true);
                    item->setFont(italic);
                }
            }
            results_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

void EmissionWindow::FillSummary() {
    std::vector<const ReportRow*> shown;
    for (const ReportRow& row : report_.summaryRows) {
        if (!row.text.empty()) {
            shown.push_back(&row);
        }
    }
    summary_->setRowCount(static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ReportRow& row = *shown[i];
        auto* label = new QTableWidgetItem(Q(row.label));
        auto* text = new QTableWidgetItem(Q(row.text));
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
    summary_->resizeRowsToContents();
}

void EmissionWindow::Redraw() {
    QChart* chart = ChartOf();
    ChartLabels labels;
    labels.xTitle = QStringLiteral("Frequency f (MHz)");
    labels.yTitle = QStringLiteral("Field E (dBuV/m)");
    labels.curve = QStringLiteral("field");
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
    if (!levels.empty()) {
        constexpr double kRoom_dB = 3.0;
        const auto [lo, hi] = std::ranges::minmax(levels);
        levels.push_back(lo - kRoom_dB);
        levels.push_back(hi + kRoom_dB);
    }
    const ChartAxes axes = BuildChart(*chart, plot_.field, labels, levels);
    for (QAbstractSeries* series : chart->series()) {
        if (series->objectName() == QStringLiteral("curve")) {
            static_cast<QLineSeries*>(series)->setPointsVisible(true);
        }
    }
    AddLimit(*chart, axes, plot_.limit,
             QStringLiteral("limit, ") + Q(LimitInfo(check_.limit).name));
    AddExceedances(*chart, axes, plot_.above, QStringLiteral("above the limit"));
    if (plot_.worst) {
        // Named in the legend, where the words have room whichever end of the axis it lies at.
        AddOperatingPoint(*chart, axes, *plot_.worst, QString(), Q(plot_.worstLabel));
    }
    chart->setTitle(QStringLiteral("Field strength and limit against frequency"));
    chartView_->setAccessibleDescription(chart->title());
}

// Exports and Copy.

ExportBytes EmissionWindow::ExportedBytes(ExportFormat format) {
    if (format != ExportFormat::Csv) {
        return ChartImageBytes(*chartView_, format,
                               ChartTitleLine(windowTitle(), QDate::currentDate()), ImageSize{});
    }
    std::string refusal;
    const std::optional<std::string> csv = EmissionCsv(report_, refusal);
    if (!csv) {
        return ExportBytes::Failed(Q(refusal));
    }
    return {QByteArray(csv->data(), static_cast<qsizetype>(csv->size())), QString()};
}

void EmissionWindow::ExportImageCommand() {
    static constexpr ExportFormat kImages[] = {ExportFormat::Png, ExportFormat::Svg,
                                               ExportFormat::Pdf};
    ExportToFile(*prompts_, "Export Image", kImages,
                 [this](ExportFormat format) { return ExportedBytes(format); });
}

void EmissionWindow::ExportCsvCommand() {
    // Where the command line would write no CSV, the window says why before it asks for a file.
    std::string refusal;
    if (!EmissionCsv(report_, refusal)) {
        prompts_->ShowMessage(QStringLiteral("No CSV to export: ") + Q(refusal));
        return;
    }
    static constexpr ExportFormat kTable[] = {ExportFormat::Csv};
    ExportToFile(*prompts_, "Export CSV", kTable,
                 [this](ExportFormat format) { return ExportedBytes(format); });
}

void EmissionWindow::CopyCommand() {
    const std::string date = S(QDateTime::currentDateTime().toString(Qt::ISODate));
    QApplication::clipboard()->setText(Q(EmissionReportText(report_, date)));
}

}  // namespace zantrix
