// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: real widgets, keys and focus changes on Qt's
// offscreen platform. Message boxes are answered by RecordingPrompts.
#include <gtest/gtest.h>
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "mainwindow/group_frame.h"
#include "mainwindow/main_form.h"
#include "mainwindow/tests/form_texts.h"
#include "mainwindow/tests/recording_prompts.h"
#include "tools/shared/field_edit.h"

namespace zantrix {
namespace {

const QString kCheck = QStringLiteral("Check numeric value, must be > 0!");
const QString kOverflow = QStringLiteral("Overflow, check numerical values");
const QString kInvalidArgument = QStringLiteral("Invalid procedure call or argument");

// Pixels from the layout's twips, at 15 twips to a pixel.
int px(int twips) {
    return (2 * twips + 15) / 30;
}
QRect TwipsRect(int l, int t, int w, int h) {
    return QRect(px(l), px(t), px(w), px(h));
}

class MainFormTest : public testing::Test {
  protected:
    void SetUp() override { Open(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void Open(const QLocale& locale) {
        form.reset();
        auto recording = std::make_unique<RecordingPrompts>();
        prompts = recording.get();
        form = std::make_unique<MainForm>(std::move(recording), locale);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    FieldEdit* Box(Key key) const { return form->TextBox(key); }
    QComboBox* List(Key key) const { return form->UnitList(key); }
    template <typename T = QWidget>
    T* Control(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

    std::vector<std::string> Texts() const { return BoxTexts(*form); }

    // Moves the focus into the box as the Tab key does (or, where it is there already, selects
    // the whole text as a user would), then types over the selected text.
    void Type(Key key, const QString& text) {
        if (QApplication::focusWidget() == Box(key)) {
            QTest::keyClick(Box(key), Qt::Key_A, Qt::ControlModifier);
        } else {
            Box(key)->setFocus(Qt::TabFocusReason);
        }
        ASSERT_EQ(QApplication::focusWidget(), Box(key));
        ASSERT_TRUE(WholeTextSelected(key) || Box(key)->text().isEmpty());
        // QTest types ASCII alone; other text arrives as a paste does.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(Box(key), text);
        } else {
            Box(key)->insert(text);
        }
    }
    void Enter(Key key) { QTest::keyClick(Box(key), Qt::Key_Return); }
    void TabOut(Key key) { QTest::keyClick(Box(key), Qt::Key_Tab); }

    // A user's choice in a unit list: click it open, pick the entry and press Enter.
    void Choose(Key key, const QString& unit) {
        QComboBox* list = List(key);
        const int index = list->findText(unit);
        ASSERT_GE(index, 0) << S(unit);
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        // QTRY_* would return on failure without telling GoogleTest.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    bool WholeTextSelected(Key key) const {
        const FieldEdit* box = Box(key);
        return box->selectionStart() == 0 && box->selectedText() == box->text() &&
               !box->text().isEmpty();
    }

    QColor Background(Key key) const { return Box(key)->palette().color(QPalette::Base); }

    std::unique_ptr<MainForm> form;
    RecordingPrompts* prompts = nullptr;
};

// --- Layout -------------------------------------------------------------------------------------

TEST_F(MainFormTest, WindowIsLaidOutCollapsedAtItsDesignedSize) {
    EXPECT_EQ(S(form->windowTitle()), "Zantrix");
    // The width is the outer width, frame included.
    const int frame = form->frameGeometry().width() - form->width();
    EXPECT_EQ(form->frameGeometry().width(), px(7095));
    EXPECT_EQ(form->centralWidget()->width(), px(7095) - frame);
    EXPECT_EQ(form->centralWidget()->height(), px(7365));
    EXPECT_FALSE(form->FrameExtended());
    const QList<QSize> iconSizes = form->windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
    EXPECT_EQ(form->centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(MainFormTest, PicturesSitWhereTheLayoutPutsThemAndShowTheirArtworkUnscaled) {
    struct Row {
        const char* name;
        QRect geometry;
        QSize image;
    };
    const Row rows[] = {
        {"Picture2", TwipsRect(120, 120, 555, 7155), QSize(35, 504)},
        {"BarTop", TwipsRect(660, 180, 6245, 350), QSize(892, 20)},
        {"calcPane", TwipsRect(720, 720, 5955, 5955), QSize(640, 480)},
        {"mainPane", TwipsRect(2640, 720, 9615, 5960), QSize(637, 396)},
        {"Picture3", TwipsRect(4680, 3600, 1410, 1995), QSize(92, 140)},
        {"Picture4", TwipsRect(7800, 3600, 1455, 2055), QSize(98, 140)},
        {"BarLow", TwipsRect(660, 6880, 6245, 315), QSize(413, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QLabel* picture = Control<QLabel>(row.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->geometry(), row.geometry);
        EXPECT_EQ(picture->pixmap().size(), row.image);
        EXPECT_FALSE(picture->hasScaledContents());
        EXPECT_EQ(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
    EXPECT_EQ(Control("Picture3")->parentWidget(), Control("mainPane"));
    EXPECT_EQ(Control("Picture4")->parentWidget(), Control("mainPane"));
    EXPECT_EQ(Control<QLabel>("BarLow")->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Highlight));
}

TEST_F(MainFormTest, GroupsLieOverTheBackgroundWhichLiesOverTheFormulasPicture) {
    const QObjectList& stack = form->centralWidget()->children();  // bottom first
    const auto level = [&](const char* name) { return stack.indexOf(Control(name)); };
    ASSERT_GE(level("mainPane"), 0);
    EXPECT_LT(level("mainPane"), level("calcPane"));
    for (const char* group : {"Frame1", "Frame6", "Frame11", "Frame16"}) {
        EXPECT_LT(level("calcPane"), level(group)) << group;
    }
}

TEST_F(MainFormTest, GroupsCarryTheirCaptionsAndPlaces) {
    struct Row {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    const Row rows[] = {
        {"Frame1", "Persistant Data", TwipsRect(960, 900, 5475, 1935)},
        {"Frame6", "Transmitter Power", TwipsRect(960, 3000, 5475, 795)},
        {"Frame11", "Receiver Power", TwipsRect(960, 3960, 5475, 795)},
        {"Frame16", "Field Strength", TwipsRect(960, 5040, 5475, 1395)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* frame = Control<GroupFrame>(row.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(S(frame->Caption()), row.caption);
        EXPECT_EQ(frame->geometry(), row.geometry);
        EXPECT_TRUE(frame->CaptionFont().italic());
        EXPECT_FALSE(frame->CaptionFont().bold());
        EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(0, 204, 204));
        EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
}

TEST_F(MainFormTest, EachQuantityHasItsRowOfLabelsTextBoxAndUnitList) {
    struct Row {
        Key key;
        const char* frame;
        const char* description;
        const char* formula;
        const char* textBox;
        const char* unitList;
        int top;  // twips, in the group
    };
    const Row rows[] = {
        {Key::Frequency, "Frame1", "Frequency: ", "f = ", "txtFrequency", "cmbFreq", 360},
        {Key::TxGain, "Frame1", "Antenna Gain Transmitter: ", "Gt = ", "txtTxGain", "cmbTxGain",
         720},
        {Key::RxGain, "Frame1", "Antenna Gain Receiver: ", "Gr = ", "txtRxGain", "cmbRxGain", 1080},
        {Key::Distance, "Frame1", "Distance: ", "R = ", "txtDistance", "cmbDistance", 1440},
        {Key::TxPow, "Frame6", "Transmitted Power:", "Ptx = ", "txtTxPow", "cmbTx", 320},
        {Key::RxPow, "Frame11", "Received Power:", "Prx = ", "txtRxPow", "cmbRx", 260},
        {Key::EField, "Frame16", "Electric Field Strength:", "E = ", "txtEField", "cmbEl", 290},
        {Key::HField, "Frame16", "Magnetic Field Strenght:", "H = ", "txtHField", "cmbMd", 623},
        {Key::PFlux, "Frame16", "Power Flux Density:", "S = ", "txtPFlux", "cmbPd", 970},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.textBox);
        const QWidget* frame = Control(row.frame);
        FieldEdit* box = Control<FieldEdit>(row.textBox);
        QComboBox* list = Control<QComboBox>(row.unitList);
        ASSERT_EQ(box, Box(row.key));
        ASSERT_EQ(list, List(row.key));
        EXPECT_EQ(box->parentWidget(), frame);
        EXPECT_EQ(list->parentWidget(), frame);
        EXPECT_EQ(box->x(), px(3120));
        EXPECT_EQ(box->y(), px(row.top));
        EXPECT_EQ(box->width(), px(1155));
        EXPECT_EQ(list->x(), px(4320));
        EXPECT_EQ(list->y(), px(row.top));
        EXPECT_EQ(list->width(), px(975));
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 204));
        EXPECT_EQ(list->palette().color(QPalette::Button), QColor(204, 255, 255));
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(204, 255, 255));
        EXPECT_FALSE(box->font().italic());
        EXPECT_FALSE(list->font().italic());

        const QLabel* description = nullptr;
        const QLabel* formula = nullptr;
        for (const QLabel* label : frame->findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(row.description)) {
                description = label;
            }
            if (label->text() == QString::fromUtf8(row.formula)) {
                formula = label;
            }
        }
        ASSERT_NE(description, nullptr);
        ASSERT_NE(formula, nullptr);
        EXPECT_TRUE(description->font().bold());
        EXPECT_FALSE(description->font().italic());
        EXPECT_EQ(description->palette().color(QPalette::Window), QColor(153, 204, 255));
        EXPECT_TRUE(description->alignment() & Qt::AlignRight);
        // The descriptions end at the formula column, left of the text box.
        EXPECT_LE(description->geometry().right(), formula->x());
        EXPECT_LE(formula->geometry().right(), box->x());
        EXPECT_EQ(description->y(), box->y());
        EXPECT_TRUE(formula->font().bold());
        EXPECT_EQ(formula->palette().color(QPalette::Window), QColor(0, 0, 192));
        EXPECT_EQ(formula->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    }
}

TEST_F(MainFormTest, UnitListsHoldTheirEntriesInOrder) {
    const std::vector<std::pair<Key, QStringList>> lists = {
        {Key::Frequency, {"Hz", "kHz", "MHz", "GHz"}},
        {Key::TxGain, {"dBi", "dBd"}},
        {Key::RxGain, {"dBi", "dBd"}},
        {Key::Distance, {"m", "km"}},
        {Key::TxPow, {"W", "mW", "dBm"}},
        {Key::RxPow, {"W", "mW", "dBm", "dBuV/50"}},
        {Key::EField, {"V/m", "uV/m", "dBuV/m"}},
        {Key::HField, {"A/m", "uA/m", "dBuA/m"}},
        {Key::PFlux, {"W/m2", "uW/m2", "dBm/m2"}},
    };
    for (const auto& [key, entries] : lists) {
        QStringList shown;
        for (int i = 0; i < List(key)->count(); ++i) {
            shown << List(key)->itemText(i);
        }
        EXPECT_EQ(shown, entries);
        EXPECT_EQ(List(key)->currentIndex(), 0);
    }
}

TEST_F(MainFormTest, MenusHaveTheirItemsAndNoShortcutKeys) {
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(S(menus[0]->text()), "&File");
    EXPECT_EQ(S(menus[1]->text()), "&Tools");
    EXPECT_EQ(S(menus[2]->text()), "Help");
    const auto captions = [](QMenu* menu) {
        std::vector<std::string> texts;
        for (const QAction* action : menu->actions()) {
            texts.push_back(action->isSeparator() ? "-" : S(action->text()));
            EXPECT_TRUE(action->shortcut().isEmpty()) << S(action->text());
        }
        return texts;
    };
    EXPECT_EQ(captions(menus[0]->menu()),
              (std::vector<std::string>{"Default Settings", "Open Settings", "-", "&Save Settings",
                                        "Exit"}));
    EXPECT_EQ(
        captions(menus[1]->menu()),
        (std::vector<std::string>{"&Plot...", "&Link Details...", "&RF Exposure...",
                                  "Link &Budget...", "&EMC Emissions...", "&Immunity Planner..."}));
    EXPECT_EQ(captions(menus[2]->menu()), (std::vector<std::string>{"Zantrix Help", "About"}));
}

TEST_F(MainFormTest, FocusStartsInTheFrequencyBoxAndTabWalksBoxesThenLists) {
    EXPECT_EQ(QApplication::focusWidget(), Box(Key::Frequency));
    EXPECT_TRUE(WholeTextSelected(Key::Frequency));
    std::vector<QWidget*> expected;
    for (const Key key : kAllKeys) {
        expected.push_back(Box(key));
    }
    for (const Key key : kAllKeys) {
        expected.push_back(List(key));
    }
    expected.push_back(Box(Key::Frequency));  // and round again
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
    }
    EXPECT_TRUE(prompts->messages.isEmpty());
}

// --- The pane -----------------------------------------------------------------------------------

TEST_F(MainFormTest, PaneButtonSwitchesBetweenTheTwoStatesOfTheTable) {
    auto* button = Control<QPushButton>("cmdExtendFrame");
    const QWidget* barTop = Control("BarTop");
    const auto* barLow = Control<QLabel>("BarLow");
    ASSERT_EQ(button->parentWidget(), barTop);
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(255, 255, 204));

    struct State {
        bool extended;
        int windowWidth;
        int barWidth;
        int footerWidth;
        const char* caption;
    };
    const State collapsed{false, 7095, 6245, 413, "Formulas >>"};
    const State extended{true, 12455, 11605, 774, "Formulas <<"};
    for (const State& state : {collapsed, extended, collapsed}) {
        SCOPED_TRACE(state.caption);
        EXPECT_EQ(form->FrameExtended(), state.extended);
        EXPECT_EQ(form->frameGeometry().width(), px(state.windowWidth));
        EXPECT_EQ(form->centralWidget()->height(), px(7365));
        EXPECT_EQ(barTop->width(), px(state.barWidth));
        EXPECT_EQ(barLow->width(), px(state.barWidth));
        EXPECT_EQ(barLow->pixmap().width(), state.footerWidth);
        EXPECT_EQ(S(button->text()), state.caption);
        EXPECT_EQ(button->geometry(), TwipsRect(5115, 10, 1035, 255));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Nothing but the width changes: the groups and panes stay put.
    EXPECT_EQ(Control("calcPane")->geometry(), TwipsRect(720, 720, 5955, 5955));
    EXPECT_EQ(Control("Frame1")->geometry(), TwipsRect(960, 900, 5475, 1935));
}

// --- Start-up and display -----------------------------------------------------------------------

TEST_F(MainFormTest, StartUpShowsTheBuiltInSetInTheFirstUnits) {
    EXPECT_EQ(Texts(), kDefaultTexts);
    EXPECT_EQ(Background(Key::Distance), QColor(255, 255, 204));
    EXPECT_EQ(form->LastEnterKey(), "");
    const LinkState& link = form->Link();
    EXPECT_EQ(link[Key::Frequency], 1e9);
    EXPECT_EQ(link[Key::TxGain], 1.0);
    EXPECT_EQ(link[Key::Distance], 10.0);
    EXPECT_EQ(link[Key::TxPow], 20.0);
    EXPECT_NEAR(link[Key::EField], 2.44948974, 1e-8);
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(MainFormTest, SwitchingUnitsReExpressesOneValueAndNeverChangesTheLink) {
    struct Row {
        Key key;
        const char* unit;
        const char* shown;
    };
    const Row rows[] = {
        {Key::Frequency, "kHz", "1000000.000"},
        {Key::Frequency, "MHz", "1000.000"},
        {Key::Frequency, "GHz", "1.000"},
        {Key::TxGain, "dBd", "-2.1"},
        {Key::RxGain, "dBd", "-2.1"},
        {Key::Distance, "km", "0.010"},
        {Key::TxPow, "mW", "20000.000"},
        {Key::TxPow, "dBm", "43.010"},
        {Key::RxPow, "mW", "0.114"},
        {Key::RxPow, "dBm", "-9.437"},
        {Key::RxPow, "dBuV/50", "97.563"},
        {Key::EField, "uV/m", "2449489.743"},
        {Key::EField, "dBuV/m", "127.782"},
        {Key::HField, "uA/m", "6497.473"},
        {Key::HField, "dBuA/m", "76.255"},
        {Key::PFlux, "uW/m2", "15915.494"},
        {Key::PFlux, "dBm/m2", "12.018"},
    };
    const LinkState before = form->Link();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.unit));
        ASSERT_NO_FATAL_FAILURE(Choose(row.key, QString::fromUtf8(row.unit)));
        std::vector<std::string> expected = kDefaultTexts;
        expected[Index(row.key)] = row.shown;
        EXPECT_EQ(Texts(), expected);
        ASSERT_NO_FATAL_FAILURE(Choose(row.key, List(row.key)->itemText(0)));
        EXPECT_EQ(Texts(), kDefaultTexts);
        EXPECT_EQ(form->Link().values, before.values);
    }
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(MainFormTest, RefusedDecibelUnitFallsBackToTheLinearUnitWithOneMessage) {
    form->Link()[Key::EField] = 0.0;  // as a field strength that underflowed
    prompts->whileShown = [this](const QString&) {
        EXPECT_EQ(S(List(Key::EField)->currentText()), "dBuV/m");
    };
    ASSERT_NO_FATAL_FAILURE(Choose(Key::EField, QStringLiteral("dBuV/m")));
    EXPECT_EQ(prompts->messages, QStringList{kCheck});
    EXPECT_EQ(S(List(Key::EField)->currentText()), "V/m");
    EXPECT_EQ(S(Box(Key::EField)->text()), "0");
    EXPECT_EQ(QApplication::focusWidget(), Box(Key::EField));
    EXPECT_EQ(form->Link()[Key::EField], 0.0);
}

TEST_F(MainFormTest, ProgramSelectionRunsTheSwitchOnceAlsoForTheSelectedEntry) {
    // The record changed behind the display: selecting the entry already shown rewrites it.
    form->Link()[Key::TxPow] = 5.0;
    form->SelectUnit(Key::TxPow, 0);
    EXPECT_EQ(S(Box(Key::TxPow)->text()), "5.000");

    form->Link()[Key::PFlux] = 0.0;
    form->SelectUnit(Key::PFlux, 2);  // "dBm/m2", refused for 0
    EXPECT_EQ(prompts->messages, QStringList{kCheck});
    EXPECT_EQ(form->SelectedUnitPosition(Key::PFlux), 0);

    // Positions that name no entry leave the list and its box as they are.
    form->Link()[Key::TxGain] = 2.0;
    form->SelectUnit(Key::TxGain, 2);
    form->SelectUnit(Key::TxGain, static_cast<std::size_t>(-1));
    EXPECT_EQ(form->SelectedUnitPosition(Key::TxGain), 0);
    EXPECT_EQ(S(Box(Key::TxGain)->text()), "0.0");
    EXPECT_EQ(prompts->messages.size(), 1);
}

TEST_F(MainFormTest, FailingGainDisplayIsReportedAndTheWindowCarriesOn) {
    form->Link()[Key::TxGain] = 0.0;  // only a settings file brings this
    ASSERT_NO_FATAL_FAILURE(Choose(Key::TxGain, QStringLiteral("dBd")));
    EXPECT_EQ(prompts->messages, QStringList{kInvalidArgument});
    EXPECT_EQ(S(List(Key::TxGain)->currentText()), "dBd");
    EXPECT_EQ(S(Box(Key::TxGain)->text()), "");  // no stale number for a value it cannot show

    // The refresh empties the failing box only and writes every other one; one message.
    prompts->messages.clear();
    Box(Key::Distance)->WriteText(QStringLiteral("x"));
    form->RefreshDisplay();
    EXPECT_EQ(prompts->messages, QStringList{kInvalidArgument});
    std::vector<std::string> expected = kDefaultTexts;
    expected[Index(Key::TxGain)] = "";
    EXPECT_EQ(Texts(), expected);

    form->Link()[Key::TxGain] = 1.0;
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("20")));
    Enter(Key::Distance);
    EXPECT_EQ(S(Box(Key::TxGain)->text()), "-2.1");
    EXPECT_EQ(S(Box(Key::Distance)->text()), "20.000");
}

TEST_F(MainFormTest, DistanceInsideTheNearFieldTurnsYellow) {
    Type(Key::Frequency, QStringLiteral("1M"));  // λ/(2·π) = 47.75 m
    Enter(Key::Frequency);
    EXPECT_EQ(Background(Key::Distance), QColor(255, 255, 0));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("100")));
    Enter(Key::Distance);
    EXPECT_EQ(Background(Key::Distance), QColor(255, 255, 204));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("47")));
    TabOut(Key::Distance);
    EXPECT_EQ(Background(Key::Distance), QColor(255, 255, 0));
    // In km the shown, rounded distance is tested: 0.048 km is 48 m, outside.
    ASSERT_NO_FATAL_FAILURE(Choose(Key::Distance, QStringLiteral("km")));
    form->RefreshDisplay();
    EXPECT_EQ(S(Box(Key::Distance)->text()), "0.047");
    EXPECT_EQ(Background(Key::Distance), QColor(255, 255, 0));
    EXPECT_TRUE(prompts->messages.isEmpty());
}

// The near-field test reads the frequency and the distance as shown, rounded, and takes the
// wavelength from 3·10^8 m/s: at 1 MHz the limit is 47.746 m (c0 would give 47.714 m).
TEST_F(MainFormTest, NearFieldTestsTheShownValuesWithTheRoundSpeedOfLight) {
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("1M")));
    Enter(Key::Frequency);
    struct Row {
        const char* unit;
        const char* typed;
        const char* shown;
        QColor colour;
    };
    const Row rows[] = {
        // Between the two limits: inside by 3·10^8, outside by c0.
        {"m", "47.73", "47.730", QColor(255, 255, 0)},
        // Stored 47.6 m is inside, but shown as 0.048 km it is 48 m, outside.
        {"km", "0.0476", "0.048", QColor(255, 255, 204)},
        {"m", "47.6", "47.600", QColor(255, 255, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ASSERT_NO_FATAL_FAILURE(Choose(Key::Distance, QString::fromUtf8(row.unit)));
        ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QString::fromUtf8(row.typed)));
        Enter(Key::Distance);
        EXPECT_EQ(S(Box(Key::Distance)->text()), row.shown);
        EXPECT_EQ(Background(Key::Distance), row.colour);
    }
    EXPECT_NEAR(form->Link()[Key::Distance], 47.6, 1e-12);
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(MainFormTest, RefreshSelectsTheTextOfTheFieldLastCommittedWithEnter) {
    ASSERT_NO_FATAL_FAILURE(Type(Key::HField, QStringLiteral("0.01")));
    Enter(Key::HField);
    ASSERT_EQ(form->LastEnterKey(), "HField");
    Box(Key::Frequency)->setFocus(Qt::TabFocusReason);
    Box(Key::HField)->deselect();
    form->RefreshDisplay();
    EXPECT_TRUE(WholeTextSelected(Key::HField));
}

// --- Field editing ------------------------------------------------------------------------------

TEST_F(MainFormTest, FocusGainedSelectsTheWholeText) {
    for (const Key key : kAllKeys) {
        List(key)->setFocus(Qt::TabFocusReason);
        Box(key)->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(WholeTextSelected(key)) << Index(key);
        Box(key)->deselect();
        List(key)->setFocus(Qt::MouseFocusReason);
        Box(key)->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WholeTextSelected(key)) << Index(key);
    }
}

TEST_F(MainFormTest, EnterSetsLastEnterKeyCommitsAndSelectsInEveryField) {
    for (const Key key : kAllKeys) {
        const std::string name(Quantity(key).name);
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Type(key, Box(key)->text()));
        Enter(key);
        EXPECT_EQ(form->LastEnterKey(), name);
        EXPECT_TRUE(WholeTextSelected(key));
        EXPECT_EQ(QApplication::focusWidget(), Box(key));
    }
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(MainFormTest, TypedValuesAreReadInTheSelectedUnit) {
    struct Row {
        Key key;
        const char* unit;
        const char* typed;
        Key checked;
        double expected;
        const char* shown;  // the edited box afterwards
    };
    const Row rows[] = {
        {Key::Frequency, "MHz", "1k", Key::Frequency, 1e9, "1000.000"},
        {Key::Frequency, "Hz", "2.5M", Key::Frequency, 2.5e6, "2.500 M"},
        {Key::TxGain, "dBi", "-3", Key::TxGain, 0.501187, "-3.0"},
        {Key::TxGain, "dBd", "0", Key::TxGain, 1.64000057, "0.0"},
        {Key::RxGain, "dBi", "", Key::RxGain, 1.0, "0.0"},  // the empty text is 0
        {Key::Distance, "km", "10", Key::Distance, 10000.0, "10.000"},
        {Key::TxPow, "dBm", "0", Key::TxPow, 1e-3, "0.000"},
        {Key::TxPow, "mW", "500", Key::TxPow, 0.5, "500.000"},
        {Key::RxPow, "W", "1m", Key::TxPow, 175.702654, "1.000 m"},
        {Key::RxPow, "dBuV/50", "107", Key::RxPow, 1e-3, "107.000"},
        {Key::EField, "V/m", "1", Key::TxPow, 3.33333333, "1.000"},
        {Key::EField, "dBuV/m", "120", Key::EField, 1.0, "120.000"},
        {Key::HField, "uA/m", "2652.58238", Key::PFlux, 0.00265258238, "2652.582"},
        {Key::PFlux, "dBm/m2", "0", Key::PFlux, 1e-3, "0.000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " " + row.unit);
        ASSERT_NO_FATAL_FAILURE(Open(QLocale(QLocale::English, QLocale::UnitedStates)));
        ASSERT_NO_FATAL_FAILURE(Choose(row.key, QString::fromUtf8(row.unit)));
        const LinkState before = form->Link();
        ASSERT_NO_FATAL_FAILURE(Type(row.key, QString::fromUtf8(row.typed)));
        Enter(row.key);
        const LinkState& after = form->Link();
        EXPECT_NEAR(after[row.checked], row.expected, std::abs(row.expected) * 1e-6);
        EXPECT_EQ(S(Box(row.key)->text()), row.shown);
        if (Quantity(row.key).role == Role::Derived) {
            // A derived quantity solves backwards for Ptx and leaves f, the gains and R alone.
            for (const Key held : {Key::Frequency, Key::TxGain, Key::RxGain, Key::Distance}) {
                EXPECT_EQ(after[held], before[held]);
            }
            EXPECT_NE(after[Key::TxPow], before[Key::TxPow]);
        }
        EXPECT_TRUE(prompts->messages.isEmpty());
    }
}

// Values that must be positive and are not, and texts that are no number (with or without a
// unit, in every field, gains and decibel units included), are refused: the focus comes back
// with the text selected and nothing changes.
TEST_F(MainFormTest, RefusedValuesLeaveEverythingAsItWas) {
    struct Row {
        Key key;
        const char* unit;
        const char* typed;
        bool number = true;  // false: refused as no number, not as not positive
    };
    const Row rows[] = {
        {Key::Frequency, "Hz", "-5"},
        {Key::Frequency, "GHz", "0"},
        {Key::Frequency, "kHz", "-1 MHz"},
        {Key::Distance, "m", "-5"},
        {Key::Distance, "km", "0"},
        {Key::TxPow, "W", "0"},
        {Key::TxPow, "mW", "-1"},
        {Key::RxPow, "mW", "0"},
        {Key::EField, "uV/m", "-2"},
        {Key::HField, "A/m", "0"},
        {Key::PFlux, "W/m2", "0 uW/m2"},
        {Key::TxPow, "dBm", "0 W"},
        // A gain whose linear value underflows to 0 could never be shown again.
        {Key::TxGain, "dBi", "-3240"},
        {Key::RxGain, "dBd", "-4000"},
        {Key::TxGain, "dBd", "-1e6 dBi"},
        // So is every level whose linear value underflows: 10^-403 W is 0 W.
        {Key::TxPow, "dBm", "-4000"},
        {Key::TxPow, "W", "-4000 dBm"},
        {Key::RxPow, "dBuV/50", "-4000"},
        {Key::EField, "dBuV/m", "-7000"},
        {Key::HField, "dBuA/m", "-7000"},
        {Key::PFlux, "dBm/m2", "-4000"},
        {Key::TxPow, "W", "10 dBx", false},
        {Key::TxPow, "dBm", "dBm", false},
        {Key::RxGain, "dBi", "abc", false},
        {Key::Frequency, "kHz", "abc", false},
        {Key::PFlux, "W/m2", "nix", false},
        {Key::EField, "dBuV/m", "12 V", false},
        {Key::Distance, "m", "2.000 E", false},
        // The main window keeps its reader: U+2212 is no minus sign to it.
        {Key::TxGain, "dBi", "\u22123", false},
    };
    for (const bool byEnter : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.typed) + " " + row.unit + (byEnter ? " Enter" : " Tab"));
            ASSERT_NO_FATAL_FAILURE(Open(QLocale(QLocale::English, QLocale::UnitedStates)));
            ASSERT_NO_FATAL_FAILURE(Choose(row.key, QString::fromUtf8(row.unit)));
            const LinkState before = form->Link();
            std::vector<std::string> texts = Texts();
            ASSERT_NO_FATAL_FAILURE(Type(row.key, QString::fromUtf8(row.typed)));
            if (byEnter) {
                Enter(row.key);
            } else {
                TabOut(row.key);
            }
            const QString notANumber =
                QStringLiteral(
                    "\"%1\" is not a number. Type a number, a prefix such as k or m, "
                    "and optionally a unit of this field.")
                    .arg(QString::fromUtf8(row.typed));
            EXPECT_EQ(prompts->messages, QStringList{row.number ? kCheck : notANumber});
            EXPECT_EQ(QApplication::focusWidget(), Box(row.key));
            EXPECT_EQ(S(Box(row.key)->text()), row.typed);
            EXPECT_TRUE(WholeTextSelected(row.key));
            EXPECT_EQ(form->Link().values, before.values);
            texts[Index(row.key)] = row.typed;
            EXPECT_EQ(Texts(), texts);
        }
    }
}

// A unit typed after the number is the unit it is read in; the selected unit stays and shows the
// result.
TEST_F(MainFormTest, UnitTypedWithTheNumberIsReadInThatUnit) {
    struct Row {
        Key key;
        const char* selected;
        const char* typed;
        double expected;    // the quantity afterwards, in its base unit
        const char* shown;  // the box afterwards, in the selected unit
    };
    const Row rows[] = {
        {Key::TxPow, "W", "10 dBm", 0.01, "10.000 m"},
        {Key::TxPow, "dBm", "2 W", 2.0, "33.010"},
        {Key::TxPow, "W", "500mW", 0.5, "500.000 m"},
        {Key::Distance, "m", "5 m", 5.0, "5.000"},  // metres, not millimetres
        {Key::Distance, "m", "2 km", 2000.0, "2000.000"},
        {Key::Frequency, "MHz", "1 GHz", 1e9, "1000.000"},
        {Key::Frequency, "Hz", "2.5 kHz", 2500.0, "2.500 k"},
        {Key::TxGain, "dBi", "0 dBd", 1.64000057, "2.1"},
        {Key::EField, "V/m", "5 \u00B5V/m", 5e-6, "5.000 \u00B5"},
        {Key::EField, "V/m", "5 uV/m", 5e-6, "5.000 \u00B5"},
        {Key::EField, "V/m", "3 mV/m", 3e-3, "3.000 m"},
        {Key::RxPow, "W", "107 dBuV/50", 1e-3, "1.000 m"},
        {Key::PFlux, "dBm/m2", "1 W/m2", 1.0, "30.000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " in " + row.selected);
        ASSERT_NO_FATAL_FAILURE(Open(QLocale(QLocale::English, QLocale::UnitedStates)));
        ASSERT_NO_FATAL_FAILURE(Choose(row.key, QString::fromUtf8(row.selected)));
        ASSERT_NO_FATAL_FAILURE(Type(row.key, QString::fromUtf8(row.typed)));
        Enter(row.key);
        EXPECT_TRUE(prompts->messages.isEmpty());
        EXPECT_NEAR(form->Link()[row.key], row.expected, row.expected * 1e-6);
        EXPECT_EQ(S(List(row.key)->currentText()), row.selected);
        EXPECT_EQ(S(Box(row.key)->text()), row.shown);
    }
}

// Whatever unit is selected, the text a box shows commits back to itself: neither a prefix letter
// nor a unit name at its end is misread.
TEST_F(MainFormTest, EveryShownTextInEveryUnitCommitsBackToItself) {
    for (const QuantityInfo& q : Quantities()) {
        for (const UnitRule& unit : q.units) {
            SCOPED_TRACE(std::string(q.name) + " in " + std::string(unit.name));
            ASSERT_NO_FATAL_FAILURE(Choose(
                q.key, QString::fromUtf8(unit.name.data(), static_cast<int>(unit.name.size()))));
            const QString shown = Box(q.key)->text();
            Box(q.key)->setFocus(Qt::TabFocusReason);
            Enter(q.key);
            EXPECT_EQ(Box(q.key)->text(), shown);
            EXPECT_TRUE(prompts->messages.isEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(Choose(q.key, List(q.key)->itemText(0)));
    }
}

TEST_F(MainFormTest, OverflowInTheConversionIsReportedAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Choose(Key::Frequency, QStringLiteral("GHz")));
    const std::vector<std::string> texts = Texts();
    const LinkState before = form->Link();
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("1e300")));
    TabOut(Key::Frequency);
    EXPECT_EQ(prompts->messages, QStringList{kOverflow});
    EXPECT_EQ(QApplication::focusWidget(), Box(Key::Frequency));
    EXPECT_TRUE(WholeTextSelected(Key::Frequency));
    EXPECT_EQ(form->Link().values, before.values);
    EXPECT_EQ(S(Box(Key::Frequency)->text()), "1e300");
    EXPECT_EQ(Texts()[1], texts[1]);

    // The refused text stays and is committed again whenever the focus leaves it.
    Box(Key::TxGain)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompts->messages.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Box(Key::Frequency));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("1")));
    Enter(Key::Frequency);

    // A decibel level whose power of ten lies beyond the double range.
    prompts->messages.clear();
    ASSERT_NO_FATAL_FAILURE(Choose(Key::TxPow, QStringLiteral("dBm")));
    ASSERT_NO_FATAL_FAILURE(Type(Key::TxPow, QStringLiteral("4000")));
    Enter(Key::TxPow);
    EXPECT_EQ(prompts->messages, QStringList{kOverflow});
    EXPECT_TRUE(WholeTextSelected(Key::TxPow));
    EXPECT_EQ(form->Link().values, before.values);
}

TEST_F(MainFormTest, FailureInsideTheCalculationKeepsWhatWasStoredAndTheOldTexts) {
    const std::vector<std::string> texts = Texts();
    Type(Key::HField, QStringLiteral("1e200"));  // S = Z0·H² overflows
    Enter(Key::HField);
    EXPECT_EQ(prompts->messages, QStringList{kOverflow});
    EXPECT_EQ(form->Link()[Key::HField], 1e200);  // nothing is rolled back
    std::vector<std::string> expected = texts;
    expected[Index(Key::HField)] = "1e200";
    EXPECT_EQ(Texts(), expected);
    EXPECT_TRUE(WholeTextSelected(Key::HField));

    // The next good commit shows everything again.
    prompts->messages.clear();
    ASSERT_NO_FATAL_FAILURE(Type(Key::HField, QStringLiteral("6.497m")));
    Enter(Key::HField);
    EXPECT_TRUE(prompts->messages.isEmpty());
    EXPECT_EQ(S(Box(Key::HField)->text()), "6.497 m");
}

// Every text the display writes, in every prefix band, commits back to the value it shows: the
// exa band is written in peta, as "E" would read as an exponent marker.
TEST_F(MainFormTest, EveryShownTextCommitsBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("2000P")));
    Enter(Key::Frequency);
    EXPECT_EQ(S(Box(Key::Frequency)->text()), "2000.000 P");
    for (int e = -24; e < 24; ++e) {
        SCOPED_TRACE(e);
        ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("1.2345678e%1").arg(e)));
        Enter(Key::Frequency);
        const QString shown = Box(Key::Frequency)->text();
        const double committed = form->Link()[Key::Frequency];
        EXPECT_NEAR(committed / (1.2345678 * std::pow(10.0, e)), 1.0, 1e-3);
        Enter(Key::Frequency);  // the shown text, committed as it stands
        EXPECT_EQ(Box(Key::Frequency)->text(), shown);
        EXPECT_NEAR(form->Link()[Key::Frequency] / committed, 1.0, 1e-3);
    }
    EXPECT_TRUE(prompts->messages.isEmpty());
}

// The window with Qt's own message boxes, each closed with OK as soon as it is up. A real modal
// box takes the window's activation away and gives it back when it closes, which the recording
// prompts never do.
class RealMessageBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start(20);
    }

    void Open() {
        form.reset();
        form =
            std::make_unique<MainForm>(nullptr, QLocale(QLocale::English, QLocale::UnitedStates));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    std::unique_ptr<MainForm> form;
    QTimer closer;
    QStringList messages;
};

// After every refusal and failure the focus is back in the box with its whole text selected, so
// that the next value typed replaces it, also when the commit came from leaving the box.
TEST_F(RealMessageBoxTest, RefusedTextIsSelectedAfterTheMessage) {
    struct Row {
        Key key;
        const char* typed;
        QString message;
    };
    const Row rows[] = {
        {Key::TxGain, "4000", kOverflow},
        {Key::Distance, "-5", kCheck},
        {Key::TxPow, "10 dBx",
         QStringLiteral("\"10 dBx\" is not a number. Type a number, a prefix such as k or m, and "
                        "optionally a unit of this field.")},
    };
    for (const bool byTab : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.typed) + (byTab ? " Tab" : " Enter"));
            ASSERT_NO_FATAL_FAILURE(Open());
            messages.clear();
            FieldEdit* box = form->TextBox(row.key);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QString::fromUtf8(row.typed));
            QTest::keyClick(box, byTab ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }));
            EXPECT_EQ(messages, QStringList{row.message});
            // A window manager gives the activation back to the window the box belonged to;
            // the offscreen platform has none to do it.
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::qWait(50);  // whatever the activation brings has arrived
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->selectedText(), QString::fromUtf8(row.typed));
            QTest::keyClicks(box, QStringLiteral("7"));
            EXPECT_EQ(S(box->text()), "7");
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(messages.size() == 1) << S(messages.join(QStringLiteral("|")));
        }
    }
}

// Leaving a box commits only what the user changed: tabbing out of an unchanged derived field
// would otherwise re-solve Ptx from the rounded text (20 W becoming 19.992 W).
TEST_F(MainFormTest, LeavingAnUnchangedFieldCommitsNothing) {
    const LinkState before = form->Link();
    Box(Key::Frequency)->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(form->Link().values, before.values);
    EXPECT_EQ(form->Link()[Key::TxPow], 20.0);
    EXPECT_EQ(Texts(), kDefaultTexts);
}

TEST_F(MainFormTest, EnterInAnUnchangedFieldCommitsItsShownText) {
    Box(Key::EField)->setFocus(Qt::TabFocusReason);
    Enter(Key::EField);
    EXPECT_EQ(form->Link()[Key::EField], 2.449);
    EXPECT_NEAR(form->Link()[Key::TxPow], 19.992, 5e-4);
    EXPECT_EQ(S(Box(Key::TxPow)->text()), "19.992");
}

TEST_F(MainFormTest, TypingThenOpeningTheUnitListCommitsInTheOldUnit) {
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("2G")));
    ASSERT_NO_FATAL_FAILURE(Choose(Key::Frequency, QStringLiteral("MHz")));
    EXPECT_EQ(form->Link()[Key::Frequency], 2e9);
    EXPECT_EQ(S(Box(Key::Frequency)->text()), "2000.000");
    // Typing the shown text again still counts as the user's change.
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("10.000")));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("10.000")));
    Box(Key::TxPow)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->Link()[Key::Distance], 10.0);
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(MainFormTest, CommaDecimalLocaleReadsAndWritesWithComma) {
    ASSERT_NO_FATAL_FAILURE(Open(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"1,000 G", "0,0", "0,0", "10,000", "20,000",
                                        "113,829 \u00B5", "2,449", "6,497 m", "15,915 m"}));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("1,5")));
    Enter(Key::Distance);
    EXPECT_EQ(form->Link()[Key::Distance], 1.5);
    EXPECT_EQ(S(Box(Key::Distance)->text()), "1,500");
    ASSERT_NO_FATAL_FAILURE(Type(Key::Frequency, QStringLiteral("2,5k")));
    Enter(Key::Frequency);
    EXPECT_EQ(form->Link()[Key::Frequency], 2500.0);
    EXPECT_EQ(S(Box(Key::Frequency)->text()), "2,500 k");
    EXPECT_TRUE(prompts->messages.isEmpty());
}

// --- Commands -----------------------------------------------------------------------------------

QAction* Action(const MainForm& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(MainFormTest, DefaultSettingsRestoresTheBuiltInSetAndFirstUnits) {
    ASSERT_NO_FATAL_FAILURE(Choose(Key::Frequency, QStringLiteral("GHz")));
    ASSERT_NO_FATAL_FAILURE(Choose(Key::RxPow, QStringLiteral("dBm")));
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("3k")));
    Enter(Key::Distance);
    Action(*form, "NewSet")->trigger();
    for (const Key key : kAllKeys) {
        EXPECT_EQ(List(key)->currentIndex(), 0);
    }
    EXPECT_EQ(Texts(), kDefaultTexts);
    EXPECT_EQ(form->Link()[Key::Distance], 10.0);
    EXPECT_EQ(form->LastEnterKey(), "Distance");  // never cleared
}

// The build puts a copy of the help file beside the test program, as it lies beside the program.
TEST_F(MainFormTest, HelpOpensTheHelpFileAtItsFirstTopic) {
    Action(*form, "HelpHelp")->trigger();
    QWidget* help = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "HelpWindow" && widget->isVisible()) {
            help = widget;
        }
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(S(help->windowTitle()), "Zantrix Help");
    EXPECT_TRUE(prompts->messages.isEmpty());
    EXPECT_EQ(Texts(), kDefaultTexts);
    EXPECT_TRUE(form->isVisible());
    help->close();
}

// Without the help file beside the program the Help command shows nothing and says nothing, and
// the window carries on. CTest runs this from a copy of the test program in a folder without the
// help file and sets ZANTRIX_EXPECT_NO_HELP_FILE; beside the help file it is skipped.
TEST_F(MainFormTest, HelpWithoutTheHelpFileShowsNothingAndTheWindowCarriesOn) {
    if (QFileInfo::exists(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/ZantrixHelp.chm"))) {
        ASSERT_TRUE(qgetenv("ZANTRIX_EXPECT_NO_HELP_FILE").isEmpty()) << "the help file is there";
        GTEST_SKIP() << "the help file lies beside the program";
    }
    Action(*form, "HelpHelp")->trigger();
    QTest::qWait(100);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->objectName() == "HelpWindow" && widget->isVisible());
    }
    EXPECT_TRUE(prompts->messages.isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Texts(), kDefaultTexts);
    ASSERT_NO_FATAL_FAILURE(Type(Key::Distance, QStringLiteral("20")));
    Enter(Key::Distance);
    EXPECT_EQ(S(Box(Key::Distance)->text()), "20.000");
}

// The window takes its separators from the system's locale. CTest runs this once more with a
// German locale in the environment and the separator it must then find.
TEST(SystemLocaleTest, WindowWritesWithTheSystemsDecimalSeparator) {
    const QString decimal = QLocale::system().decimalPoint();
    const QByteArray expected = qgetenv("ZANTRIX_EXPECT_DECIMAL");
    if (!expected.isEmpty()) {
        EXPECT_EQ(S(decimal), expected.toStdString());
    }
    auto recording = std::make_unique<RecordingPrompts>();
    RecordingPrompts* prompts = recording.get();
    MainForm form(std::move(recording));
    EXPECT_EQ(S(form.TextBox(Key::Frequency)->text()), "1" + S(decimal) + "000 G");
    EXPECT_EQ(S(form.TextBox(Key::EField)->text()), "2" + S(decimal) + "449");
    EXPECT_TRUE(prompts->messages.isEmpty());
}

// Under a window manager the frame and its size arrive after the first show; the window must
// have its designed outer width (frame included) from then on, not only after the pane has been
// toggled. CTest runs this on a private display with openbox (scripts/with-window-manager) and
// sets ZANTRIX_EXPECT_WINDOW_MANAGER; elsewhere, without frames, it is skipped.
TEST(WindowManagerTest, OuterWidthIsTheDesignedOneFromTheFirstShow) {
    const bool expected = !qgetenv("ZANTRIX_EXPECT_WINDOW_MANAGER").isEmpty();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        ASSERT_FALSE(expected) << "not on an X display";
        GTEST_SKIP() << "needs a window manager";
    }
    MainForm form(std::make_unique<RecordingPrompts>(),
                  QLocale(QLocale::English, QLocale::UnitedStates));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 20000));
    const auto outer = [&] { return form.frameGeometry().width(); };
    if (!QTest::qWaitFor([&] { return outer() > form.width(); }, 30000)) {
        ASSERT_FALSE(expected) << "no window manager framed the window";
        GTEST_SKIP() << "no window manager framed the window";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer() == px(7095); }, 15000)) << outer();
    form.TogglePane();
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer() == px(12455); }, 15000)) << outer();
    form.TogglePane();
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer() == px(7095); }, 15000)) << outer();
    EXPECT_EQ(form.centralWidget()->height(), px(7365));
}

TEST(UserPromptsTest, MessageBoxHasOnlyOkNoIconAndTheProgramTitle) {
    const std::unique_ptr<QMessageBox> box(MakeMessageBox(QStringLiteral("text"), nullptr));
    EXPECT_EQ(S(box->windowTitle()), "Zantrix");
    EXPECT_EQ(S(box->text()), "text");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(box->button(QMessageBox::Ok)->icon().isNull());
}

}  // namespace
}  // namespace zantrix
