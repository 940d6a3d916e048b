// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace zantrix {

namespace {

FileError ErrorFromErrno(const std::filesystem::path& path, int error) {
    return FileError{path, std::error_code(error, std::generic_category())};
}

// A name for the new file that no other writer uses at the same time; O_EXCL settles any clash.
std::string TemporaryName(unsigned attempt) {
    static unsigned counter = 0;
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long mixed = ticks ^ (static_cast<unsigned long long>(::getpid()) << 32) ^
                                     (++counter * 0x9E3779B9ull) ^ attempt;
    char name[40];
    std::snprintf(name, sizeof name, ".zantrix-%08llx.tmp", mixed & 0xFFFFFFFFull);
    return name;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is complete
// either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int CreateExclusive(const std::filesystem::path& temporary) {
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// The folder refuses new files, whoever owns the file in it.
bool FolderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Writes bytes over the existing file at target: never creates it, truncates, writes, syncs.
std::optional<FileError> WriteInPlace(const std::filesystem::path& path,
                                      const std::filesystem::path& target, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return ErrorFromErrno(path, errno);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return ErrorFromErrno(path, error);
    }
    if (::close(fd) != 0) {
        return ErrorFromErrno(path, errno);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ReplaceFileContents(const std::filesystem::path& path,
                                             std::string_view bytes,
                                             const std::function<void()>& beforeRename) {
    return ReplaceFileContents(path, bytes, ReplaceSeams{beforeRename, {}});
}

std::optional<FileError> ReplaceFileContents(const std::filesystem::path& path,
                                             std::string_view bytes, const ReplaceSeams& seams) {
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) {
            target = std::move(resolved);
        }
    }

    std::optional<mode_t> keptMode;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            return ErrorFromErrno(path, EISDIR);
        }
        // A file its owner marked read-only stays as it is, as it would for a plain overwrite.
        if ((old.st_mode & S_IWUSR) == 0) {
            return ErrorFromErrno(path, EACCES);
        }
        keptMode = old.st_mode & 07777;
    }

    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    int fd = -1;
    const auto createTemporary = seams.createTemporary ? seams.createTemporary : CreateExclusive;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
        temporary = folder / TemporaryName(attempt);
        fd = createTemporary(temporary);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
            const int error = errno;
            if (keptMode && FolderRefusesNewFiles(error)) {
                return WriteInPlace(path, target, bytes);
            }
            return ErrorFromErrno(path, error);
        }
    }

    const auto fail = [&](int error, bool open) {
        if (open) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        return ErrorFromErrno(path, error);
    };
    if (keptMode && ::fchmod(fd, *keptMode) != 0) {
        return fail(errno, true);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return fail(errno, true);
    }
    if (::close(fd) != 0) {
        return fail(errno, false);
    }
    if (seams.beforeRename) {
        seams.beforeRename();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno, false);
    }
    SyncFolder(folder);
    return std::nullopt;
}

}  // namespace zantrix
