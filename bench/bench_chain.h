// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measurement chain the EMC benchmarks read: four tables of 1000 points over 30 MHz to 1 GHz
// (an antenna factor, two cables, a preamplifier), each value wandering so that every lookup
// interpolates, and the chain file naming them.
#include <filesystem>
#include <fstream>
#include <string>

namespace zantrix::bench {

inline constexpr double kChainLowest = 30e6;
inline constexpr double kChainHighest = 1e9;

inline void WriteBenchFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A table of 1000 points spread evenly over the band, its value wandering around `around`.
inline std::string BenchTable(const char* header, double around) {
    constexpr int kTablePoints = 1000;
    std::string text = std::string(header) + "\n";
    for (int i = 0; i < kTablePoints; ++i) {
        const double f = kChainLowest + (kChainHighest - kChainLowest) * i / (kTablePoints - 1);
        text += std::to_string(f) + "," + std::to_string(around + 0.001 * (i % 97)) + "\n";
    }
    return text;
}

// Writes the four tables and the chain file into `folder`; gives the chain file's path.
inline std::filesystem::path WriteBenchChain(const std::filesystem::path& folder) {
    WriteBenchFile(folder / "af.csv", BenchTable("Frequency [Hz],AF [dB/m]", 15.0));
    WriteBenchFile(folder / "cable1.csv", BenchTable("Frequency [Hz],Loss [dB]", 1.5));
    WriteBenchFile(folder / "cable2.csv", BenchTable("Frequency [Hz],Loss [dB]", 0.5));
    WriteBenchFile(folder / "preamp.csv", BenchTable("Frequency [Hz],Gain [dB]", 30.0));
    const std::filesystem::path chain = folder / "chain.json";
    WriteBenchFile(chain, R"({"elements": [
        {"kind": "antenna-factor", "file": "af.csv"},
        {"kind": "cable", "file": "cable1.csv"},
        {"kind": "cable", "file": "cable2.csv"},
        {"kind": "amplifier", "file": "preamp.csv"}]})");
    return chain;
}

}  // namespace zantrix::bench
