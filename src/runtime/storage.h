#pragma once
// Where saved files live. Every write is atomic: a reader sees the old file or the new one, never half.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rt {

using Bytes = std::vector<std::uint8_t>;

enum class ReadResult { Ok, Missing, Unreadable };

class Storage {
  public:
    virtual ~Storage() = default;
    virtual ReadResult read(const std::string& name, Bytes& out) = 0;
    // False when nothing was written (the old file, if any, stays whole).
    virtual bool write(const std::string& name, const Bytes& data) = 0;
    virtual bool exists(const std::string& name) = 0;
    // Keeps a copy of the file beside it under name + suffix (for files that could not be read).
    virtual bool keep_aside(const std::string& name, const std::string& suffix) = 0;
};

// Files in memory, for tests and headless runs. Faults can be switched on to test failure paths.
class MemoryStorage : public Storage {
  public:
    ReadResult read(const std::string& name, Bytes& out) override;
    bool write(const std::string& name, const Bytes& data) override;
    bool exists(const std::string& name) override { return files.count(name) > 0; }
    bool keep_aside(const std::string& name, const std::string& suffix) override;

    std::map<std::string, Bytes> files;
    bool fail_writes = false;
    bool fail_reads = false;
    int writes = 0;
};

// Files in a folder on disk. A write goes to a temporary file named with the process id, is flushed
// and synced, the previous file is kept as "<name>.bak", and the temporary is renamed over the file.
class DirectoryStorage : public Storage {
  public:
    explicit DirectoryStorage(std::string folder);
    ReadResult read(const std::string& name, Bytes& out) override;
    bool write(const std::string& name, const Bytes& data) override;
    bool exists(const std::string& name) override;
    bool keep_aside(const std::string& name, const std::string& suffix) override;
    const std::string& folder() const { return folder_; }

    // For tests: a write stops after this many bytes of the temporary file, as a crash or a full
    // disk would (negative: no fault).
    long fail_after_bytes = -1;

  private:
    std::string path(const std::string& name) const;
    std::string folder_;
};

// The save folder of this game on the desktop: $KIBBET_SAVE_DIR, else $XDG_DATA_HOME/<game>/,
// else ~/.local/share/<game>/.
std::string default_save_folder(const std::string& game);

// A plain file name without folders (saved files never leave the save folder).
bool safe_file_name(const std::string& name);

} // namespace rt
