#include "runtime/save_area.h"

#include "runtime/log.h"

namespace rt {

SaveArea::SaveArea(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {
    if (!storage_) storage_ = std::make_unique<MemoryStorage>();
}

void SaveArea::group_begin(const std::string& group) {
    open_ = Group{};
    open_.name = group;
    open_.options = nlohmann::json::object();
    group_open_ = true;
}

void SaveArea::group_option(const std::string& name, const nlohmann::json& value) {
    if (group_open_) open_.options[name] = value;
}

void SaveArea::save(const std::string& file, Bytes data) {
    if (!group_open_) group_begin("default");
    open_.ops.push_back({true, file, std::move(data), nullptr});
}

void SaveArea::load(const std::string& file, std::shared_ptr<Bytes> into) {
    if (!group_open_) group_begin("default");
    open_.ops.push_back({false, file, {}, std::move(into)});
}

int SaveArea::group_end() {
    if (!group_open_) group_begin("default");
    open_.id = next_id_++;
    if (next_id_ <= 0) next_id_ = 1;
    last_options_ = open_.options;
    int id = open_.id;
    pending_.push_back(std::move(open_));
    open_ = Group{};
    group_open_ = false;
    return id;
}

bool SaveArea::create_empty(const std::string& file) {
    if (storage_->exists(file)) return true;
    return storage_->write(file, {});
}

std::vector<AsyncEvent> SaveArea::run_pending() {
    std::vector<AsyncEvent> results;
    while (!pending_.empty()) {
        Group g = std::move(pending_.front());
        pending_.pop_front();
        int status = 1;
        int error = 0;
        for (auto& op : g.ops) {
            if (op.is_save) {
                if (!storage_->write(op.file, op.data)) {
                    status = -1;
                    error = 1003; // nothing was written: treated as out of space
                }
            } else {
                Bytes bytes;
                switch (storage_->read(op.file, bytes)) {
                case ReadResult::Ok:
                    if (op.into) *op.into = std::move(bytes);
                    break;
                case ReadResult::Missing:
                    // A file that does not exist loads as empty: nothing to restore.
                    if (op.into) op.into->clear();
                    break;
                case ReadResult::Unreadable:
                    status = -1;
                    error = 1002;
                    break;
                }
            }
        }
        AsyncEvent ev;
        ev.kind = AsyncKind::SaveLoad;
        ev.data = {{"id", g.id}, {"status", status}, {"error", error}};
        results.push_back(std::move(ev));
    }
    return results;
}

} // namespace rt
