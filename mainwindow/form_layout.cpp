// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, their places and their looks. Every position and size is given
// in twips, as the layout was drawn, and converted to pixels at 15 twips a pixel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <span>
#include <vector>

#include "mainwindow/artwork_pixels.h"
#include "mainwindow/form_surface.h"
#include "mainwindow/group_frame.h"
#include "mainwindow/main_form.h"
#include "mainwindow/twips.h"
#include "platform/dialogs/qt_text.h"
#include "platform/twips/layout_font.h"
#include "tools/shared/field_edit.h"

namespace zantrix {

namespace {

// The layout's face.
constexpr const char* kFace = "MS Sans Serif";
constexpr double kFacePoints = 8.25;

const QColor kWindowBlue(0, 0, 255);
const QColor kGroupCyan(0, 204, 204);
const QColor kDescriptionPanel(153, 204, 255);
const QColor kFormulaPanel(0, 0, 192);
const QColor kFormulaText(255, 255, 0);
const QColor kTextBoxBackground(255, 255, 204);
const QColor kUnitListBackground(204, 255, 255);
const QColor kButtonFace(255, 255, 204);
const QColor kBarTopBand(24, 26, 38);
const QColor kFormulasEdge(6, 34, 130);  // the formulas picture's gradient at its right edge

// Columns of a row inside its group, in twips.
constexpr int kDescriptionLeft = 120;
constexpr int kDescriptionWidth = 2385;
constexpr int kFormulaLeft = 2520;
constexpr int kFormulaWidth = 540;
constexpr int kTextBoxLeft = 3120;
constexpr int kTextBoxWidth = 1155;
constexpr int kUnitListLeft = 4320;
constexpr int kUnitListWidth = 975;
constexpr int kRowHeight = 315;

}  // namespace

// One row of a group: its quantity, its top inside the group in twips, its description label.
struct GroupRow {
    Key key;
    int top;
    const char* description;
};

// One of the window's four groups: its control name, caption, place in twips and rows.
struct GroupLayout {
    const char* name;
    const char* caption;
    QRect twips;
    std::span<const GroupRow> rows;
};

namespace {

// "Persistant" and "Strenght" are spelled as the window has always shown them.
constexpr GroupRow kPersistentRows[] = {
    {Key::Frequency, 360, "Frequency: "},
    {Key::TxGain, 720, "Antenna Gain Transmitter: "},
    {Key::RxGain, 1080, "Antenna Gain Receiver: "},
    {Key::Distance, 1440, "Distance: "},
};
constexpr GroupRow kTransmitterRows[] = {{Key::TxPow, 320, "Transmitted Power:"}};
constexpr GroupRow kReceiverRows[] = {{Key::RxPow, 260, "Received Power:"}};
constexpr GroupRow kFieldRows[] = {
    {Key::EField, 290, "Electric Field Strength:"},
    {Key::HField, 623, "Magnetic Field Strenght:"},
    {Key::PFlux, 970, "Power Flux Density:"},
};

// From the bottom of the window to the top.
constexpr GroupLayout kGroups[] = {
    {"Frame1", "Persistant Data", QRect(960, 900, 5475, 1935), kPersistentRows},
    {"Frame6", "Transmitter Power", QRect(960, 3000, 5475, 795), kTransmitterRows},
    {"Frame11", "Receiver Power", QRect(960, 3960, 5475, 795), kReceiverRows},
    {"Frame16", "Field Strength", QRect(960, 5040, 5475, 1395), kFieldRows},
};

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* Picture(const char* name, std::string_view image, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!image.empty()) {
        label->setPixmap(ArtworkPixmap(image));
    }
    label->setGeometry(geometry);
    return label;
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

void MainForm::BuildLayout() {
    setFont(LayoutFont(Text(kFace), kFacePoints));

    setWindowTitle(ProgramTitle());
    QIcon icon;
    icon.addPixmap(ArtworkPixmap("icon32.png"));
    icon.addPixmap(ArtworkPixmap("icon16.png"));
    setWindowIcon(icon);

    surface_ = new FormSurface(this);
    surface_->setObjectName(QStringLiteral("FormSurface"));
    SetBackground(surface_, kWindowBlue);
    setCentralWidget(surface_);

    // The lines are drawn on the window's surface, under every control.
    surface_->AddLine(QLine(TwipsPoint(12240, 105), TwipsPoint(120, 105)));    // LineTopUp
    surface_->AddLine(QLine(TwipsPoint(660, 600), TwipsPoint(12240, 600)));    // LineTopDown
    surface_->AddLine(QLine(TwipsPoint(720, 6810), TwipsPoint(12240, 6810)));  // LineBottomUp
    surface_->AddLine(QLine(TwipsPoint(120, 7275), TwipsPoint(12240, 7275)));  // LineBottomDown

    // Created from the bottom of the stack up: a later sibling lies over an earlier one.
    picture2_ = Picture("Picture2", "left_strip.jpg", TwipsRect(120, 120, 555, 7155), surface_);

    barTop_ = Picture("BarTop", "title_strip.jpg", TwipsRect(660, 180, 11595, 350), surface_);
    SetBackground(barTop_, kBarTopBand);
    cmdExtendFrame_ = new QPushButton(Text("Formulas >>"), barTop_);
    cmdExtendFrame_->setObjectName(QStringLiteral("cmdExtendFrame"));
    cmdExtendFrame_->setGeometry(TwipsRect(6000, 10, 1035, 255));
    QPalette buttonPalette = cmdExtendFrame_->palette();
    buttonPalette.setColor(QPalette::Button, kButtonFace);
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    cmdExtendFrame_->setPalette(buttonPalette);
    // A click takes the focus (and so commits the field being edited); Tab passes it by.
    cmdExtendFrame_->setFocusPolicy(Qt::ClickFocus);
    connect(cmdExtendFrame_, &QPushButton::clicked, this, &MainForm::TogglePane);

    mainPane_ = Picture("mainPane", "formulas.jpg", TwipsRect(2640, 720, 9615, 5960), surface_);
    SetBackground(mainPane_, kFormulasEdge);
    picture3_ = Picture("Picture3", "dish_left.jpg", TwipsRect(4680, 3600, 1410, 1995), mainPane_);
    picture4_ = Picture("Picture4", "dish_right.jpg", TwipsRect(7800, 3600, 1455, 2055), mainPane_);

    calcPane_ = Picture("calcPane", "background.jpg", TwipsRect(720, 720, 5955, 5955), surface_);

    footerShort_ = ArtworkPixmap("footer_short.jpg");
    footerLong_ = ArtworkPixmap("footer_long.jpg");
    barLow_ = Picture("BarLow", {}, TwipsRect(660, 6880, 11595, 315), surface_);
    SetBackground(barLow_, QApplication::palette().color(QPalette::Highlight));

    std::vector<GroupFrame*> frames;
    for (const GroupLayout& group : kGroups) {
        frames.push_back(BuildGroup(group));
    }

    // Stacking order, from the top: the groups, calcPane, mainPane.
    mainPane_->raise();
    calcPane_->raise();
    for (GroupFrame* frame : frames) {
        frame->raise();
    }

    // Tab: the nine text boxes in the quantities' order, then the nine unit lists.
    QWidget* previous = nullptr;
    for (const Field& field : fields_) {
        if (previous) {
            setTabOrder(previous, field.box);
        }
        previous = field.box;
    }
    for (const Field& field : fields_) {
        setTabOrder(previous, field.list);
        previous = field.list;
    }

    BuildMenus();
    // The window's height stays as designed; its width is set by the pane.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

GroupFrame* MainForm::BuildGroup(const GroupLayout& group) {
    auto* frame = new GroupFrame(Text(group.caption), surface_);
    frame->setObjectName(QString::fromLatin1(group.name));
    const QRect& place = group.twips;
    frame->setGeometry(TwipsRect(place.x(), place.y(), place.width(), place.height()));

    // The unit lists take their colours from the frame; each text box sets its own.
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, kGroupCyan);
    framePalette.setColor(QPalette::WindowText, Qt::black);
    framePalette.setColor(QPalette::Base, kUnitListBackground);
    framePalette.setColor(QPalette::Button, kUnitListBackground);
    framePalette.setColor(QPalette::ButtonText, Qt::black);
    framePalette.setColor(QPalette::Text, Qt::black);
    frame->setPalette(framePalette);
    frame->setAutoFillBackground(true);

    QFont bold = font();
    bold.setBold(true);
    for (const GroupRow& row : group.rows) {
        const Key key = row.key;  // a plain variable: lambdas below capture it
        const int top = row.top;
        const QuantityInfo& q = Quantity(key);
        Field& field = fields_[Index(key)];

        field.description = new QLabel(Text(row.description), frame);
        field.description->setFont(bold);
        field.description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetBackground(field.description, kDescriptionPanel);
        field.description->setGeometry(
            TwipsRect(kDescriptionLeft, top, kDescriptionWidth, kRowHeight));
        frame->AddBevel(field.description->geometry());

        field.formula = new QLabel(FromUtf8(q.symbol) + QStringLiteral(" = "), frame);
        field.formula->setFont(bold);
        field.formula->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetBackground(field.formula, kFormulaPanel);
        QPalette formulaPalette = field.formula->palette();
        formulaPalette.setColor(QPalette::WindowText, kFormulaText);
        field.formula->setPalette(formulaPalette);
        field.formula->setGeometry(TwipsRect(kFormulaLeft, top, kFormulaWidth, kRowHeight));
        frame->AddBevel(field.formula->geometry());

        field.box = new FieldEdit(frame);
        field.box->setObjectName(QString::fromLatin1(q.textBox.data(), q.textBox.size()));
        QPalette boxPalette = field.box->palette();
        boxPalette.setColor(QPalette::Base, kTextBoxBackground);
        field.box->setPalette(boxPalette);
        field.box->setGeometry(TwipsRect(kTextBoxLeft, top, kTextBoxWidth, kRowHeight));
        field.box->WriteText(FromUtf8(q.defaultText));
        field.box->onFocusGained = [this, key] { SelectFieldText(key); };
        field.box->onFocusLost = [this, key] {
            // Leaving a box whose text the user has not changed commits nothing: the shown text
            // is the stored value rounded, and committing it would change the link.
            if (fields_[Index(key)].box->EditedByUser()) {
                CommitField(key);
            }
        };
        field.box->onEnter = [this, key] {
            lastEnterKey_ = std::string(Quantity(key).name);
            CommitField(key);
            SelectFieldText(key);
        };

        field.list = new QComboBox(frame);
        field.list->setObjectName(QString::fromLatin1(q.unitList.data(), q.unitList.size()));
        field.list->setEditable(false);
        field.list->setGeometry(TwipsRect(kUnitListLeft, top, kUnitListWidth, kRowHeight));
        // A user's choice, also of the entry already selected. The program's own selections call
        // the switch themselves (SelectUnit).
        connect(field.list, &QComboBox::activated, this, [this, key] { SwitchUnit(key); });
    }
    return frame;
}

void MainForm::BuildMenus() {
    // No item has a shortcut key.
    QMenuBar* bar = menuBar();
    bar->setFont(font());

    QMenu* file = bar->addMenu(Text("&File"));
    file->setObjectName(QStringLiteral("File"));
    file->setFont(font());
    AddMenuItem(file, "NewSet", "Default Settings", &MainForm::DefaultSettingsCommand);
    AddMenuItem(file, "OpenSet", "Open Settings", &MainForm::OpenSettingsCommand);
    file->addSeparator()->setObjectName(QStringLiteral("line"));
    AddMenuItem(file, "SaveSettings", "&Save Settings", &MainForm::SaveSettingsCommand);
    // The exit sequence runs from closeEvent, as it does for the close box.
    AddMenuItem(file, "MenuFileExit", "Exit", &MainForm::ExitCommand);

    // Alt+T, then P, L, R, B, E or I, as Alt+F opens File.
    QMenu* tools = bar->addMenu(Text("&Tools"));
    tools->setObjectName(QStringLiteral("MenuTools"));
    tools->setFont(font());
    AddMenuItem(tools, "MenuToolsPlot", "&Plot...", &MainForm::PlotCommand);
    AddMenuItem(tools, "MenuToolsLinkDetails", "&Link Details...", &MainForm::LinkDetailsCommand);
    AddMenuItem(tools, "MenuToolsExposure", "&RF Exposure...", &MainForm::ExposureCommand);
    AddMenuItem(tools, "MenuToolsLinkBudget", "Link &Budget...", &MainForm::LinkBudgetCommand);
    AddMenuItem(tools, "MenuToolsEmission", "&EMC Emissions...", &MainForm::EmissionCommand);
    AddMenuItem(tools, "MenuToolsImmunity", "&Immunity Planner...", &MainForm::ImmunityCommand);

    QMenu* help = bar->addMenu(Text("Help"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->setFont(font());
    AddMenuItem(help, "HelpHelp", "Zantrix Help", &MainForm::HelpCommand);
    AddMenuItem(help, "MenuHelpAbout", "About", &MainForm::AboutCommand);
}

void MainForm::AddMenuItem(QMenu* menu, const char* name, const char* caption,
                           void (MainForm::*command)()) {
    QAction* item = menu->addAction(Text(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, command);
}

void MainForm::SetOuterWidthTwips(int twips) {
    outerWidthTwips_ = twips;
    ApplyOuterWidth();
}

int MainForm::FrameWidth() const {
    return isVisible() ? frameGeometry().width() - geometry().width() : 0;
}

void MainForm::ApplyOuterWidth() {
    // The width is the window's outer width, frame included; the frame is known only once a
    // window manager has framed the window, and is none without one.
    const int frame = FrameWidth();
    appliedFrameWidth_ = frame;
    const int clientWidth = Px(outerWidthTwips_) - frame;
    surface_->setFixedSize(clientWidth, Px(7365));
    // The window takes its new size now, not when the layout gets round to it.
    layout()->activate();
}

}  // namespace zantrix
