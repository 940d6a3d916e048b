// SPDX-License-Identifier: GPL-3.0-or-later
// The emission command on 1,000,000 readings through a four-element chain of 1000-point tables
// (antenna factor, two cables, a preamplifier), written as CSV to memory, against reading the
// same readings file and writing the same CSV without the chain: the very numbers of the
// command's CSV, found once before any clock starts, written with std::to_chars into the same
// kind of buffer (as the link's CSV benchmark holds its writer against the bare number text).
// The command's cost over that is the chain's four table lookups, the limit, the margin and its
// bookkeeping. Target: at most twice the plain read and write.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_chain.h"
#include "bench/target_reporter.h"
#include "cli/emission_command.h"
#include "emc/chain_file.h"
#include "emc/emission_results.h"
#include "emc/emission_rows.h"
#include "emc/emission_scan.h"
#include "numeric/invariant_number.h"

namespace {

using namespace zantrix;

constexpr std::size_t kReadings = 1'000'000;
constexpr double kLowest = bench::kChainLowest;
constexpr double kHighest = bench::kChainHighest;

struct Files {
    std::filesystem::path folder;
    std::filesystem::path chain;
    std::filesystem::path readings;
};

const Files& BenchFiles() {
    static const Files files = [] {
        Files f;
        f.folder = std::filesystem::temp_directory_path() /
                   ("zantrix-emission-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f.folder);
        f.chain = bench::WriteBenchChain(f.folder);
        std::string readings = "Frequency [Hz],Level [dBuV]\n";
        for (std::size_t i = 0; i < kReadings; ++i) {
            const double f = kLowest + (kHighest - kLowest) * static_cast<double>(i) /
                                           static_cast<double>(kReadings - 1);
            char buffer[64];
            char* end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
            *end++ = ',';
            end = std::to_chars(end, buffer + sizeof buffer,
                                20.0 + static_cast<double>(i % 400) * 0.05)
                      .ptr;
            readings.append(buffer, end);
            readings += '\n';
        }
        f.readings = f.folder / "readings.csv";
        bench::WriteBenchFile(f.readings, readings);
        return f;
    }();
    return files;
}

void BM_EmissionCsv(benchmark::State& state) {
    const Files& files = BenchFiles();
    cli::EmissionCommandLine commandLine;
    commandLine.chain = files.chain.string();
    commandLine.readings = {files.readings.string()};
    commandLine.limit = "cispr32-b";
    commandLine.distance = "3m";
    commandLine.format = cli::Format::Csv;
    // Written through the stream as the program writes it, to a sink that keeps nothing.
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        const cli::EmissionOutcome outcome = cli::AnswerEmission(commandLine, sink);
        benchmark::DoNotOptimize(outcome.readings);
    }
    std::fclose(sink);
}
BENCHMARK(BM_EmissionCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using Row = std::array<double, 7>;

// The numbers of a line of the command's CSV, and its texts.
struct Line {
    Row numbers;
    std::string_view verdict;
    std::string_view detector;
    double conversion;
};

// The numbers of the command's CSV and each row's texts, found once.
const std::vector<Line>& ResultNumbers() {
    static const std::vector<Line> rows = [] {
        const Files& files = BenchFiles();
        const MeasurementChain chain = LoadChain(files.chain);
        const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3.0, std::nullopt, nullptr};
        std::vector<Line> lines;
        for (const Reading& reading : ReadReadings(files.readings)) {
            const ReadingResult r = EvaluateReading(chain, check, reading);
            lines.push_back(
                {{r.frequency, r.level_dBuV, r.field.correction.total, r.field.field_dBuVm,
                  r.field.field_uVm, r.limit.level_dBuVm, r.margin_dB},
                 VerdictName(r.verdict),
                 DetectorName(r.detector),
                 r.limit.distanceCorrection});
        }
        return lines;
    }();
    return rows;
}

// The same readings file read, and the same CSV written from numbers found beforehand.
void BM_ReadingsReadAndWritten(benchmark::State& state) {
    const Files& files = BenchFiles();
    const auto& rows = ResultNumbers();
    std::size_t bytes = 0;
    // The columns' numbers written as the command writes them: a level to twelve decimals.
    std::array<bool, 7> decibel{};
    for (std::size_t i = 0; i < decibel.size(); ++i) {
        decibel[i] = DecibelUnit(ReadingColumns()[i].unit);
    }
    for (auto _ : state) {
        const std::vector<Reading> readings = ReadReadings(files.readings);
        benchmark::DoNotOptimize(readings.data());
        std::string out;
        out.reserve(rows.size() * 112);
        out += ReadingCsvHeader();
        char buffer[32];
        for (const Line& line : rows) {
            for (std::size_t i = 0; i < line.numbers.size(); ++i) {
                out.append(buffer, DisplayNumberChars(buffer, buffer + sizeof buffer,
                                                      line.numbers[i], decibel[i]));
                out += ',';
            }
            out += line.verdict;
            out += ',';
            out += line.detector;
            out += ',';
            out.append(buffer,
                       DisplayNumberChars(buffer, buffer + sizeof buffer, line.conversion, true));
            out += '\n';
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadingsReadAndWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    ResultNumbers();
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintRatio("BM_EmissionCsv/min_time:2.000", "BM_ReadingsReadAndWritten/min_time:2.000",
                        2.0);
    std::error_code ignored;
    std::filesystem::remove_all(BenchFiles().folder, ignored);
    benchmark::Shutdown();
    return 0;
}
