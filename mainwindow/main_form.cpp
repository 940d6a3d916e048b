#include "mainwindow/main_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "about/about_form.h"
#include "mainwindow/field_edit.h"
#include "mainwindow/form_surface.h"
#include "mainwindow/twips.h"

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

MainForm::MainForm(std::unique_ptr<UserPrompts> prompts, const QLocale& locale,
                   ParameterStore* store, QWidget* parent)
    : QMainWindow(parent),
      separators_(SeparatorsOf(locale)),
      prompts_(std::move(prompts)),
      store_(store) {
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

    ApplyDefaultInputs(link_);
    fields_[Index(Key::Frequency)].box->WriteText(QStringLiteral("1G"));
    fields_[Index(Key::TxPow)].box->WriteText(QStringLiteral("20"));

    for (const Key key : UnitListFillOrder()) {
        FillUnitList(key);
        SelectUnit(key, 0);
    }

    CommitField(Key::Frequency);
    LayPane(false);
    StartUpLoad();
}

void MainForm::FillUnitList(Key key) {
    QComboBox* list = fields_[Index(key)].list;
    for (const UnitRule& unit : Quantity(key).units) {
        list->addItem(QString::fromUtf8(unit.name.data(), static_cast<int>(unit.name.size())));
    }
    // Filling selects nothing by itself: the program's selection follows, with its switch.
    list->setCurrentIndex(-1);
}

void MainForm::StartUpLoad() {
    if (store_) {
        store_->StartUpLoad(*this);
    } else {
        ApplyBuiltInSet();
    }
}

void MainForm::ExitSave() {
    if (!store_) {
        return;
    }
    std::string failure;
    try {
        failure = store_->ExitSave(*this);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        ReportMessage(QString::fromStdString(failure));
    }
}

void MainForm::closeEvent(QCloseEvent* event) {
    // Closing cannot be cancelled; the program ends with its main window, and any other window
    // goes with it.
    ExitSave();
    event->accept();
    QCoreApplication::exit(0);
}

bool MainForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show) {
        // A window manager may have put a frame around the window by now.
        ApplyOuterWidth();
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
    ApplyBuiltInSet();
}

void MainForm::OpenSettingsCommand() {
    // Reading a parameter set from a file of the user's choice is not available yet.
}

void MainForm::SaveSettingsCommand() {
    // Writing the parameter set to a file of the user's choice is not available yet.
}

void MainForm::HelpCommand() {
    // The help viewer is not available yet; choosing the command leaves the window unchanged.
    // It is to open HelpFilePath() at context number 1, with no owner window.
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

void MainForm::SetSurfaceNotice(std::string_view text) {
    surface_->SetNotice(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QString MainForm::SurfaceNotice() const {
    return surface_->Notice();
}

QString MainForm::HelpFilePath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/ZantrixHelp.chm"));
}

void MainForm::ReportMessage(const QString& text) {
    prompts_->ShowMessage(text);
}

}  // namespace zantrix
