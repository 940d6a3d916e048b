// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu's About command: the About window is made on first use, OK only hides it, and
// the next command shows the same window again.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QTest>

#include <memory>

#include "about/about_controls.h"
#include "about/about_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/tests/recording_prompts.h"
#include "testsupport/test_prefix.h"

namespace zantrix {
namespace {

// Each test opens the main window with recording prompts in a US English locale and shows it;
// About triggers the Help menu's About action, found by its object name.
class AboutCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<MainForm>(std::make_unique<RecordingPrompts>(),
                                           QLocale(QLocale::English, QLocale::UnitedStates));
        form_->show();
    }
    void About() { form_->findChild<QAction*>(QStringLiteral("MenuHelpAbout"))->trigger(); }

    const testing::NoPrefix noPrefix_;  // a computer without a Wine prefix
    std::unique_ptr<MainForm> form_;
};

// The About window starts absent. The first command makes it as a visible, modeless, top-level
// window, and it keeps its support text across hide and show.
TEST_F(AboutCommandTest, OkThenAboutShowsTheSameWindow) {
    EXPECT_EQ(form_->AboutWindow(), nullptr);
    About();
    const QPointer<AboutForm> about = form_->AboutWindow();
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isWindow());
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Information about Zantrix"));
    // The support text is kept so the second show can be compared against it.
    const std::string support = about->SS();
    EXPECT_TRUE(support.starts_with("Product:              Zantrix\r\n"));

    // The close button only hides the window, so the second command must return the same object.
    QTest::mouseClick(about->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    About();
    EXPECT_EQ(form_->AboutWindow(), about.data());
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->SS(), support);
}

// Closing the window any other way ends it, and its QPointer then reads null.
TEST_F(AboutCommandTest, ClosingTheAboutWindowEndsIt) {
    About();
    QPointer<AboutForm> first = form_->AboutWindow();
    ASSERT_TRUE(first->close());
    // The deletion is deferred, so posted DeferredDelete events are delivered before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(form_->AboutWindow(), nullptr);
    // Once the old window is gone, the next command makes and shows a new one.
    About();
    ASSERT_NE(form_->AboutWindow(), nullptr);
    EXPECT_TRUE(form_->AboutWindow()->isVisible());
}

TEST_F(AboutCommandTest, TheAboutWindowGoesWithTheMainWindow) {
    About();
    const QPointer<AboutForm> about = form_->AboutWindow();
    // Destroying the main window must destroy the About window as well.
    form_.reset();
    EXPECT_TRUE(about.isNull());
}

}  // namespace
}  // namespace zantrix
