// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/html_help.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <set>

#include "platform/help/help_window.h"
#include "platform/help/robohelp_csh.h"
#include "platform/help/tests/help_test_support.h"

namespace zantrix {
namespace {

// Tests here count visible windows, so each test must start with none. TearDown sends HH_CLOSE_ALL
// with an empty file name after every test to close whatever the test opened.
class HtmlHelpTest : public ::testing::Test {
  protected:
    void TearDown() override { HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0); }

    // Asks for a topic by context number from the built help file and casts the result to the help
    // window. The tests assert that the result is non-null before they use it.
    static HelpWindow* ShowContext(std::uintptr_t context) {
        return static_cast<HelpWindow*>(
            HtmlHelp(nullptr, test::BuiltHelpFile().string(), HH_HELP_CONTEXT, context));
    }
};

// The links of the shown topic: hyperlinks and pictures as the document names them.
struct TopicLinks {
    // Sets, so a target named by several fragments is loaded and checked only once.
    std::set<QString> anchors;
    std::set<QString> images;
};

// Walks every fragment of every block. Image formats are checked first, so an image inside a
// hyperlink counts as a picture and not as an anchor. Anchors with an empty href, such as named
// targets, are skipped.
TopicLinks LinksOf(const QTextDocument* document) {
    TopicLinks links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                links.images.insert(format.toImageFormat().name());
            } else if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                links.anchors.insert(format.anchorHref());
            }
        }
    }
    return links;
}

// Clicks the first hyperlink to `href` in the browser, as a user would.
bool ClickLink(QTextBrowser* browser, const QString& href) {
    // Only an exact match of the href text counts. The click goes to the middle of the fragment
    // (position 40, length 10 gives 45), so it lands inside the link and not on its edge. Returns
    // false when no fragment links to `href`.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) {
                continue;
            }
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->ensureCursorVisible();
            // cursorRect is in viewport coordinates, which is why the click is sent to the
            // viewport and not to the browser.
            const QPoint point = browser->cursorRect(cursor).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
            return true;
        }
    }
    return false;
}

// Context 1 opens the overview topic as a top-level window, with the contents tree and the index
// filled in beside it.
TEST_F(HtmlHelpTest, ContextOneShowsTheOverviewInTheHelpWindow) {
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "Zantrix Help");
    EXPECT_EQ(window->Browser()->source().path(), "/topics/overview.htm");
    EXPECT_EQ(window->Browser()->documentTitle(), "Zantrix Help");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(
        "Zantrix is a calculator for one free-space radio link"));
    // The table of contents beside it, with the shown topic selected.
    ASSERT_GT(window->Contents()->topLevelItemCount(), 0);
    ASSERT_TRUE(window->Contents()->currentItem());
    EXPECT_EQ(window->Contents()->currentItem()->text(0), "Zantrix Help");
    EXPECT_GT(window->Index()->count(), 20);
    // Only the help window is visible: no message box was raised alongside it.
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

// The history starts empty, so Back is disabled until a link has been followed.
TEST_F(HtmlHelpTest, ClickedLinkOpensTheTopicAndBackAndForwardReturn) {
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    QTextBrowser* browser = window->Browser();
    EXPECT_FALSE(window->BackAction()->isEnabled());

    ASSERT_TRUE(ClickLink(browser, "formulas.htm"));
    EXPECT_EQ(browser->source().path(), "/topics/formulas.htm");
    EXPECT_TRUE(browser->toPlainText().contains("c0 = 299 792 458 m/s"));
    // Following a link also moves the contents selection to the topic that is now shown.
    EXPECT_EQ(window->Contents()->currentItem()->text(0), "Formulas and constants");
    ASSERT_TRUE(window->BackAction()->isEnabled());

    window->BackAction()->trigger();
    EXPECT_EQ(browser->source().path(), "/topics/overview.htm");
    ASSERT_TRUE(window->ForwardAction()->isEnabled());
    window->ForwardAction()->trigger();
    EXPECT_EQ(browser->source().path(), "/topics/formulas.htm");
}

// Making a contents item current is enough to load its topic; no click is needed.
TEST_F(HtmlHelpTest, ContentsEntryOpensItsTopic) {
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    const auto found = window->Contents()->findItems("Settings files and the File menu",
                                                     Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    window->Contents()->setCurrentItem(found.front());
    EXPECT_EQ(window->Browser()->source().path(), "/topics/settings_files.htm");
    EXPECT_TRUE(window->Browser()->toPlainText().contains("Abbruch oder Fehler"));
}

// Every topic of the contents loads, and every link and picture it names loads from the file.
TEST_F(HtmlHelpTest, EveryLinkAndPictureOfEveryTopicLoads) {
    // Collects the topic stored in Qt::UserRole of each contents item. The set merges items that
    // point to the same topic, which gives the 18 distinct topics checked below.
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    QTextBrowser* browser = window->Browser();
    std::set<QString> topics;
    for (QTreeWidgetItemIterator it(window->Contents()); *it; ++it) {
        topics.insert((*it)->data(0, Qt::UserRole).toString());
    }
    ASSERT_EQ(topics.size(), 18u);
    int pictures = 0;
    for (const QString& topic : topics) {
        browser->setSource(HelpWindow::TopicUrl(topic.toStdString()));
        ASSERT_FALSE(browser->documentTitle().isEmpty()) << topic.toStdString();
        const TopicLinks links = LinksOf(browser->document());
        for (const QString& href : links.anchors) {
            // Each href is resolved against the topic that is shown now, as a click on it would
            // be.
            const QVariant html = browser->loadResource(QTextDocument::HtmlResource, QUrl(href));
            EXPECT_FALSE(html.toByteArray().isEmpty())
                << topic.toStdString() << " -> " << href.toStdString();
        }
        for (const QString& name : links.images) {
            const QVariant bytes = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
            EXPECT_FALSE(QImage::fromData(bytes.toByteArray()).isNull())
                << topic.toStdString() << " -> " << name.toStdString();
            ++pictures;
        }
        // Every topic refers to the shared stylesheet one folder up, so it is loaded relative to
        // each topic in turn.
        const QVariant css =
            browser->loadResource(QTextDocument::StyleSheetResource, QUrl("../zantrix.css"));
        EXPECT_TRUE(css.toByteArray().contains("font-family")) << topic.toStdString();
    }
    // At least one topic must contain a picture; otherwise the image checks above would pass
    // without testing anything.
    EXPECT_GE(pictures, 1);
}

TEST_F(HtmlHelpTest, ThePictureIsLaidOutInTheOverview) {
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    // The document holds a loaded image under its resolved chm: URL only if the overview's picture
    // was really loaded while it was laid out.
    const QVariant image = window->Browser()->document()->resource(QTextDocument::ImageResource,
                                                                   QUrl("chm:/images/link.png"));
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.value<QImage>().size(), QSize(560, 200));
}

TEST_F(HtmlHelpTest, ResourcesComeOnlyFromTheHelpFile) {
    HelpWindow* window = ShowContext(1);
    ASSERT_TRUE(window);
    // Local files, absolute and upward-relative paths, another URL scheme and a chm: path that is
    // not in the archive must all give an invalid QVariant.
    for (const char* url : {"file:///etc/hostname", "/etc/hostname", "../../../../etc/hostname",
                            "http://localhost/x.png", "chm:/no/such/topic.htm"}) {
        EXPECT_FALSE(
            window->Browser()->loadResource(QTextDocument::ImageResource, QUrl(url)).isValid())
            << url;
    }
}

// A second call with the same file returns the same window and goes back to the requested topic,
// even after the user has moved to another one.
TEST_F(HtmlHelpTest, SecondCallRaisesTheSameWindowAndShowsTheTopicAgain) {
    HelpWindow* first = ShowContext(1);
    ASSERT_TRUE(first);
    first->Browser()->setSource(HelpWindow::TopicUrl("/topics/messages.htm"));
    HelpWindow* second = ShowContext(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Browser()->source().path(), "/topics/overview.htm");
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
    // Closed by the user, the window is gone; the next call makes a new one.
    first->close();
    // Runs the pending deferred deletions so that the closed window is destroyed before the
    // windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(test::VisibleTopLevelWindows(), 0);
    ASSERT_TRUE(ShowContext(1));
    EXPECT_EQ(test::VisibleTopLevelWindows(), 1);
}

TEST_F(HtmlHelpTest, OtherContextNumbersOpenTheirTopics) {
    HelpWindow* window = ShowContext(6);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Browser()->source().path(), "/topics/formulas.htm");
}

// One way of failing: `name` names the test case, `file` builds the path (possibly inside the
// given temporary folder), and `command` and `data` go to both help entry points.
struct NothingCase {
    const char* name;
    std::string (*file)(const QTemporaryDir&);
    unsigned command;
    std::uintptr_t data;
};

// Lets gtest print the case by its name instead of a dump of its bytes.
void PrintTo(const NothingCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits HtmlHelpTest's TearDown, so any window a failing case opens is closed again.
class NothingShown : public HtmlHelpTest, public ::testing::WithParamInterface<NothingCase> {};

// Both entry points must refuse: HtmlHelp returns null and RH_ShowHelp returns false.
// processEvents lets any queued window or message box appear before the count, so a deferred error
// dialog would also fail the test.
TEST_P(NothingShown, NoWindowAndNoMessage) {
    QTemporaryDir folder;
    const NothingCase& c = GetParam();
    const std::string file = c.file(folder);
    EXPECT_EQ(HtmlHelp(nullptr, file, c.command, c.data), nullptr);
    RoboHelp_CSH help;
    EXPECT_FALSE(help.RH_ShowHelp(nullptr, file, c.command, c.data));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::VisibleTopLevelWindows(), 0);
}

std::string Built(const QTemporaryDir&) {
    return test::BuiltHelpFile().string();
}

// Besides broken files, the last three cases use the good file. Context 99 has no topic. Context
// 4294967297 has a low 32-bit word of 1, so cutting it to 32 bits would wrongly open context 1.
// The last case is a command other than HH_HELP_CONTEXT.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingShown,
    ::testing::Values(
        NothingCase{
            "missingFile",
            [](const QTemporaryDir& d) { return d.path().toStdString() + "\\ZantrixHelp.chm"; },
            HH_HELP_CONTEXT, 1},
        NothingCase{"folder",
                    [](const QTemporaryDir& d) {
                        // A directory named like a help file, which exists but cannot be read as
                        // one.
                        QDir(d.path()).mkdir("x.chm");
                        return d.path().toStdString() + "/x.chm";
                    },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"emptyFile",
                    [](const QTemporaryDir& d) {
                        return test::WriteVariant(d, "e.chm",
                                                  [](std::string) { return std::string(); })
                            .string();
                    },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"notAHelpFile",
                    [](const QTemporaryDir& d) {
                        // Keeps the size of the real file but replaces every byte, so only the
                        // content makes it invalid.
                        return test::WriteVariant(
                                   d, "t.chm",
                                   [](std::string b) { return std::string(b.size(), 'x'); })
                            .string();
                    },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"headerOnly",
                    [](const QTemporaryDir& d) {
                        // Keeps only a short leading piece of the real file.
                        return test::WriteVariant(d, "h.chm",
                                                  [](std::string b) { return b.substr(0, 0x60); })
                            .string();
                    },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"contentCutOff",
                    [](const QTemporaryDir& d) {
                        // Keeps the first half of the real file, so its start looks valid but the
                        // data it refers to is missing.
                        return test::WriteVariant(
                                   d, "c.chm",
                                   [](std::string b) { return b.substr(0, b.size() / 2); })
                            .string();
                    },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"fileThatCrashesTheReader",
                    [](const QTemporaryDir&) { return test::CrashingHelpFile().string(); },
                    HH_HELP_CONTEXT, 1},
        NothingCase{"unknownContext", Built, HH_HELP_CONTEXT, 99},
        NothingCase{"contextBeyond32Bits", Built, HH_HELP_CONTEXT, std::uintptr_t{1} << 32 | 1},
        NothingCase{"otherCommand", Built, 0x0001, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
