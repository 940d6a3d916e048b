// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_budget/link_budget_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "tools/shared/row_state_colour.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Builds the QString from the view's bytes and size rather than from a C string, so a view needs
// no terminating null and may hold embedded UTF-8 such as the ρ of a name.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The label of each input's box, with its mnemonic; the name a message gives it; and what an
// empty box means.
struct BoxText {
    // Holds the label with an ampersand before its mnemonic letter; the QLabel shows that letter
    // as the shortcut to its buddy box.
    const char* label;
    const char* name;
    const char* placeholder;
};

// The placeholder of the three losses: BudgetInputsOf takes an empty loss as 0 dB, so the empty
// box says so.
constexpr const char* kNoLoss = "0 dB";
// The placeholder of the receiver's inputs, whose absence leaves no receiver described rather than
// a 0.
constexpr const char* kNotGiven = "not given";
// The placeholder of the antenna sizes, the margin and the Fresnel point, which the budget
// computes without.
constexpr const char* kOptional = "optional";

// In the order of BudgetInput.
constexpr std::array<BoxText, kBudgetInputCount> kBoxTexts = {{
    {"&Transmitter feeder loss (dB)", "Transmitter feeder loss", kNoLoss},
    {"&Receiver feeder loss (dB)", "Receiver feeder loss", kNoLoss},
    {"&Further path losses (dB)", "Further path losses", kNoLoss},
    {"Noise &bandwidth B (Hz)", "Noise bandwidth B", kNotGiven},
    {"Noise f&igure NF (dB)", "Noise figure NF", kNotGiven},
    {"Re&quired SNR (dB)", "Required SNR", kNotGiven},
    {"Sensitivit&y (dBm)", "Sensitivity", kNotGiven},
    {"&Dt, transmitting antenna (m)", "Largest dimension of the transmitting antenna Dt",
     kOptional},
    {"Dr, receivin&g antenna (m)", "Largest dimension of the receiving antenna Dr", kOptional},
    {"Chosen &margin (dB)", "Chosen margin", kOptional},
    {"Fresnel zone at a &point (m)", "Fresnel zone point", kOptional},
}};

// The propagation's boxes: label with its mnemonic, the name a message gives it, and what an empty
// box means.
struct PropagationBoxText {
    // The key by which the box is found again in propagationBoxes_ and named in a refusal.
    PropagationInput input;
    const char* label;
    const char* name;
    const char* placeholder;
};

// Gives the order of the boxes in the propagation form; the constructor puts a rain title row just
// before the rain rate's box.
constexpr PropagationBoxText kPropagationBoxes[] = {
    {PropagationInput::Altitude, "A&ltitude (m)", "Altitude", "not given"},
    {PropagationInput::DryPressure, "Dry-air press&ure p (hPa)", "Dry-air pressure p", "not given"},
    {PropagationInput::Temperature, "Temperature T (&K)", "Temperature T", "not given"},
    {PropagationInput::WaterVapourDensity, "&Water-vapour density \u03C1 (g/m\u00B3)",
     "Water-vapour density \u03C1", "not given"},
    {PropagationInput::RainRate, "R&ain rate R0.01 (mm/h)", "Rain rate R0.01", "no rain"},
};

// The gases' choices in the order of GasesChoice, and the polarisations in that of Polarisation.
constexpr const char* kGasesTexts[] = {"None", "Standard atmosphere (sea level)",
                                       "Reference atmosphere at an altitude",
                                       "Typed p, T and \u03C1"};
// Indexed by Polarisation: ShowInputs and ChoosePolarisation cast between a combo box index and
// the enum, so both tables must keep their enum's order.
constexpr const char* kPolarisationTexts[] = {"Horizontal", "Vertical", "Circular"};

// Searches the table of boxes; any input without a box there, the time percentage among them, is
// named as the availability.
QString PropagationName(PropagationInput input) {
    for (const PropagationBoxText& box : kPropagationBoxes) {
        if (box.input == input) {
            return QString::fromUtf8(box.name);
        }
    }
    return QStringLiteral("Availability");
}

// The boxes of each form of the receiver stand indented under its button.
constexpr int kFormIndent = 20;

// The input as a message or assistive technology names it.
QString InputName(BudgetInput input) {
    // Indexes kBoxTexts by Index(input), which holds only because that table is written in the
    // order of BudgetInput.
    return QString::fromUtf8(kBoxTexts[Index(input)].name);
}

// Changes the WindowText role, the colour a QLabel draws its text in, on a copy of the widget's
// palette and sets it back.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The receiver is described in full in the form chosen: there is a sensitivity to find a margin
// against.
bool ReceiverGiven(const BudgetChoices& choices) {
    // In the sensitivity form the sensitivity alone is needed; the noise form needs all three of
    // its inputs. With B and NF typed but no required SNR, this is false and Fill prompts for the
    // noise inputs.
    if (choices.typedSensitivity) {
        return choices[BudgetInput::Sensitivity].has_value();
    }
    return choices[BudgetInput::NoiseBandwidth] && choices[BudgetInput::NoiseFigure] &&
           choices[BudgetInput::RequiredSnr];
}

}  // namespace

// Reads the kept choices first, builds the three columns of widgets, then shows the choices before
// connecting the radio buttons and combo boxes, so that setting them does not call the handlers
// that would store them again.
LinkBudgetWindow::LinkBudgetWindow(const LinkView& view, QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix Link Budget"), QStringLiteral("LinkBudgetWindow"),
                 kLinkBudgetHelpContext, parent),
      view_(view) {
    const QSettings settings = UserPreferences();
    choices_ = ReadBudgetChoices(LookupIn(settings));

    // Each box with its label; each label with the indent of its form, for one column of them.
    std::vector<std::pair<QLabel*, int>> labels;
    // Creates each budget box with its label, records the label and its indent for the shared
    // label width, puts the box in boxes_ at its input's index, and commits the box on
    // editingFinished.
    const auto box = [this, &labels](BudgetInput input, QFormLayout& form, int indent = 0) {
        auto* edit = new QLineEdit(this);
        edit->setPlaceholderText(QString::fromUtf8(kBoxTexts[Index(input)].placeholder));
        auto* label = new QLabel(QString::fromUtf8(kBoxTexts[Index(input)].label), this);
        label->setBuddy(edit);
        labels.emplace_back(label, indent);
        edit->setAccessibleName(InputName(input));
        form.addRow(label, edit);
        boxes_[Index(input)] = edit;
        // editingFinished also comes when the box merely loses focus; CommitBox returns at once
        // for a box not modified since it was last shown.
        connect(edit, &QLineEdit::editingFinished, this, [this, input] { CommitBox(input); });
    };

    auto* losses = new QGroupBox(QStringLiteral("Losses"), this);
    auto* lossForm = new QFormLayout(losses);
    box(BudgetInput::TxFeederLoss, *lossForm);
    box(BudgetInput::RxFeederLoss, *lossForm);
    box(BudgetInput::FurtherLosses, *lossForm);

    auto* receiver = new QGroupBox(QStringLiteral("Receiver"), this);
    auto* receiverLayout = new QVBoxLayout(receiver);
    noiseForm_ = new QRadioButton(QStringLiteral("By its &noise"), receiver);
    sensitivityForm_ = new QRadioButton(QStringLiteral("By its &sensitivity"), receiver);
    for (QRadioButton* button : {noiseForm_, sensitivityForm_}) {
        // The accessible name drops the ampersand of the mnemonic, so assistive technology reads
        // the plain text.
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    }
    // Makes the two forms exclusive: checking one unchecks the other.
    auto* forms = new QButtonGroup(this);
    forms->addButton(noiseForm_);
    forms->addButton(sensitivityForm_);
    auto* noiseForm = new QFormLayout;
    // The left margin moves the form's boxes right by the indent that the box lambda records for
    // their labels.
    noiseForm->setContentsMargins(kFormIndent, 0, 0, 0);
    box(BudgetInput::NoiseBandwidth, *noiseForm, kFormIndent);
    box(BudgetInput::NoiseFigure, *noiseForm, kFormIndent);
    box(BudgetInput::RequiredSnr, *noiseForm, kFormIndent);
    auto* sensitivityForm = new QFormLayout;
    sensitivityForm->setContentsMargins(kFormIndent, 0, 0, 0);
    box(BudgetInput::Sensitivity, *sensitivityForm, kFormIndent);
    receiverLayout->addWidget(noiseForm_);
    receiverLayout->addLayout(noiseForm);
    receiverLayout->addWidget(sensitivityForm_);
    receiverLayout->addLayout(sensitivityForm);

    auto* optional =
        new QGroupBox(QStringLiteral("Largest antenna dimensions, margin and path"), this);
    auto* optionalForm = new QFormLayout(optional);
    box(BudgetInput::TxAntennaSize, *optionalForm);
    box(BudgetInput::RxAntennaSize, *optionalForm);
    box(BudgetInput::ChosenMargin, *optionalForm);
    box(BudgetInput::FresnelPoint, *optionalForm);
    // The tooltips say what each optional input is used for in the figures.
    boxes_[Index(BudgetInput::TxAntennaSize)]->setToolTip(
        QStringLiteral("The transmitting antenna's largest dimension, for its far-field distance "
                       "2D\u00B2/\u03BB"));
    boxes_[Index(BudgetInput::RxAntennaSize)]->setToolTip(QStringLiteral(
        "The receiving antenna's largest dimension, for its far-field distance 2D\u00B2/\u03BB"));
    boxes_[Index(BudgetInput::ChosenMargin)]->setToolTip(
        QStringLiteral("The distance at which this margin is left"));
    boxes_[Index(BudgetInput::FresnelPoint)]->setToolTip(
        QStringLiteral("The first Fresnel zone at this distance from the transmitter too"));
    auto* propagation = new QGroupBox(QStringLiteral("Propagation"), this);
    auto* propagationForm = new QFormLayout(propagation);
    // Adds a row to the propagation form with a label that is the field's buddy, so its mnemonic
    // moves focus to the field, and gives the field its accessible name.
    const auto labelled = [this, propagationForm](const char* text, QWidget* field,
                                                  const QString& name) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(field);
        field->setAccessibleName(name);
        propagationForm->addRow(label, field);
    };
    gases_ = new QComboBox(this);
    // Items are added in GasesChoice order, so ChooseGases can cast the current index straight to
    // the enum.
    for (const char* text : kGasesTexts) {
        gases_->addItem(QString::fromUtf8(text));
    }
    gases_->setToolTip(QStringLiteral(
        "The attenuation by oxygen and water vapour along the path, ITU-R P.676-13"));
    labelled("Gas&es", gases_, QStringLiteral("Gases"));
    for (const PropagationBoxText& text : kPropagationBoxes) {
        auto* edit = new QLineEdit(this);
        edit->setPlaceholderText(QString::fromUtf8(text.placeholder));
        // A title row before the rain rate separates it from the gases' boxes above.
        if (text.input == PropagationInput::RainRate) {
            auto* rainTitle = new QLabel(QStringLiteral("Rain, ITU-R P.838-3 and P.530-18"), this);
            propagationForm->addRow(rainTitle);
        }
        labelled(text.label, edit, QString::fromUtf8(text.name));
        // Kept in the table's order; PropagationBox and ShowInputs walk this list.
        propagationBoxes_.emplace_back(text.input, edit);
        const PropagationInput input = text.input;
        connect(edit, &QLineEdit::editingFinished, this,
                [this, input] { CommitPropagationBox(input); });
    }
    // The rain rate is in kPropagationBoxes, so PropagationBox finds a box here and never returns
    // null.
    PropagationBox(PropagationInput::RainRate)
        ->setToolTip(QStringLiteral("The rain rate exceeded for 0.01 % of an average year where "
                                    "the link stands: ITU-R P.837 maps, national met services"));
    polarisation_ = new QComboBox(this);
    for (const char* text : kPolarisationTexts) {
        polarisation_->addItem(QString::fromUtf8(text));
    }
    labelled("P&olarisation", polarisation_, QStringLiteral("Polarisation"));
    availability_ = new QComboBox(this);
    // Editable so that any availability from 99 % to 99.999 % may be typed; NoInsert keeps typed
    // values out of the offered list.
    availability_->setEditable(true);
    availability_->setInsertPolicy(QComboBox::NoInsert);
    // Each offered availability is written as a time percentage in the view's locale, the form in
    // which CommitAvailability reads it back.
    for (const double offered : kOfferedAvailabilities) {
        availability_->addItem(
            Q(PropagationInputText(PropagationInput::TimePercentage, offered, view_.locale)));
    }
    availability_->setToolTip(QStringLiteral(
        "The share of the time the rain fade stays below the rain path loss: 99 % to 99.999 %"));
    labelled("A&vailability", availability_, QStringLiteral("Availability"));

    // One column of labels across the three groups of the first column, so that the boxes line
    // up.
    int labelWidth = 0;
    // The widest label plus its indent sets the column. With an unindented label 160 wide and an
    // indented one 150 wide plus 20, the width is 170: the first gets 170, the second 150, so both
    // boxes start 170 from the labels' edge.
    for (const auto& [label, indent] : labels) {
        labelWidth = std::max(labelWidth, label->sizeHint().width() + indent);
    }
    for (const auto& [label, indent] : labels) {
        label->setMinimumWidth(labelWidth - indent);
    }

    // Shows the refusals, or the prompt for inputs still to be typed; Fill hides it when it has
    // nothing.
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setAccessibleName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The link's own inputs in a first column, the path's propagation and the message in a
    // second, so that the window fits a screen's height.
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(losses);
    inputs->addWidget(receiver);
    inputs->addWidget(optional);
    inputs->addStretch(1);
    auto* pathInputs = new QVBoxLayout;
    pathInputs->addWidget(propagation);
    pathInputs->addWidget(message_);
    pathInputs->addStretch(1);

    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Value")});
    MakeFigureTable(*table_, QStringLiteral("Link budget"));
    // Rows as close as a list's, so that the whole budget fits the window's height.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    // Shows the report's text rows in the colour of a figure that exceeds, under the table.
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("warning"));
    warning_->setAccessibleName(QStringLiteral("Warnings"));
    warning_->setWordWrap(true);
    warning_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetTextColour(warning_, QColor(kExceedsColour));

    copy_ = CommandButton(QStringLiteral("&Copy"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    auto* figures = new QVBoxLayout;
    figures->addWidget(table_, 1);
    figures->addWidget(warning_);
    figures->addLayout(buttons);

    // Three columns side by side; only the figures' column takes a stretch, so it gets the width
    // left over.
    auto* layout = new QHBoxLayout(Body());
    layout->addLayout(inputs);
    layout->addLayout(pathInputs);
    layout->addLayout(figures, 1);

    // Each form of the receiver stands before its boxes.
    OrderTabsAsLaidOut();

    (choices_.typedSensitivity ? sensitivityForm_ : noiseForm_)->setChecked(true);
    // Only the noise button is connected: switching form always toggles it one way or the other,
    // so one connection sees every switch, and connecting after the initial check keeps
    // ChooseReceiverForm from running here.
    connect(noiseForm_, &QRadioButton::toggled, this, &LinkBudgetWindow::ChooseReceiverForm);
    connect(copy_, &QPushButton::clicked, this, &LinkBudgetWindow::CopyCommand);

    // Fills the boxes and sets the combo boxes' indexes before their signals are connected, so
    // showing the kept choices does not store them again.
    ShowInputs();
    EnableReceiverBoxes();
    EnableGasBoxes();
    connect(gases_, &QComboBox::currentIndexChanged, this, &LinkBudgetWindow::ChooseGases);
    connect(polarisation_, &QComboBox::currentIndexChanged, this,
            &LinkBudgetWindow::ChoosePolarisation);
    // A pick from the list comes as activated and typed text as editingFinished; both may come for
    // one edit, which CommitAvailability tolerates by keeping only a changed value.
    connect(availability_, &QComboBox::activated, this, &LinkBudgetWindow::CommitAvailability);
    connect(availability_->lineEdit(), &QLineEdit::editingFinished, this,
            &LinkBudgetWindow::CommitAvailability);
    Fill();
    resize(1240, 700);
}

// Takes the new link view and recomputes the figures; the inputs themselves stay as kept.
void LinkBudgetWindow::Follow(const LinkView& view) {
    view_ = view;
    Fill();
}

// Writes each kept value in its box in the view's locale and clears the box's modified flag, so
// leaving it later without typing commits nothing.
void LinkBudgetWindow::ShowInputs() {
    for (std::size_t i = 0; i < kBudgetInputCount; ++i) {
        const auto input = static_cast<BudgetInput>(i);
        const std::optional<double>& value = choices_[input];
        boxes_[i]->setText(value ? Q(BudgetInputText(input, *value, view_.locale)) : QString());
        boxes_[i]->setModified(false);
    }
    PropagationChoices& p = choices_.propagation;
    for (const auto& [input, edit] : propagationBoxes_) {
        // Each input in propagationBoxes_ comes from kPropagationBoxes, none of which is the
        // frequency, the path length or the time percentage, so PropagationValue gives a value
        // here rather than null.
        const std::optional<double>& value = *PropagationValue(p, input);
        edit->setText(value ? Q(PropagationInputText(input, *value, view_.locale)) : QString());
        edit->setModified(false);
    }
    gases_->setCurrentIndex(static_cast<int>(p.gases));
    polarisation_->setCurrentIndex(static_cast<int>(p.polarisation));
    availability_->setEditText(Q(PropagationInputText(PropagationInput::TimePercentage,
                                                      p.availability_percent, view_.locale)));
}

// A linear search over the few boxes; null only for an input with no box, which the callers here
// do not pass.
QLineEdit* LinkBudgetWindow::PropagationBox(PropagationInput input) const {
    for (const auto& [boxInput, edit] : propagationBoxes_) {
        if (boxInput == input) {
            return edit;
        }
    }
    return nullptr;
}

// The altitude box is enabled only for the altitude choice and p, T and ρ only for typed gases;
// the rain box stays enabled whatever the gases.
void LinkBudgetWindow::EnableGasBoxes() {
    const GasesChoice gases = choices_.propagation.gases;
    PropagationBox(PropagationInput::Altitude)->setEnabled(gases == GasesChoice::Altitude);
    for (const PropagationInput input :
         {PropagationInput::DryPressure, PropagationInput::Temperature,
          PropagationInput::WaterVapourDensity}) {
        PropagationBox(input)->setEnabled(gases == GasesChoice::Typed);
    }
}

// Checks the whole candidate, not just the one input. If accepted, it clears that input's refusal,
// adopts the candidate and stores it; if refused, the kept choices stay and the refusal is
// recorded under the committed input. Returns whether it was kept.
bool LinkBudgetWindow::KeepPropagation(const PropagationChoices& candidate,
                                       PropagationInput input) {
    std::string refusal;
    if (const auto refused = RefusedPropagationInput(candidate)) {
        refusal = refused->what();
    }
    if (refusal.empty()) {
        propagationRefusals_.erase(input);
        choices_.propagation = candidate;
        InputsChanged();
    } else {
        propagationRefusals_[input] = refusal;
    }
    return refusal.empty();
}

// Changes one value in a copy of the propagation choices and keeps the copy only when it is read
// and accepted; otherwise the box keeps the text typed and Fill shows why it was refused.
void LinkBudgetWindow::CommitPropagationBox(PropagationInput input) {
    QLineEdit* edit = PropagationBox(input);
    if (!edit->isModified()) {
        return;
    }
    PropagationChoices candidate = choices_.propagation;
    std::optional<double>& value = *PropagationValue(candidate, input);
    // An empty box gives no value: no rain, or a part of the air not yet typed.
    const std::string text = edit->text().trimmed().toStdString();
    bool kept = false;
    if (text.empty()) {
        value.reset();
        kept = KeepPropagation(candidate, input);
    } else {
        // The TypedValue carries the value in base units when the text reads, or the refusal when
        // it does not.
        const TypedValue typed = ReadPropagationInput(
            input, text, {.syntax = TypedSyntax::Window, .locale = view_.locale});
        if (typed.base) {
            value = typed.base;
            kept = KeepPropagation(candidate, input);
        } else {
            propagationRefusals_[input] = typed.refusal;
        }
    }
    // Rewrites the kept value in the locale's form and clears the modified flag, so the box shows
    // what was kept.
    if (kept) {
        const std::optional<double>& shown = *PropagationValue(choices_.propagation, input);
        edit->setText(shown ? Q(PropagationInputText(input, *shown, view_.locale)) : QString());
        edit->setModified(false);
    }
    // Fill runs in every case, to show a new refusal or clear an old one.
    Fill();
}

// Reads the availability, then checks the whole propagation with it but counts only a refusal of
// the time percentage itself, since the other inputs' refusals belong to their boxes. Typing 100
// is refused by range and leaves the kept value unchanged.
void LinkBudgetWindow::CommitAvailability() {
    const std::string text = availability_->currentText().trimmed().toStdString();
    const TypedValue typed =
        ReadPropagationInput(PropagationInput::TimePercentage, text,
                             {.syntax = TypedSyntax::Window, .locale = view_.locale});
    availabilityRefusal_.clear();
    PropagationChoices candidate = choices_.propagation;
    if (!typed.base) {
        availabilityRefusal_ = typed.refusal;
    } else {
        candidate.availability_percent = *typed.base;
        if (const auto refused = RefusedPropagationInput(candidate);
            refused && refused->Input() == PropagationInput::TimePercentage) {
            availabilityRefusal_ = refused->what();
        }
    }
    // Stores only a change, so the activated and editingFinished pair of one edit stores once; the
    // comparison uses the defaulted equality of PropagationChoices.
    if (availabilityRefusal_.empty() && candidate != choices_.propagation) {
        choices_.propagation = candidate;
        InputsChanged();
    }
    // The kept value is written back even when it did not change, so a retyped value shows in the
    // locale's form.
    if (availabilityRefusal_.empty()) {
        availability_->setEditText(
            Q(PropagationInputText(PropagationInput::TimePercentage,
                                   choices_.propagation.availability_percent, view_.locale)));
    }
    Fill();
}

// Refusals of gas boxes now disabled stay recorded, but Fill skips them until their choice comes
// back.
void LinkBudgetWindow::ChooseGases() {
    choices_.propagation.gases = static_cast<GasesChoice>(gases_->currentIndex());
    EnableGasBoxes();
    InputsChanged();
    Fill();
}

void LinkBudgetWindow::ChoosePolarisation() {
    choices_.propagation.polarisation = static_cast<Polarisation>(polarisation_->currentIndex());
    InputsChanged();
    Fill();
}

// Each noise input is in use only in the noise form and the sensitivity only in its own form;
// every other box always is.
bool LinkBudgetWindow::BoxInUse(BudgetInput input) const {
    switch (input) {
        case BudgetInput::NoiseBandwidth:
        case BudgetInput::NoiseFigure:
        case BudgetInput::RequiredSnr:
            return !choices_.typedSensitivity;
        case BudgetInput::Sensitivity:
            return choices_.typedSensitivity;
        default:
            return true;
    }
}

void LinkBudgetWindow::EnableReceiverBoxes() {
    for (const BudgetInput input : {BudgetInput::NoiseBandwidth, BudgetInput::NoiseFigure,
                                    BudgetInput::RequiredSnr, BudgetInput::Sensitivity}) {
        boxes_[Index(input)]->setEnabled(BoxInUse(input));
    }
}

// Clears this box's refusal, reads its text into a copy of the choices, then checks the whole copy
// with RefusedBudgetInput; only an accepted copy replaces the kept choices and is stored.
void LinkBudgetWindow::CommitBox(BudgetInput input) {
    QLineEdit* edit = boxes_[Index(input)];
    if (!edit->isModified()) {
        return;
    }
    std::string& refusal = refusals_[Index(input)];
    refusal.clear();
    BudgetChoices candidate = choices_;
    // An empty box gives no value: no loss, or an input not given; never a silent 0 for the rest.
    const std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) {
        candidate[input].reset();
    } else {
        const TypedValue typed =
            ReadBudgetInput(input, text, {.syntax = TypedSyntax::Window, .locale = view_.locale});
        if (!typed.base) {
            refusal = typed.refusal;
        }
        // An unread text leaves this empty, but the refusal set above keeps the copy from being
        // kept.
        candidate[input] = typed.base;
    }
    if (refusal.empty()) {
        if (const auto refused = RefusedBudgetInput(candidate)) {
            refusal = refused->what();
        }
    }
    if (refusal.empty()) {
        choices_ = candidate;
        const auto& value = choices_[input];
        edit->setText(value ? Q(BudgetInputText(input, *value, view_.locale)) : QString());
        edit->setModified(false);
        InputsChanged();
    }
    Fill();
}

// Refusals of the boxes of the form left stay recorded; Fill ignores them while BoxInUse is false
// and shows them again when that form is chosen back.
void LinkBudgetWindow::ChooseReceiverForm() {
    choices_.typedSensitivity = sensitivityForm_->isChecked();
    EnableReceiverBoxes();
    InputsChanged();
    Fill();
}

// Stores every kept entry, then calls the listener if one is set.
void LinkBudgetWindow::InputsChanged() {
    KeepChoices(BudgetChoiceEntries(choices_));
    if (onInputsChanged) {
        onInputsChanged();
    }
}

// An empty text hides the message; a refusal takes the colour of a figure that exceeds, anything
// else the application's text colour, which also undoes an earlier refusal's colour.
void LinkBudgetWindow::ShowMessage(const std::string& text, bool refusal) {
    message_->setText(Q(text));
    message_->setVisible(!text.empty());
    SetTextColour(message_, refusal ? QColor(kExceedsColour)
                                    : QApplication::palette(message_).color(QPalette::WindowText));
}

// Collects the refusals of the boxes in use, then computes the report only when there are none.
// The message then shows, in that order of precedence, the refusals, the prompt for an incomplete
// receiver, or the note on the gases.
void LinkBudgetWindow::Fill() {
    // A refused box: its message in place of the figures, which would otherwise be of the inputs
    // before it, not of those the window shows.
    std::string refusals;
    for (std::size_t i = 0; i < kBudgetInputCount; ++i) {
        const auto input = static_cast<BudgetInput>(i);
        if (!refusals_[i].empty() && BoxInUse(input)) {
            refusals += (refusals.empty() ? "" : "\n") + InputName(input).toStdString() + ": " +
                        refusals_[i];
        }
    }
    // The altitude, p, T and ρ count only when the gases choice uses some of them, and then
    // isEnabled picks those of that choice; the rain rate counts always.
    const bool gasBox = choices_.propagation.gases == GasesChoice::Altitude ||
                        choices_.propagation.gases == GasesChoice::Typed;
    for (const auto& [input, refusal] : propagationRefusals_) {
        const bool inUse =
            input == PropagationInput::RainRate || (gasBox && PropagationBox(input)->isEnabled());
        if (inUse) {
            refusals += (refusals.empty() ? "" : "\n") + PropagationName(input).toStdString() +
                        ": " + refusal;
        }
    }
    if (!availabilityRefusal_.empty()) {
        refusals +=
            std::string(refusals.empty() ? "" : "\n") + "Availability: " + availabilityRefusal_;
    }
    // With any refusal the report is empty, so the table is cleared and the copy command has
    // nothing to copy.
    report_ = refusals.empty() ? MakeBudgetReport(view_, BudgetInputsOf(choices_)) : BudgetReport{};
    // A refusal from the report itself replaces the list, which is empty whenever the report was
    // computed.
    if (report_.refusedInput) {
        refusals = InputName(*report_.refusedInput).toStdString() + ": " + report_.refusal;
    } else if (report_.refusedPropagation) {
        refusals =
            PropagationName(*report_.refusedPropagation).toStdString() + ": " + report_.refusal;
    }

    table_->setRowCount(0);
    std::string warnings;
    const QColor plain = table_->palette().color(QPalette::Text);
    // Rows with no text are skipped; text rows go to the warnings label, and each other row
    // becomes a table row coloured by its state or in the table's plain text colour.
    for (const ReportRow& row : report_.rows) {
        if (row.text.empty()) {
            continue;
        }
        if (row.kind == RowKind::Text) {
            // The warnings and what could not be computed: long texts, under the table.
            warnings += (warnings.empty() ? "" : "\n") + row.label + ": " + row.text;
            continue;
        }
        const int at = table_->rowCount();
        table_->insertRow(at);
        auto* label = new QTableWidgetItem(Q(row.label));
        auto* value = new QTableWidgetItem(Q(row.text));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setForeground(StateColour(row.state).value_or(plain));
        // The margin row is set in bold, its label and value both, by its key.
        if (row.key == "margin_dB") {
            QFont bold = value->font();
            bold.setBold(true);
            value->setFont(bold);
            label->setFont(bold);
        }
        table_->setItem(at, 0, label);
        table_->setItem(at, 1, value);
    }
    warning_->setText(Q(warnings));
    warning_->setVisible(!warnings.empty());
    // Copying is enabled only when nothing is refused, so what is copied matches the figures
    // shown.
    copy_->setEnabled(refusals.empty());

    // Empty when the gases chosen need nothing more; otherwise it names what to type, such as "the
    // altitude".
    const std::string missingGases = MissingGasInputs(choices_.propagation);
    const std::string gasesNote =
        missingGases.empty() ? "" : "For the gases, type " + missingGases + ".";
    if (!refusals.empty()) {
        ShowMessage(refusals, true);
    } else if (!ReceiverGiven(choices_)) {
        ShowMessage(std::string(choices_.typedSensitivity
                                    ? "For the margin and the ranges, type the receiver's "
                                      "sensitivity."
                                    : "For the margin and the ranges, type the receiver's noise "
                                      "bandwidth, noise figure and required SNR.") +
                        (gasesNote.empty() ? "" : "\n" + gasesNote),
                    false);
    } else {
        ShowMessage(gasesNote, false);
    }
}

// Does nothing when there are no rows; otherwise it puts the report, with the kept inputs and the
// local date and time in ISO 8601 form, on the clipboard.
void LinkBudgetWindow::CopyCommand() {
    if (report_.rows.empty()) {
        return;
    }
    const std::string date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    QApplication::clipboard()->setText(
        Q(BudgetReportText(view_, BudgetInputsOf(choices_), report_.rows, date)));
}

}  // namespace zantrix
