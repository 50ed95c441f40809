#pragma once
// Small helpers for the level-object tests: a tiny room, sprites with real boxes, scripted presses.
#include "runtime/world.h"
#include "stage_fixture.h"
#include "support/support.h"

#include <memory>
#include <string>

namespace objects_test {

// The hero's box: 32 x 48 around its origin.
inline void ensure_hero_box() {
    stage_test::ensure_sprite("kibbet_jump_left", 32, 48, 16, 24);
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
