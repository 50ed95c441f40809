#pragma once
// The save area: asynchronous save and load of byte buffers in named groups, whose results arrive as
// asynchronous events on the game thread one frame later; plus the small synchronous file services
// (existence, creation of marker files, INI files).
#include "runtime/async.h"
#include "runtime/storage.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace rt {

// The options of a save group, as the caller set them (kept for consoles and for tests to read back).
class GroupOptions {
  public:
    using Value = std::variant<double, std::string>;
    void set(const std::string& name, Value v) { values_[name] = std::move(v); }
    // The number or text set under `name`, or the default when it is unset or of the other kind.
    double number(const std::string& name, double def = 0) const;
    std::string text(const std::string& name, const std::string& def = "") const;

  private:
    std::map<std::string, Value> values_;
};

class SaveArea {
  public:
    explicit SaveArea(std::unique_ptr<Storage> storage);
    Storage& storage() { return *storage_; }
    void set_storage(std::unique_ptr<Storage> storage) { storage_ = std::move(storage); }

    void group_begin(const std::string& group);
    void group_option(const std::string& name, double value);
    void group_option(const std::string& name, const std::string& value);
    // Queues the save of `data` as `file` in the open group.
    void save(const std::string& file, Bytes data);
    // Queues the load of `file` into `into` (replacing its contents) in the open group.
    void load(const std::string& file, std::shared_ptr<Bytes> into);
    // Closes the group and returns its id (never 0, never -1). The operations run at the next frame;
    // the result is one event with its id, status (1 or -1) and error.
    int group_end();

    bool exists(const std::string& file) { return storage_->exists(file); }
    // Creates an empty file when none exists.
    bool create_empty(const std::string& file);

    // Runs the queued groups and returns their results (the world delivers them as events).
    std::vector<AsyncEvent> run_pending();
    bool busy() const { return !pending_.empty(); }
    const GroupOptions& last_options() const { return last_options_; }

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
        GroupOptions options;
        std::vector<Op> ops;
    };
    // 0 when the operation went through, else the error code of its result; a failed save sets `reason`.
    int run(Op& op, std::string& reason);
    std::unique_ptr<Storage> storage_;
    Group open_;
    bool group_open_ = false;
    std::deque<Group> pending_;
    GroupOptions last_options_;
    int next_id_ = 1;
};

} // namespace rt
