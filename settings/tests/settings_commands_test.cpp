// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "core/link_calculation.h"
#include "numeric/number_parsing.h"
#include "settings/settings_commands.h"
#include "testsupport/temp_folder.h"
#include "text/utf8_path.h"

namespace zantrix {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view kDefaultExitFile =
    "1000000000\r\n1\r\n1\r\n10\r\n20\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "\"\"\r\n";

// A host that keeps the state the commands touch, answers the dialogs from a script and writes
// down every call, so that these tests see what the commands ask of the window and in which
// order. What the window then does with a commit (parsing the text, refusing a number that is not
// positive, recomputing the link) is the window's own and is tested on the real MainForm
// (mainwindow/tests/settings_window_test.cpp).
class RecordingHost : public SettingsHost {
  public:
    // Every unit list starts at its first entry, so UnitName can be called before any command has
    // selected anything.
    RecordingHost() {
        SetConstants(link);
        positions.fill(0);
    }

    // The start-up sequence up to the start-up load: the built-in inputs, then the file.
    void StartWindow(const std::filesystem::path& folder) {
        // The built-in inputs go in first; StartupLoad then replaces only the values the settings
        // file supplies.
        ApplyDefaultInputs(link);
        StartupLoad(*this, folder);
    }

    // Indexes the quantity's unit table with the recorded position, so the position must already
    // name an entry; -1 or a too-large value is not checked here.
    std::string UnitName(Key key) const {
        return std::string(
            Quantity(key).units[static_cast<std::size_t>(positions[Index(key)])].name);
    }

    LinkState& Link() override { return link; }
    int SelectedUnitPosition(Key key) const override { return positions[Index(key)]; }
    // Keeps any position it is given without checking it against the list; the tests rely on the
    // commands passing only positions that name an entry.
    void SelectUnit(Key key, std::size_t position) override {
        positions[Index(key)] = static_cast<int>(position);
        calls.push_back("select " + std::string(Quantity(key).unitList) + " " +
                        std::to_string(position));
    }
    std::string LastEnterKey() const override { return lastEnterKey; }
    // Recorded so the tests can compare the text the command put into txtFrequency, e.g. "2.500 G"
    // for 2.5e9 with "Hz" selected, or "2.500" with "GHz".
    void SetFrequencyText(const std::string& text) override {
        frequencyText = text;
        calls.push_back("text " + text);
    }
    // Only recorded: nothing is parsed or recomputed, so the link keeps the frequency
    // ApplySettingsInputs gave it, and a value that is not positive is not refused here.
    void CommitFrequency() override { calls.push_back("commit"); }
    NumberLocale Locale() const override { return locale; }

    // Answers are taken from the front of the script in order; an empty script answers as a
    // cancelled dialog. Each request is kept for the checks on title, mode and filters.
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override {
        requests.push_back(request);
        calls.push_back("dialog " + request.title);
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        calls.push_back("message");
    }
    // Keeps only the latest notice text, so a test sees whether a cancel left it standing or a
    // later command removed it.
    void ShowNotice(std::string_view text) override {
        notice = text;
        calls.push_back("notice");
    }
    void ClearNotice() override {
        notice.clear();
        calls.push_back("clear");
    }

    LinkState link;
    std::array<int, kQuantityCount> positions{};
    std::string lastEnterKey;
    std::string frequencyText;
    // The period locale by default; a test switches to the comma locale to check the separator in
    // txtFrequency.
    NumberLocale locale = kDotLocale;
    std::deque<std::optional<std::filesystem::path>> answers;

    std::vector<std::string> calls;
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> messages;
    std::string notice;
};

// Counts the folder's entries, to show that a save replaced an existing file instead of adding a
// second one beside it.
long FileCount(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

// What LoadDefaults asks of the window, in order: every unit list set to position 0 in quantity
// order, then the frequency text for 1e9 in "Hz", then one commit.
const std::vector<std::string> kDefaultCalls = {"select cmbFreq 0",
                                                "select cmbTxGain 0",
                                                "select cmbRxGain 0",
                                                "select cmbDistance 0",
                                                "select cmbTx 0",
                                                "select cmbRx 0",
                                                "select cmbEl 0",
                                                "select cmbMd 0",
                                                "select cmbPd 0",
                                                "text 1.000 G",
                                                "commit"};

// Each test gets a fresh recording host and its own temporary folder, so no file or state carries
// over between tests.
class SettingsCommands : public ::testing::Test {
  protected:
    RecordingHost host;
    TempFolder folder;
};

// With no settings file present, the start-up load falls back to LoadDefaults, and the exit save
// then writes all 15 lines without any message.
TEST_F(SettingsCommands, StartWithoutFileThenExitWritesTheDefaultFile) {
    host.StartWindow(folder.Path());
    EXPECT_EQ(host.calls, kDefaultCalls);
    EXPECT_EQ(host.link[Key::Frequency], 1e9);
    ASSERT_TRUE(ExitSave(host, folder.Path()));
    EXPECT_EQ(ReadBytes(folder / "Settings.ini"), kDefaultExitFile);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsCommands, ExitAfterEnterInTheFrequencyFieldNamesTheKey) {
    host.StartWindow(folder.Path());
    host.lastEnterKey = "Frequency";
    ASSERT_TRUE(ExitSave(host, folder.Path()));
    std::string expected(kDefaultExitFile);
    expected.replace(expected.find("\"\""), 2, "\"Frequency\"");
    EXPECT_EQ(ReadBytes(folder / "Settings.ini"), expected);
}

TEST_F(SettingsCommands, GigahertzSurvivesStartUpButOpenShowsHertz) {
    host.StartWindow(folder.Path());
    host.positions[Index(Key::Frequency)] = 3;  // the user chose "GHz" and entered 2.5
    host.link[Key::Frequency] = 2.5e9;
    host.answers.push_back(folder / "ghz.ini");
    SaveSettingsCommand(host);
    ASSERT_TRUE(host.messages.empty());
    EXPECT_EQ(ReadBytes(folder / "ghz.ini"),
              "2500000000\r\n1\r\n1\r\n10\r\n20\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");

    // Opened: "Hz" is selected whatever the file held.
    RecordingHost opened;
    opened.StartWindow(folder.Path());
    opened.answers.push_back(folder / "ghz.ini");
    // Clears the start-up calls so that the last recorded call belongs to the open command.
    opened.calls.clear();
    OpenSettingsCommand(opened);
    // The open command selects position 0 of cmbFreq after the file's positions, so "Hz" wins over
    // the 3 the file holds.
    EXPECT_EQ(opened.UnitName(Key::Frequency), "Hz");
    EXPECT_EQ(opened.frequencyText, "2.500 G");
    EXPECT_EQ(opened.link[Key::Frequency], 2.5e9);
    EXPECT_EQ(opened.calls.back(), "commit");

    // As Settings.ini at start: "GHz" stays and the text is in GHz.
    std::filesystem::copy_file(folder / "ghz.ini", folder / "Settings.ini");
    RecordingHost started;
    // Loaded at start-up, the same file keeps "GHz", and the text is written in that unit:
    // "2.500", not "2.500 G".
    started.StartWindow(folder.Path());
    EXPECT_EQ(started.UnitName(Key::Frequency), "GHz");
    EXPECT_EQ(started.frequencyText, "2.500");
    EXPECT_EQ(started.link[Key::Frequency], 2.5e9);
    EXPECT_EQ(started.calls,
              (std::vector<std::string>{
                  "select cmbFreq 3", "select cmbTxGain 0", "select cmbRxGain 0",
                  "select cmbDistance 0", "select cmbTx 0", "select cmbRx 0", "select cmbEl 0",
                  "select cmbMd 0", "select cmbPd 0", "text 2.500", "commit"}));
}

// A folder whose name is not ASCII: the file is found, replaced and named in messages in UTF-8
// (on Windows the C library's narrow file calls would look for the name in the ANSI code page).
TEST_F(SettingsCommands, FolderWithANonAsciiName) {
    // The folder name holds non-ASCII UTF-8 bytes, so the lookup, the replace and the message text
    // must all keep the name as UTF-8.
    const std::string name = "Messungen_\xC2\xB5V";
    const auto inner = folder.Path() / PathFromUtf8(name);
    std::filesystem::create_directory(inner);
    WriteBytes(inner / "Settings.ini",
               "7E6\r\n1\r\n1\r\n10\r\n20\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    host.StartWindow(inner);
    EXPECT_EQ(host.link[Key::Frequency], 7e6);
    ASSERT_TRUE(ExitSave(host, inner));
    EXPECT_TRUE(ReadBytes(inner / "Settings.ini").ends_with("\"\"\r\n"));
    // One entry only: the exit save replaced the file it found instead of adding another.
    EXPECT_EQ(FileCount(inner), 1);
    // The folder "missing" does not exist, so this save fails and its message must name the path
    // with the non-ASCII folder in it.
    host.answers.push_back(inner / "missing" / "set.ini");
    SaveSettingsCommand(host);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("\"" + Utf8Text(inner)), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find(name), std::string::npos) << host.messages[0];
}

TEST_F(SettingsCommands, FourteenAndFifteenLineFilesLoadAlike) {
    const std::string fourteen =
        "433920000\r\n2\r\n3.5\r\n1500\r\n0.5\r\n2\r\n1\r\n0\r\n1\r\n2\r\n3\r\n2\r\n1\r\n2\r\n";
    WriteBytes(folder / "14.ini", fourteen);
    WriteBytes(folder / "15.ini", fourteen + "\"PFlux\"\r\n");
    RecordingHost a;
    RecordingHost b;
    a.answers.push_back(folder / "14.ini");
    b.answers.push_back(folder / "15.ini");
    OpenSettingsCommand(a);
    OpenSettingsCommand(b);
    EXPECT_EQ(a.calls, b.calls);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.link.values, b.link.values);
    EXPECT_EQ(a.link[Key::TxPow], 0.5);
    EXPECT_EQ(a.link[Key::Distance], 1500.0);
    EXPECT_EQ(a.UnitName(Key::PFlux), "dBm/m2");
    EXPECT_EQ(a.lastEnterKey, "");  // line 15 is never read back
}

TEST_F(SettingsCommands, PositionsThatNameNoEntryLeaveTheirLists) {
    // Traced line by line: 0 selects cmbFreq 0; 7, -1, 2 and 1E300 name no entry; "W" and the
    // empty line are not numbers; 2.5 rounds half-even to 2 and selects cmbMd 2; cmbPd has no
    // line. The lists left alone keep position 1.
    host.positions = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // cmbTxGain 7 (two entries), cmbRxGain -1, cmbDistance 2 (two entries), cmbTx 1E300,
    // cmbRx text, cmbEl missing, cmbMd 2.5 (rounds to 2), and only eight position lines.
    WriteBytes(folder / "odd.ini",
               "1E9\r\n1\r\n1\r\n10\r\n20\r\n0\r\n7\r\n-1\r\n2\r\n1E300\r\nW\r\n\r\n2.5\r\n");
    host.answers.push_back(folder / "odd.ini");
    OpenSettingsCommand(host);
    EXPECT_EQ(host.positions, (std::array<int, kQuantityCount>{0, 1, 1, 1, 1, 1, 1, 2, 1}));
    // The second "select cmbFreq 0" is the open command forcing "Hz" after the file's positions.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dialog Open Settings", "clear",
                                                    "select cmbFreq 0", "select cmbMd 2",
                                                    "select cmbFreq 0", "text 1.000 G", "commit"}));
}

TEST_F(SettingsCommands, ShortOrBrokenFileKeepsWhatItCannotSupply) {
    host.StartWindow(folder.Path());
    host.link[Key::Distance] = 42.0;
    host.positions[Index(Key::TxPow)] = 2;
    WriteBytes(folder / "short.ini", "2E9\r\n.5\r\nlots\r\n");
    host.answers.push_back(folder / "short.ini");
    OpenSettingsCommand(host);
    EXPECT_EQ(host.link[Key::Frequency], 2e9);
    EXPECT_EQ(host.link[Key::TxGain], 0.5);
    EXPECT_EQ(host.link[Key::RxGain], 1.0);
    EXPECT_EQ(host.link[Key::Distance], 42.0);
    EXPECT_EQ(host.positions[Index(Key::TxPow)], 2);
    // A short or broken file is not reported to the user.
    EXPECT_TRUE(host.messages.empty());
}

// A chosen file that does not exist reads as an empty result: no input or list changes, yet the
// command still selects "Hz", writes the text and commits.
TEST_F(SettingsCommands, MissingChosenFileChangesNothingButStillCommits) {
    host.StartWindow(folder.Path());
    const LinkState before = host.link;
    host.answers.push_back(folder / "gone.ini");
    host.calls.clear();
    OpenSettingsCommand(host);
    EXPECT_EQ(host.link.values, before.values);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dialog Open Settings", "clear",
                                                    "select cmbFreq 0", "text 1.000 G", "commit"}));
}

// A frequency of -5 is passed through to txtFrequency as it is; refusing it is left to the
// window's commit, which this host does not perform.
TEST_F(SettingsCommands, NonPositiveFrequencyAtStartIsLeftToTheCommit) {
    WriteBytes(folder / "Settings.ini", "-5\r\n");
    host.StartWindow(folder.Path());
    EXPECT_EQ(host.frequencyText, "-5.000");
    EXPECT_EQ(host.calls.back(), "commit");
}

// The settings file picks "GHz" at start; LoadDefaults must then restore everything without
// touching the file.
TEST_F(SettingsCommands, DefaultSettingsRestoresEverythingAndLeavesTheFile) {
    WriteBytes(folder / "Settings.ini",
               "5E9\r\n2\r\n2\r\n20\r\n1\r\n3\r\n1\r\n1\r\n1\r\n2\r\n3\r\n2\r\n2\r\n2\r\n");
    host.StartWindow(folder.Path());
    ASSERT_EQ(host.UnitName(Key::Frequency), "GHz");
    const auto time = std::filesystem::last_write_time(folder / "Settings.ini");
    host.calls.clear();
    LoadDefaults(host);
    EXPECT_EQ(host.calls, kDefaultCalls);
    EXPECT_EQ(host.positions, (std::array<int, kQuantityCount>{}));
    EXPECT_EQ(host.link[Key::Frequency], 1e9);
    EXPECT_EQ(host.link[Key::TxGain], 1.0);
    EXPECT_EQ(host.link[Key::Distance], 10.0);
    EXPECT_EQ(host.link[Key::TxPow], 20.0);
    EXPECT_EQ(ReadBytes(folder / "Settings.ini"),
              "5E9\r\n2\r\n2\r\n20\r\n1\r\n3\r\n1\r\n1\r\n1\r\n2\r\n3\r\n2\r\n2\r\n2\r\n");
    // Equal modification time shows the file was not rewritten even with the same bytes.
    EXPECT_EQ(std::filesystem::last_write_time(folder / "Settings.ini"), time);
    EXPECT_EQ(FileCount(folder.Path()), 1);
}

// A cancelled save clears the notice first and then writes it, and no file is created in the
// folder.
TEST_F(SettingsCommands, CancelWritesTheNoticeAndTheNextCommandClearsIt) {
    host.StartWindow(folder.Path());
    const LinkState before = host.link;
    host.answers.push_back(std::nullopt);
    host.calls.clear();
    SaveSettingsCommand(host);
    EXPECT_EQ(host.notice, "Abbruch oder Fehler");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dialog Save Settings", "clear", "notice"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // A cancelled open also ends with the notice shown and leaves the link unchanged.
    host.answers.push_back(std::nullopt);
    OpenSettingsCommand(host);
    EXPECT_EQ(host.notice, "Abbruch oder Fehler");
    EXPECT_EQ(host.link.values, before.values);

    WriteBytes(folder / "a.ini", kDefaultExitFile);
    host.answers.push_back(folder / "a.ini");
    // A successful open clears the notice and does not write it again.
    OpenSettingsCommand(host);
    EXPECT_EQ(host.notice, "");

    // "Default Settings" is a settings command too: it clears the notice before the defaults.
    host.answers.push_back(std::nullopt);
    // Restores the notice so that the default command can be shown to clear it.
    OpenSettingsCommand(host);
    ASSERT_EQ(host.notice, "Abbruch oder Fehler");
    host.calls.clear();
    DefaultSettingsCommand(host);
    EXPECT_EQ(host.notice, "");
    EXPECT_EQ(host.calls.front(), "clear");
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + 1, host.calls.end()), kDefaultCalls);
}

// Both commands ask with two filters, replace confirmation and existing folders only; the open and
// save requests differ only in mode and title.
TEST_F(SettingsCommands, DialogsAskForTheSettingsFiles) {
    host.answers = {std::nullopt, std::nullopt};
    OpenSettingsCommand(host);
    SaveSettingsCommand(host);
    ASSERT_EQ(host.requests.size(), 2u);
    const FileDialogRequest& open = host.requests[0];
    const FileDialogRequest& save = host.requests[1];
    EXPECT_EQ(open.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(open.title, "Open Settings");
    EXPECT_EQ(save.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(save.title, "Save Settings");
    for (const FileDialogRequest& r : host.requests) {
        ASSERT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters[0].label, "INI File (*.ini)");
        EXPECT_EQ(r.filters[0].patterns, std::vector<std::string>{"*.ini"});
        EXPECT_EQ(r.filters[1].label, "All Files (*.*)");
        EXPECT_TRUE(r.confirmReplace);
        EXPECT_TRUE(r.existingFoldersOnly);
    }
}

// A path that passes through a regular file cannot be written. The message quotes the path and
// ends with the system's reason and a period.
TEST_F(SettingsCommands, FailedSaveNamesTheFileAndTheReason) {
    WriteBytes(folder / "file", "x");
    const auto target = folder / "file" / "set.ini";
    host.answers.push_back(target);
    SaveSettingsCommand(host);
    ASSERT_EQ(host.messages.size(), 1u);
    // Windows finds no path through a file where POSIX finds that it is no folder.
#ifdef _WIN32
    const std::string reason = "No such file or directory";
#else
    const std::string reason = "Not a directory";
#endif
    EXPECT_EQ(host.messages[0],
              "The settings could not be saved to \"" + target.string() + "\": " + reason + ".");
    // A failed write is reported through a message box, never through the window-surface notice.
    EXPECT_EQ(host.notice, "");
}

// An owner-read-only file makes the replace fail. The exit save returns false and reports the path
// and reason, and the old bytes remain whole.
TEST_F(SettingsCommands, FailedExitSaveIsReportedAndKeepsTheOldFile) {
    WriteBytes(folder / "Settings.ini", kDefaultExitFile);
    std::filesystem::permissions(folder / "Settings.ini", std::filesystem::perms::owner_read);
    host.StartWindow(folder.Path());
    host.link[Key::Frequency] = 2e9;
    EXPECT_FALSE(ExitSave(host, folder.Path()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find((folder / "Settings.ini").string()), std::string::npos);
    EXPECT_NE(host.messages[0].find("Permission denied"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "Settings.ini"), kDefaultExitFile);
}

// The upper-case name is found at start (position 2 of cmbFreq is "MHz"), and the exit save writes
// to that same spelling, leaving one file.
TEST_F(SettingsCommands, NameInOtherLetterCaseIsFoundAndReplaced) {
    WriteBytes(folder / "SETTINGS.INI",
               "7E6\r\n1\r\n1\r\n10\r\n20\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    host.StartWindow(folder.Path());
    EXPECT_EQ(host.UnitName(Key::Frequency), "MHz");
    EXPECT_EQ(host.frequencyText, "7.000");
    EXPECT_EQ(host.link[Key::Frequency], 7e6);
    ASSERT_TRUE(ExitSave(host, folder.Path()));
    EXPECT_EQ(FileCount(folder.Path()), 1);
    EXPECT_TRUE(ReadBytes(folder / "SETTINGS.INI").ends_with("\"\"\r\n"));
}

// Two spellings side by side need a file system where letter case counts.
#ifndef _WIN32
TEST_F(SettingsCommands, DefaultFileLookUpPrefersTheExactNameAndSkipsFolders) {
    // A folder with the right name is not a settings file, so the lookup finds nothing and the
    // write path falls back to the exact spelling "Settings.ini".
    std::filesystem::create_directory(folder / "settings.ini");
    EXPECT_EQ(FindSettingsFile(folder.Path()), std::nullopt);
    EXPECT_EQ(DefaultSettingsPath(folder.Path()), folder / "Settings.ini");
    WriteBytes(folder / "SeTTings.ini", "1");
    EXPECT_EQ(FindSettingsFile(folder.Path()), folder / "SeTTings.ini");
    // With two spellings side by side, the exact spelling is preferred over the first match found.
    WriteBytes(folder / "Settings.ini", "1");
    EXPECT_EQ(FindSettingsFile(folder.Path()), folder / "Settings.ini");
}
#endif

// Where the file system ignores letter case, the name is still given as the disk spells it.
TEST_F(SettingsCommands, DefaultFileLookUpGivesTheNameAsSpelt) {
    // The lookup in "sub" returns the name as it is spelt on disk, and the parent folder, which
    // holds only "sub", has no settings file.
    std::filesystem::create_directory(folder / "sub");
    WriteBytes(folder / "sub" / "SeTTings.ini", "1");
    EXPECT_EQ(FindSettingsFile(folder / "sub"), folder / "sub" / "SeTTings.ini");
    EXPECT_EQ(FindSettingsFile(folder.Path()), std::nullopt);
}

TEST_F(SettingsCommands, EmptyFolderMeansTheCurrentDirectory) {
    // The working directory is put back before any check, so later tests do not run inside the
    // temporary folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    WriteBytes("settings.Ini", "3E3\r\n");
    const auto found = FindSettingsFile();
    const bool saved = ExitSave(host);
    std::filesystem::current_path(before);
    // An empty folder yields a relative path in the disk's spelling, and the exit save then
    // replaces that same file.
    EXPECT_EQ(found, std::filesystem::path("settings.Ini"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(ReadBytes(folder / "settings.Ini").ends_with("\"\"\r\n"));
}

// With the comma locale, the text in "GHz" (position 3) reads "1,500", while the file keeps the
// invariant form without a separator.
TEST_F(SettingsCommands, FrequencyTextUsesTheLocaleSeparator) {
    host.locale = kCommaLocale;
    WriteBytes(folder / "Settings.ini", "1.5E9\r\n1\r\n1\r\n10\r\n20\r\n3\r\n");
    host.StartWindow(folder.Path());
    EXPECT_EQ(host.frequencyText, "1,500");
    EXPECT_EQ(host.link[Key::Frequency], 1.5e9);
    ASSERT_TRUE(ExitSave(host, folder.Path()));
    EXPECT_TRUE(ReadBytes(folder / "Settings.ini").starts_with("1500000000\r\n"));
}

}  // namespace
}  // namespace zantrix
