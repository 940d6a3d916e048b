// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool windows share: the Help button and F1 ask for the window's own topic.
#include "tools/shared/tool_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "core/tests/exposure_view.h"
#include "tools/exposure/exposure_window.h"
#include "tools/immunity/immunity_window.h"
#include "tools/link_budget/link_budget_window.h"
#include "tools/link_details/link_details_window.h"
#include "tools/plot/plot_window.h"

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
        EXPECT_EQ(help->text(), QStringLiteral("Help"));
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

}  // namespace
}  // namespace zantrix
