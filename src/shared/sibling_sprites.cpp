/*
 * Keeps a per-process list of sprite ids with the origins they had when the list was made, and
 * writes those origins back on request. Images are found by name, so the list has to be made once
 * the sprites are loaded and before their origins are moved.
 */
#include "shared/sibling_sprites.h"

#include "runtime/sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Origin {
    rt::SpriteId id;
    int x, y;
};

std::vector<std::string> sibling_image_names() {
    std::vector<std::string> names;
    auto both = [&](const std::string& stem) {
        names.push_back(stem + "_left");
        names.push_back(stem + "_right");
    };
    for (int n : {1, 2, 3, 4, 5, 6, 12, 13, 14})
        both("baby" + std::to_string(n) + "_jump");
    for (int n = 7; n <= 11; ++n)
        both("baby" + std::to_string(n));
    return names;
}

std::vector<Origin>& remembered() {
    static std::vector<Origin> v;
    return v;
}
bool g_remembered = false;

} // namespace

void remember_sibling_origins() {
    if (g_remembered) return;
    g_remembered = true;
    for (const std::string& name : sibling_image_names()) {
        const rt::SpriteId id = rt::sprites().find(name);
        if (id == rt::no_sprite) continue; // a sibling this build draws no such image of
        const rt::Sprite& s = rt::sprites().get(id);
        remembered().push_back({id, s.xorigin, s.yorigin});
    }
}

void restore_sibling_origins() {
    // If nothing has been noted yet, the origins as they stand now become the remembered ones.
    remember_sibling_origins();
    for (const Origin& o : remembered()) {
        if (!rt::sprites().valid(o.id)) continue;
        rt::Sprite& s = rt::sprites().get_mutable(o.id);
        s.xorigin = o.x;
        s.yorigin = o.y;
    }
}
