// SPDX-License-Identifier: GPL-3.0-or-later
// The About window driven as a user drives it: real widgets on Qt's offscreen platform, the
// fixture computer, the clipboard, and the desktop services catching the links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <string>
#include <vector>

#include "about/about_controls.h"
#include "about/about_form.h"
#include "about/tests/about_fixture.h"
#include "about/tests/about_test_util.h"
#include "platform/rtf/rich_text_view.h"
#include "platform/twips/twips.h"
#include "testsupport/url_catcher.h"

namespace zantrix {
namespace {

// Converts Qt text to std::string so EXPECT_EQ can compare it with string literals and print both
// sides readably on failure.
std::string S(const QString& text) {
    return text.toStdString();
}

// Builds and opens a fresh About window for every test on the fixture computer; fixture_ and
// program_ outlive the form's Open, so a test may change fixture_ and open the same form again.
class AboutWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The form is held by a QPointer, not owned: a close by any route other than OK deletes
        // it, and the QPointer then reads null instead of dangling.
        form_ = new AboutForm(testing::TestProgram(program_));
        form_->Open();
    }
    // Deleting a null pointer does nothing, so TearDown also works after the window has already
    // deleted itself.
    void TearDown() override { delete form_.data(); }

    // Looks a child widget up by its object name; yields nullptr when no child has that name or
    // the child is not a T.
    template <typename T = QWidget>
    T* Control(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    // Returns the first visible of the three report views, or nullptr when every one is hidden;
    // the click tests use it to see which single view shows.
    RichTextView* Visible() const {
        for (RichTextView* view :
             {form_->LizText(), form_->SysInfoValue(), form_->DriverInfoValue()}) {
            if (view->isVisible()) {
                return view;
            }
        }
        return nullptr;
    }
    // Tags of the three view buttons in the order legal, system, driver; per the click cases, a
    // tag reads "show" while its view is hidden and "hide" while it is shown.
    std::vector<std::string> Tags() const {
        return {S(form_->ShowLegalNotes()->Tag()), S(form_->ShowSystemInfo()->Tag()),
                S(form_->ShowDriverInfo()->Tag())};
    }

    testing::AboutFixture fixture_;
    testing::ProgramFile program_;
    QPointer<AboutForm> form_;
};

// RevisionText keeps the revision with its leading dot (".7"), and the version label joins major,
// minor and revision with the program file's date.
TEST_F(AboutWindow, ShowsTheProgramsFacts) {
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(S(form_->windowTitle()), "Information about Zantrix");
    EXPECT_EQ(form_->RevisionText(), ".7");
    EXPECT_EQ(form_->DateText(), "5/18/2012");
    EXPECT_EQ(S(Control<QLabel>("AppName")->text()), "Zantrix");
    EXPECT_EQ(S(Control<QLabel>("AppDesc")->text()), "Calculator for free-space radio links");
    EXPECT_EQ(S(Control<QLabel>("AppVersion")->text()), "Version 1.3.7 from 5/18/2012");
    EXPECT_EQ(S(Control<QLabel>("AppCopy")->text()), "Copyright: \xC2\xA9 2024 Marvane");
    EXPECT_EQ(Control<QLabel>("Image")->pixmap().size(), QSize(200, 51));
}

// Runs with no Wine prefix, since only version fields are checked; with revision 0 the revision
// text is empty, so the label and the start of the support text show only 1.3. WA_DeleteOnClose is
// turned off because the form lives on the stack.
TEST(AboutWindowRevision, RevisionZeroShowsMajorAndMinorOnly) {
    const testing::NoPrefix noPrefix;
    const testing::ProgramFile program;
    AboutForm form(testing::TestProgram(program, 0));
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.Open();
    EXPECT_EQ(form.RevisionText(), "");
    EXPECT_EQ(S(form.findChild<QLabel*>(QStringLiteral("AppVersion"))->text()),
              "Version 1.3 from 5/18/2012");
    EXPECT_TRUE(
        form.SS().starts_with("Product:              Zantrix\r\n"
                              "Version:              1.3\r\n"
                              "Date:                 5/18/2012\r\n"));
}

// Every expected rectangle is given in twips and converted by TwipsRect; the three report views
// share one rectangle starting at 960 twips, on top of the name and description labels, which is
// why only one of them may show at a time.
TEST_F(AboutWindow, LayoutInTwips) {
    struct Place {
        const char* name;
        QRect twips;
    };
    const Place places[] = {
        {"Image", TwipsRect(60, 60, 3000, 765)},
        {"AppName", TwipsRect(0, 960, 8055, 675)},
        {"AppDesc", TwipsRect(0, 1620, 8055, 495)},
        {"AppVersion", TwipsRect(0, 2160, 8055, 315)},
        {"AppCopy", TwipsRect(0, 2880, 8055, 315)},
        {"Label(0)", TwipsRect(60, 3480, 1755, 255)},
        {"Label(1)", TwipsRect(60, 3720, 1755, 255)},
        {"Label(2)", TwipsRect(60, 3960, 1755, 255)},
        {"HomeLink", TwipsRect(1800, 3480, 2055, 255)},
        {"ProductLink", TwipsRect(1800, 3720, 2955, 255)},
        {"SupportMail", TwipsRect(1800, 3960, 4095, 255)},
        {"ShowLegalNotes", TwipsRect(60, 4320, 975, 495)},
        {"ShowDriverInfo", TwipsRect(1080, 4320, 975, 495)},
        {"ShowSystemInfo", TwipsRect(2100, 4320, 1095, 495)},
        {"CreateSupportString", TwipsRect(3240, 4320, 2055, 495)},
        {"Close", TwipsRect(6720, 4320, 1215, 495)},
        {"LizText", TwipsRect(0, 960, 7970, 3255)},
        {"SysInfoValue", TwipsRect(0, 960, 7970, 3255)},
        {"DriverInfoValue", TwipsRect(0, 960, 7970, 3255)},
    };
    for (const Place& place : places) {
        const QWidget* widget = Control(place.name);
        // ASSERT ends the test at the first missing name, so geometry() is never called on a null
        // widget.
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.twips) << place.name;
    }
    // Captions are compared exactly, including the double blank in "Product  homepage:".
    const std::pair<const char*, const char*> captions[] = {
        {"Label(0)", "Company homepage:"},
        {"Label(1)", "Product  homepage:"},
        {"Label(2)", "Support mail:"},
        {"HomeLink", "www.marvane.example"},
        {"ProductLink", "click here to open product homepage"},
        {"SupportMail", "support@marvane.example"},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(S(Control<QLabel>(name)->text()), caption) << name;
    }
    EXPECT_EQ(S(form_->ShowLegalNotes()->text()), "legal information");
    EXPECT_EQ(S(form_->ShowDriverInfo()->text()), "driver information");
    EXPECT_EQ(S(form_->ShowSystemInfo()->text()), "system information");
    EXPECT_EQ(S(form_->CreateSupportString()->text()), "copy support informations to clipboard");
    EXPECT_EQ(S(form_->CloseButton()->text()), "OK");
    EXPECT_TRUE(form_->CloseButton()->font().bold());
    EXPECT_FALSE(form_->ShowLegalNotes()->font().bold());
}

TEST_F(AboutWindow, WindowSizeAndLook) {
    QStyleOptionTitleBar option;
    option.initFrom(form_);
    option.titleBarFlags = form_->windowFlags();
    // The style's title-bar height in pixels, times kTwipsPerPixel, must equal the form's
    // CaptionHeight in twips.
    const int caption = form_->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, form_);
    EXPECT_EQ(form_->CaptionHeight(), caption * kTwipsPerPixel);
    // The outer size is 8055 by caption + 4995 twips; the offscreen platform draws a thin frame
    // without a caption bar, so the caption the style describes is taken off as well.
    const QSize frame = form_->frameGeometry().size() - form_->geometry().size();
    ASSERT_LT(frame.height(), caption);
    EXPECT_EQ(form_->size(),
              QSize(Px(8055) - frame.width(), Px(form_->CaptionHeight() + 4995) - caption));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form_->palette().color(QPalette::Window), QColor(Qt::white));
    // The links: underlined blue, with the hand whose fingertip is the hot spot.
    for (const char* name : {"HomeLink", "ProductLink", "SupportMail"}) {
        const QLabel* link = Control<QLabel>(name);
        EXPECT_TRUE(link->font().underline()) << name;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name;
        EXPECT_EQ(link->cursor().hotSpot(), QPoint(5, 0)) << name;
        EXPECT_EQ(link->cursor().pixmap().size(), QSize(32, 32)) << name;
    }
    // The hand cursor's pixmap is opaque at the hot spot (5, 0) and transparent two pixels to its
    // left, so the hot spot falls on a painted pixel.
    const QImage hand = HandCursor().pixmap().toImage();
    EXPECT_EQ(qAlpha(hand.pixel(5, 0)), 255);  // the fingertip
    EXPECT_EQ(qAlpha(hand.pixel(3, 0)), 0);
    // The grey band lies under the copyright.
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(shot.pixelColor(Px(4000), Px(2700)), QColor(224, 224, 224));
    EXPECT_EQ(shot.pixelColor(Px(4000), Px(2400)), QColor(Qt::white));
}

// Walks the focus chain from OK back to OK and keeps only widgets that take Tab focus; the
// expected order differs from the on-screen left-to-right order.
TEST_F(AboutWindow, FocusStartsOnOkAndFollowsTheLayoutsOrder) {
    EXPECT_EQ(form_->focusWidget(), form_->CloseButton());
    std::vector<std::string> order;
    QWidget* widget = form_->CloseButton();
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order.push_back(S(widget->objectName()));
        }
        widget = widget->nextInFocusChain();
    } while (widget != form_->CloseButton());
    EXPECT_EQ(order, (std::vector<std::string>{"Close", "ShowSystemInfo", "ShowLegalNotes",
                                               "LizText", "CreateSupportString", "ShowDriverInfo",
                                               "DriverInfoValue", "SysInfoValue"}));
}

// One click scenario: the buttons clicked in turn, the object name of the view expected
// afterwards, and the expected tags of the legal, system and driver buttons.
struct ClickCase {
    const char* name;
    std::vector<const char*> clicks;
    const char* visible;  // the view shown afterwards, or nullptr
    std::vector<std::string> tags;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const ClickCase& c) {
    return out << c.name;
}

class ViewButtons : public AboutWindow, public ::testing::WithParamInterface<ClickCase> {};

// A second click on the same button hides its view again; clicking another view button switches
// views and returns the first button's tag to "show".
TEST_P(ViewButtons, ShowOneViewAtATime) {
    EXPECT_EQ(Visible(), nullptr);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"show", "show", "show"}));
    for (const char* button : GetParam().clicks) {
        // QTest::mouseClick presses and releases at the widget's centre.
        QTest::mouseClick(Control(button), Qt::LeftButton);
    }
    RichTextView* visible = Visible();
    if (GetParam().visible == nullptr) {
        EXPECT_EQ(visible, nullptr);
    } else {
        ASSERT_NE(visible, nullptr);
        EXPECT_EQ(S(visible->objectName()), GetParam().visible);
    }
    EXPECT_EQ(Tags(), GetParam().tags);
    // The captions never change.
    EXPECT_EQ(S(form_->ShowSystemInfo()->text()), "system information");
}

// The last argument names each instance after its case, so a failure reads as, for example,
// Clicks/ViewButtons.System/….
INSTANTIATE_TEST_SUITE_P(
    Clicks, ViewButtons,
    ::testing::Values(
        ClickCase{"System", {"ShowSystemInfo"}, "SysInfoValue", {"show", "hide", "show"}},
        ClickCase{
            "SystemTwice", {"ShowSystemInfo", "ShowSystemInfo"}, nullptr, {"show", "show", "show"}},
        ClickCase{"SystemThenLegal",
                  {"ShowSystemInfo", "ShowLegalNotes"},
                  "LizText",
                  {"hide", "show", "show"}},
        ClickCase{"Drivers", {"ShowDriverInfo"}, "DriverInfoValue", {"show", "show", "hide"}},
        ClickCase{"LegalDriversDrivers",
                  {"ShowLegalNotes", "ShowDriverInfo", "ShowDriverInfo"},
                  nullptr,
                  {"show", "show", "show"}},
        ClickCase{"OtherButtonsLeaveTheViews",
                  {"ShowSystemInfo", "CreateSupportString"},
                  "SysInfoValue",
                  {"show", "hide", "show"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "shown" starts with "show" and so acts like it, opening the system view; "other" matches neither
// tag, so its click changes nothing, not even the tag.
TEST_F(AboutWindow, ATagOfAnotherKindDoesNothing) {
    form_->ShowSystemInfo()->SetTag(QStringLiteral("shown"));  // the first four characters count
    QTest::mouseClick(form_->ShowSystemInfo(), Qt::LeftButton);
    EXPECT_EQ(S(Visible()->objectName()), "SysInfoValue");
    form_->ShowLegalNotes()->SetTag(QStringLiteral("other"));
    QTest::mouseClick(form_->ShowLegalNotes(), Qt::LeftButton);
    EXPECT_EQ(S(Visible()->objectName()), "SysInfoValue");
    EXPECT_EQ(Tags(), (std::vector<std::string>{"other", "hide", "show"}));
}

// HideAllViews hides every view, resets every tag to "show" and moves the legal notice's caret to
// 1, whatever it was before (here 400).
TEST_F(AboutWindow, HideAllViewsPutsTheLegalNoticeAtItsStart) {
    QTest::mouseClick(form_->ShowLegalNotes(), Qt::LeftButton);
    form_->LizText()->SetSelStart(400);
    form_->HideAllViews();
    EXPECT_EQ(Visible(), nullptr);
    EXPECT_EQ(form_->LizText()->SelStart(), 1);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"show", "show", "show"}));
}

TEST_F(AboutWindow, LegalNoticeIsOurs) {
    const QString notice = form_->LizText()->Text();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Zantrix \u2013 legal information\n")));
    EXPECT_TRUE(notice.contains(QStringLiteral("Copyright \u00A9 2024 Marvane")));
    EXPECT_TRUE(notice.contains(QStringLiteral("\u03BB/2\u03C0")));
    EXPECT_TRUE(notice.contains(QStringLiteral("GNU Lesser General Public License")));
}

// Right after Open the system report's caret is at 0 and the driver listing's at 1.
TEST_F(AboutWindow, ReportsShowTheirFirstLines) {
    EXPECT_EQ(form_->SysInfoValue()->SelStart(), 0);
    EXPECT_EQ(form_->DriverInfoValue()->SelStart(), 1);
}

// OK only hides the window; the next Open keeps the reports gathered the first time instead of
// reading the computer again, and keeps the driver view open together with its "hide" tag.
TEST_F(AboutWindow, OkHidesAndTheNextOpenShowsTheSameReports) {
    QTest::mouseClick(form_->ShowDriverInfo(), Qt::LeftButton);
    const std::string support = form_->SS();
    const std::string system = form_->SysRtf();
    QTest::mouseClick(form_->CloseButton(), Qt::LeftButton);
    ASSERT_FALSE(form_.isNull());
    EXPECT_FALSE(form_->isVisible());
    // Installed in between: the window still shows what it found the first time.
    fixture_.Add("visa.dll", "windows/system32/wattlynx2.dll");
    form_->Open();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->SS(), support);
    EXPECT_EQ(form_->SysRtf(), system);
    EXPECT_EQ(S(Visible()->objectName()), "DriverInfoValue");
    EXPECT_EQ(Tags(), (std::vector<std::string>{"show", "show", "hide"}));
}

// close() takes a route other than OK, so the form deletes itself later; sending the pending
// DeferredDelete events runs that deletion, and the QPointer becomes null.
TEST_F(AboutWindow, AnyOtherCloseDestroysTheWindow) {
    EXPECT_TRUE(form_->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
}

TEST_F(AboutWindow, CopyButtonPutsTheSupportTextOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard first holds other text, so the check can only pass if the click wrote to it; a
    // second click must write the same text again.
    clipboard->setText(QStringLiteral("something else"));
    QTest::mouseClick(form_->CreateSupportString(), Qt::LeftButton);
    EXPECT_EQ(S(clipboard->text()), form_->SS());
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("Product:              Zantrix\r\n")));
    QTest::mouseClick(form_->CreateSupportString(), Qt::LeftButton);
    EXPECT_EQ(S(clipboard->text()), form_->SS());
}

using testing::UrlCatcher;

TEST_F(AboutWindow, LinksOpenOurPagesAndMailbox) {
    // UrlCatcher collects the URLs handed to the desktop services, so no browser or mail program
    // starts; the mail subject is stored percent-encoded in SupportMailAddress and decoded here
    // for comparison.
    UrlCatcher catcher;
    for (const char* link : {"HomeLink", "ProductLink", "SupportMail"}) {
        QTest::mouseClick(Control(link), Qt::LeftButton);
    }
    ASSERT_EQ(catcher.urls.size(), 3u);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://www.marvane.example/")));
    EXPECT_EQ(catcher.urls[1], QUrl(QStringLiteral("https://www.marvane.example/appnote/zantrix")));
    const QUrl mail = catcher.urls[2];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@marvane.example"));
    EXPECT_EQ(S(QUrlQuery(mail).queryItemValue(QStringLiteral("SUBJECT"), QUrl::FullyDecoded)),
              "Question to Zantrix, version 1.3.7 from 5/18/2012");
    EXPECT_EQ(form_->SupportMailAddress(),
              "mailto:support@marvane.example?SUBJECT=Question%20to%20Zantrix%2C%20version%201.3.7"
              "%20from%205%2F18%2F2012");
}

// The product name and the trademark text contain characters that would split or extend an address
// if inserted raw; they must come out percent-encoded, so the mail link keeps one query item and
// the trademark text stays one path segment of the product page address.
TEST(AboutWindowLinks, TextsThatCouldChangeTheAddressAreEncoded) {
    const testing::NoPrefix noPrefix;
    const testing::ProgramFile program;
    ProgramInfo info = testing::TestProgram(program);
    info.ProductName = "Zan&cc=x@evil.example";
    info.LegalTrademarks = "../x?y#z";
    AboutForm form(info);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(form.ProductPageAddress(), "https://www.marvane.example/appnote/..%2Fx%3Fy%23z");
    const QUrl mail(QString::fromStdString(form.SupportMailAddress()));
    EXPECT_EQ(QUrlQuery(mail).queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_TRUE(QUrlQuery(mail)
                    .queryItemValue(QStringLiteral("SUBJECT"), QUrl::FullyDecoded)
                    .startsWith(QStringLiteral("Question to Zan&cc=x@evil.example, version")));
}

// A left press whose release lands outside the link, and a right click, must open nothing; only a
// left press and release both on the link count.
TEST_F(AboutWindow, ClickIsPressAndReleaseOnTheLink) {
    UrlCatcher catcher;
    QLabel* link = Control<QLabel>("HomeLink");
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-20, 5));  // let go beside it
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_TRUE(catcher.urls.empty());
}

}  // namespace
}  // namespace zantrix
