// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_sink.h"

namespace zantrix::cli {

OutputSink::OutputSink(std::FILE* out, std::size_t chunk) : out_(out), chunk_(chunk) {
    // Room for a chunk and the row that fills it, so that the text is not copied as it grows.
    pending_.reserve(chunk_ + chunk_ / 4);
}

void OutputSink::Pass() {
    if (pending_.size() >= chunk_) {
        Write();
    }
}

bool OutputSink::Finish() {
    Write();
    return !failed_;
}

// Each chunk goes on to the system at once, so that a full disk is known at the chunk that
// meets it, not at the end.
void OutputSink::Write() {
    if (!failed_ && (std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size() ||
                     std::fflush(out_) != 0)) {
        failed_ = true;
    }
    pending_.clear();
}

}  // namespace zantrix::cli
