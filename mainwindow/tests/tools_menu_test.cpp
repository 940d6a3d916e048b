// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu: the tool windows open once each, and follow every commit, unit switch and
// settings command of the main window.
#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <functional>

#include "core/link_budget_rows.h"
#include "mainwindow/tests/form_texts.h"
#include "mainwindow/tests/recording_prompts.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"
#include "platform/help/help_window.h"
#include "tools/emissions/emission_window.h"
#include "tools/exposure/exposure_window.h"
#include "tools/immunity/immunity_window.h"
#include "tools/link_budget/link_budget_window.h"
#include "tools/link_details/link_details_window.h"
#include "tools/plot/plot_window.h"

namespace zantrix {
namespace {

class ToolsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<MainForm>(std::make_unique<RecordingPrompts>(),
                                           QLocale(QLocale::English, QLocale::UnitedStates));
        form_->show();
    }
    void Trigger(const char* name) {
        form_->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    // Types text into a quantity's box and commits it with Enter, as a user does.
    void Enter(Key key, const QString& text) {
        FieldEdit* box = form_->TextBox(key);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void ChooseUnit(Key key, const QString& unit) {
        QComboBox* list = form_->UnitList(key);
        const int index = list->findText(unit);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Chooses an entry of the plot window's list with that accessible name.
    static void Choose(QWidget* window, const QString& list, const QString& entry) {
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (box->accessibleName() == list) {
                const int index = box->findText(entry);
                box->setCurrentIndex(index);
                emit box->activated(index);
                return;
            }
        }
        FAIL() << "no list " << list.toStdString();
    }

    // Types into a box of the Link Budget window and ends with Enter.
    static void TypeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The worked budget of its help topic in the Link Budget window, on the link of that topic
    // typed into the main window: 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW; feeders 2 dB and
    // 1 dB, 3 dB further losses; a receiver of 1 MHz, NF 3 dB, SNR 10 dB.
    LinkBudgetWindow* OpenWorkedBudget() {
        Enter(Key::Frequency, QStringLiteral("2.4G"));
        Enter(Key::TxGain, QStringLiteral("6"));
        Enter(Key::RxGain, QStringLiteral("3"));
        Enter(Key::Distance, QStringLiteral("1000"));
        Enter(Key::TxPow, QStringLiteral("0.1"));
        Trigger("MenuToolsLinkBudget");
        LinkBudgetWindow* budget = form_->LinkBudgetTool();
        TypeInto(budget->Box(BudgetInput::TxFeederLoss), QStringLiteral("2"));
        TypeInto(budget->Box(BudgetInput::RxFeederLoss), QStringLiteral("1"));
        TypeInto(budget->Box(BudgetInput::FurtherLosses), QStringLiteral("3"));
        TypeInto(budget->Box(BudgetInput::NoiseBandwidth), QStringLiteral("1 MHz"));
        TypeInto(budget->Box(BudgetInput::NoiseFigure), QStringLiteral("3"));
        TypeInto(budget->Box(BudgetInput::RequiredSnr), QStringLiteral("10"));
        return budget;
    }

    static std::string BudgetText(const LinkBudgetWindow& budget, const char* key) {
        const ReportRow* row = FindRow(budget.Report().rows, key);
        return row ? row->text : std::string("(no row)");
    }

    std::unique_ptr<MainForm> form_;
};

TEST_F(ToolsMenuTest, StartUpMakesNeitherWindow) {
    EXPECT_EQ(form_->PlotTool(), nullptr);
    EXPECT_EQ(form_->LinkDetailsTool(), nullptr);
    EXPECT_EQ(form_->LinkBudgetTool(), nullptr);
    EXPECT_TRUE(form_->findChildren<PlotWindow*>().isEmpty());
}

TEST_F(ToolsMenuTest, EachWindowOpensOnceAndComesBack) {
    Trigger("MenuToolsPlot");
    Trigger("MenuToolsLinkDetails");
    PlotWindow* plot = form_->PlotTool();
    LinkDetailsWindow* details = form_->LinkDetailsTool();
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_TRUE(details->isVisible());
    EXPECT_TRUE(plot->isWindow());
    EXPECT_FALSE(plot->isModal());
    EXPECT_FALSE(details->isModal());
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Zantrix Plot"));
    EXPECT_EQ(details->windowTitle(), QStringLiteral("Zantrix Link Details"));

    plot->close();
    details->close();
    Trigger("MenuToolsPlot");
    Trigger("MenuToolsLinkDetails");
    EXPECT_EQ(form_->PlotTool(), plot);
    EXPECT_EQ(form_->LinkDetailsTool(), details);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(form_->findChildren<PlotWindow*>().size(), 1);
    EXPECT_EQ(form_->findChildren<LinkDetailsWindow*>().size(), 1);
}

TEST_F(ToolsMenuTest, TheToolWindowsGoWithTheMainWindow) {
    Trigger("MenuToolsPlot");
    Trigger("MenuToolsLinkDetails");
    const QPointer<PlotWindow> plot = form_->PlotTool();
    const QPointer<LinkDetailsWindow> details = form_->LinkDetailsTool();
    form_.reset();
    EXPECT_TRUE(plot.isNull());
    EXPECT_TRUE(details.isNull());
}

TEST_F(ToolsMenuTest, BothWindowsFollowAnEdit) {
    Trigger("MenuToolsPlot");
    Trigger("MenuToolsLinkDetails");
    Enter(Key::TxPow, QStringLiteral("40"));
    Enter(Key::Distance, QStringLiteral("20"));
    const PlotCurve& curve = form_->PlotTool()->Curve();
    ASSERT_TRUE(curve.operatingPoint);
    EXPECT_EQ(curve.operatingPoint->x, 20.0);
    EXPECT_EQ(NumFormat(curve.operatingPoint->y, "", "#0.000", true, kDotLocale),
              S(form_->TextBox(Key::EField)->text()));
    QTableWidget* table = form_->LinkDetailsTool()->Table();
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("40.000 W"));

    // A unit switch of the plotted quantity: the plot draws in the window's new unit.
    ChooseUnit(Key::EField, QStringLiteral("dBuV/m"));
    EXPECT_EQ(curve.request.yUnit->name, "dBuV/m");
    EXPECT_FALSE(curve.logY);
    EXPECT_EQ(NumFormat(curve.operatingPoint->y, "", "#0.000", false, kDotLocale),
              S(form_->TextBox(Key::EField)->text()));

    // A settings command: back to the built-in link.
    Trigger("NewSet");
    EXPECT_EQ(curve.operatingPoint->x, 10.0);
    EXPECT_EQ(curve.request.yUnit->name, "V/m");
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("20.000 W"));
}

// The built-in link (1 GHz, 20 W, 10 m) under ICNIRP 2020 public: S = 15.915 mW/m² against
// 1000/200 = 5 W/m² gives the index 0.0031831, so 10·sqrt(index) = 0.5642 m (four significant
// digits in a unit that takes no prefix) and 20/index = 6.283 kW. At 20 m the index falls by 4 and
// the compliance distance stays.
TEST_F(ToolsMenuTest, ExposureWindowFollowsEditsAndUnits) {
    Trigger("MenuToolsExposure");
    ExposureWindow* exposure = form_->ExposureTool();
    ASSERT_NE(exposure, nullptr);
    EXPECT_TRUE(exposure->isVisible());
    EXPECT_FALSE(exposure->isModal());
    EXPECT_EQ(exposure->windowTitle(), QStringLiteral("Zantrix RF Exposure"));
    EXPECT_EQ(exposure->DistanceLabel()->text(), QStringLiteral("0.5642 m"));
    EXPECT_EQ(exposure->PowerLabel()->text(), QStringLiteral("6.283 kW"));
    EXPECT_EQ(exposure->IndexLabel()->text(), QStringLiteral("0.003183"));

    Enter(Key::Distance, QStringLiteral("20"));
    EXPECT_EQ(exposure->IndexLabel()->text(), QStringLiteral("0.0007958"));
    EXPECT_EQ(exposure->DistanceLabel()->text(), QStringLiteral("0.5642 m"));
    EXPECT_EQ(exposure->PowerLabel()->text(), QStringLiteral("25.133 kW"));
    // The distance and power follow the units chosen in the main window.
    ChooseUnit(Key::Distance, QStringLiteral("km"));
    ChooseUnit(Key::TxPow, QStringLiteral("dBm"));
    EXPECT_EQ(exposure->DistanceLabel()->text(), QStringLiteral("0.0005642 km"));
    EXPECT_EQ(exposure->PowerLabel()->text(), QStringLiteral("74.002 dBm"));

    exposure->close();
    Trigger("MenuToolsExposure");
    EXPECT_EQ(form_->ExposureTool(), exposure);
    EXPECT_EQ(form_->findChildren<ExposureWindow*>().size(), 1);
}

// The EMC emissions window opens once, as the others do, in the main window's number layout; it
// follows no link.
TEST_F(ToolsMenuTest, EmissionWindowOpensOnce) {
    Trigger("MenuToolsEmission");
    EmissionWindow* emission = form_->EmissionTool();
    ASSERT_NE(emission, nullptr);
    EXPECT_TRUE(emission->isVisible());
    EXPECT_FALSE(emission->isModal());
    EXPECT_EQ(emission->windowTitle(), QStringLiteral("Zantrix EMC Emissions"));
    EXPECT_EQ(emission->HelpContext(), 16);
    Enter(Key::Distance, QStringLiteral("20"));
    emission->close();
    Trigger("MenuToolsEmission");
    EXPECT_EQ(form_->EmissionTool(), emission);
    EXPECT_TRUE(emission->isVisible());
    EXPECT_EQ(form_->findChildren<EmissionWindow*>().size(), 1);
}

// The plot draws its limit for the duty cycle and reflection chosen in the RF exposure window and
// follows a change there at once: both give the same compliance distance. The built-in link
// under ICNIRP 2020 public complies up to 0.564190 m at 100 %; 50 % duty with reflection counts
// its field 1.28 times in power, so the distance grows by sqrt(1.28) to 0.638308 m.
TEST_F(ToolsMenuTest, PlotLimitFollowsTheExposureWindowsDutyCycleAndReflection) {
    Trigger("MenuToolsPlot");
    PlotWindow* plot = form_->PlotTool();
    Choose(plot, QStringLiteral("limit"), QStringLiteral("ICNIRP 2020, general public"));
    ASSERT_TRUE(plot->Limit());
    EXPECT_NEAR(plot->Limit()->complianceDistanceBase, 0.5641896, 1e-7);

    Trigger("MenuToolsExposure");
    ExposureWindow* exposure = form_->ExposureTool();
    exposure->DutyBox()->selectAll();
    QTest::keyClicks(exposure->DutyBox(), QStringLiteral("50"));
    QTest::keyClick(exposure->DutyBox(), Qt::Key_Return);
    exposure->ReflectionBox()->setChecked(true);
    const ExposureAssessment inWindow =
        AssessExposure(form_->Link(), {ExposureStandard::Icnirp2020Public, 50.0, true});
    ASSERT_TRUE(plot->Limit());
    EXPECT_DOUBLE_EQ(plot->Limit()->complianceDistanceBase, *inWindow.complianceDistance);
    EXPECT_NEAR(plot->Limit()->complianceDistanceBase, 0.6383077, 1e-7);
    QStringList names;
    for (QAbstractSeries* series : plot->Chart()->series()) {
        if (series->objectName() == QStringLiteral("limit")) {
            names << series->name();
        }
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("limit (50 % duty, ground reflection)")});

    // A plot made later reads the same choices.
    form_.reset();
    SetUp();
    Trigger("MenuToolsPlot");
    ASSERT_TRUE(form_->PlotTool()->Limit());
    EXPECT_DOUBLE_EQ(form_->PlotTool()->Limit()->complianceDistanceBase,
                     *inWindow.complianceDistance);
}

// Assistive technology meets each tool window as a window, as it meets the main window (a bare
// widget with the window flag is announced as a filler), and every control in it by a name: its
// own or that of its label.
TEST_F(ToolsMenuTest, ToolWindowsAreWindowsWithNamedControls) {
    Trigger("MenuToolsPlot");
    Trigger("MenuToolsLinkDetails");
    Trigger("MenuToolsExposure");
    Trigger("MenuToolsLinkBudget");
    Trigger("MenuToolsEmission");
    Trigger("MenuToolsImmunity");
    const QList<QWidget*> windows = {form_->PlotTool(),     form_->LinkDetailsTool(),
                                     form_->ExposureTool(), form_->LinkBudgetTool(),
                                     form_->EmissionTool(), form_->ImmunityTool()};
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form_.get())->role(), QAccessible::Window);
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window);
        EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
        // A control is a widget that takes the focus; its own parts (the line of a spin box, the
        // scroll bars of a table) go with it.
        const auto insideControl = [window](QWidget* widget) {
            for (QWidget* up = widget->parentWidget(); up && up != window;
                 up = up->parentWidget()) {
                if (up->focusPolicy() != Qt::NoFocus) {
                    return true;
                }
            }
            return false;
        };
        int controls = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus || insideControl(widget)) {
                continue;
            }
            ++controls;
            const QString name =
                QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
        EXPECT_GT(controls, 1);
    }
}

// The Tools menu and its items are reached from the keyboard: Alt+T, then P, L, R, B, E or I.
TEST_F(ToolsMenuTest, ToolsMenuAndItemsHaveMnemonics) {
    const auto open = [this](Qt::Key item) {
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("MenuTools"));
        QTest::keyClick(menu, item);
    };
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_P));
    ASSERT_NE(form_->PlotTool(), nullptr);
    EXPECT_TRUE(form_->PlotTool()->isVisible());
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_L));
    ASSERT_NE(form_->LinkDetailsTool(), nullptr);
    EXPECT_TRUE(form_->LinkDetailsTool()->isVisible());
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_R));
    ASSERT_NE(form_->ExposureTool(), nullptr);
    EXPECT_TRUE(form_->ExposureTool()->isVisible());
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_B));
    ASSERT_NE(form_->LinkBudgetTool(), nullptr);
    EXPECT_TRUE(form_->LinkBudgetTool()->isVisible());
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_E));
    ASSERT_NE(form_->EmissionTool(), nullptr);
    EXPECT_TRUE(form_->EmissionTool()->isVisible());
    ASSERT_NO_FATAL_FAILURE(open(Qt::Key_I));
    ASSERT_NE(form_->ImmunityTool(), nullptr);
    EXPECT_TRUE(form_->ImmunityTool()->isVisible());
}

// A tool window's Help button opens its topic of the help file beside the program.
TEST_F(ToolsMenuTest, ToolWindowsHelpOpensTheirTopics) {
    const struct {
        const char* item;
        std::function<ToolWindow*()> tool;
        const char* topic;
    } rows[] = {
        {"MenuToolsPlot", [this] { return form_->PlotTool(); }, "/topics/plot.htm"},
        {"MenuToolsLinkDetails", [this] { return form_->LinkDetailsTool(); },
         "/topics/link_details.htm"},
        {"MenuToolsExposure", [this] { return form_->ExposureTool(); }, "/topics/rf_exposure.htm"},
        {"MenuToolsLinkBudget", [this] { return form_->LinkBudgetTool(); },
         "/topics/link_budget.htm"},
        {"MenuToolsEmission", [this] { return form_->EmissionTool(); },
         "/topics/emc_emissions.htm"},
        {"MenuToolsImmunity", [this] { return form_->ImmunityTool(); },
         "/topics/immunity_planner.htm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        Trigger(row.item);
        ToolWindow* tool = row.tool();
        ASSERT_NE(tool, nullptr);
        QTest::mouseClick(tool->HelpButton(), Qt::LeftButton);
        HelpWindow* help = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<HelpWindow*>(widget); window && window->isVisible()) {
                help = window;
            }
        }
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->Browser()->source().path(), QString::fromLatin1(row.topic));
        EXPECT_TRUE(tool->isVisible());
    }
}

// Each point of the curve is what the window shows when the x of that point is typed into it.
TEST_F(ToolsMenuTest, CurvePointsEqualTheWindowsOwnValues) {
    Trigger("MenuToolsPlot");
    PlotWindow* plot = form_->PlotTool();
    const struct {
        Key x;
        std::size_t point;
        Key y;
        const char* yUnit;
    } cases[] = {
        {Key::Distance, 0, Key::EField, "V/m"},       {Key::Distance, 333, Key::RxPow, "dBm"},
        {Key::Distance, 999, Key::PFlux, "W/m2"},     {Key::Frequency, 500, Key::RxPow, "W"},
        {Key::Frequency, 999, Key::HField, "dBuA/m"},
    };
    for (const auto& c : cases) {
        Trigger("NewSet");
        ChooseUnit(c.y, QString::fromLatin1(c.yUnit));
        Choose(plot, QStringLiteral("x axis"), QString::fromUtf8(AxisName(c.x).data()));
        Choose(plot, QStringLiteral("y axis"), QString::fromUtf8(AxisName(c.y).data()));

        const CurvePoint p = plot->Curve().points.at(c.point);
        ASSERT_EQ(plot->Curve().request.x, c.x);
        ASSERT_EQ(plot->Curve().request.y, c.y);
        ASSERT_EQ(plot->Curve().request.yUnit->name, c.yUnit);
        const UnitRule& yRule = *FindUnit(c.y, c.yUnit);
        const std::string expected = NumFormat(p.y, "", yRule.pattern, yRule.prefixes, kDotLocale);
        // The window, given that x in full precision.
        Enter(c.x, QString::fromStdString(InvariantNumberText(p.xBase)));
        EXPECT_EQ(S(form_->TextBox(c.y)->text()), expected)
            << AxisName(c.x) << " point " << c.point;
    }
}

// The Link Budget window follows every commit and unit switch of the main window. Worked by hand
// in its help topic: 23.923 dB at 1 km; at 2 km 20·log10(2) = 6.021 dB less, 17.903 dB; the
// greatest range 15709.377 m, 15.709 km once the distance is shown in km.
TEST_F(ToolsMenuTest, LinkBudgetWindowFollowsAnEdit) {
    LinkBudgetWindow* budget = OpenWorkedBudget();
    ASSERT_NE(budget, nullptr);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_FALSE(budget->isModal());
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Zantrix Link Budget"));
    EXPECT_EQ(BudgetText(*budget, "margin_dB"), "23.923 dB");
    EXPECT_EQ(BudgetText(*budget, "greatestRange_m"), "15709.377 m");

    Enter(Key::Distance, QStringLiteral("2000"));
    EXPECT_EQ(BudgetText(*budget, "margin_dB"), "17.903 dB");
    ChooseUnit(Key::Distance, QStringLiteral("km"));
    EXPECT_EQ(BudgetText(*budget, "greatestRange_m"), "15.709 km");
    // Back to the built-in link: 1 GHz, 20 W, 10 m.
    Trigger("NewSet");
    EXPECT_EQ(BudgetText(*budget, "txPower_dBm"), "43.010 dBm");

    budget->close();
    Trigger("MenuToolsLinkBudget");
    EXPECT_EQ(form_->LinkBudgetTool(), budget);
    EXPECT_EQ(form_->findChildren<LinkBudgetWindow*>().size(), 1);
}

// The plot's margin is the Link Budget window's: at each point the margin the window shows once
// that point's x is typed into the main window, and the greatest range marked where it crosses
// 0 dB is the window's. It follows a change of the window's inputs at once.
TEST_F(ToolsMenuTest, PlotMarginFollowsTheLinkBudgetWindow) {
    Trigger("MenuToolsPlot");
    PlotWindow* plot = form_->PlotTool();
    Choose(plot, QStringLiteral("y axis"), QStringLiteral("Margin"));
    // Nothing typed in the budget yet: no margin, and the status line says why.
    EXPECT_TRUE(plot->Curve().points.empty());
    EXPECT_TRUE(plot->StatusText().contains(QStringLiteral("no margin without")));

    LinkBudgetWindow* budget = OpenWorkedBudget();
    const PlotCurve& curve = plot->Curve();
    ASSERT_EQ(curve.points.size(), 1000u);
    ASSERT_TRUE(curve.request.y.IsMargin());
    ASSERT_TRUE(curve.greatestRange);
    EXPECT_EQ(curve.greatestRange->xBase,
              *FindRow(budget->Report().rows, "greatestRange_m")->value);
    QStringList marks;
    for (QAbstractSeries* series : plot->Chart()->series()) {
        if (series->objectName() == QStringLiteral("greatestRange")) {
            marks << series->name();
        }
    }
    EXPECT_EQ(marks, QStringList{QStringLiteral("greatest range R = 15709 m")});
    ASSERT_TRUE(curve.operatingPoint);
    EXPECT_EQ(curve.operatingPoint->y, *FindRow(budget->Report().rows, "margin_dB")->value);

    // A change in the budget window: 6 dB more further loss halves the greatest range.
    TypeInto(budget->Box(BudgetInput::FurtherLosses), QStringLiteral("9"));
    ASSERT_TRUE(plot->Curve().greatestRange);
    EXPECT_NEAR(plot->Curve().greatestRange->xBase, 15709.377 / std::pow(10.0, 6.0 / 20.0), 1e-3);

    for (const std::size_t point : {std::size_t{0}, std::size_t{400}, std::size_t{999}}) {
        const CurvePoint p = plot->Curve().points.at(point);
        Enter(Key::Distance, QString::fromStdString(InvariantNumberText(p.xBase)));
        EXPECT_EQ(BudgetText(*budget, "margin_dB"), LevelText(p.y, "dB", kDotLocale))
            << "point " << point;
        EXPECT_EQ(*FindRow(budget->Report().rows, "margin_dB")->value, p.y) << "point " << point;
    }

    // A plot made later reads the same inputs.
    form_.reset();
    SetUp();
    Trigger("MenuToolsPlot");
    ASSERT_TRUE(form_->PlotTool()->Curve().request.y.IsMargin());
    EXPECT_EQ(form_->PlotTool()->Curve().request.budget.furtherLosses_dB, 9.0);
    EXPECT_FALSE(form_->PlotTool()->Curve().points.empty());
}

}  // namespace
}  // namespace zantrix
