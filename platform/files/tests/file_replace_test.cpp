// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/files/file_replace.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Lists only the entries directly inside the folder, hidden ones included, so the tests can see
// whether a ".zantrix-*.tmp" file was left beside the target.
std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Keeps only the permission bits, dropping the file type; a failed stat fails the test and yields
// 0.
mode_t Mode(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// The empty write shows that zero bytes still replace the file, and the final listing shows that
// each replacement renamed its new file away.
TEST(ReplaceFileContents, CreatesThenReplacesLeavingNothingElse) {
    TempFolder folder;
    const auto path = folder / "Settings.ini";
    ASSERT_FALSE(ReplaceFileContents(path, "first\r\n"));
    EXPECT_EQ(ReadBytes(path), "first\r\n");
    ASSERT_FALSE(ReplaceFileContents(path, "second"));
    EXPECT_EQ(ReadBytes(path), "second");
    ASSERT_FALSE(ReplaceFileContents(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Settings.ini"});
}

// A bare name has no parent path, so the new file goes to "."; the current folder is restored
// before asserting so that a failure does not leave the process inside the temporary folder.
TEST(ReplaceFileContents, RelativeNameIsWrittenInTheCurrentFolder) {
    TempFolder folder;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const auto error = ReplaceFileContents("Settings.ini", "x");
    std::filesystem::current_path(before);
    ASSERT_FALSE(error);
    EXPECT_EQ(ReadBytes(folder / "Settings.ini"), "x");
}

// The link is relative, so it resolves against its own folder; it must still be a link afterwards,
// with the file it points to holding the new bytes and its 0640 mode.
TEST(ReplaceFileContents, KeepsPermissionsAndFollowsLinks) {
    TempFolder folder;
    const auto real = folder / "real.ini";
    WriteBytes(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const auto link = folder / "link.ini";
    std::filesystem::create_symlink("real.ini", link);
    ASSERT_FALSE(ReplaceFileContents(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(Mode(real), 0640u);
}

// Runs `child` in a forked process and returns its wait status.
template <typename Child>
int RunChild(Child child) {
    // The child leaves through _exit so that it runs none of the parent's test teardown or exit
    // handlers; the caller decodes the status with WIFSIGNALED or WIFEXITED.
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// beforeRename kills the child after the new file is complete and synced but before the rename, so
// exactly two names must remain: the untouched old file and a temporary holding the whole new
// text.
TEST(ReplaceFileContents, KillBetweenWritingAndRenamingKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder / "Settings.ini";
    WriteBytes(path, "old complete file\r\n");
    const int status = RunChild(
        [&] { ReplaceFileContents(path, "new complete file\r\n", [] { ::raise(SIGKILL); }); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadBytes(path), "old complete file\r\n");
    // The process died with the new file complete beside the old one.
    const std::set<std::string> names = Names(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        if (name != "Settings.ini") {
            EXPECT_TRUE(name.starts_with(".zantrix-") && name.ends_with(".tmp")) << name;
            EXPECT_EQ(ReadBytes(folder / name), "new complete file\r\n");
        }
    }
}

// The sizes differ (200000 against 150000 bytes), so a partly written or mixed file cannot equal
// either one; the fixed seed repeats the same kill times on every run.
TEST(ReplaceFileContents, KillAtAnyMomentLeavesOneCompleteFile) {
    TempFolder folder;
    const auto path = folder / "Settings.ini";
    const std::string a(200000, 'a');
    const std::string b(150000, 'b');
    WriteBytes(path, a);
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i) {
                // Round one writes b first, since 0 % 2 is false; leftover temporaries from kills
                // are not checked here.
                ReplaceFileContents(path, i % 2 ? a : b);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

// With SIGXFSZ ignored, writing past the 1000-byte size limit fails with EFBIG instead of killing
// the child; the 3000-byte old file is not written, since the bytes go to a new file.
TEST(ReplaceFileContents, FullDiskKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto path = folder / "Settings.ini";
    const std::string old(3000, 'o');
    WriteBytes(path, old);
    // The child's result only reaches the parent through this pipe, as "path|code" or "none".
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The file size limit makes the write fail as a full disk would; it binds root too.
    const int status = RunChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto error = ReplaceFileContents(path, std::string(5000, 'n'));
        const std::string report =
            error ? error->path.string() + "|" + std::to_string(error->code.value()) : "none";
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], report.data(), report.size());
    });
    ::close(pipeEnds[1]);
    // The buffer starts zeroed and at most 511 bytes are read, so it stays a terminated string.
    char buffer[512] = {};
    const auto got = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_GT(got, 0);
    // The reported path is the caller's, not the temporary's.
    EXPECT_EQ(std::string(buffer), path.string() + "|" + std::to_string(EFBIG));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Settings.ini"});
}

// A folder the user may not write, holding a file the user may write: the new file cannot be made
// beside the old one, so the old one is written in place. The seam refuses the new file as the
// folder would, for tests that run as root, whom no permission stops.
TEST(ReplaceFileContents, FolderRefusingNewFilesWritesAnExistingFileInPlace) {
    // Each of these codes counts as the folder refusing new files; the unchanged inode proves the
    // file was written in place rather than renamed over, and "new" being shorter than 5000 bytes
    // checks the truncation.
    for (const int refusal : {EACCES, EPERM, EROFS}) {
        SCOPED_TRACE(refusal);
        TempFolder folder;
        const auto path = folder / "Settings.ini";
        WriteBytes(path, std::string(5000, 'o'));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        ReplaceSeams seams;
        seams.createTemporary = [&](const std::filesystem::path&) {
            errno = refusal;
            return -1;
        };
        EXPECT_EQ(ReplaceFileContents(path, "new", seams), std::nullopt);
        EXPECT_EQ(ReadBytes(path), "new");  // truncated, not overlaid
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, written in place
        EXPECT_EQ(Mode(path), 0640u);
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Settings.ini"});
    }
}

// Without an existing file there is nothing to write in place; other failures to make the new
// file (a full folder, too many open files) are no reason to give up the atomic replace.
TEST(ReplaceFileContents, OtherRefusalsOfTheNewFileAreReported) {
    struct Row {
        bool exists;
        int refusal;
    };
    // Without an existing file there is no in-place write even for EACCES or EROFS; with one,
    // ENOSPC and EMFILE are not folder refusals, so both are reported as they are.
    for (const Row row :
         {Row{false, EACCES}, Row{false, EROFS}, Row{true, ENOSPC}, Row{true, EMFILE}}) {
        SCOPED_TRACE(std::to_string(row.exists) + " " + std::to_string(row.refusal));
        TempFolder folder;
        const auto path = folder / "Settings.ini";
        if (row.exists) {
            WriteBytes(path, "old");
        }
        ReplaceSeams seams;
        seams.createTemporary = [&](const std::filesystem::path&) {
            errno = row.refusal;
            return -1;
        };
        const std::optional<FileError> error = ReplaceFileContents(path, "new", seams);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, std::error_code(row.refusal, std::generic_category()));
        EXPECT_EQ(error->path, path);
        EXPECT_EQ(std::filesystem::exists(path), row.exists);
        if (row.exists) {
            EXPECT_EQ(ReadBytes(path), "old");
        }
    }
}

// The same through the real folder permission, where the test is not run as root.
TEST(ReplaceFileContents, ReadOnlyFolderWritesAnExistingFileInPlace) {
    // Mode 0555 lets the existing file be opened for writing but no file be created, so the second
    // call, for a missing file, has nothing to write in place and gets EACCES; 0755 is restored so
    // the folder can be removed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into every folder; the seam test covers this";
    }
    TempFolder folder;
    const auto inner = folder / "locked";
    std::filesystem::create_directory(inner);
    WriteBytes(inner / "Settings.ini", "old");
    ASSERT_EQ(::chmod(inner.c_str(), 0555), 0);
    EXPECT_EQ(ReplaceFileContents(inner / "Settings.ini", "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(inner / "Settings.ini"), "new");
    const std::optional<FileError> error = ReplaceFileContents(inner / "Other.ini", "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, std::error_code(EACCES, std::generic_category()));
    ASSERT_EQ(::chmod(inner.c_str(), 0755), 0);
}

// The "<long>" target is replaced in the test by a 300-character name.
struct FailureCase {
    const char* name;
    const char* target;  // relative to the test folder
    int error;
};

class ReplaceFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFailure, ReportsFileAndReasonAndChangesNothing) {
    TempFolder folder;
    WriteBytes(folder / "file", "plain file");
    WriteBytes(folder / "readonly.ini", "kept");
    ASSERT_EQ(::chmod((folder / "readonly.ini").c_str(), 0444), 0);
    std::filesystem::create_directory(folder / "folder.ini");
    WriteBytes(folder / "folder.ini" / "inside", "inside");
    const std::set<std::string> before = Names(folder.Path());

    std::string target = GetParam().target;
    if (target == "<long>") {
        // Stat fails with ENAMETOOLONG, so there is no kept mode; the short temporary is created
        // in the folder, and the rename onto the long name then fails and removes it again.
        target = std::string(300, 'n') + ".ini";
    }
    const auto path = folder / target;
    const std::optional<FileError> error = ReplaceFileContents(path, "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, path);
    EXPECT_EQ(error->code, std::error_code(GetParam().error, std::generic_category()));
    EXPECT_FALSE(error->Reason().empty());

    // Every case must leave the folder's names and every file's contents as they were.
    EXPECT_EQ(Names(folder.Path()), before);
    EXPECT_EQ(ReadBytes(folder / "file"), "plain file");
    EXPECT_EQ(ReadBytes(folder / "readonly.ini"), "kept");
    EXPECT_EQ(ReadBytes(folder / "folder.ini" / "inside"), "inside");
    EXPECT_EQ(Names(folder / "folder.ini"), std::set<std::string>{"inside"});
}

// The cases reach their errors at different steps: ENOTDIR and ENOENT when making the new file,
// EISDIR and EACCES from the stat check (the 0444 bits refuse even root), and ENAMETOOLONG at the
// rename.
INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFailure,
    ::testing::Values(FailureCase{"parentIsAFile", "file/Settings.ini", ENOTDIR},
                      FailureCase{"missingFolder", "nowhere/Settings.ini", ENOENT},
                      FailureCase{"targetIsAFolder", "folder.ini", EISDIR},
                      FailureCase{"readOnlyFile", "readonly.ini", EACCES},
                      FailureCase{"nameTooLong", "<long>", ENAMETOOLONG}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
