#include "runtime/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace rt {

bool safe_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

ReadResult MemoryStorage::read(const std::string& name, Bytes& out) {
    if (fail_reads) return ReadResult::Unreadable;
    auto it = files.find(name);
    if (it == files.end()) return ReadResult::Missing;
    out = it->second;
    return ReadResult::Ok;
}

bool MemoryStorage::write(const std::string& name, const Bytes& data) {
    if (fail_writes || !safe_file_name(name)) return false;
    files[name] = data;
    ++writes;
    return true;
}

bool MemoryStorage::keep_aside(const std::string& name, const std::string& suffix) {
    auto it = files.find(name);
    if (it == files.end()) return false;
    files[name + suffix] = it->second;
    return true;
}

DirectoryStorage::DirectoryStorage(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
}

std::string DirectoryStorage::path(const std::string& name) const {
    return folder_ + "/" + name;
}

ReadResult DirectoryStorage::read(const std::string& name, Bytes& out) {
    if (!safe_file_name(name)) return ReadResult::Unreadable;
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return exists(name) ? ReadResult::Unreadable : ReadResult::Missing;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ReadResult::Unreadable : ReadResult::Ok;
}

bool DirectoryStorage::exists(const std::string& name) {
    std::error_code ec;
    return safe_file_name(name) && std::filesystem::exists(path(name), ec);
}

bool DirectoryStorage::write(const std::string& name, const Bytes& data) {
    if (!safe_file_name(name)) return false;
    std::string final_path = path(name);
    std::string tmp = final_path + "." + std::to_string(::getpid()) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t limit = fail_after_bytes >= 0 ? static_cast<std::size_t>(fail_after_bytes) : data.size();
    std::size_t done = 0;
    bool ok = true;
    while (done < data.size()) {
        if (done >= limit) {
            ok = false;
            break;
        }
        std::size_t chunk = std::min(data.size() - done, limit - done);
        ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(final_path, ec))
        std::filesystem::copy_file(final_path, final_path + ".bak",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    if (std::rename(tmp.c_str(), final_path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DirectoryStorage::keep_aside(const std::string& name, const std::string& suffix) {
    if (!safe_file_name(name)) return false;
    std::error_code ec;
    std::filesystem::copy_file(path(name), path(name) + suffix,
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

std::string default_save_folder(const std::string& game) {
    if (const char* d = std::getenv("KIBBET_SAVE_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + game;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + game;
    return "./" + game;
}

} // namespace rt
