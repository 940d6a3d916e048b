// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file in the real window: the start-up load, the exit save on both ways of closing,
// the three File commands, and the notice on the window's surface. The file dialogs and message
// boxes are answered by RecordingPrompts; the real Qt dialog is driven on its own at the end.
// Every test runs in a fresh current directory (testsupport/qt_test_main.cpp).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include "mainwindow/main_form.h"
#include "mainwindow/tests/form_texts.h"
#include "mainwindow/tests/recording_prompts.h"
#include "settings/settings_commands.h"
#include "testsupport/temp_folder.h"
#include "tools/shared/field_edit.h"

namespace zantrix {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr std::string_view kDefaultExitFile =
    "1000000000\r\n1\r\n1\r\n10\r\n20\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "\"\"\r\n";

// 2.5 GHz shown in "GHz", the distance in "km" and the transmitted power in "dBm".
constexpr std::string_view kGigahertzFile =
    "2500000000\r\n1\r\n1\r\n10\r\n20\r\n3\r\n0\r\n0\r\n1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n";

const QString kNotice = QStringLiteral("Abbruch oder Fehler");

long FileCount(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

class SettingsWindowTest : public ::testing::Test {
  protected:
    void Start() {
        form.reset();
        auto recording = std::make_unique<RecordingPrompts>();
        prompts = recording.get();
        form = std::make_unique<MainForm>(std::move(recording),
                                          QLocale(QLocale::English, QLocale::UnitedStates));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void Trigger(const char* item) {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // The close box: the window system asks the window to close.
    void CloseBox() {
        QCloseEvent close;
        QCoreApplication::sendEvent(form->windowHandle(), &close);
    }

    void EnterText(Key key, const QString& text) {
        FieldEdit* box = form->TextBox(key);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    std::string Unit(Key key) const { return S(form->UnitList(key)->currentText()); }
    std::string Text(Key key) const { return S(form->TextBox(key)->text()); }

    // The strip of the window's surface above every control, where the notice's letters show.
    QImage NoticeStrip() const {
        return form->centralWidget()->grab(QRect(0, 0, 200, 7)).toImage();
    }

    const fs::path here = fs::current_path();
    std::unique_ptr<MainForm> form;
    RecordingPrompts* prompts = nullptr;
};

// --- Start-up and exit --------------------------------------------------------------------------

TEST_F(SettingsWindowTest, StartWithoutFileShowsTheBuiltInSetAndExitWritesTheDefaultFile) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(BoxTexts(*form), kDefaultTexts);
    for (const Key key : kAllKeys) {
        EXPECT_EQ(form->UnitList(key)->currentIndex(), 0);
    }
    EXPECT_EQ(FileCount(here), 0);  // starting writes nothing
    CloseBox();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadBytes(here / "Settings.ini"), kDefaultExitFile);
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(SettingsWindowTest, CloseBoxAndExitBothWriteTheSettingsWithTheLastEnterKey) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close box", [this] { CloseBox(); }},
        {"Exit", [this] { Trigger("MenuFileExit"); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        fs::remove(here / "Settings.ini");
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(EnterText(Key::Distance, QStringLiteral("3k")));
        form->SelectUnit(Key::PFlux, 2);
        close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(
            ReadBytes(here / "Settings.ini"),
            "1000000000\r\n1\r\n1\r\n3000\r\n20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n2\r\n"
            "\"Distance\"\r\n");
        EXPECT_TRUE(prompts->messages.isEmpty());
    }
}

TEST_F(SettingsWindowTest, StartLoadsTheSettingsFileWhateverTheLetterCaseOfItsName) {
    for (const char* name : {"Settings.ini", "SETTINGS.INI", "settings.Ini"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(here)) {
            fs::remove(entry.path());
        }
        WriteBytes(here / name, kGigahertzFile);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The unit the file names stays, and the frequency is shown divided by its factor.
        EXPECT_EQ(Unit(Key::Frequency), "GHz");
        EXPECT_EQ(Text(Key::Frequency), "2.500");
        EXPECT_EQ(form->Link()[Key::Frequency], 2.5e9);
        EXPECT_EQ(Unit(Key::Distance), "km");
        EXPECT_EQ(Text(Key::Distance), "0.010");
        EXPECT_EQ(Unit(Key::TxPow), "dBm");
        EXPECT_EQ(Text(Key::TxPow), "43.010");
        // The derived quantities follow the new frequency.
        EXPECT_NEAR(form->Link()[Key::RxPow], 113.828673e-6 / 6.25, 1e-10);
        EXPECT_TRUE(prompts->messages.isEmpty());

        // The exit save replaces the file it read instead of adding a second spelling.
        CloseBox();
        EXPECT_EQ(FileCount(here), 1);
        EXPECT_EQ(ReadBytes(here / name), std::string(kGigahertzFile) + "\"\"\r\n");
    }
}

// A gain of 0 cannot be typed, but a settings file may hold one. It loads as it stands; the boxes
// that can show the link do, the gain's box is empty, and the user hears of it once.
TEST_F(SettingsWindowTest, FileWithAGainOfZeroLoadsAndReportsOnce) {
    WriteBytes(here / "Settings.ini",
               "1000000000\r\n0\r\n1\r\n10\r\n20\r\n0\r\n1\r\n0\r\n0\r\n0\r\n2\r\n0\r\n0\r\n0\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(prompts->messages, QStringList{QStringLiteral("Invalid procedure call or argument")});
    EXPECT_EQ(form->Link()[Key::TxGain], 0.0);
    EXPECT_EQ(Unit(Key::TxGain), "dBd");
    EXPECT_EQ(Unit(Key::RxPow), "dBm");
    // Nothing reaches the receiver: 0 W, which dBm cannot show either.
    EXPECT_EQ(BoxTexts(*form), (std::vector<std::string>{"1.000 G", "", "0.0", "10.000", "20.000",
                                                         "", "0", "0", "0"}));

    // Typing a gain mends it.
    ASSERT_NO_FATAL_FAILURE(EnterText(Key::TxGain, QStringLiteral("3")));
    EXPECT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(Text(Key::TxGain), "3.0");
    EXPECT_EQ(Text(Key::PFlux), "52.079 m");  // 20 W · 3.27 (3 dBd) / (4π · 100 m²)

    // "Open Settings" of the same file reports once again.
    prompts->messages.clear();
    prompts->fileAnswers.push_back(here / "Settings.ini");
    ASSERT_NO_FATAL_FAILURE(Trigger("OpenSet"));
    EXPECT_EQ(prompts->messages, QStringList{QStringLiteral("Invalid procedure call or argument")});
}

// A file whose values make the start-up commit fail: a distance of 0 divides by zero in the
// link calculation. The window opens all the same, says so once, and the next good value mends
// the link.
TEST_F(SettingsWindowTest, StartWhoseFileMakesTheCommitFailOpensAndReportsOnce) {
    WriteBytes(here / "Settings.ini",
               "1000000000\r\n1\r\n1\r\n0\r\n20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(prompts->messages, QStringList{QStringLiteral("Overflow, check numerical values")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Link()[Key::Distance], 0.0);
    EXPECT_EQ(Text(Key::Distance), "0.000");
    EXPECT_EQ(QApplication::focusWidget(), form->TextBox(Key::Frequency));

    ASSERT_NO_FATAL_FAILURE(EnterText(Key::Distance, QStringLiteral("10")));
    EXPECT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(BoxTexts(*form), kDefaultTexts);
}

TEST_F(SettingsWindowTest, FailedExitSaveNamesTheFileAndTheWindowStillCloses) {
    WriteBytes(here / "Settings.ini", kGigahertzFile);
    fs::permissions(here / "Settings.ini", fs::perms::owner_read);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(EnterText(Key::Frequency, QStringLiteral("5")));
    ASSERT_NO_FATAL_FAILURE(Trigger("MenuFileExit"));
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_TRUE(prompts->messages[0].contains(QStringLiteral("\"Settings.ini\"")))
        << S(prompts->messages[0]);
    EXPECT_TRUE(prompts->messages[0].contains(QStringLiteral("Permission denied")))
        << S(prompts->messages[0]);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadBytes(here / "Settings.ini"), kGigahertzFile);
}

// --- The File commands --------------------------------------------------------------------------

TEST_F(SettingsWindowTest, NonPositiveFrequencyInTheStartFileIsRefusedByTheCommit) {
    WriteBytes(here / "Settings.ini", "-5\r\n");
    Start();
    EXPECT_EQ(Text(Key::Frequency), "-5.000");
    EXPECT_EQ(prompts->messages.size(), 1);  // the commit's own message for a value not positive
}

TEST_F(SettingsWindowTest, SavedGigahertzOpensInHertzButStartsInGigahertz) {
    ASSERT_NO_FATAL_FAILURE(Start());
    form->SelectUnit(Key::Frequency, 3);  // "GHz"
    ASSERT_NO_FATAL_FAILURE(EnterText(Key::Frequency, QStringLiteral("2.5")));
    ASSERT_EQ(form->LastEnterKey(), "Frequency");
    prompts->fileAnswers.push_back(here / "saved.ini");
    ASSERT_NO_FATAL_FAILURE(Trigger("SaveSettings"));
    ASSERT_EQ(prompts->dialogs.size(), 1u);
    EXPECT_EQ(prompts->dialogs[0].title, "Save Settings");
    EXPECT_EQ(prompts->dialogs[0].mode, FileDialogRequest::Mode::Save);
    // Fourteen lines: the last Enter key is written only at exit.
    EXPECT_EQ(ReadBytes(here / "saved.ini"),
              "2500000000\r\n1\r\n1\r\n10\r\n20\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_TRUE(prompts->messages.isEmpty());

    // "Open Settings" in a window showing the built-in set selects "Hz", whatever the file held.
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string defaultRxPow = Text(Key::RxPow);
    prompts->fileAnswers.push_back(here / "saved.ini");
    ASSERT_NO_FATAL_FAILURE(Trigger("OpenSet"));
    ASSERT_EQ(prompts->dialogs.size(), 1u);
    EXPECT_EQ(prompts->dialogs[0].title, "Open Settings");
    EXPECT_EQ(prompts->dialogs[0].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(Unit(Key::Frequency), "Hz");
    EXPECT_EQ(Text(Key::Frequency), "2.500 G");
    EXPECT_EQ(form->Link()[Key::Frequency], 2.5e9);
    EXPECT_NE(Text(Key::RxPow), defaultRxPow);
    EXPECT_EQ(form->LastEnterKey(), "");  // line 15 is never read

    // The same file as the start-up file keeps "GHz".
    fs::rename(here / "saved.ini", here / "Settings.ini");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Unit(Key::Frequency), "GHz");
    EXPECT_EQ(Text(Key::Frequency), "2.500");
}

TEST_F(SettingsWindowTest, OpeningAFileElsewhereLeavesTheExitSaveInTheCurrentDirectory) {
    const TempFolder elsewhere;
    WriteBytes(elsewhere / "other.ini", kGigahertzFile);
    ASSERT_NO_FATAL_FAILURE(Start());
    prompts->fileAnswers.push_back(elsewhere / "other.ini");
    ASSERT_NO_FATAL_FAILURE(Trigger("OpenSet"));
    ASSERT_EQ(form->Link()[Key::Frequency], 2.5e9);
    CloseBox();
    EXPECT_EQ(fs::current_path(), here);
    EXPECT_TRUE(ReadBytes(here / "Settings.ini").starts_with("2500000000\r\n"));
    EXPECT_EQ(ReadBytes(elsewhere / "other.ini"), kGigahertzFile);
}

TEST_F(SettingsWindowTest, DefaultSettingsRestoresTheBuiltInSetAndLeavesTheFileAlone) {
    WriteBytes(here / "Settings.ini", kGigahertzFile);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Unit(Key::Frequency), "GHz");
    ASSERT_NO_FATAL_FAILURE(Trigger("NewSet"));
    EXPECT_EQ(BoxTexts(*form), kDefaultTexts);
    for (const Key key : kAllKeys) {
        EXPECT_EQ(form->UnitList(key)->currentIndex(), 0);
    }
    EXPECT_EQ(ReadBytes(here / "Settings.ini"), kGigahertzFile);
    EXPECT_TRUE(prompts->dialogs.empty());
}

TEST_F(SettingsWindowTest, FailedSaveShowsAMessageNamingTheFile) {
    WriteBytes(here / "locked.ini", "old");
    fs::permissions(here / "locked.ini", fs::perms::owner_read);
    ASSERT_NO_FATAL_FAILURE(Start());
    prompts->fileAnswers.push_back(here / "locked.ini");
    ASSERT_NO_FATAL_FAILURE(Trigger("SaveSettings"));
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(S(prompts->messages[0]), "The settings could not be saved to \"" +
                                           (here / "locked.ini").string() +
                                           "\": Permission denied.");
    EXPECT_EQ(ReadBytes(here / "locked.ini"), "old");
    EXPECT_TRUE(form->SurfaceNotice().isEmpty());
}

// A cancelled dialog writes the notice on the window's surface, in the window's text colour, and
// changes nothing else; the next settings command, whichever it is, clears it.
TEST_F(SettingsWindowTest, CancelledDialogWritesTheNoticeAndTheNextCommandClearsIt) {
    WriteBytes(here / "good.ini", kGigahertzFile);
    const std::pair<const char*, fs::path> nextCommands[] = {
        {"OpenSet", here / "good.ini"},
        {"SaveSettings", here / "new.ini"},
        {"NewSet", {}},
    };
    for (const char* cancelled : {"OpenSet", "SaveSettings"}) {
        for (const auto& [next, answer] : nextCommands) {
            SCOPED_TRACE(std::string(cancelled) + " then " + next);
            fs::remove(here / "new.ini");
            ASSERT_NO_FATAL_FAILURE(Start());
            // A text colour of its own, to see that the notice is painted in it.
            QPalette palette = form->palette();
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            form->setPalette(palette);
            const QImage clean = NoticeStrip();
            const std::vector<std::string> texts = BoxTexts(*form);

            Trigger(cancelled);  // no answer: the dialog is cancelled
            EXPECT_EQ(form->SurfaceNotice(), kNotice);
            const QImage painted = NoticeStrip();
            EXPECT_NE(painted, clean);
            bool red = false;
            for (int y = 0; y < painted.height(); ++y) {
                for (int x = 0; x < painted.width(); ++x) {
                    red = red || QColor(painted.pixel(x, y)).red() > 128;
                }
            }
            EXPECT_TRUE(red);
            EXPECT_EQ(BoxTexts(*form), texts);
            EXPECT_EQ(FileCount(here), 1);  // good.ini alone

            if (!answer.empty()) {
                prompts->fileAnswers.push_back(answer);
            }
            ASSERT_NO_FATAL_FAILURE(Trigger(next));
            EXPECT_TRUE(form->SurfaceNotice().isEmpty());
            EXPECT_EQ(NoticeStrip(), clean);
            EXPECT_TRUE(prompts->messages.isEmpty());
        }
    }
}

// --- The real file dialog -----------------------------------------------------------------------

// Runs `answer` on the next modal widget of type T that opens, once it is up.
template <typename T>
void WhenModalOpens(std::function<void(T*)> answer, int triesLeft = 200) {
    QTimer::singleShot(10, [answer, triesLeft] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            answer(widget);
        } else if (triesLeft > 0) {
            WhenModalOpens<T>(answer, triesLeft - 1);
        }
    });
}

class FileDialogTest : public ::testing::Test {
  protected:
    FileDialogTest() {
        for (const char* name : {"a.ini", "README", "b.txt"}) {
            WriteBytes(here / name, "x");
        }
    }

    std::unique_ptr<QFileDialog> Make(const FileDialogRequest& request) {
        std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, nullptr));
        dialog->setDirectory(QString::fromStdString(here.string()));
        return dialog;
    }

    static QComboBox* Filters(QFileDialog& dialog) {
        return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    }

    // The names the dialog lists in its folder.
    static std::set<std::string> Listed(QFileDialog& dialog) {
        const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        std::set<std::string> names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            names.insert(S(view->model()->index(row, 0, view->rootIndex()).data().toString()));
        }
        return names;
    }

    // The dialog's accept button, with the checks it runs before it closes.
    static void Accept(QDialog& dialog) { dialog.accept(); }

    static void Type(QFileDialog& dialog, const QString& name) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    }

    const fs::path here = fs::current_path();
};

TEST_F(FileDialogTest, DialogsCarryTheirTitlesFiltersAndModes) {
    struct Row {
        FileDialogRequest request;
        const char* title;
        QFileDialog::AcceptMode mode;
    };
    const Row rows[] = {
        {OpenSettingsDialog(), "Open Settings", QFileDialog::AcceptOpen},
        {SaveSettingsDialog(), "Save Settings", QFileDialog::AcceptSave},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        const auto dialog = Make(row.request);
        EXPECT_EQ(S(dialog->windowTitle()), row.title);
        EXPECT_EQ(dialog->acceptMode(), row.mode);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(dialog->isModal());
        QComboBox* filters = Filters(*dialog);
        ASSERT_NE(filters, nullptr);
        ASSERT_EQ(filters->count(), 2);
        EXPECT_EQ(S(filters->itemText(0)), "INI File (*.ini)");
        EXPECT_EQ(S(filters->itemText(1)), "All Files (*.*)");
        EXPECT_EQ(filters->currentIndex(), 0);
    }
}

TEST_F(FileDialogTest, IniFilterShowsIniFilesAndAllFilesShowsEveryName) {
    const auto dialog = Make(OpenSettingsDialog());
    dialog->show();
    {
        const std::set<std::string> expected{"a.ini"};
        // The dialog lists the folder in the background; the check below names what it shows.
        (void)QTest::qWaitFor([&] { return Listed(*dialog) == expected; });
        EXPECT_EQ(Listed(*dialog), expected);
    }
    QComboBox* filters = Filters(*dialog);
    filters->setCurrentIndex(1);
    emit filters->activated(1);  // as the user's choice
    {
        const std::set<std::string> expected{"README", "a.ini", "b.txt"};
        // The dialog lists the folder in the background; the check below names what it shows.
        (void)QTest::qWaitFor([&] { return Listed(*dialog) == expected; });
        EXPECT_EQ(Listed(*dialog), expected);
    }
}

TEST_F(FileDialogTest, SavingOverAnExistingFileAsksFirst) {
    const auto dialog = Make(SaveSettingsDialog());
    dialog->show();
    QString question;
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        WhenModalOpens<QMessageBox>([&question, answer](QMessageBox* box) {
            question = box->text();
            box->button(answer)->click();
        });
        Type(*dialog, QStringLiteral("a.ini"));
        Accept(*dialog);
        EXPECT_TRUE(question.contains(QStringLiteral("a.ini"))) << S(question);
        EXPECT_EQ(dialog->isVisible(), answer == QMessageBox::No);
        question.clear();
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(S(dialog->selectedFiles().value(0)), (here / "a.ini").string());
}

TEST_F(FileDialogTest, NameInAFolderThatDoesNotExistIsRefused) {
    for (const FileDialogRequest& request : {OpenSettingsDialog(), SaveSettingsDialog()}) {
        SCOPED_TRACE(request.title);
        const auto dialog = Make(request);
        dialog->show();
        QString refusal;
        WhenModalOpens<QMessageBox>([&refusal](QMessageBox* box) {
            refusal = box->text();
            EXPECT_EQ(S(box->windowTitle()), "Zantrix");
            box->button(QMessageBox::Ok)->click();
        });
        Type(*dialog, QStringLiteral("missing/new.ini"));
        Accept(*dialog);
        EXPECT_TRUE(refusal.contains(QStringLiteral("missing"))) << S(refusal);
        EXPECT_TRUE(dialog->isVisible());

        // A new name in a folder that exists is taken, also when opening.
        Type(*dialog, QStringLiteral("new.ini"));
        Accept(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(S(dialog->selectedFiles().value(0)), (here / "new.ini").string());
    }
}

TEST_F(FileDialogTest, ChooseFileGivesTheChosenPathOrNothingWhenCancelled) {
    QtUserPrompts prompts(nullptr);
    WhenModalOpens<QFileDialog>([this](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(here.string()));
        Type(*dialog, QStringLiteral("b.txt"));
        Accept(*dialog);
    });
    EXPECT_EQ(prompts.ChooseFile(OpenSettingsDialog()), here / "b.txt");

    WhenModalOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(prompts.ChooseFile(SaveSettingsDialog()), std::nullopt);
}

}  // namespace
}  // namespace zantrix
