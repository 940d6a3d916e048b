// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program against a bare Qt Widgets window with a menu bar: each is started
// alternately, several times, and timed from the start of its process to its exit right after its
// first frame. Reports the medians and their ratio (target: at most 1.1, over at least 21 pairs).
//   zantrix_startup_bench [runs]
// Runs on the display the environment names, or on Qt's offscreen platform without one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wallMs;
    double cpuMs;  // user and system time of the process: less disturbed by a busy machine
};

double Ms(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

Run RunOnce(const char* program) {
    const char* const argv[] = {program, "--exit-after-first-frame", nullptr};
    const auto start = std::chrono::steady_clock::now();
    // The programs' own notes on standard error would drown the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, program, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    return Run{std::chrono::duration<double, std::milli>(end - start).count(),
               Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    // The program reads and writes its settings in the current directory: run it in a scratch one.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zantrix-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);

    RunOnce(ZANTRIX_PROGRAM);  // warm the file cache for both
    RunOnce(BARE_WINDOW_PROGRAM);
    std::vector<double> programWall, programCpu, bareWall, bareCpu;
    for (int i = 0; i < runs; ++i) {
        const Run p = RunOnce(ZANTRIX_PROGRAM);
        const Run b = RunOnce(BARE_WINDOW_PROGRAM);
        programWall.push_back(p.wallMs);
        programCpu.push_back(p.cpuMs);
        bareWall.push_back(b.wallMs);
        bareCpu.push_back(b.cpuMs);
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);

    std::printf("platform: %s, %d runs each\n",
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "display", runs);
    std::printf("%-28s %12s %12s\n", "to first frame (median)", "wall ms", "cpu ms");
    std::printf("%-28s %12.1f %12.1f\n", "zantrix", Median(programWall), Median(programCpu));
    std::printf("%-28s %12.1f %12.1f\n", "bare window with menu bar", Median(bareWall),
                Median(bareCpu));
    const double wallRatio = Median(programWall) / Median(bareWall);
    const double cpuRatio = Median(programCpu) / Median(bareCpu);
    constexpr double kTarget = 1.1;
    std::printf("%-28s %12.2f %12.2f   (target at most %.1f: wall %s, cpu %s)\n", "ratio",
                wallRatio, cpuRatio, kTarget, wallRatio <= kTarget ? "met" : "MISSED",
                cpuRatio <= kTarget ? "met" : "MISSED");
    return 0;
}
