/*
 * Collects saves and loads into groups and runs them later. The group calls fill open_, group_end
 * moves it to the end of pending_, and run_pending empties that queue in order and returns one
 * event per group, matched by the id group_end gave out. save, load and group_end start a group
 * named "default" when none is open, whereas an option given with no group open is dropped.
 */
#include "runtime/save_area.h"

namespace rt {

double GroupOptions::number(const std::string& name, double def) const {
    auto it = values_.find(name);
    // get_if yields a pointer only for the exact kind held, so an option set as the text "5" gives
    // def here, not 5.
    const double* v = it == values_.end() ? nullptr : std::get_if<double>(&it->second);
    return v ? *v : def;
}

std::string GroupOptions::text(const std::string& name, const std::string& def) const {
    auto it = values_.find(name);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

SaveArea::SaveArea(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {
    // The other methods use storage_ without a null check, so a null argument becomes a storage in
    // memory.
    if (!storage_) storage_ = std::make_unique<MemoryStorage>();
}

void SaveArea::group_begin(const std::string& group) {
    // A fresh Group, so options and operations of a group that was not closed do not carry over.
    open_ = Group{};
    open_.name = group;
    group_open_ = true;
}

void SaveArea::group_option(const std::string& name, double value) {
    if (group_open_) open_.options.set(name, value);
}

void SaveArea::group_option(const std::string& name, const std::string& value) {
    if (group_open_) open_.options.set(name, value);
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
    try {
        return storage_->write(file, {});
    } catch (const std::exception&) {
        return false;
    }
}

int SaveArea::run(Op& op, std::string& reason) {
    // Nothing from the storage may reach the frame: whatever goes wrong is this operation's failure.
    try {
        if (op.is_save) {
            if (storage_->write(op.file, op.data)) return 0;
            reason = storage_->failure();
            return 1003; // nothing written: out of space, as far as the result can say
        }
        // The read goes into a local buffer, so a load that fails leaves the caller's buffer as it
        // was.
        Bytes bytes;
        switch (storage_->read(op.file, bytes)) {
        case ReadResult::Ok:
            if (op.into) *op.into = std::move(bytes);
            return 0;
        case ReadResult::Missing:
            // A file that does not exist loads as empty: nothing to restore.
            if (op.into) op.into->clear();
            return 0;
        case ReadResult::Unreadable:
            break;
        }
    } catch (const std::exception&) {
        if (op.is_save) return 1003;
    }
    return 1002;
}

std::vector<AsyncEvent> SaveArea::run_pending() {
    std::vector<AsyncEvent> results;
    while (!pending_.empty()) {
        Group g = std::move(pending_.front());
        pending_.pop_front();
        int error = 0;
        std::string reason;
        for (auto& op : g.ops) {
            std::string why;
            // The remaining operations still run after a failure, but only the first error is
            // reported: results 0, 1003, 1002 give one event with status -1, error 1003 and the
            // reason of that save.
            if (int e = run(op, why); e && !error) {
                error = e;
                reason = std::move(why);
            }
        }
        AsyncEvent ev;
        ev.reason = std::move(reason);
        ev.kind = AsyncKind::SaveLoad;
        ev.id = g.id;
        ev.status = error ? -1 : 1;
        ev.error = error;
        results.push_back(std::move(ev));
    }
    return results;
}

} // namespace rt
