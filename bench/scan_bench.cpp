// SPDX-License-Identifier: GPL-3.0-or-later
// A receiver's scan of 150,000 points (its ASCII export, with a decimal comma) through a
// four-table chain (antenna factor, two cables, a preamplifier) with the peak search:
//   - in the EMC Emissions window, from Load Readings until the chart's first paint, against
//     reading the file alone (target: at most 300 ms, and the ratio reported);
//   - on the command line with --peaks, against the command line on the same readings as the
//     plain readings CSV without peaks (target: at most 1.5 times).
// Both on the offscreen platform, both writing to a stream that keeps nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_chain.h"
#include "bench/target_reporter.h"
#include "cli/emission_command.h"
#include "emc/emc_failures.h"
#include "emc/trace_file.h"
#include "tools/emissions/emission_window.h"
#include "tools/shared/plot_view.h"

namespace {

using namespace zantrix;

constexpr int kPoints = 150'000;
constexpr double kLowest = bench::kChainLowest;
constexpr double kHighest = bench::kChainHighest;

struct Files {
    std::filesystem::path folder;
    std::filesystem::path chain;
    std::filesystem::path receiver;  // the instrument's export
    std::filesystem::path csv;       // the same readings as the plain readings CSV
};

// A floor with noise and a narrow emission every 1500 points, some of them over the limit.
double Level(int i) {
    const double floor = 18.0 + 0.4 * ((i * 7919) % 11);
    return i % 1500 == 700 ? floor + 20.0 + (i / 1500) % 9 : floor;
}

const Files& BenchFiles() {
    static const Files files = [] {
        Files f;
        f.folder = std::filesystem::temp_directory_path() /
                   ("zantrix-scan-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f.folder);
        f.chain = bench::WriteBenchChain(f.folder);
        std::string receiver =
            "Type;EMI Receiver;\r\nDetector;MAX PEAK;\r\nTrace 1:\r\n"
            "x-Unit;Hz;\r\ny-Unit;dBuV;\r\nValues;" +
            std::to_string(kPoints) + ";\r\n";
        std::string csv = "Frequency [Hz],Level [dBuV],Detector\n";
        for (int i = 0; i < kPoints; ++i) {
            const double frequency = kLowest + (kHighest - kLowest) * i / (kPoints - 1);
            char number[64];
            std::snprintf(number, sizeof number, "%.0f", frequency);
            char level[32];
            std::snprintf(level, sizeof level, "%.2f", Level(i));
            csv += std::string(number) + "," + level + ",pk\n";
            std::string comma = level;
            comma[comma.find('.')] = ',';
            receiver += std::string(number) + ";" + comma + ";\r\n";
        }
        f.receiver = f.folder / "scan.dat";
        bench::WriteBenchFile(f.receiver, receiver);
        f.csv = f.folder / "scan.csv";
        bench::WriteBenchFile(f.csv, csv);
        return f;
    }();
    return files;
}

// The window's prompts: the chain and then the scan for its dialogs, nothing shown.
class ScriptedPrompts : public ToolPrompts {
  public:
    void ShowMessage(const QString&) override {}
    std::optional<SaveChoice> ChooseSaveFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> ChooseOpenFile(const FileDialogRequest&) override { return next; }
    std::optional<QStringList> ChooseOpenFiles(const FileDialogRequest&) override {
        return QStringList{*next};
    }
    std::optional<HeadingChoice> AskReportHeading(const QString&, const HeadingChoice&) override {
        return std::nullopt;
    }
    std::optional<ImageSize> ChooseImageSize(const ImageSize& proposed) override {
        return proposed;
    }
    std::optional<QString> next;
};

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(PathText(path));
}

void BM_ReadReceiverFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTraceFile(BenchFiles().receiver, std::nullopt));
    }
}
BENCHMARK(BM_ReadReceiverFile)->Unit(benchmark::kMillisecond);

void BM_WindowLoadsScanToFirstPaint(benchmark::State& state) {
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts& scripted = *prompts;
    EmissionWindow window(kDotLocale, std::move(prompts));
    window.resize(1400, 900);
    window.show();
    scripted.next = Q(BenchFiles().chain);
    window.OpenChainCommand();
    scripted.next = Q(BenchFiles().receiver);
    QApplication::processEvents();
    for (auto _ : state) {
        window.LoadReadingsCommand();
        window.ChartView()->viewport()->repaint();
    }
    state.counters["suspects"] = static_cast<double>(window.Scan().suspects.size());
}
BENCHMARK(BM_WindowLoadsScanToFirstPaint)->Unit(benchmark::kMillisecond);

void RunCommand(benchmark::State& state, const std::filesystem::path& readings, bool peaks) {
    cli::EmissionCommandLine commandLine;
    commandLine.chain = PathText(BenchFiles().chain);
    commandLine.readings = {PathText(readings)};
    commandLine.limit = "cispr32-b";
    commandLine.distance = "3m";
    commandLine.peaks = peaks;
    commandLine.format = cli::Format::Csv;
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cli::AnswerEmission(commandLine, sink).readings);
    }
    std::fclose(sink);
}

void BM_CommandReceiverWithPeaks(benchmark::State& state) {
    RunCommand(state, BenchFiles().receiver, true);
}
BENCHMARK(BM_CommandReceiverWithPeaks)->Unit(benchmark::kMillisecond);

void BM_CommandCsvWithoutPeaks(benchmark::State& state) {
    RunCommand(state, BenchFiles().csv, false);
}
BENCHMARK(BM_CommandCsvWithoutPeaks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window keeps its choices per user: here in a folder of the run's own.
    const QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
    BenchFiles();
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintTime("BM_WindowLoadsScanToFirstPaint", 1e6, "ms", 300.0);
    reporter.PrintRatio("BM_WindowLoadsScanToFirstPaint", "BM_ReadReceiverFile");
    reporter.PrintRatio("BM_CommandReceiverWithPeaks", "BM_CommandCsvWithoutPeaks", 1.5);
    std::error_code ignored;
    std::filesystem::remove_all(BenchFiles().folder, ignored);
    benchmark::Shutdown();
    return 0;
}
