// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/main_form.h"

#include "platform/help/program_help.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "about/about_form.h"
#include "mainwindow/form_surface.h"
#include "mainwindow/twips.h"
#include "platform/dialogs/qt_text.h"
#include "settings/settings_commands.h"
#include "tools/shared/field_edit.h"

namespace zantrix {

namespace {

// Pane geometry, in twips.
constexpr int kCalcPaneLeft = 720;
constexpr int kCalcPaneWidth = 5955;
constexpr int kMainPaneLeft = 2640;
constexpr int kMainPaneWidth = 9615;
constexpr int kBarMargin = 850;  // the bars end this far inside the window's outer width
constexpr int kButtonWidth = 1035;
constexpr int kButtonFromBarEnd = 1130;

}  // namespace

NumberLocale SeparatorsOf(const QLocale& locale) {
    return NumberLocale{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

MainForm::MainForm(std::unique_ptr<UserPrompts> prompts, const QLocale& locale, QWidget* parent)
    : QMainWindow(parent), separators_(SeparatorsOf(locale)), prompts_(std::move(prompts)) {
    if (!prompts_) {
        prompts_ = std::make_unique<QtUserPrompts>(this);
    }
    BuildLayout();
    RunStartUp();
    // The window opens with the focus in the frequency box and its text selected, as the focus
    // gained by a Tab leaves it.
    fields_[Index(Key::Frequency)].box->setFocus();
    SelectFieldText(Key::Frequency);
}

MainForm::~MainForm() = default;

void MainForm::RunStartUp() {
    SetConstants(link_);

    // The built-in set, in the link state and as the texts of the input boxes ("1G", "20").
    ApplyDefaultInputs(link_);
    for (const QuantityInfo& q : Quantities()) {
        if (q.defaultValue) {
            fields_[Index(q.key)].box->WriteText(FromUtf8(q.defaultText));
        }
    }

    for (const Key key : UnitListFillOrder()) {
        FillUnitList(key);
        SelectUnit(key, 0);
    }

    CommitField(Key::Frequency);
    LayPane(false);
    // "Settings.ini" from the current directory, or the built-in set; either ends with the
    // Frequency commit.
    LoadSettings([this] { zantrix::StartupLoad(*this); });
}

void MainForm::FillUnitList(Key key) {
    QComboBox* list = fields_[Index(key)].list;
    for (const UnitRule& unit : Quantity(key).units) {
        list->addItem(FromUtf8(unit.name));
    }
    // Filling selects nothing by itself: the program's selection follows, with its switch.
    list->setCurrentIndex(-1);
}

void MainForm::closeEvent(QCloseEvent* event) {
    // The exit save writes "Settings.ini" in the current directory and reports its own failure
    // in a message box. Closing cannot be cancelled, not even by a failed save: the program ends
    // with its main window, and any other window goes with it.
    zantrix::ExitSave(*this);
    event->accept();
    // The event loop the program runs in stops at once. Where none runs (tests driving the
    // window), there is nothing to stop, and an exit would make every later modal loop return at
    // once.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

bool MainForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // A window manager frames the window after it is first shown, and the frame's size arrives
    // later still, with no event of its own; the window moves into its frame then. Whenever the
    // frame turns out to differ from the one the outer width allowed for, the width is applied
    // again, so that the first show already has its designed outer width.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (FrameWidth() != appliedFrameWidth_) {
                ApplyOuterWidth();
            }
            break;
        default:
            break;
    }
    return handled;
}

void MainForm::TogglePane() {
    LayPane(!frameExtended_);
}

void MainForm::LayPane(bool extended) {
    // Collapsed, the window ends just right of calcPane; extended, just right of mainPane.
    const int windowWidth =
        extended ? kMainPaneLeft + kMainPaneWidth + 200 : kCalcPaneLeft + kCalcPaneWidth + 420;
    SetOuterWidthTwips(windowWidth);
    const int barWidth = windowWidth - kBarMargin;
    barTop_->resize(Px(barWidth), barTop_->height());
    barLow_->resize(Px(barWidth), barLow_->height());
    frameExtended_ = extended;
    barLow_->setPixmap(extended ? footerLong_ : footerShort_);
    cmdExtendFrame_->resize(Px(kButtonWidth), cmdExtendFrame_->height());
    cmdExtendFrame_->setText(extended ? QStringLiteral("Formulas <<")
                                      : QStringLiteral("Formulas >>"));
    if (!extended) {
        // Extending leaves the button where collapsing put it.
        cmdExtendFrame_->move(Px(barWidth - kButtonFromBarEnd), cmdExtendFrame_->y());
    }
}

void MainForm::DefaultSettingsCommand() {
    LoadSettings([this] { zantrix::DefaultSettingsCommand(*this); });
}

void MainForm::OpenSettingsCommand() {
    LoadSettings([this] { zantrix::OpenSettingsCommand(*this); });
}

void MainForm::SaveSettingsCommand() {
    zantrix::SaveSettingsCommand(*this);
}

void MainForm::HelpCommand() {
    ShowProgramHelp(this);
}

void MainForm::AboutCommand() {
    // The window is made on first use and kept while OK only hides it; closing it any other way
    // destroys it, and the next command makes it anew. It goes with the main window.
    if (!about_) {
        about_ = new AboutForm(ThisProgram(), this);
    }
    about_->Open();
}

AboutForm* MainForm::AboutWindow() const {
    return about_;
}

FieldEdit* MainForm::TextBox(Key key) const {
    return fields_[Index(key)].box;
}

QComboBox* MainForm::UnitList(Key key) const {
    return fields_[Index(key)].list;
}

std::optional<std::filesystem::path> MainForm::ChooseFile(const FileDialogRequest& request) {
    return prompts_->ChooseFile(request);
}

void MainForm::ShowMessage(const std::string& text) {
    ReportMessage(QString::fromStdString(text));
}

void MainForm::ShowNotice(std::string_view text) {
    surface_->SetNotice(FromUtf8(text));
}

void MainForm::ClearNotice() {
    surface_->SetNotice(QString());
}

QString MainForm::SurfaceNotice() const {
    return surface_->Notice();
}

void MainForm::ReportMessage(const QString& text) {
    prompts_->ShowMessage(text);
}

}  // namespace zantrix
