#pragma once
// Small helpers for the level-object tests: a tiny room, sprites with real boxes, scripted presses.
#include "runtime/world.h"
#include "support/support.h"

#include <memory>
#include <string>

namespace objects_test {

// Gives `name` a real box when the sprite table only holds a placeholder (or nothing) for it.
inline void ensure_sprite(const std::string& name, int w, int h, int xo, int yo, int frames = 1) {
    rt::SpriteId id = rt::sprites().find(name);
    if (id != rt::no_sprite && !rt::sprites().get(id).placeholder) return;
    rt::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = xo;
    s.yorigin = yo;
    s.frames = frames;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    rt::sprites().add(s);
}

// The hero's box: 32 x 48 around its origin.
inline void ensure_hero_box() {
    ensure_sprite("kibbet_jump_left", 32, 48, 16, 24);
}

// A room of the given name and size with the layers the level objects use, and optional instances
// (a JSON array body) on "Instances".
inline void add_room(rt::World& w, const std::string& name, const std::string& instances = "",
                     int width = 1280, int height = 720) {
    w.rooms().add_json(name, R"({"name":")" + name + R"(","width":)" + std::to_string(width) +
                                 R"(,"height":)" + std::to_string(height) + R"(,"layers":[
        {"name":"FrontTop","type":"instances","depth":-100,"instances":[]},
        {"name":"Instances","type":"instances","depth":0,"instances":[)" +
                                 instances + R"(]},
        {"name":"BackInstances","type":"instances","depth":50,"instances":[]}]})");
}

// Space pressed for one frame, then let go (the release shows in the next frame).
inline void tap_space(rt::World& w) {
    w.input().key_down(rt::Key::Space);
    w.frame();
    w.input().key_up(rt::Key::Space);
}

} // namespace objects_test
