// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zantrix::cli {

// An answer written as it is made, in chunks of about a mebibyte, so that millions of rows never
// stand in memory at once. Append to Text() (or with Append) and call Pass() after each row;
// Finish() writes the rest and flushes the stream. Nothing reaches the stream before the first
// chunk is full: a subcommand that checks its inputs before its first row writes nothing when it
// refuses them. Once a write fails the sink writes nothing more and Failed() says so, so that the
// writer can stop computing.
class OutputSink {
  public:
    explicit OutputSink(std::FILE* out, std::size_t chunk = std::size_t{1} << 20);
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    std::string& Text() { return pending_; }
    void Append(std::string_view text) { pending_ += text; }
    // Writes what is pending, and flushes the stream, once it has reached the chunk's size.
    void Pass();
    // Writes what is pending and flushes the stream; false when a write failed, now or before.
    bool Finish();
    bool Failed() const { return failed_; }

  private:
    void Write();

    std::FILE* out_;
    std::size_t chunk_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace zantrix::cli
