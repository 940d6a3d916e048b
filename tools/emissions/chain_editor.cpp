// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/chain_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/frequency_text.h"
#include "core/report_row.h"
#include "emc/emc_failures.h"
#include "platform/files/file_replace.h"
#include "tools/shared/row_state_colour.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Files offered when a whole chain is opened or saved.
const std::vector<FileFilter> kChainFilters = {{"Chain Files (*.json)", {"*.json"}, "json"},
                                               {"All Files (*.*)", {"*"}}};
// Files offered for an element read from a table; the first filter combines both formats.
const std::vector<FileFilter> kTableFilters = {
    {"Tables (*.csv *.txt *.s2p)", {"*.csv", "*.txt", "*.s2p"}},
    {"CSV Tables (*.csv *.txt)", {"*.csv", "*.txt"}},
    {"Touchstone Files (*.s2p)", {"*.s2p"}},
    {"All Files (*.*)", {"*"}}};

}  // namespace

ChainEditor::ChainEditor(ToolPrompts& prompts, QWidget* parent)
    : QGroupBox(QStringLiteral("Measurement chain"), parent), prompts_(prompts) {
    // Three columns, matching the three cells that FillTable writes for each element.
    table_ = new QTableWidget(0, 3, this);
    MakeFigureTable(*table_, QStringLiteral("Chain elements"));
    // SelectedElement reads the row of the first selected item, so only one row can be chosen at a
    // time.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Element"), QStringLiteral("Range"), QStringLiteral("Interpolation")});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    kind_ = new QComboBox(this);
    // The combo box index is the index into TransducerKinds(), which both ChooseKind and
    // AddElementCommand depend on.
    for (const TransducerKindInfo& info : TransducerKinds()) {
        kind_->addItem(ToQString(info.name));
    }
    attenuation_ = new QDoubleSpinBox(this);
    attenuation_->setRange(0.0, 200.0);
    attenuation_->setDecimals(2);
    attenuation_->setSuffix(QStringLiteral(" dB"));
    attenuation_->setValue(6.0);
    interpolation_ = new QComboBox(this);
    // The order matters: index 0 means Linear and index 1 means Log wherever the box is read or
    // set.
    for (const Interpolation interpolation : {Interpolation::Linear, Interpolation::Log}) {
        interpolation_->addItem(ToQString(InterpolationId(interpolation)));
    }
    interpolation_->setToolTip(QStringLiteral(
        "dB against linear frequency (linear) or against log frequency (log), for the selected "
        "element and the next one added"));
    addElement_ = CommandButton(QStringLiteral("&Add File..."), this);
    removeElement_ = CommandButton(QStringLiteral("Remo&ve"), this);
    up_ = CommandButton(QStringLiteral("&Up"), this);
    down_ = CommandButton(QStringLiteral("Do&wn"), this);
    open_ = CommandButton(QStringLiteral("&Open Chain..."), this);
    save_ = CommandButton(QStringLiteral("&Save Chain..."), this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("chainStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* elementRow = new QHBoxLayout;
    elementRow->addWidget(BuddyLabel(QStringLiteral("&kind"), kind_, this));
    elementRow->addWidget(kind_, 1);
    elementRow->addSpacing(8);
    elementRow->addWidget(BuddyLabel(QStringLiteral("attenuation (d&B)"), attenuation_, this));
    elementRow->addWidget(attenuation_);
    elementRow->addSpacing(8);
    elementRow->addWidget(BuddyLabel(QStringLiteral("i&nterpolation"), interpolation_, this));
    elementRow->addWidget(interpolation_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addElement_, removeElement_, up_, down_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(open_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(elementRow);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    connect(table_, &QTableWidget::itemSelectionChanged, this, &ChainEditor::ElementSelected);
    // currentIndexChanged fires on every change, including changes made from the keyboard, so the
    // attenuation box and the button text always follow the kind.
    connect(kind_, &QComboBox::currentIndexChanged, this, &ChainEditor::ChooseKind);
    // activated fires only when the user picks an entry, so the setCurrentIndex call in
    // ElementSelected does not start a reload.
    connect(interpolation_, &QComboBox::activated, this, &ChainEditor::ChooseInterpolation);
    connect(addElement_, &QPushButton::clicked, this, &ChainEditor::AddElementCommand);
    connect(removeElement_, &QPushButton::clicked, this, &ChainEditor::RemoveElementCommand);
    connect(up_, &QPushButton::clicked, this, [this] { MoveElementCommand(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveElementCommand(1); });
    connect(open_, &QPushButton::clicked, this, &ChainEditor::OpenCommand);
    connect(save_, &QPushButton::clicked, this, &ChainEditor::SaveCommand);
    // Called once here because the connection above fires only on later changes.
    ChooseKind();
    // Checks the empty chain and fills the table and the status for it.
    Rebuild();
}

std::optional<std::size_t> ChainEditor::SelectedElement() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(selected.front()->row());
}

bool ChainEditor::OpenFile(const std::filesystem::path& path, bool quietly) {
    try {
        // Every element is loaded into locals first; description_ and elements_ are replaced only
        // after all of them load, so a bad file leaves the current chain as it was.
        ChainDescription description = ReadChainFile(path);
        std::vector<Transducer> elements;
        for (const ChainElement& element : description.elements) {
            elements.push_back(LoadElement(element));
        }
        description_ = std::move(description);
        elements_ = std::move(elements);
    } catch (const std::exception& failure) {
        // Quietly, the failure goes to the status line instead of a message box.
        if (quietly) {
            ShowStatus(std::string("The chain file last used was not opened: ") + failure.what());
        } else {
            prompts_.ShowMessage(ToQString(failure.what()));
        }
        return false;
    }
    file_ = path;
    // saved_ now equals description_, so the status does not mark the chain as changed.
    saved_ = description_;
    // The callback may be empty, so it is called only when it is set.
    if (fileChanged) {
        fileChanged();
    }
    Rebuild();
    return true;
}

void ChainEditor::SetQuantity(LimitQuantity quantity) {
    // Setting the same quantity again skips the rebuild.
    if (quantity != quantity_) {
        quantity_ = quantity;
        Rebuild();
    }
}

void ChainEditor::Rebuild() {
    try {
        // If either building or checking the chain throws EmcInputError, chain_ is cleared and the
        // message is kept; any other exception is not caught here.
        MeasurementChain chain(elements_);
        CheckChainFor(chain, quantity_);
        chain_.emplace(std::move(chain));
        problem_.clear();
    } catch (const EmcInputError& problem) {
        chain_.reset();
        problem_ = problem.Message();
    }
    // The table and status are updated before the changed callback runs, so listeners see the new
    // chain_.
    FillTable();
    ShowStatus();
    if (changed) {
        changed();
    }
}

void ChainEditor::FillTable() {
    // The selection is read before the rows are rebuilt, because the rebuild may drop it.
    const std::optional<std::size_t> selected = SelectedElement();
    // Blocks itemSelectionChanged while the rows are refilled; ElementSelected runs once at the
    // end instead.
    const QSignalBlocker block(table_);
    table_->setRowCount(static_cast<int>(elements_.size()));
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Transducer& element = elements_[i];
        const std::optional<TransducerTable>& table = element.Table();
        // An element without a table shows kNoFigure in both its range and interpolation cells.
        const QString cells[] = {
            ToQString(element.Name()),
            table ? ToQString(FrequencyText(table->Lowest()) + " to " +
                              FrequencyText(table->Highest()))
                  : ToQString(kNoFigure),
            table ? ToQString(InterpolationId(table->GetInterpolation())) : ToQString(kNoFigure),
        };
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // description_.elements[i] and elements_[i] describe the same element; every command
            // changes both lists at the same index.
            const std::filesystem::path& file = description_.elements[i].file;
            if (!file.empty()) {
                item->setToolTip(ToQString(PathText(file)));
            }
            table_->setItem(static_cast<int>(i), c, item);
        }
    }
    // The old row is selected again only if it still exists: after the last row is removed,
    // nothing is selected.
    if (selected && *selected < elements_.size()) {
        table_->selectRow(static_cast<int>(*selected));
    }
    ElementSelected();
}

void ChainEditor::ShowStatus(const std::string& failure) {
    // A failure passed in replaces problem_ for this call only; the next call without an argument
    // shows problem_ again.
    std::string text = file_.empty() ? "Chain file: none, the chain is not saved"
                                     : "Chain file: " + PathText(file_.filename());
    // Changed is what differs from the file, not what was done: an element added and removed
    // again leaves the chain as saved.
    if (!file_.empty() && description_ != saved_) {
        text += " (changed, not saved)";
    }
    const std::string problem = !failure.empty() ? failure : problem_;
    if (!problem.empty()) {
        text += "\n" + problem;
    }
    status_->setText(ToQString(text));
    status_->setToolTip(file_.empty() ? QString() : ToQString(PathText(file_)));
    QPalette palette = status_->palette();
    // The text uses the palette's normal colour when there is no problem and kExceedsColour when
    // there is one.
    palette.setColor(QPalette::WindowText,
                     problem.empty() ? QApplication::palette(status_).color(QPalette::WindowText)
                                     : QColor(kExceedsColour));
    status_->setPalette(palette);
}

void ChainEditor::ElementSelected() {
    const std::optional<std::size_t> selected = SelectedElement();
    // The interpolation box is synced only for elements that have a table.
    const bool table = selected && elements_[*selected].Table().has_value();
    removeElement_->setEnabled(selected.has_value());
    up_->setEnabled(selected && *selected > 0);
    // With 3 elements and row 2 selected, 2 + 1 < 3 is false, so Down is disabled.
    down_->setEnabled(selected && *selected + 1 < elements_.size());
    if (table) {
        const QSignalBlocker block(interpolation_);
        interpolation_->setCurrentIndex(
            description_.elements[*selected].interpolation == Interpolation::Log ? 1 : 0);
    }
}

void ChainEditor::ChooseKind() {
    const TransducerKind kind =
        TransducerKinds()[static_cast<std::size_t>(std::max(kind_->currentIndex(), 0))].kind;
    const bool attenuator = kind == TransducerKind::Attenuator;
    attenuation_->setEnabled(attenuator);
    // An attenuator needs no file, so the button loses its ellipsis.
    addElement_->setText(attenuator ? QStringLiteral("&Add") : QStringLiteral("&Add File..."));
    // The accessible name drops the mnemonic marker: "&Add File..." becomes "Add File...".
    addElement_->setAccessibleName(QString(addElement_->text()).remove(QLatin1Char('&')));
}

void ChainEditor::ChooseInterpolation() {
    const Interpolation interpolation =
        interpolation_->currentIndex() == 1 ? Interpolation::Log : Interpolation::Linear;
    const std::optional<std::size_t> selected = SelectedElement();
    // Nothing happens when no element is selected, when the selected element has no table, or when
    // its interpolation is already the chosen one.
    if (!selected || !elements_[*selected].Table() ||
        description_.elements[*selected].interpolation == interpolation) {
        return;
    }
    // The element is reloaded from a changed copy; description_ takes that copy only after the
    // reload succeeds, so both lists stay paired.
    ChainElement element = description_.elements[*selected];
    element.interpolation = interpolation;
    try {
        elements_[*selected] = LoadElement(element);
    } catch (const std::exception& failure) {
        prompts_.ShowMessage(ToQString(failure.what()));
        // Sets the box back to the element's stored interpolation, undoing the user's pick.
        ElementSelected();
        return;
    }
    description_.elements[*selected] = element;
    Rebuild();
}

void ChainEditor::AddElementCommand() {
    const TransducerKindInfo& info =
        TransducerKinds()[static_cast<std::size_t>(std::max(kind_->currentIndex(), 0))];
    ChainElement element;
    element.kind = info.kind;
    if (info.kind == TransducerKind::Attenuator) {
        // The value comes from the spin box, between 0 and 200 dB.
        element.attenuation_dB = attenuation_->value();
    } else {
        const std::optional<QString> file =
            prompts_.ChooseOpenFile({.mode = FileDialogRequest::Mode::Open,
                                     .title = "Add " + std::string(info.name),
                                     .filters = kTableFilters});
        // A cancelled dialog adds nothing.
        if (!file) {
            return;
        }
        element.file = PathOfFileName(*file);
        // A new table element takes whatever the interpolation box currently shows.
        element.interpolation =
            interpolation_->currentIndex() == 1 ? Interpolation::Log : Interpolation::Linear;
    }
    try {
        // The element is loaded before description_ grows, so a failure leaves both lists
        // unchanged.
        elements_.push_back(LoadElement(element));
    } catch (const std::exception& failure) {
        prompts_.ShowMessage(ToQString(failure.what()));
        return;
    }
    description_.elements.push_back(element);
    Rebuild();
    // This selection is not blocked, so the selection signal runs ElementSelected for the new last
    // row.
    table_->selectRow(static_cast<int>(elements_.size()) - 1);
}

void ChainEditor::RemoveElementCommand() {
    const std::optional<std::size_t> selected = SelectedElement();
    if (!selected) {
        return;
    }
    // The same index is erased from both lists.
    const auto at = static_cast<std::ptrdiff_t>(*selected);
    elements_.erase(elements_.begin() + at);
    description_.elements.erase(description_.elements.begin() + at);
    // FillTable selects the same row index again if it still exists, which is now the element that
    // followed the removed one.
    Rebuild();
}

void ChainEditor::MoveElementCommand(int step) {
    const std::optional<std::size_t> selected = SelectedElement();
    if (!selected) {
        return;
    }
    const auto from = static_cast<std::ptrdiff_t>(*selected);
    const std::ptrdiff_t to = from + step;
    // Up on the first row and Down on the last row do nothing.
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(elements_.size())) {
        return;
    }
    std::swap(elements_[static_cast<std::size_t>(from)], elements_[static_cast<std::size_t>(to)]);
    std::swap(description_.elements[static_cast<std::size_t>(from)],
              description_.elements[static_cast<std::size_t>(to)]);
    {
        // The selection moves to the new row before Rebuild, so FillTable keeps the moved element
        // selected; the blocker holds back the signal because FillTable runs ElementSelected
        // itself.
        const QSignalBlocker block(table_);
        table_->selectRow(static_cast<int>(to));
    }
    Rebuild();
}

void ChainEditor::OpenCommand() {
    const std::optional<QString> file = prompts_.ChooseOpenFile(
        {.mode = FileDialogRequest::Mode::Open, .title = "Open Chain", .filters = kChainFilters});
    if (file) {
        // Not quietly, so any failure is shown in a message box.
        OpenFile(PathOfFileName(*file), false);
    }
}

void ChainEditor::SaveCommand() {
    const std::optional<SaveChoice> choice =
        prompts_.ChooseSaveFile({.mode = FileDialogRequest::Mode::Save,
                                 .title = "Save Chain",
                                 .filters = kChainFilters,
                                 .confirmReplace = true,
                                 .existingFoldersOnly = true});
    if (!choice) {
        return;
    }
    const std::filesystem::path path = PathOfFileName(choice->path);
    // A returned FileError and a thrown exception both end up in reason and produce the same
    // message.
    std::string reason;
    try {
        // Each table is written relative to the chain file's folder, so that the folder can move
        // as a whole.
        const std::string text = ChainFileText(description_, path.parent_path());
        // An empty optional means the file now holds the text.
        if (const std::optional<FileError> failure = ReplaceFileContents(path, text)) {
            reason = failure->Reason();
        }
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    if (!reason.empty()) {
        // The path is shown as the dialog returned it, and the reason follows it.
        prompts_.ShowMessage(
            QStringLiteral("Cannot write \"%1\": %2").arg(choice->path, ToQString(reason)));
        return;
    }
    // Only after a successful write do file_ and saved_ change; the chain itself is unchanged, so
    // updating the status is enough and no Rebuild is needed.
    file_ = path;
    saved_ = description_;
    if (fileChanged) {
        fileChanged();
    }
    ShowStatus();
}

}  // namespace zantrix
