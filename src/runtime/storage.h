#pragma once
// Where saved files live. Every write is atomic: a reader sees the old file or the new one, never half.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Bytes = std::vector<std::uint8_t>;

enum class ReadResult { Ok, Missing, Unreadable };

// No saved file comes near this: anything larger is refused as unreadable without being read.
inline constexpr std::size_t max_file_bytes = std::size_t{1} << 20;
inline constexpr std::string_view backup_suffix = ".bak";
inline constexpr std::string_view corrupt_suffix = ".corrupt";

class Storage {
  public:
    virtual ~Storage() = default;
    // Only a regular file of at most max_file_bytes, read whole, is Ok; a missing one is Missing;
    // anything else (a folder, a pipe, a device, a read error) is Unreadable. Never throws.
    virtual ReadResult read(const std::string& name, Bytes& out) = 0;
    virtual bool exists(const std::string& name) = 0;
    // Replaces `name` atomically, keeping the last version known to be whole as "<name>.bak". False when
    // the new version was not written durably; the previous one then stays whole.
    virtual bool write(const std::string& name, const Bytes& data) = 0;
    // `data` was loaded from `name` and checked whole: the next write keeps it as the backup.
    virtual void vouch(const std::string& name, Bytes data) = 0;
    // Moves a file that failed to load out of the way, renamed to "<name>.corrupt" (or the first free
    // "<name>.corrupt.N"), so that no later save replaces it. False when it could not be moved.
    virtual bool keep_aside(const std::string& name) = 0;
    // Why the last write that failed failed, in the system's words ("open: Read-only file system");
    // empty when no reason is known.
    virtual std::string failure() const { return {}; }
};

// The save protocol over files that can each be replaced atomically. When a whole version of a file is
// known (one written here, or one vouched for after a load), a write first writes that version as
// "<name>.bak", atomically too, so the backup only ever holds a version known to be whole; then the
// file itself.
class BackedStorage : public Storage {
  public:
    bool write(const std::string& name, const Bytes& data) override;
    void vouch(const std::string& name, Bytes data) override;

  protected:
    // One file replaced atomically, nothing else touched.
    virtual bool replace(const std::string& name, const Bytes& data) = 0;
    // Makes the renames of the writes so far durable.
    virtual bool sync() { return true; }

  private:
    std::map<std::string, Bytes> whole_;
};

// Files in memory, for tests and headless runs. Faults can be switched on to test failure paths.
class MemoryStorage : public BackedStorage {
  public:
    ReadResult read(const std::string& name, Bytes& out) override;
    bool exists(const std::string& name) override { return files.count(name) > 0; }
    bool keep_aside(const std::string& name) override;

    std::map<std::string, Bytes> files;
    bool fail_writes = false;
    bool fail_reads = false;
    bool fail_renames = false;
    int writes = 0; // whole saves written (backups not counted)

  protected:
    bool replace(const std::string& name, const Bytes& data) override;
};

// Files in a folder on disk. A file is written to a temporary "<name>.<pid>.tmp" created exclusively
// (never through a symlink), synced and renamed over the file; the folder is synced after the renames.
// Temporaries left by processes that no longer run are removed when the storage is opened.
class DirectoryStorage : public BackedStorage {
  public:
    explicit DirectoryStorage(std::string folder);
    ReadResult read(const std::string& name, Bytes& out) override;
    bool exists(const std::string& name) override;
    bool keep_aside(const std::string& name) override;
    std::string failure() const override { return failure_; }
    const std::string& folder() const { return folder_; }

    // For tests: a write stops after this many bytes of the temporary file, as a crash or a full
    // disk would (negative: no fault).
    long fail_after_bytes = -1;
    // For tests: asked before each step of a read or a write ("open", "stat", "read", "write", "fsync",
    // "close", "rename", "sync folder"); a non-zero answer fails that step with that errno.
    std::function<int(std::string_view step)> fault;

  protected:
    bool replace(const std::string& name, const Bytes& data) override;
    bool sync() override;

  private:
    std::string path(const std::string& name) const;
    bool step_fails(std::string_view step);
    // Keeps the reason of the step that failed, from errno; returns false.
    bool failed(std::string_view step);
    void remove_stale_temporaries();
    std::string folder_;
    std::string failure_;
};

// A file from outside the game (a save, an input script): only a regular file of at most max_file_bytes,
// read whole, is Ok; nothing at `path` is Missing; anything else (a folder, a pipe, a device, a read
// error) is Unreadable, and a pipe or device is never waited on. Never throws.
ReadResult read_regular_file(const std::string& path, Bytes& out);

// The save folder of this game on the desktop: $KIBBET_SAVE_DIR, else $XDG_DATA_HOME/<game>/,
// else ~/.local/share/<game>/.
std::string default_save_folder(const std::string& game);

// A plain file name without folders (saved files never leave the save folder).
bool safe_file_name(const std::string& name);

} // namespace rt
