#pragma once
// The save area: asynchronous save and load of byte buffers in named groups, whose results arrive as
// asynchronous events on the game thread one frame later; plus the small synchronous file services
// (existence, creation of marker files, INI files).
#include "runtime/async.h"
#include "runtime/storage.h"

#include <deque>
#include <memory>
#include <string>

namespace rt {

class SaveArea {
  public:
    explicit SaveArea(std::unique_ptr<Storage> storage);
    Storage& storage() { return *storage_; }
    void set_storage(std::unique_ptr<Storage> storage) { storage_ = std::move(storage); }

    // Group options as the caller set them (kept for consoles and for tests to read back).
    void group_begin(const std::string& group);
    void group_option(const std::string& name, const nlohmann::json& value);
    // Queues the save of `data` as `file` in the open group.
    void save(const std::string& file, Bytes data);
    // Queues the load of `file` into `into` (replacing its contents) in the open group.
    void load(const std::string& file, std::shared_ptr<Bytes> into);
    // Closes the group and returns its id (never 0, never -1). The operations run at the next frame;
    // the result is one event with "id", "status" (1 or -1) and "error".
    int group_end();

    bool exists(const std::string& file) { return storage_->exists(file); }
    // Creates an empty file when none exists.
    bool create_empty(const std::string& file);

    // Runs the queued groups and returns their results (the world delivers them as events).
    std::vector<AsyncEvent> run_pending();
    bool busy() const { return !pending_.empty(); }
    const nlohmann::json& last_options() const { return last_options_; }

  private:
    struct Op {
        bool is_save = true;
        std::string file;
        Bytes data;
        std::shared_ptr<Bytes> into;
    };
    struct Group {
        int id = 0;
        std::string name;
        nlohmann::json options;
        std::vector<Op> ops;
    };
    std::unique_ptr<Storage> storage_;
    Group open_;
    bool group_open_ = false;
    std::deque<Group> pending_;
    nlohmann::json last_options_;
    int next_id_ = 1;
};

} // namespace rt
