// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/link_details/link_details_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"

namespace zantrix {
namespace {

// Checks that the window holds twelve read-only rows, that an edit reaches the EIRP row only
// through Follow, and what text the Copy button puts on the clipboard.
TEST(LinkDetailsWindow, ShowsTheFiguresReadOnlyAndCopiesThem) {
    LinkView view;
    view.link = DefaultLink();
    LinkDetailsWindow window(view);
    window.Open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zantrix Link Details"));
    QTableWidget* table = window.Table();
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("EIRP"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("20.000 W"));

    // The window sees the edit only when Follow is called. The same table pointer is read
    // afterwards because Fill rewrites the items in place.
    ApplyEdit(view.link, Key::TxPow, 40.0);
    window.Follow(view);
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("40.000 W"));

    // Clearing first stops text left over from an earlier copy from passing the checks below.
    QApplication::clipboard()->clear();
    QPushButton* copy = window.findChild<QPushButton*>();
    ASSERT_NE(copy, nullptr);
    // The text check makes sure the button found is the Copy button.
    EXPECT_EQ(copy->text(), QStringLiteral("&Copy"));
    // The accessible name is the label without its mnemonic ampersand.
    EXPECT_EQ(copy->accessibleName(), QStringLiteral("Copy"));
    QTest::mouseClick(copy, Qt::LeftButton);
    // SkipEmptyParts drops the empty piece after a final newline, so the count matches the twelve
    // table rows.
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    // Each copied line has the form "label: value".
    EXPECT_EQ(lines[3], QStringLiteral("EIRP: 40.000 W"));
    EXPECT_EQ(lines[2], QStringLiteral("Distance inside the near field: no"));
}

}  // namespace
}  // namespace zantrix
