// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/hive/hive_file.h"
#include "platform/hive/tests/hive_test_util.h"
#include "platform/utf/utf.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace zantrix::hive {
namespace {

using test::Path;
using test::StringData;
using zantrix::testing::InChildWithoutWriteAccess;
using zantrix::testing::ReadBytes;
using zantrix::testing::TempFolder;
using zantrix::testing::WriteBytes;

// Holds one key with one value, so edits can add values to an existing key (SetValue does not
// create keys). "keep" checks that edits preserve what was already there.
const std::string kHive =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Test] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "\"keep\"=\"me\"\n";

// The strings are moved into the closure so that it owns its own copies after Set returns. Each
// call stamps CurrentFileTime, and the key is always Software\Test.
std::function<EditStatus(Document&)> Set(std::string name, std::string text) {
    return [name = std::move(name), text = std::move(text)](Document& doc) {
        return doc.SetValue(Path("Software\\Test"), Utf8ToUtf16(name),
                            StringData(Utf8ToUtf16(text)), CurrentFileTime());
    };
}

// The inode tells a file rewritten in place from one replaced by rename. A failing stat leaves st
// zeroed, so 0 is returned.
ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_ino;
}

// Sorted so comparisons do not depend on directory order. The tests use it to show that no
// temporary file is left next to the hive.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Mode 0640 is set first so the replacement can be checked for the same owner-read, owner-write
// and group-read bits.
TEST(HiveFileTest, ChangeReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const auto hive = folder.Path() / "system.reg";
    WriteBytes(hive, kHive);
    ::chmod(hive.c_str(), 0640);
    const ino_t before = Inode(hive);

    // The file outcome and the edit outcome are reported separately.
    const UpdateResult result = UpdateHiveFile(hive, Set("new", "value"));
    EXPECT_EQ(result.file, FileStatus::Ok);
    EXPECT_EQ(result.edit, EditStatus::Done);
    EXPECT_NE(Inode(hive), before);  // a new file was renamed over the old one
    EXPECT_EQ(std::filesystem::status(hive).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"system.reg"});

    const auto doc = ReadHiveFile(hive);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->FindValue(Path("Software\\Test"), u"new"), StringData(u"value"));
    EXPECT_EQ(doc->FindValue(Path("Software\\Test"), u"keep"), StringData(u"me"));
}

// A second load of an unchanged file returns the same pointer, which shows the parsed document is
// cached.
TEST(HiveFileTest, CachedReadNoticesAFileChangedInPlace) {
    TempFolder folder;
    const auto hive = folder.Path() / "system.reg";
    WriteBytes(hive, kHive);
    const auto first = LoadHiveFile(hive);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadHiveFile(hive), first);  // unchanged: the same parsed document

    // Same size, other content, written into the same inode a second later.
    std::string changed = kHive;
    // "me" and "us" are the same length, so the size does not change.
    changed.replace(changed.find("\"me\""), 4, "\"us\"");
    WriteBytes(hive, changed);
    // The modification time is moved one second forward, so size and inode stay equal and only
    // content and time differ.
    const auto later = std::filesystem::last_write_time(hive) + std::chrono::seconds(1);
    std::filesystem::last_write_time(hive, later);
    const auto second = LoadHiveFile(hive);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindValue(Path("Software\\Test"), u"keep"), StringData(u"us"));

    // Once the file is gone, loading yields nullptr rather than the cached document.
    std::filesystem::remove(hive);
    EXPECT_EQ(LoadHiveFile(hive), nullptr);
}

// An edit that reports Unchanged must not rewrite the file, so the inode stays the same.
TEST(HiveFileTest, UnchangedEditLeavesTheFileAlone) {
    TempFolder folder;
    const auto hive = folder.Path() / "system.reg";
    WriteBytes(hive, kHive);
    const ino_t before = Inode(hive);
    const UpdateResult result = UpdateHiveFile(hive, Set("keep", "me"));
    EXPECT_EQ(result.edit, EditStatus::Unchanged);
    EXPECT_EQ(Inode(hive), before);
}

// A missing hive is reported and not created. A REGEDIT4 export is not a hive, so it is reported
// as NotRegistry and its bytes stay untouched.
TEST(HiveFileTest, MissingAndForeignFilesAreNeitherCreatedNorChanged) {
    TempFolder folder;
    const auto missing = folder.Path() / "user.reg";
    EXPECT_EQ(UpdateHiveFile(missing, Set("a", "b")).file, FileStatus::Missing);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(ReadHiveFile(missing).has_value());

    const auto foreign = folder.Path() / "system.reg";
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Test]\n";
    WriteBytes(foreign, text);
    EXPECT_EQ(UpdateHiveFile(foreign, Set("a", "b")).file, FileStatus::NotRegistry);
    EXPECT_EQ(ReadBytes(foreign), text);
}

// The link stays a symbolic link, and the new value lands in the file it points to inside "real".
TEST(HiveFileTest, HiveBehindASymbolicLinkIsReplacedAtItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    const auto target = folder.Path() / "real" / "system.reg";
    WriteBytes(target, kHive);
    const auto link = folder.Path() / "system.reg";
    std::filesystem::create_symlink(target, link);

    EXPECT_EQ(UpdateHiveFile(link, Set("x", "y")).edit, EditStatus::Done);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadHiveFile(target)->FindValue(Path("Software\\Test"), u"x"), StringData(u"y"));
}

// Mode 0644 keeps the hive readable in the child. The child reports success only if the update
// failed as Denied. The parent then checks that the bytes are unchanged and that no temporary file
// remains.
TEST(HiveFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    const auto hive = folder.Path() / "system.reg";
    WriteBytes(hive, kHive);
    ::chmod(hive.c_str(), 0644);
    const int status = InChildWithoutWriteAccess(folder.Path(), [&] {
        const UpdateResult result = UpdateHiveFile(hive, Set("new", "value"));
        return result.file == FileStatus::Denied ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(hive), kHive);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"system.reg"});
}

// Two processes write 200 values each into the same hive at the same time; the lock, held from
// reading to renaming, makes sure that neither loses the other's values.
TEST(HiveFileTest, ConcurrentWritersLoseNothing) {
    TempFolder folder;
    const auto hive = folder.Path() / "user.reg";
    WriteBytes(hive, kHive);
    constexpr int kPerWriter = 200;
    // Each child counts every update that is not both Ok and Done and exits nonzero if there was
    // any.
    EXPECT_TRUE(zantrix::testing::InParallelChildren(2, [&](int writer) {
        const std::string tag = writer == 0 ? "a" : "b";
        int failures = 0;
        for (int i = 0; i < kPerWriter; ++i) {
            const UpdateResult r = UpdateHiveFile(hive, Set(tag + std::to_string(i), tag));
            failures += (r.file != FileStatus::Ok || r.edit != EditStatus::Done);
        }
        return failures == 0 ? 0 : 1;
    }));
    const std::string text = ReadBytes(hive);
    const Document doc = Document::Parse(text);
    ASSERT_TRUE(doc.IsRegistry());
    EXPECT_EQ(doc.Serialize(), text);
    // 200 values from each writer plus the original "keep" value.
    EXPECT_EQ(doc.ValueNames(Path("Software\\Test")).size(), 2u * kPerWriter + 1);
    for (int i = 0; i < kPerWriter; ++i) {
        EXPECT_EQ(doc.FindValue(Path("Software\\Test"), Utf8ToUtf16("a" + std::to_string(i))),
                  StringData(u"a"));
        EXPECT_EQ(doc.FindValue(Path("Software\\Test"), Utf8ToUtf16("b" + std::to_string(i))),
                  StringData(u"b"));
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"user.reg"});
}

// A writer killed at any moment leaves a hive that holds exactly the values written before the
// kill, never a torn file.
TEST(HiveFileTest, WriterKilledAtAnyMomentLeavesAWholeFile) {
    // Each round first creates Software\RoundN with the stamp 1. A forked child then writes v0, v1
    // and so on into it forever until SIGKILL ends it. Because the values are written in order, a
    // whole file holds exactly v0 up to some count.
    TempFolder folder;
    const auto hive = folder.Path() / "system.reg";
    // A larger hive makes each rewrite take long enough for the kill to land inside it.
    std::string text = kHive;
    // 3000 lines of about 50 bytes each.
    for (int i = 0; i < 3000; ++i) {
        text += "\"filler" + std::to_string(i) + "\"=\"" + std::string(40, 'x') + "\"\n";
    }
    WriteBytes(hive, text);

    for (int round = 0; round < 12; ++round) {
        const auto key = Path("Software\\Round" + std::to_string(round));
        // ASSERT, because the child's SetValue calls need the key to exist.
        ASSERT_EQ(UpdateHiveFile(hive, [&](Document& d) { return d.CreateKey(key, 1); }).edit,
                  EditStatus::Done);
        const pid_t pid = ::fork();
        // The child never leaves this loop; only the kill below ends it.
        if (pid == 0) {
            for (int i = 0;; ++i) {
                UpdateHiveFile(hive, [&](Document& d) {
                    return d.SetValue(key, Utf8ToUtf16("v" + std::to_string(i)),
                                      StringData(u"data"), CurrentFileTime());
                });
            }
        }
        // The delay grows from 5 ms to 82 ms across the rounds, so the kills land at different
        // points of a rewrite.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const std::string after = ReadBytes(hive);
        const Document doc = Document::Parse(after);
        ASSERT_TRUE(doc.IsRegistry()) << "round " << round;
        EXPECT_EQ(doc.Serialize(), after);
        // The 3000 fillers plus "keep" must survive every kill.
        EXPECT_EQ(doc.ValueNames(Path("Software\\Test")).size(), 3001u);
        const std::size_t written = doc.ValueNames(key).size();
        // The names v0 up to written-1 must all be present, which shows that no value in the
        // sequence was lost.
        for (std::size_t i = 0; i < written; ++i) {
            EXPECT_EQ(doc.FindValue(key, Utf8ToUtf16("v" + std::to_string(i))), StringData(u"data"))
                << "round " << round << " value " << i;
        }
    }
    // The next write clears away the temporary files the killed writers left.
    EXPECT_EQ(UpdateHiveFile(hive, Set("last", "write")).edit, EditStatus::Done);
    // A lone system.reg shows that the leftover temporary files were removed.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"system.reg"});
}

}  // namespace
}  // namespace zantrix::hive
