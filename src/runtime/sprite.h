#pragma once
// The sprite table: every image the game names, with its size, origin, frames, playback rate and
// collision box. The pixels are painted at start-up from our own art definitions (assets/).
#include "runtime/image.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

using SpriteId = int;
constexpr SpriteId no_sprite = -1;

struct Sprite {
    std::string name;
    int width = 1;
    int height = 1;
    int xorigin = 0;
    int yorigin = 0;
    int frames = 1;
    double rate = 1.0; // image frames advanced per game frame at image_speed 1
    // Collision box in sprite pixels, inclusive edges.
    int bbox_left = 0;
    int bbox_top = 0;
    int bbox_right = 0;
    int bbox_bottom = 0;
    bool placeholder = false; // made up because the table had no entry of this name
    // A tile set's autotile groups: name -> its first tile. The group's tiles are first + m for the open
    // sides m (up 1, right 2, down 4, left 8; 0 closed all round), then first + 16 to first + 19 for a tile
    // closed on all four sides with one open corner: up-left, up-right, down-right, down-left.
    std::map<std::string, int> autotile;
    std::vector<Image> images; // one per frame; may be empty until painted
};

class SpriteTable {
  public:
    SpriteId add(Sprite sprite);                  // replaces an entry of the same name
    SpriteId find(const std::string& name) const; // no_sprite when absent
    // Like find, but an unknown name gets a visible placeholder and one log line instead of failing.
    SpriteId require(const std::string& name);
    const Sprite& get(SpriteId id) const {
        if (!valid(id)) bad_id(id);
        return sprites_[static_cast<std::size_t>(id)];
    }
    Sprite& get_mutable(SpriteId id);
    bool valid(SpriteId id) const { return id >= 0 && id < static_cast<int>(sprites_.size()); }
    int count() const { return static_cast<int>(sprites_.size()); }
    const std::vector<std::string>& missing() const { return missing_; }
    // Changes whenever an entry is added or replaced (cached boxes compare it).
    unsigned generation() const { return generation_; }
    void clear();

  private:
    [[noreturn]] static void bad_id(SpriteId id);
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, SpriteId> by_name_;
    std::vector<std::string> missing_;
    unsigned generation_ = 1;
};

// The process-wide table (sprites are assets, shared by every world). Not for use during static
// initialisation.
extern SpriteTable g_sprite_table;
inline SpriteTable& sprites() {
    return g_sprite_table;
}

} // namespace rt
