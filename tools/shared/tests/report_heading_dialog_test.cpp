// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that asks for a report's title and notes, and the PDF of an HTML document with its
// picture.
#include "tools/shared/report_heading_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tools/shared/html_pdf.h"

namespace zantrix {
namespace {

// Each box is reached by its own letter and named for a screen reader; Tab leaves the notes as
// it leaves the title; a line of blanks is no note.
TEST(ReportHeadingDialog, KeyboardAndScreenReader) {
    ReportHeadingDialog dialog(QStringLiteral("Export Report"),
                               {QStringLiteral("EUT 7"), {QStringLiteral("first")}}, nullptr);
    dialog.show();
    QStringList mnemonics;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        ASSERT_TRUE(label->buddy()) << label->text().toStdString();
        mnemonics << label->text();
    }
    EXPECT_EQ(mnemonics, (QStringList{QStringLiteral("&Title"), QStringLiteral("&Notes")}));
    EXPECT_EQ(dialog.TitleBox()->accessibleName(), QStringLiteral("Title"));
    EXPECT_EQ(dialog.NotesBox()->accessibleName(), QStringLiteral("Notes"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Report - Zantrix"));

    // Tab walks the title, the notes (leaving them, not typing a tab into them), then OK.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.TitleBox()->setFocus();
    QTest::keyClick(dialog.TitleBox(), Qt::Key_Tab);
    EXPECT_TRUE(dialog.NotesBox()->hasFocus());
    QTest::keyClick(dialog.NotesBox(), Qt::Key_Tab);
    EXPECT_FALSE(dialog.NotesBox()->hasFocus());
    const auto* next = qobject_cast<const QPushButton*>(QApplication::focusWidget());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
    EXPECT_EQ(dialog.NotesBox()->toPlainText(), QStringLiteral("first"));

    dialog.NotesBox()->setPlainText(QStringLiteral("first\n   \n\nsecond <b>"));
    const HeadingChoice heading = dialog.Heading();
    EXPECT_EQ(heading.title, QStringLiteral("EUT 7"));
    EXPECT_EQ(heading.notes, (QStringList{QStringLiteral("first"), QStringLiteral("second <b>")}));
}

// The picture stands where the document marks it; without the mark, or with a picture that does
// not read, there is no PDF and the reason is given.
TEST(HtmlPdf, PictureInItsPlace) {
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
        "viewBox=\"0 0 200 100\"><line x1=\"0\" y1=\"0\" x2=\"200\" y2=\"100\" "
        "stroke=\"#000000\"/></svg>";
    const QString html = QStringLiteral("<html><body><h1>Title</h1><p>") +
                         QString::fromLatin1(kPdfPictureMark) +
                         QStringLiteral("</p><p>after</p></body></html>");
    const ExportBytes pdf = HtmlPdf(QStringLiteral("Title"), html, svg);
    EXPECT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    EXPECT_TRUE(pdf.bytes.startsWith("%PDF-"));

    EXPECT_EQ(HtmlPdf(QStringLiteral("Title"), QStringLiteral("<p>no mark</p>"), svg).failure,
              QStringLiteral("the report has no place for its chart"));
    EXPECT_EQ(HtmlPdf(QStringLiteral("Title"), html, "<svg").failure,
              QStringLiteral("the chart could not be read"));
}

}  // namespace
}  // namespace zantrix
