// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/exposure/exposure_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tools/exposure/exposure_choices.h"
#include "tools/shared/user_preferences.h"
#include "tools/shared/widgets.h"

namespace zantrix {

namespace {

// Uses the view's explicit length, so the text need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ExposureWindow::ExposureWindow(const LinkView& view, std::unique_ptr<ToolPrompts> prompts,
                               QWidget* parent)
    : ToolWindow(QStringLiteral("Zantrix RF Exposure"), QStringLiteral("ExposureWindow"),
                 kRfExposureHelpContext, parent),
      view_(view),
      prompts_(PromptsOr(std::move(prompts), this)) {
    // The kept choices are read before any widget exists, so each widget starts from its stored
    // value.
    const QSettings settings = UserPreferences();
    const ExposureOptions options = ReadExposureChoices(LookupIn(settings));

    standard_ = new QComboBox(this);
    // The list's rows follow ExposureStandards() in order, and Options maps a row back by indexing
    // that same list, so the two must keep agreeing.
    for (const ExposureStandardInfo& info : ExposureStandards()) {
        standard_->addItem(Q(info.name));
        if (info.standard == options.standard) {
            standard_->setCurrentIndex(standard_->count() - 1);
        }
    }
    duty_ = new DutyCycleBox(options.dutyPercent, *prompts_, this);
    // Reads and writes with the main window's separators, so in a German locale "12,5" is taken.
    duty_->SetNumberLocale(view_.locale);
    // As wide as a percent needs, not as the window: the list above it is the wide one.
    duty_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    duty_->setToolTip(QStringLiteral("A percent above 0 and at most 100; Up and Down step by 1"));
    reflection_ = new QCheckBox(QStringLiteral("ground &reflection"), this);
    reflection_->setChecked(options.groundReflection);
    reflection_->setAccessibleName(QStringLiteral("ground reflection"));
    reflection_->setToolTip(QStringLiteral(
        "FCC OET Bulletin 65: a ground reflection raises S by 2.56 (E and H by 1.6)"));

    auto* choices = new QFormLayout;
    choices->addRow(BuddyLabel(QStringLiteral("&standard"), standard_, this), standard_);
    choices->addRow(BuddyLabel(QStringLiteral("&duty cycle (%)"), duty_, this), duty_);
    choices->addRow(QString(), reflection_);

    // Three rows and five columns, the sizes Fill's loops assume.
    table_ = new QTableWidget(3, 5, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Quantity"), QStringLiteral("Limit"), QStringLiteral("Value"),
         QStringLiteral("% of limit (power)"), QStringLiteral("Field ratio")});
    MakeFigureTable(*table_, QStringLiteral("Exposure figures"));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header plus three default rows plus both frame edges: all three rows show with the scroll
    // bar turned off above.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           3 * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth());

    index_ = new QLabel(this);
    verdict_ = new QLabel(this);
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    verdict_->setWordWrap(true);
    distance_ = new QLabel(this);
    power_ = new QLabel(this);
    // Selectable so the figures can be copied by mouse.
    for (QLabel* label : {index_, verdict_, distance_, power_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* results = new QFormLayout;
    results->addRow(QStringLiteral("exposure index"), index_);
    results->addRow(QStringLiteral("verdict"), verdict_);
    results->addRow(QStringLiteral("compliance distance"), distance_);
    results->addRow(QStringLiteral("largest complying power"), power_);

    warning_ = new QLabel(this);
    warning_->setWordWrap(true);
    QPalette warningPalette = warning_->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(kExceedsColour));
    warning_->setPalette(warningPalette);

    copy_ = CommandButton(QStringLiteral("&Copy"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    AddHelpButton(*buttons);

    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(choices);
    layout->addWidget(table_);
    layout->addLayout(results);
    layout->addWidget(warning_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Runs after every widget is in the layout, so Tab moves top to bottom as shown.
    OrderTabsAsLaidOut();

    // Connected only after the widgets hold their stored values, so the setup above neither writes
    // the choices back nor calls onChoicesChanged.
    connect(standard_, &QComboBox::currentIndexChanged, this, &ExposureWindow::ChoicesChanged);
    connect(duty_, &DutyCycleBox::ValueChanged, this, &ExposureWindow::ChoicesChanged);
    connect(reflection_, &QCheckBox::toggled, this, &ExposureWindow::ChoicesChanged);
    connect(copy_, &QPushButton::clicked, this, &ExposureWindow::CopyCommand);

    // Fills once so the window shows a report before any change.
    Fill();
    resize(660, 460);
}

void ExposureWindow::Follow(const LinkView& view) {
    // The locale goes to the box before Fill; the box reshows its value in the new separators only
    // while the user has not edited its text.
    view_ = view;
    duty_->SetNumberLocale(view_.locale);
    Fill();
}

ExposureOptions ExposureWindow::Options() const {
    ExposureOptions options;
    // currentIndex is -1 with no row selected; clamping to 0 takes the first standard and keeps
    // the index in range.
    const int row = std::max(standard_->currentIndex(), 0);
    options.standard = ExposureStandards()[static_cast<std::size_t>(row)].standard;
    options.dutyPercent = duty_->Value();
    options.groundReflection = reflection_->isChecked();
    return options;
}

void ExposureWindow::ChoicesChanged() {
    // Kept before onChoicesChanged runs, since the plot reads the duty cycle and reflection from
    // the preferences.
    KeepChoices(ExposureChoiceEntries(Options()));
    Fill();
    if (onChoicesChanged) {
        onChoicesChanged();
    }
}

void ExposureWindow::Fill() {
    // The report is rebuilt whole from the view and the current widgets; every cell then gets a
    // new item, which the table takes ownership of.
    report_ = MakeExposureReport(view_, Options());
    for (int row = 0; row < 3; ++row) {
        const ExposureTableRow& r = report_.table[static_cast<std::size_t>(row)];
        const std::string* cells[] = {&r.quantity, &r.limit, &r.value, &r.percent, &r.fieldRatio};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(Q(*cells[column]));
            // The quantity names stay left-aligned; the figures in the other four columns line up
            // on the right.
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(row, column, item);
        }
    }
    index_->setText(Q(report_.Text("index")));
    verdict_->setText(Q(report_.Text("verdict")));
    QPalette palette = verdict_->palette();
    // None restores the application's text colour, so green or red from an earlier verdict does
    // not linger.
    switch (report_.verdictKind) {
        case ExposureVerdict::Complies:
            palette.setColor(QPalette::WindowText, QColor(kCompliesColour));
            break;
        case ExposureVerdict::Exceeds:
            palette.setColor(QPalette::WindowText, QColor(kExceedsColour));
            break;
        case ExposureVerdict::None:
            palette.setColor(QPalette::WindowText,
                             QApplication::palette(verdict_).color(QPalette::WindowText));
            break;
    }
    verdict_->setPalette(palette);
    // The compliance distance says beside it when it lies in the reactive near field, where the
    // far-field scaling that gave it does not hold.
    const std::string distance = report_.Text("complianceDistance");
    // The report marks the near-field case with the text "yes", so any other text shows the
    // distance alone.
    distance_->setText(Q(report_.Text("complianceInsideNearField") == "yes"
                             ? distance + " (inside the reactive near field)"
                             : distance));
    power_->setText(Q(report_.Text("maxCompliantPower")));
    std::string warning = report_.Text("nearFieldWarning");
    const std::string complianceWarning = report_.Text("complianceNearFieldWarning");
    // The two warnings join with a newline only when both are present: an empty near-field warning
    // and a compliance warning "x" give "Warning: x".
    if (!complianceWarning.empty()) {
        warning += (warning.empty() ? "" : "\n") + std::string("Warning: ") + complianceWarning;
    }
    warning_->setText(Q(warning));
    // Hidden when empty, so no blank line takes space below the results.
    warning_->setVisible(!warning.empty());
}

void ExposureWindow::CopyCommand() {
    // The text is built from report_ as last filled, so it matches what the window shows, stamped
    // with the local time in ISO form.
    const std::string date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    QApplication::clipboard()->setText(Q(ExposureReportText(view_, report_, date)));
}

}  // namespace zantrix
