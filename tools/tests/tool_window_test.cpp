// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool windows share: the Help button and F1 ask for the window's own topic; Tab, the
// mnemonics and the names a screen reader gives the controls.
#include "tools/shared/tool_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/tests/exposure_view.h"
#include "testsupport/temp_folder.h"
#include "tools/emissions/emission_window.h"
#include "tools/exposure/exposure_window.h"
#include "tools/immunity/immunity_window.h"
#include "tools/link_budget/link_budget_window.h"
#include "tools/link_details/link_details_window.h"
#include "tools/plot/plot_window.h"
#include "tools/shared/tests/recording_tool_prompts.h"

namespace zantrix {
namespace {

using testing::ExposureView;

struct Row {
    const char* title;
    std::function<std::unique_ptr<ToolWindow>()> make;
    int context;  // the topic's number in the help file's [MAP]: IDH_PLOT, ...
};

TEST(ToolWindow, HelpButtonAndF1AskForTheWindowsTopic) {
    const LinkView view = ExposureView(1e9, 1, 10, 20);
    const Row rows[] = {
        {"Zantrix Plot", [&] { return std::make_unique<PlotWindow>(view); }, 11},
        {"Zantrix Link Details", [&] { return std::make_unique<LinkDetailsWindow>(view); }, 12},
        {"Zantrix RF Exposure", [&] { return std::make_unique<ExposureWindow>(view); }, 13},
        {"Zantrix Link Budget", [&] { return std::make_unique<LinkBudgetWindow>(view); }, 15},
        {"Zantrix Immunity Planner", [&] { return std::make_unique<ImmunityWindow>(view.locale); },
         17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        const std::unique_ptr<ToolWindow> window = row.make();
        EXPECT_EQ(window->windowTitle(), row.title);
        std::vector<int> asked;
        window->onHelp = [&asked](int context) { asked.push_back(context); };
        window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

        QPushButton* help = window->HelpButton();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), QStringLiteral("&Help"));
        EXPECT_EQ(help->accessibleName(), QStringLiteral("Help"));
        EXPECT_TRUE(help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_EQ(asked, std::vector<int>{row.context});

        // F1 wherever the focus is in the window.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), Qt::Key_F1);
        EXPECT_EQ(asked, (std::vector<int>{row.context, row.context}));
    }
}

// A window that goes (with the main window) while a box of it is being edited: the box finishes
// its editing as the controls are deleted, after the window's own members, which its handlers
// must no longer reach.
TEST(ToolWindow, GoingInTheMiddleOfAnEdit) {
    const LinkView view = ExposureView(1e9, 1, 10, 20);
    const std::function<std::unique_ptr<ToolWindow>()> windows[] = {
        [&] { return std::make_unique<PlotWindow>(view); },
        [&] { return std::make_unique<ExposureWindow>(view); },
        [&] { return std::make_unique<ImmunityWindow>(view.locale); },
    };
    for (const auto& make : windows) {
        std::unique_ptr<ToolWindow> window = make();
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* box = nullptr;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (!box && edit->isVisible() && edit->isEnabled()) {
                box = edit;
            }
        }
        ASSERT_NE(box, nullptr);
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        window.reset();
    }
}

// Every tool window as a keyboard and a screen reader meet it, one row a window: the controls in
// their reading order, by the names assistive technology gives them.
struct WindowRow {
    const char* title;
    std::function<std::unique_ptr<ToolWindow>()> make;
    QStringList readingOrder;
};

std::vector<WindowRow> EveryWindow() {
    const LinkView view = ExposureView(1e9, 1, 10, 20);
    return {
        {"Zantrix Plot",
         [view] { return std::make_unique<PlotWindow>(view); },
         {"x axis", "From", "From unit", "To", "To unit", "y axis", "y axis unit",
          "logarithmic axes", "limit", "Chart", "Export Image...", "Export CSV...", "Copy",
          "Help"}},
        {"Zantrix Link Details",
         [view] { return std::make_unique<LinkDetailsWindow>(view); },
         {"Link figures", "Copy", "Help"}},
        {"Zantrix RF Exposure",
         [view] { return std::make_unique<ExposureWindow>(view); },
         {"standard", "duty cycle (%)", "ground reflection", "Exposure figures", "Copy", "Help"}},
        // The sensitivity's box is off while the receiver is given by its noise; the form not
        // chosen is reached from the chosen one by the arrow keys, as in every group of radio
        // buttons.
        {"Zantrix Link Budget",
         [view] { return std::make_unique<LinkBudgetWindow>(view); },
         {"Transmitter feeder loss", "Receiver feeder loss", "Further path losses", "By its noise",
          "Noise bandwidth B", "Noise figure NF", "Required SNR",
          "Largest dimension of the transmitting antenna Dt",
          "Largest dimension of the receiving antenna Dr", "Chosen margin", "Fresnel zone point",
          "Gases", "Rain rate R0.01", "Polarisation", "Availability", "Link budget", "Copy",
          "Help"}},
        // A chain of one attenuator, so that its table has a row to move in; one element
        // cannot move up or down.
        {"Zantrix EMC Emissions",
         [view] {
             auto window = std::make_unique<EmissionWindow>(view.locale);
             window->KindList()->setCurrentText(QStringLiteral("attenuator"));
             window->AddElementCommand();
             return window;
         },
         {"Chain elements",
          "kind",
          "attenuation (dB)",
          "interpolation",
          "Add",
          "Remove",
          "Open Chain...",
          "Save Chain...",
          "limit",
          "measuring distance",
          "distance unit",
          "detector",
          "frequency",
          "frequency unit",
          "level",
          "level unit",
          "Add Reading",
          "Load Readings...",
          "Paste Readings",
          "Remove Readings",
          "Clear readings",
          "Level unit of scan files that name none",
          "Results",
          "Peak excursion",
          "Acceptance",
          "Most suspects listed",
          "Suspects",
          "Export Suspects...",
          "Copy Suspects",
          "Summary",
          "Chart",
          "Export Image...",
          "Export CSV...",
          "Export Report...",
          "Copy",
          "Help"}},
        // The tables' files and the rating are hidden or off while their figures are constants
        // and there is no amplifier; the log points while the spacing is a step.
        {"Zantrix Immunity Planner",
         [view] { return std::make_unique<ImmunityWindow>(view.locale); },
         {"test level (V/m)",
          "modulation",
          "depth (%)",
          "distance (m)",
          "antenna gain",
          "antenna gain (dBi)",
          "cable loss",
          "cable loss (dB)",
          "further losses (dB)",
          "antenna VSWR",
          "margin (dB)",
          "amplifier rating (P1dB)",
          "band start",
          "band start unit",
          "band stop",
          "band stop unit",
          "spacing",
          "step (%)",
          "dwell (s)",
          "positions",
          "Summary",
          "Chart",
          "Test frequencies",
          "Export Image...",
          "Export CSV...",
          "Copy",
          "Help"}},
    };
}

// The control a focused widget belongs to: an editable list's line, a table's viewport and a spin
// box's line go with the list, the table and the box.
QWidget* ControlOf(QWidget* widget, const QWidget* window) {
    QWidget* control = widget;
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up && up != window;
         up = up->parentWidget()) {
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up) ||
            qobject_cast<QAbstractSpinBox*>(up)) {
            control = up;
        }
    }
    return control;
}

// A radio button that Tab passes over: one of a group other than the checked one.
bool ReachedByArrows(const QWidget* widget) {
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    return radio && !radio->isChecked() &&
           (radio->autoExclusive() || (radio->group() && radio->group()->exclusive()));
}

// The buttons and inputs a user works with, each once: shown, on, and not a part of another.
QList<QWidget*> ButtonsAndInputs(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QAbstractButton*>(widget) ||
                          qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                          qobject_cast<QAbstractSpinBox*>(widget) ||
                          qobject_cast<QAbstractItemView*>(widget);
        if (kind && widget->isVisible() && widget->isEnabled() && !ReachedByArrows(widget) &&
            ControlOf(widget, &window) == widget && !qobject_cast<QMenu*>(widget->window())) {
            controls << widget;
        }
    }
    return controls;
}

std::vector<std::string> Names(const QList<QWidget*>& widgets) {
    std::vector<std::string> names;
    for (const QWidget* widget : widgets) {
        names.push_back(widget->accessibleName().isEmpty()
                            ? "<" + std::string(widget->metaObject()->className()) + ">"
                            : widget->accessibleName().toStdString());
    }
    return names;
}

// Tab from the first control through the window: every button and input once, in reading order,
// and back to the first; Shift+Tab the same way back. The tables let Tab go on (the arrow keys
// move within them).
TEST(ToolWindow, TabWalksEveryControlInReadingOrderAndLeavesTheTables) {
    for (const WindowRow& row : EveryWindow()) {
        SCOPED_TRACE(row.title);
        const std::unique_ptr<ToolWindow> window = row.make();
        window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const QList<QWidget*> controls = ButtonsAndInputs(*window);
        ASSERT_FALSE(controls.isEmpty());

        QWidget* first = nullptr;
        for (QWidget* control : controls) {
            if (control->accessibleName() == row.readingOrder.front()) {
                first = control;
            }
        }
        ASSERT_NE(first, nullptr);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            first->setFocus(Qt::TabFocusReason);
            QList<QWidget*> walked{ControlOf(QApplication::focusWidget(), window.get())};
            // Twice as many steps as there are controls, in case Tab stays on one.
            for (int step = 0; step < 2 * controls.size(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget* now = ControlOf(QApplication::focusWidget(), window.get());
                if (now == first) {
                    break;
                }
                walked << now;
            }
            std::vector<std::string> expected;
            for (const QString& name : row.readingOrder) {
                expected.push_back(name.toStdString());
            }
            if (key == Qt::Key_Backtab) {
                std::reverse(expected.begin() + 1, expected.end());
            }
            EXPECT_EQ(Names(walked), expected) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            EXPECT_EQ(ControlOf(QApplication::focusWidget(), window.get()), first)
                << "the walk does not come back to its start";
            for (QWidget* control : controls) {
                EXPECT_EQ(walked.count(control), 1) << Names({control}).front();
            }
        }
    }
}

// The mnemonics of a window: each letter once among its labels, buttons, check boxes, group boxes
// and tabs; a label of a control that Tab reaches, or a button with words, goes without one only
// where every letter of its words has gone to another.
TEST(ToolWindow, EveryMnemonicOnceInAWindow) {
    for (const WindowRow& row : EveryWindow()) {
        SCOPED_TRACE(row.title);
        const std::unique_ptr<ToolWindow> window = row.make();
        std::map<QChar, QStringList> owners;
        QStringList without;  // the texts that should have a mnemonic and have none
        const auto note = [&owners, &without](const QString& text, bool needed) {
            const qsizetype at = QString(text)
                                     .replace(QStringLiteral("&&"), QStringLiteral("__"))
                                     .indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < text.size()) {
                owners[text[at + 1].toLower()] << text;
            } else if (needed) {
                without << text;
            }
        };
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            note(label->text(), !label->text().isEmpty() && label->buddy() &&
                                    (label->buddy()->focusPolicy() & Qt::TabFocus));
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            note(button->text(), !button->text().isEmpty() &&
                                     !qobject_cast<const QToolButton*>(button) &&
                                     ControlOf(button, window.get()) == button);
        }
        for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
            note(group->title(), false);
        }
        for (const QTabBar* tabs : window->findChildren<QTabBar*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                note(tabs->tabText(i), true);
            }
        }
        for (const auto& [letter, texts] : owners) {
            EXPECT_EQ(texts.size(), 1) << "Alt+" << QString(letter).toStdString() << ": "
                                       << texts.join(QStringLiteral(", ")).toStdString();
        }
        for (const QString& text : without) {
            for (const QChar c : text.toLower()) {
                EXPECT_FALSE(c.isLetter() && !owners.contains(c))
                    << "Alt+" << QString(c).toStdString() << " is free for " << text.toStdString();
            }
        }
    }
}

// Every list, box and table is named for a screen reader, by its own name or its label's, and a
// list by what it chooses, not by its entry alone ("Frequency unit", never "MHz").
TEST(ToolWindow, EveryListBoxAndTableIsNamed) {
    for (const WindowRow& row : EveryWindow()) {
        SCOPED_TRACE(row.title);
        const std::unique_ptr<ToolWindow> window = row.make();
        QList<const QWidget*> buddies;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            buddies << label->buddy();
        }
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const bool named =
                qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QAbstractItemView*>(widget);
            if (!named || ControlOf(widget, window.get()) != widget ||
                qobject_cast<QMenu*>(widget->window())) {
                continue;
            }
            const std::string what = std::string(widget->metaObject()->className()) + " " +
                                     widget->objectName().toStdString();
            EXPECT_TRUE(!widget->accessibleName().isEmpty() || buddies.contains(widget)) << what;
            if (const auto* list = qobject_cast<QComboBox*>(widget)) {
                EXPECT_NE(list->accessibleName(), list->currentText()) << what;
            }
        }
    }
}

// Each window opens its file dialogs in the folder of the file last chosen in it, to open or to
// save, and again when it is made anew; another window keeps its own; a folder that is gone
// leaves the dialog in the current folder.
TEST(ToolWindow, FileDialogsOpenInTheFolderLastUsedInTheWindow) {
    const LinkView view = ExposureView(1e9, 1, 10, 20);
    const testing::TempFolder plots;
    const testing::TempFolder tables;
    const auto record = std::make_shared<PromptRecord>();
    const auto prompts = [&record] { return std::make_unique<RecordingToolPrompts>(record); };
    const auto folders = [&record] {
        std::vector<std::string> asked;
        for (const FileDialogRequest& request : record->requests) {
            asked.push_back(request.folder);
        }
        record->requests.clear();
        return asked;
    };
    const std::string plotFolder = plots.Path().string();
    const std::string tableFolder = tables.Path().string();
    {
        PlotWindow plot(view, prompts());
        record->saveAnswers = {SaveChoice{QString::fromStdString((plots / "curve").string()), 0}};
        plot.ExportCsvCommand();
        plot.ExportImageCommand();
    }
    EXPECT_EQ(folders(), (std::vector<std::string>{"", plotFolder}));
    {
        ImmunityWindow immunity(view.locale, prompts());
        immunity.ExportCsvCommand();
        // A table chosen to open, then an export: both in the window's last folder.
        auto* source = immunity.findChild<QComboBox*>(QStringLiteral("gainSource"));
        ASSERT_NE(source, nullptr);
        source->setCurrentIndex(1);
        emit source->activated(1);
        record->openAnswers = {QString::fromStdString((tables / "gain.csv").string())};
        immunity.findChild<QToolButton*>(QStringLiteral("gainBrowse"))->click();
        immunity.ExportCsvCommand();
    }
    EXPECT_EQ(folders(), (std::vector<std::string>{"", "", tableFolder}));
    {
        // A chain's table added, then readings loaded: the second opens where the first was.
        EmissionWindow emission(view.locale, prompts());
        emission.KindList()->setCurrentIndex(0);
        record->openAnswers = {QString::fromStdString((tables / "af.csv").string())};
        emission.AddElementCommand();
        emission.LoadReadingsCommand();
    }
    EXPECT_EQ(folders(), (std::vector<std::string>{"", tableFolder}));
    {
        PlotWindow plot(view, prompts());
        plot.ExportCsvCommand();
    }
    EXPECT_EQ(folders(), std::vector<std::string>{plotFolder});
    std::filesystem::remove_all(plots.Path());
    {
        PlotWindow plot(view, prompts());
        plot.ExportCsvCommand();
    }
    EXPECT_EQ(folders(), std::vector<std::string>{""});
}

}  // namespace
}  // namespace zantrix
