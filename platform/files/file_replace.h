// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zantrix {

// Why a file could not be written: the file the caller named and the system's reason.
struct FileError {
    std::filesystem::path path;
    std::error_code code;

    std::string Reason() const { return code.message(); }
};

// Puts `bytes` into the file at `path`, creating it or replacing what it held, so that at every
// moment the path holds either the complete old file or the complete new one: the bytes go into
// a new file in the same folder, are flushed to the disk, and that file is then renamed over the
// old one. A crash, a kill or a full disk on the way leaves the old file as it was (and at worst
// a hidden ".zantrix-*.tmp" file beside it).
//
// A replaced file keeps its permission bits. A path that is a symbolic link replaces the file the
// link points to. An existing file without write permission for its owner, or a folder, is not
// replaced: the result is then "permission denied" or "is a directory".
//
// Where the new file cannot be made because the folder may not be written (no permission, a
// read-only mount) while the file itself exists, the file is written in place instead: opened
// without being created, truncated, written and synced. That is not atomic, but it is what a
// user who may change the file and not its folder can do; any failure of it is reported.
//
// `beforeRename` runs once the new file is complete and synced, just before the rename; tests use
// it to stop the process at the one moment where both files exist.
std::optional<FileError> ReplaceFileContents(const std::filesystem::path& path,
                                             std::string_view bytes,
                                             const std::function<void()>& beforeRename = {});

// The points where tests step into a replacement.
struct ReplaceSeams {
    std::function<void()> beforeRename;
    // Creates the new file exclusively and returns its descriptor, or -1 with errno set; the
    // default is open(2) with O_CREAT | O_EXCL. Tests running as root, whom no folder permission
    // stops, refuse here.
    std::function<int(const std::filesystem::path& temporary)> createTemporary;
};
std::optional<FileError> ReplaceFileContents(const std::filesystem::path& path,
                                             std::string_view bytes, const ReplaceSeams& seams);

}  // namespace zantrix
