// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file dialog: a name typed without a suffix gets the chosen filter's, so that what
// the dialog answers, and asks about before replacing, is the file that is written.
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <memory>

#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

FileDialogRequest ImageRequest() {
    return {.mode = FileDialogRequest::Mode::Save,
            .title = "Export Image",
            .filters = {{"PNG image (*.png)", {"*.png"}, "png"},
                        {"SVG image (*.svg)", {"*.svg"}, "svg"},
                        {"All Files (*.*)", {"*"}}}};
}

TEST(FileDialog, ATypedNameGetsTheChosenFiltersSuffix) {
    const testing::TempFolder folder;
    const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(ImageRequest(), nullptr));
    dialog->setDirectory(QString::fromStdString(folder.Path().string()));
    const QString base = QString::fromStdString((folder / "plot").string());

    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    dialog->selectFile(QStringLiteral("plot"));
    EXPECT_EQ(dialog->selectedFiles(), QStringList{base + QStringLiteral(".png")});

    // The user picks another filter: the suffix follows it.
    const QStringList filters = dialog->nameFilters();
    dialog->selectNameFilter(filters[1]);
    emit dialog->filterSelected(filters[1]);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{base + QStringLiteral(".svg")});

    // A typed suffix stays; a filter without a suffix adds none.
    dialog->selectFile(QStringLiteral("plot.pdf"));
    EXPECT_EQ(dialog->selectedFiles(), QStringList{base + QStringLiteral(".pdf")});
    emit dialog->filterSelected(filters[2]);
    dialog->selectFile(QStringLiteral("plot"));
    EXPECT_EQ(dialog->selectedFiles(), QStringList{base});
}

}  // namespace
}  // namespace zantrix
