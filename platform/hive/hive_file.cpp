// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hive/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace zantrix::hive {

namespace {

// Closes a file descriptor when it goes out of scope (which also drops its flock).
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

FileStatus StatusOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileStatus::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileStatus::Denied;
        default:
            return FileStatus::IoError;
    }
}

bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Removes what writers killed between creating their temporary file and renaming it left behind.
// Runs under the lock: no live writer has a temporary file then.
void RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
    const std::string stem = "." + target.filename().string() + ".";
    std::error_code error;
    std::filesystem::directory_iterator it(target.parent_path(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0 &&
            it->is_regular_file(ignored)) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// Writes text into a new temporary file beside target, flushed to disk, and renames it over
// target. On failure the temporary file is removed and target is untouched.
FileStatus ReplaceFile(const std::filesystem::path& target, const std::string& text,
                       const struct stat& original) {
    const std::filesystem::path folder = target.parent_path();
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    Fd out(::mkstemp(temp.data()));
    if (out.get() < 0) {
        return StatusOf(errno);
    }
    const auto fail = [&](int error) {
        out.Reset();
        ::unlink(temp.c_str());
        return StatusOf(error);
    };
    // The new file keeps the old one's permissions and, where allowed, its owner.
    if (::fchmod(out.get(), original.st_mode & 07777) != 0) {
        return fail(errno);
    }
    if (::fchown(out.get(), original.st_uid, original.st_gid) != 0) {
        // Only a privileged writer can hand a file to another owner; the file stays ours.
    }
    if (!WriteAll(out.get(), text) || ::fsync(out.get()) != 0) {
        return fail(errno);
    }
    if (::close(out.Release()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return StatusOf(error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return StatusOf(error);
    }
    // Make the rename itself durable.
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return FileStatus::Ok;
}

}  // namespace

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& st) {
    return Identity{st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec),
                    st.st_mtim.tv_nsec};
}

std::optional<Document> Read(const std::filesystem::path& file, Identity* identity) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    std::string text;
    if (!ReadAll(fd.get(), text)) {
        return std::nullopt;
    }
    if (identity) {
        *identity = IdentityOf(st);
    }
    return Document::Parse(text);
}

}  // namespace

std::optional<Document> ReadHiveFile(const std::filesystem::path& file) {
    return Read(file, nullptr);
}

std::shared_ptr<const Document> LoadHiveFile(const std::filesystem::path& file) {
    struct Entry {
        Identity identity;
        std::shared_ptr<const Document> document;
    };
    static std::mutex mutex;
    static std::map<std::filesystem::path, Entry> cache;

    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.find(file);
        if (it != cache.end() && it->second.identity == IdentityOf(st)) {
            return it->second.document;
        }
    }
    Identity identity;
    auto document = Read(file, &identity);
    if (!document) {
        return nullptr;
    }
    auto shared = std::make_shared<const Document>(std::move(*document));
    const std::lock_guard<std::mutex> lock(mutex);
    if (cache.size() >= 8) {
        cache.clear();  // a prefix has three hives; more means the prefix changed
    }
    cache[file] = Entry{identity, shared};
    return shared;
}

UpdateResult UpdateHiveFile(const std::filesystem::path& file,
                            const std::function<EditStatus(Document&)>& edit) {
    UpdateResult result;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error) {
        result.file = StatusOf(error.value());
        return result;
    }
    // Another writer may rename a new file over the one we locked while we waited for the lock;
    // then the lock guards a file nobody reads any more, and we start again with the new one.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        Fd fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) {
            result.file = StatusOf(errno);
            return result;
        }
        int locked;
        do {
            locked = ::flock(fd.get(), LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            result.file = StatusOf(errno);
            return result;
        }
        struct stat held {};
        struct stat current {};
        if (::fstat(fd.get(), &held) != 0) {
            result.file = StatusOf(errno);
            return result;
        }
        if (::stat(target.c_str(), &current) != 0) {
            if (errno == ENOENT) {
                continue;
            }
            result.file = StatusOf(errno);
            return result;
        }
        if (held.st_dev != current.st_dev || held.st_ino != current.st_ino) {
            continue;
        }
        if (!S_ISREG(held.st_mode)) {
            result.file = FileStatus::IoError;
            return result;
        }
        std::string text;
        if (!ReadAll(fd.get(), text)) {
            result.file = StatusOf(errno);
            return result;
        }
        Document document = Document::Parse(text);
        if (!document.IsRegistry()) {
            result.file = FileStatus::NotRegistry;
            return result;
        }
        result.edit = edit(document);
        if (result.edit == EditStatus::Done) {
            RemoveStaleTemporaryFiles(target);
            result.file = ReplaceFile(target, document.Serialize(), held);
        }
        return result;
    }
    result.file = FileStatus::IoError;
    return result;
}

}  // namespace zantrix::hive
