// SPDX-License-Identifier: GPL-3.0-or-later
// The emission command on 1,000,000 readings through a four-element chain of 1000-point tables
// (antenna factor, two cables, a preamplifier), written as CSV to memory, against reading the
// same readings file and writing the same readings back as CSV without the chain. The command's
// cost over that is the chain's four table lookups, the limit and the five more columns a
// reading. Target: at most twice the plain read and write.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/target_reporter.h"
#include "cli/emission_command.h"
#include "emc/emission_results.h"

namespace {

using namespace zantrix;

constexpr std::size_t kReadings = 1'000'000;
constexpr std::size_t kTablePoints = 1000;
constexpr double kLowest = 30e6;
constexpr double kHighest = 1e9;

struct Files {
    std::filesystem::path folder;
    std::filesystem::path chain;
    std::filesystem::path readings;
};

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A table of kTablePoints points spread evenly over the band, its value wandering around
// `around` so that every lookup interpolates.
std::string Table(const char* header, double around) {
    std::string text = std::string(header) + "\n";
    for (std::size_t i = 0; i < kTablePoints; ++i) {
        const double f = kLowest + (kHighest - kLowest) * static_cast<double>(i) /
                                       static_cast<double>(kTablePoints - 1);
        text += std::to_string(f) + "," +
                std::to_string(around + 0.001 * static_cast<double>(i % 97)) + "\n";
    }
    return text;
}

const Files& BenchFiles() {
    static const Files files = [] {
        Files f;
        f.folder = std::filesystem::temp_directory_path() /
                   ("zantrix-emission-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f.folder);
        Write(f.folder / "af.csv", Table("Frequency [Hz],AF [dB/m]", 15.0));
        Write(f.folder / "cable1.csv", Table("Frequency [Hz],Loss [dB]", 1.5));
        Write(f.folder / "cable2.csv", Table("Frequency [Hz],Loss [dB]", 0.5));
        Write(f.folder / "preamp.csv", Table("Frequency [Hz],Gain [dB]", 30.0));
        f.chain = f.folder / "chain.json";
        Write(f.chain, R"({"elements": [
            {"kind": "antenna-factor", "file": "af.csv"},
            {"kind": "cable", "file": "cable1.csv"},
            {"kind": "cable", "file": "cable2.csv"},
            {"kind": "amplifier", "file": "preamp.csv"}]})");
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
        Write(f.readings, readings);
        return f;
    }();
    return files;
}

void BM_EmissionCsv(benchmark::State& state) {
    const Files& files = BenchFiles();
    cli::EmissionCommandLine commandLine;
    commandLine.chain = files.chain.string();
    commandLine.readings = files.readings.string();
    commandLine.limit = "cispr32-b";
    commandLine.distance = "3m";
    commandLine.format = cli::Format::Csv;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const cli::CommandAnswer answer = cli::AnswerEmission(commandLine);
        bytes = answer.text.size();
        benchmark::DoNotOptimize(answer.text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EmissionCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same readings file read, and its readings written back as CSV.
void BM_ReadingsReadAndWritten(benchmark::State& state) {
    const Files& files = BenchFiles();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<Reading> readings = ReadReadings(files.readings);
        std::string out = "Frequency [Hz],Level [dBuV]\n";
        char buffer[32];
        for (const Reading& reading : readings) {
            out.append(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, reading.frequency).ptr);
            out += ',';
            out.append(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, reading.level_dBuV).ptr);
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
    BenchFiles();
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintRatio("BM_EmissionCsv/min_time:2.000", "BM_ReadingsReadAndWritten/min_time:2.000",
                        2.0);
    std::error_code ignored;
    std::filesystem::remove_all(BenchFiles().folder, ignored);
    benchmark::Shutdown();
    return 0;
}
