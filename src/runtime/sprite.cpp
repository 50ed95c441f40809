/*
 * Sprites sit in a vector indexed by their id, with a map from name to id beside it. A placeholder
 * made for an unknown name is replaced, under the same id, when that name is added later.
 */
#include "runtime/sprite.h"

#include "runtime/log.h"

#include <stdexcept>

namespace rt {

SpriteId SpriteTable::add(Sprite sprite) {
    if (sprite.frames < 1) sprite.frames = 1;
    ++generation_;
    auto it = by_name_.find(sprite.name);
    if (it != by_name_.end()) {
        sprites_[it->second] = std::move(sprite);
        return it->second;
    }
    SpriteId id = static_cast<SpriteId>(sprites_.size());
    // Must precede the push, which moves the name out of sprite.
    by_name_.emplace(sprite.name, id);
    sprites_.push_back(std::move(sprite));
    return id;
}

SpriteId SpriteTable::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? no_sprite : it->second;
}

SpriteId SpriteTable::require(const std::string& name) {
    SpriteId id = find(name);
    if (id != no_sprite) return id;
    // The add below makes the next find succeed, so a name is listed once until clear.
    missing_.push_back(name);
    debug_log("missing sprite: " + name);
    Sprite s;
    s.name = name;
    s.width = 32;
    s.height = 32;
    s.bbox_right = 31;
    s.bbox_bottom = 31;
    s.placeholder = true;
    return add(std::move(s));
}

void SpriteTable::bad_id(SpriteId id) {
    throw std::out_of_range("sprite id " + std::to_string(id));
}

Sprite& SpriteTable::get_mutable(SpriteId id) {
    if (!valid(id)) bad_id(id);
    return sprites_[id];
}

// Ids restart at 0, but generation_ keeps rising so that stale caches still see a change.
void SpriteTable::clear() {
    ++generation_;
    sprites_.clear();
    by_name_.clear();
    missing_.clear();
}

SpriteTable g_sprite_table;

} // namespace rt
