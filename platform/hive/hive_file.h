// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/hive/hive_document.h"

namespace zantrix::hive {

// Reads and parses a hive file; nothing when it cannot be read. Needs no lock: writers replace
// the file by renaming a complete new one over it.
std::optional<Document> ReadHiveFile(const std::filesystem::path& file);

// The same through a small cache: a file whose device, inode, size and modification time are
// unchanged since it was last read is not read and parsed again (a replaced file is a new inode).
// Nothing when the file cannot be read.
std::shared_ptr<const Document> LoadHiveFile(const std::filesystem::path& file);

enum class FileStatus {
    Ok,
    Missing,      // no such file: a hive is never created here
    NotRegistry,  // the file is not a Wine registry text and is left alone
    Denied,       // no permission to read it or to write into its folder
    IoError,      // reading or writing failed otherwise
};

struct UpdateResult {
    FileStatus file = FileStatus::Ok;
    EditStatus edit = EditStatus::Unchanged;
};

// Changes a hive file: takes an exclusive advisory lock (flock) on it, reads it, applies `edit`,
// and when the edit reports Done writes the new text into a temporary file in the same folder,
// flushes it to disk and renames it over the hive before the lock is released. Two writers
// therefore never lose each other's changes, and a crash at any point leaves either the old or
// the new file. A hive reached through a symbolic link is replaced at the link's target.
UpdateResult UpdateHiveFile(const std::filesystem::path& file,
                            const std::function<EditStatus(Document&)>& edit);

}  // namespace zantrix::hive
