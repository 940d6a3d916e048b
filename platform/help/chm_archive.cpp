// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_archive.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/help/chm_context_map.h"

namespace zantrix {

namespace {

// ---- The child process: chmlib reads the archive and writes its files to the pipe.

struct DumpState {
    // total and count are checked against the archive limits before each object is sent; failed
    // records that the pipe refused a write.
    chmFile* handle;
    int fd;
    std::uint64_t total = 0;
    std::size_t count = 0;
    bool failed = false;
};

// A zero-byte write counts as failure, so the loop cannot spin without progress.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Called once for each archive entry; it skips empty names, names that fill the whole buffer
// without a terminator, names over the limit and folder entries ending in '/'.
int DumpObject(chmFile* handle, chmUnitInfo* info, void* context) {
    auto* state = static_cast<DumpState*>(context);
    const std::size_t length = strnlen(info->path, sizeof info->path);
    if (length == 0 || length >= sizeof info->path || length > kMaxChmPathLength ||
        info->path[length - 1] == '/') {
        return CHM_ENUMERATOR_CONTINUE;
    }
    // An object that would pass a limit is skipped, not fatal, so later smaller objects may still
    // fit.
    if (info->length > kMaxChmObjectBytes || state->total + info->length > kMaxChmTotalBytes ||
        state->count + 1 > kMaxChmObjects) {
        return CHM_ENUMERATOR_CONTINUE;
    }
    // A zero-length object skips the retrieval and is still sent as a record without bytes.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(info->length));
    if (!data.empty() &&
        chm_retrieve_object(handle, info, data.data(), 0, static_cast<LONGINT64>(data.size())) !=
            static_cast<LONGINT64>(data.size())) {
        return CHM_ENUMERATOR_CONTINUE;  // an object that cannot be read is left out
    }
    state->total += data.size();
    ++state->count;
    std::vector<std::uint8_t> record;
    AppendObjectRecord(record, std::string_view(info->path, length), data);
    // A refused write ends the enumeration, and the exit status of 1 tells the program the stream
    // is incomplete.
    if (!WriteAll(state->fd, record)) {
        state->failed = true;
        return CHM_ENUMERATOR_FAILURE;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

[[noreturn]] void DumpArchive(const char* file, int fd, pid_t program) {
    // A fault ends the child plainly, whatever handlers the program (or a sanitizer) installed.
    // A reader caught in a loop is killed by the program after kReadTimeoutMilliseconds, or by
    // the processor-time limit, or when the program itself ends.
    for (int sig : {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGXCPU}) {
        signal(sig, SIG_DFL);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the program ended before prctl took effect, the child already has another parent and
    // would outlive it, so it leaves at once.
    if (getppid() != program) {
        _exit(1);
    }
    // After five seconds of processor time the child gets SIGXCPU, whose default action, restored
    // above, ends it.
    const rlimit cpu{5, 5};
    setrlimit(RLIMIT_CPU, &cpu);
    chmFile* handle = chm_open(file);
    if (!handle) {
        _exit(1);
    }
    DumpState state{handle, fd};
    chm_enumerate(handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES,
                  DumpObject, &state);
    chm_close(handle);
    _exit(state.failed ? 1 : 0);
}

// ---- The program: runs the child, takes the stream and checks it.

std::optional<ChmObjects> ReadObjects(const std::filesystem::path& file) {
    const std::string name = file.string();
    const pid_t program = getpid();
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of any program the process later executes.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        DumpArchive(name.c_str(), fds[1], program);
    }
    // The program must drop its write end, or read would never see end of file after the child
    // exits.
    close(fds[1]);

    // The longest stream a child within the limits can write: every allowed byte, plus 8 bytes and
    // a longest path for each object.
    constexpr std::size_t kMaxStream = kMaxChmTotalBytes + kMaxChmObjects * (8 + kMaxChmPathLength);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(ChmArchive::kReadTimeoutMilliseconds);
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> buffer(1 << 16);
    bool complete = false;
    // Only end of file marks the stream complete; the deadline, a poll or read error, or a stream
    // over kMaxStream ends the loop without it.
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        const ssize_t n = read(fds[0], buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        if (n == 0) {
            complete = true;
            break;
        }
        stream.insert(stream.end(), buffer.begin(), buffer.begin() + n);
        if (stream.size() > kMaxStream) {
            break;
        }
    }
    close(fds[0]);
    // The child may be stuck or still writing; with the read end closed, its next write fails too.
    if (!complete) {
        kill(child, SIGKILL);
    }
    int status = 0;
    // The wait is retried on EINTR so that the child is always reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Both the end of the stream and a zero exit are needed, so a child killed by a signal after
    // closing its pipe is rejected.
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return ParseObjectRecords(stream);
}

}  // namespace

// Every object is read into memory here, so the archive keeps no open handle and all later lookups
// are map searches.
std::unique_ptr<ChmArchive> ChmArchive::Open(const std::filesystem::path& file) {
    std::error_code error;
    // A regular file only: chmlib would block on a pipe and fail late on a folder.
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    std::optional<ChmObjects> objects = ReadObjects(file);
    if (!objects) {
        return nullptr;
    }
    return std::unique_ptr<ChmArchive>(new ChmArchive(std::move(*objects), file));
}

ChmArchive::ChmArchive(ChmObjects objects, std::filesystem::path file)
    : objects_(std::move(objects)), file_(std::move(file)) {}

// The asked path is lowercased before the search, as in Read.
bool ChmArchive::Contains(const std::string& path) const {
    return objects_.count(LowerCasePath(path)) > 0;
}

std::optional<std::vector<std::uint8_t>> ChmArchive::Read(const std::string& path) const {
    const auto it = objects_.find(LowerCasePath(path));
    if (it == objects_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Both tables are needed; FindContextTopic gives the stored path for the number, and
// ResolveTopicPath checks candidate paths through Contains.
std::optional<std::string> ChmArchive::TopicForContext(std::uint32_t context) const {
    const auto ivb = objects_.find("/#ivb");
    const auto strings = objects_.find("/#strings");
    if (ivb == objects_.end() || strings == objects_.end()) {
        return std::nullopt;
    }
    const auto stored = FindContextTopic(ivb->second, strings->second, context);
    if (!stored) {
        return std::nullopt;
    }
    return ResolveTopicPath(*stored, [this](const std::string& path) { return Contains(path); });
}

// An archive without "/#system" gives a default ChmSystemInfo.
ChmSystemInfo ChmArchive::SystemInfo() const {
    const auto system = objects_.find("/#system");
    return system == objects_.end() ? ChmSystemInfo{} : ReadSystemInfo(system->second);
}

std::vector<SitemapEntry> ChmArchive::Contents() const {
    return Sitemap(SystemInfo().contentsFile, ".hhc");
}

std::vector<SitemapEntry> ChmArchive::Index() const {
    return Sitemap(SystemInfo().indexFile, ".hhk");
}

// The file named in the system info wins; otherwise the first top-level object in the map's order
// with the extension is used: "/toc.hhc" matches, "/sub/toc.hhc" and "/.hhc" do not.
std::vector<SitemapEntry> ChmArchive::Sitemap(const std::string& named,
                                              const char* extension) const {
    auto it = named.empty() ? objects_.end() : objects_.find(LowerCasePath(ArchivePath(named)));
    if (it == objects_.end()) {
        const std::string_view ext(extension);
        it = std::find_if(objects_.begin(), objects_.end(), [ext](const auto& object) {
            const std::string& path = object.first;
            return path.size() > ext.size() + 1 && path.find('/', 1) == std::string::npos &&
                   path.ends_with(ext);
        });
    }
    if (it == objects_.end()) {
        return {};
    }
    return ParseSitemap(
        std::string_view(reinterpret_cast<const char*>(it->second.data()), it->second.size()));
}

// Drops any fragment, turns backslashes into slashes and adds a leading slash:
// "html\intro.htm#top" gives "/html/intro.htm", while "#top" gives an empty path.
std::string ArchivePath(const std::string& local) {
    std::string path = local.substr(0, local.find('#'));
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) {
        return path;
    }
    return path.front() == '/' ? path : "/" + path;
}

}  // namespace zantrix
