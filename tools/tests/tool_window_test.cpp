// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool windows share: the Help button and F1 ask for the window's own topic.
#include "tools/tool_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "tools/exposure_window.h"
#include "tools/link_budget_window.h"
#include "tools/link_details_window.h"
#include "tools/plot_window.h"
#include "tools/tests/exposure_view.h"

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

}  // namespace
}  // namespace zantrix
