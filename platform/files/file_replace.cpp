// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zantrix {

namespace {

// The few file calls the replacement makes, on the C runtime's descriptors of either system.
#ifdef _WIN32
using FileStat = struct _stat64;
int OpenFile(const std::filesystem::path& path, int flags) {
    return ::_wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, std::string_view bytes) {
    return ::_write(fd, bytes.data(),
                    static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
}
int SyncFile(int fd) {
    return ::_commit(fd);
}
int CloseFile(int fd) {
    return ::_close(fd);
}
int StatFile(const std::filesystem::path& path, FileStat& st) {
    return ::_wstat64(path.c_str(), &st);
}
void RemoveFile(const std::filesystem::path& path) {
    ::_wunlink(path.c_str());
}
int ProcessId() {
    return ::_getpid();
}
constexpr int kCreateExclusive = _O_WRONLY | _O_CREAT | _O_EXCL;
constexpr int kTruncateExisting = _O_WRONLY | _O_TRUNC;
constexpr unsigned kOwnerWrite = _S_IWRITE;
#else
using FileStat = struct stat;
int OpenFile(const std::filesystem::path& path, int flags) {
    return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}
long long WriteSome(int fd, std::string_view bytes) {
    return ::write(fd, bytes.data(), bytes.size());
}
int SyncFile(int fd) {
    return ::fsync(fd);
}
int CloseFile(int fd) {
    return ::close(fd);
}
int StatFile(const std::filesystem::path& path, FileStat& st) {
    return ::stat(path.c_str(), &st);
}
void RemoveFile(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}
int ProcessId() {
    return ::getpid();
}
constexpr int kCreateExclusive = O_WRONLY | O_CREAT | O_EXCL;
constexpr int kTruncateExisting = O_WRONLY | O_TRUNC;
constexpr unsigned kOwnerWrite = S_IWUSR;
#endif

FileError ErrorFromErrno(const std::filesystem::path& path, int error) {
    return FileError{path, std::error_code(error, std::generic_category())};
}

// A name for the new file that no other writer uses at the same time; O_EXCL settles any clash.
std::string TemporaryName(unsigned attempt) {
    static unsigned counter = 0;
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long mixed = ticks ^ (static_cast<unsigned long long>(ProcessId()) << 32) ^
                                     (++counter * 0x9E3779B9ull) ^ attempt;
    char name[40];
    std::snprintf(name, sizeof name, ".zantrix-%08llx.tmp", mixed & 0xFFFFFFFFull);
    return name;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long long written = WriteSome(fd, bytes);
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

#ifdef _WIN32
// Renames the new file over the old one; the write-through flag returns once the rename is on
// the disk.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
    return {};
}
#else
// Renames the new file over the old one and makes the rename itself durable. Some file systems
// cannot sync a folder; the file is complete either way, so a failure of that is not reported.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return std::error_code(errno, std::generic_category());
    }
    const std::filesystem::path folder =
        to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return {};
}
#endif

int CreateExclusive(const std::filesystem::path& temporary) {
    return OpenFile(temporary, kCreateExclusive);
}

// The folder refuses new files, whoever owns the file in it.
bool FolderRefusesNewFiles(int error) {
#ifdef EROFS
    if (error == EROFS) {
        return true;
    }
#endif
    return error == EACCES || error == EPERM;
}

// Writes bytes over the existing file at target: never creates it, truncates, writes, syncs.
std::optional<FileError> WriteInPlace(const std::filesystem::path& path,
                                      const std::filesystem::path& target, std::string_view bytes) {
    const int fd = OpenFile(target, kTruncateExisting);
    if (fd < 0) {
        return ErrorFromErrno(path, errno);
    }
    if (!WriteAll(fd, bytes) || SyncFile(fd) != 0) {
        const int error = errno;
        CloseFile(fd);
        return ErrorFromErrno(path, error);
    }
    if (CloseFile(fd) != 0) {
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

    std::optional<unsigned> keptMode;
    FileStat old{};
    if (StatFile(target, old) == 0) {
        if ((old.st_mode & S_IFMT) == S_IFDIR) {
            return ErrorFromErrno(path, EISDIR);
        }
        // A file its owner marked read-only stays as it is, as it would for a plain overwrite.
        if ((old.st_mode & kOwnerWrite) == 0) {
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

    const auto fail = [&](std::error_code error, bool open) {
        if (open) {
            CloseFile(fd);
        }
        RemoveFile(temporary);
        return FileError{path, error};
    };
    const auto errnoCode = [] { return std::error_code(errno, std::generic_category()); };
#ifndef _WIN32
    // Windows keeps no permission bits beyond the read-only flag, which a replaced file lacks.
    if (keptMode && ::fchmod(fd, static_cast<mode_t>(*keptMode)) != 0) {
        return fail(errnoCode(), true);
    }
#endif
    if (!WriteAll(fd, bytes) || SyncFile(fd) != 0) {
        return fail(errnoCode(), true);
    }
    if (CloseFile(fd) != 0) {
        return fail(errnoCode(), false);
    }
    if (seams.beforeRename) {
        seams.beforeRename();
    }
    if (const std::error_code error = RenameOver(temporary, target)) {
        return fail(error, false);
    }
    return std::nullopt;
}

}  // namespace zantrix
