#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ok {

namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

constexpr std::string_view kTempMark = ".tmp";

std::string TempSuffix(unsigned n) { return std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(n); }

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's pid when name is "<something>.tmp<pid>-<n>", else 0.
pid_t TempWriter(std::string_view name) {
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1))) return 0;
    const long pid = std::stol(std::string(rest.substr(0, dash)));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

namespace {

// The temporary file of one write, made and flushed; empty (and the reason in error) on failure.
fs::path WriteTemporary(const fs::path& path, std::string_view bytes, std::string& error) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    tmp += TempSuffix(counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(&error, "open " + tmp.string());
        return {};
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    const char* failed = nullptr;
    while (left > 0 && failed == nullptr) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) failed = "write ";
            continue;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (failed == nullptr && ::fsync(fd) != 0) failed = "fsync ";
    if (failed != nullptr) {
        Fail(&error, failed + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return {};
    }
    if (::close(fd) != 0) {
        Fail(&error, "close " + tmp.string());
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}

}  // namespace

void WriteFilesAtomic(std::span<AtomicWrite> files) {
    std::vector<fs::path> temporaries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) temporaries[i] = WriteTemporary(files[i].path, files[i].bytes, files[i].error);
    std::vector<fs::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (temporaries[i].empty()) continue;
        if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            Fail(&files[i].error, "rename " + temporaries[i].string());
            ::unlink(temporaries[i].c_str());
            continue;
        }
        files[i].written = true;
        fs::path folder = files[i].path.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const fs::path& folder : folders) SyncFolder(folder);
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    AtomicWrite write{path, bytes, false, {}};
    WriteFilesAtomic(std::span(&write, 1));
    if (!write.written && error) *error = write.error;
    return write.written;
}

int SweepInterruptedWrites(const fs::path& folder) {
    // The folder is opened once without following a link; every later step is relative to it.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = TempWriter(entry->d_name);
        if (writer == 0) continue;
        // A writer still running (this process, or another game on the same folder) keeps its file.
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno == EPERM) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) SyncFolder(folder);
    return removed;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    // One sized read instead of a stream copy: the balance document is read at every start.
    // Non-blocking, so that a pipe where a file should be is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    for (;;) {
        // The file may have grown since fstat: keep reading until the end.
        if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

}  // namespace ok
