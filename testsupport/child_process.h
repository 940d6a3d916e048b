// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "testsupport/temp_folder.h"
#endif

// Running a piece of a test in child processes: alone, several at once, or without write access
// to a folder.
namespace zantrix::testing {

#ifdef _WIN32

// The variable that tells a test program it runs as the child of the same test.
inline constexpr const char* kChildIndexVariable = "ZANTRIX_TEST_CHILD";

// Runs body(0) ... body(count - 1) in as many child processes at the same time; true when every
// child returned 0. Windows cannot fork: each child is this test program again, running the
// current test alone with ZANTRIX_TEST_CHILD=<index> in its environment. The child gets as far
// as this call (its fixture set up again, which finds what the parent's left in the environment)
// and there ends with body(index).
inline bool InParallelChildren(int count, const std::function<int(int)>& body) {
    if (const char* index = std::getenv(kChildIndexVariable)) {
        const int result = body(std::atoi(index));
        std::fflush(nullptr);
        std::_Exit(result);
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    // Test names are ASCII.
    std::wstring commandLine =
        L"\"" + std::wstring(program, length) + L"\" " + std::wstring(filter.begin(), filter.end());
    std::vector<PROCESS_INFORMATION> children;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        SetEnvironmentVariableA(kChildIndexVariable, std::to_string(i).c_str());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        std::wstring line = commandLine;  // CreateProcessW may write into it
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &child)) {
            children.push_back(child);
        } else {
            all = false;
        }
    }
    SetEnvironmentVariableA(kChildIndexVariable, nullptr);
    for (const PROCESS_INFORMATION& child : children) {
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD status = 1;
        all = GetExitCodeProcess(child.hProcess, &status) && status == 0 && all;
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    return all;
}

#else

// Runs body in a forked child and returns its exit status (body's result, or -1 when the child
// died). The child never returns into the test runner.
inline int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body(0) ... body(count - 1) in as many forked children at the same time; true when every
// child returned 0.
inline bool InParallelChildren(int count, const std::function<int(int)>& body) {
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::_exit(body(i));
        }
        children.push_back(pid);
    }
    bool all = true;
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return all;
}

// What a program did: its exit status, what it wrote and the most memory it held.
struct ProgramRun {
    int status = -1;  // the exit status; -1 where the program died of a signal
    std::string out;
    std::string err;
    long maxResidentKiB = 0;  // the peak resident set of the program, KiB
};

// Runs a program (argv[0] a path, or a name looked up on the PATH) with its output and errors
// caught in files; its output goes to `outFile` instead where one is named ("/dev/null",
// "/dev/full"), and is then not read.
inline ProgramRun RunProgram(std::vector<std::string> argv, const std::string& outFile = {}) {
    const TempFolder folder;
    const std::string outPath = outFile.empty() ? (folder / "out").string() : outFile;
    const std::string errPath = (folder / "err").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> pointers;
        for (std::string& arg : argv) {
            pointers.push_back(arg.data());
        }
        pointers.push_back(nullptr);
        ::execvp(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxResidentKiB = usage.ru_maxrss;
    if (outFile.empty()) {
        run.out = ReadBytes(outPath);
    }
    run.err = ReadBytes(errPath);
    return run;
}

// Runs body in a child that cannot write into folder: as root, the child takes the identity of
// "nobody" (root writes anywhere); otherwise the folder is made read-only while the child runs.
inline int InChildWithoutWriteAccess(const std::filesystem::path& folder,
                                     const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (!root) {
        ::chmod(folder.c_str(), 0555);
    }
    const int result = InChild([&] {
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 99;
        }
        return body();
    });
    if (!root) {
        ::chmod(folder.c_str(), 0755);
    }
    return result;
}

#endif

}  // namespace zantrix::testing
