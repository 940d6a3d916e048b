// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

// Running a piece of a test in child processes: alone, several at once, or without write access
// to a folder.
namespace zantrix::testing {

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

}  // namespace zantrix::testing
