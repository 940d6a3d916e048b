// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_sink.h"

namespace zantrix::cli {

OutputSink::OutputSink(std::FILE* out, std::size_t chunk) : out_(out), chunk_(chunk) {
    pending_.reserve(chunk_ + chunk_ / 4);
}

void OutputSink::Pass() {
    if (pending_.size() >= chunk_) {
        Write();
    }
}

bool OutputSink::Finish() {
    Write();
    if (!failed_ && std::fflush(out_) != 0) {
        failed_ = true;
    }
    return !failed_;
}

void OutputSink::Write() {
    if (!failed_ && !pending_.empty() &&
        std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size()) {
        failed_ = true;
    }
    pending_.clear();
}

}  // namespace zantrix::cli
