#include "runtime/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

bool safe_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

namespace {

std::string aside_name(const std::string& name, int n) {
    std::string out = name + std::string(corrupt_suffix);
    return n == 0 ? out : out + "." + std::to_string(n);
}

// Enough spare names for a player whose saves keep failing; past that the file stays where it is.
constexpr int aside_names = 100;

} // namespace

// --- the save protocol, shared by every storage ------------------------------------------------------

bool BackedStorage::write(const std::string& name, const Bytes& data) {
    if (!safe_file_name(name)) return false;
    // The backup first: if it cannot be written, neither is the save, so the file it would have kept
    // is still there, whole.
    if (auto it = whole_.find(name); it != whole_.end())
        if (!replace(name + std::string(backup_suffix), it->second)) return false;
    if (!replace(name, data)) return false;
    whole_[name] = data;
    return sync();
}

void BackedStorage::vouch(const std::string& name, Bytes data) {
    whole_[name] = std::move(data);
}

// --- in memory -----------------------------------------------------------------------------------------

ReadResult MemoryStorage::read(const std::string& name, Bytes& out) {
    if (fail_reads) return ReadResult::Unreadable;
    auto it = files.find(name);
    if (it == files.end()) return ReadResult::Missing;
    if (it->second.size() > max_file_bytes) return ReadResult::Unreadable;
    out = it->second;
    return ReadResult::Ok;
}

bool MemoryStorage::replace(const std::string& name, const Bytes& data) {
    if (fail_writes || !safe_file_name(name)) return false;
    files[name] = data;
    if (!name.ends_with(backup_suffix)) ++writes;
    return true;
}

bool MemoryStorage::keep_aside(const std::string& name) {
    auto it = files.find(name);
    if (it == files.end() || fail_renames) return false;
    for (int n = 0; n < aside_names; ++n) {
        std::string to = aside_name(name, n);
        if (files.count(to)) continue;
        files[to] = std::move(it->second);
        files.erase(it);
        return true;
    }
    return false;
}

// --- on disk -------------------------------------------------------------------------------------------

DirectoryStorage::DirectoryStorage(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    remove_stale_temporaries();
}

std::string DirectoryStorage::path(const std::string& name) const {
    return folder_ + "/" + name;
}

bool DirectoryStorage::step_fails(std::string_view step) {
    if (!fault) return false;
    if (int e = fault(step)) {
        errno = e;
        return true;
    }
    return false;
}

// "<name>.<pid>.tmp" of a process that is gone: what a crash in the middle of a write leaves.
void DirectoryStorage::remove_stale_temporaries() {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.ends_with(".tmp")) continue;
        const std::string stem = file.substr(0, file.size() - 4);
        const auto dot = stem.rfind('.');
        if (dot == std::string::npos || dot + 1 == stem.size() || stem.size() - dot > 11) continue;
        long pid = 0;
        bool digits = true;
        for (std::size_t i = dot + 1; i < stem.size(); ++i) {
            digits = digits && stem[i] >= '0' && stem[i] <= '9';
            pid = pid * 10 + (stem[i] - '0');
        }
        if (!digits || pid <= 0) continue;
        const bool running = pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!running) ::unlink(it->path().c_str());
    }
}

namespace {

// Reads `p` as read_regular_file does, asking `fails` before each step (tests make steps fail).
template <class Fails> ReadResult read_file_at(const std::string& p, Bytes& out, Fails fails) {
    // Non-blocking, so that a pipe in the file's place cannot hang the game.
    int fd = fails("open") ? -1 : ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat link {};
        // Nothing there at all is a first start; a dangling link or a file we may not open is not.
        return errno == ENOENT && ::lstat(p.c_str(), &link) != 0 ? ReadResult::Missing
                                                                 : ReadResult::Unreadable;
    }
    struct stat st {};
    ReadResult result = ReadResult::Unreadable;
    if (!fails("stat") && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) <= max_file_bytes) {
        Bytes got;
        got.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t chunk[16384];
        for (;;) {
            ssize_t n = fails("read") ? -1 : ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                result = ReadResult::Ok;
                break;
            }
            got.insert(got.end(), chunk, chunk + n);
            if (got.size() > max_file_bytes) break; // it grew while being read
        }
        if (result == ReadResult::Ok) out = std::move(got);
    }
    ::close(fd);
    return result;
}

} // namespace

ReadResult read_regular_file(const std::string& path, Bytes& out) {
    return read_file_at(path, out, [](std::string_view) { return false; });
}

ReadResult DirectoryStorage::read(const std::string& name, Bytes& out) {
    if (!safe_file_name(name)) return ReadResult::Unreadable;
    return read_file_at(path(name), out, [this](std::string_view step) { return step_fails(step); });
}

bool DirectoryStorage::exists(const std::string& name) {
    struct stat st {};
    return safe_file_name(name) && ::lstat(path(name).c_str(), &st) == 0;
}

bool DirectoryStorage::failed(std::string_view step) {
    failure_ = std::string(step) + ": " + std::strerror(errno);
    return false;
}

bool DirectoryStorage::replace(const std::string& name, const Bytes& data) {
    if (!safe_file_name(name)) return false;
    failure_.clear();
    const std::string final_path = path(name);
    const std::string tmp = final_path + "." + std::to_string(::getpid()) + ".tmp";
    // Created exclusively: a planted file or symlink of that name is never written through. One of
    // ours can only be left by an earlier process that had our id, so it is removed and made anew.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = step_fails("open") ? -1 : ::open(tmp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
    if (fd < 0) return failed("open");
    std::size_t limit = fail_after_bytes >= 0 ? static_cast<std::size_t>(fail_after_bytes) : data.size();
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < data.size()) {
        if (done >= limit) errno = ENOSPC; // the test's cut: what a full disk answers
        if (done >= limit || step_fails("write")) {
            ok = failed("write");
            break;
        }
        std::size_t chunk = std::min(data.size() - done, limit - done);
        ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0)
            ok = failed("write");
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && (step_fails("fsync") || ::fsync(fd) != 0)) ok = failed("fsync");
    const bool close_fails = step_fails("close");
    if ((::close(fd) != 0 || close_fails) && ok) ok = failed("close");
    if (ok && (step_fails("rename") || std::rename(tmp.c_str(), final_path.c_str()) != 0))
        ok = failed("rename");
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool DirectoryStorage::sync() {
    if (step_fails("sync folder")) return failed("sync folder");
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failed("sync folder");
    const bool ok = ::fsync(dir) == 0 || failed("sync folder");
    ::close(dir);
    return ok;
}

bool DirectoryStorage::keep_aside(const std::string& name) {
    if (!safe_file_name(name)) return false;
    for (int n = 0; n < aside_names; ++n) {
        const std::string to = aside_name(name, n);
        if (exists(to)) continue;
        // A rename, never a copy: a file that could not be read cannot be copied either.
        if (step_fails("rename") || std::rename(path(name).c_str(), path(to).c_str()) != 0) return false;
        sync(); // moved either way; the folder's sync only makes it last
        return true;
    }
    return false;
}

std::string default_save_folder(const std::string& game) {
    if (const char* d = std::getenv("KIBBET_SAVE_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + game;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + game;
    return "./" + game;
}

} // namespace rt
