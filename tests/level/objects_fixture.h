#pragma once
// Small helpers for the level-object tests: a tiny room, sprites with real boxes, scripted presses.
#include "runtime/world.h"
#include "stage_fixture.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <memory>
#include <string>

namespace objects_test {

using test::ensure_hero_box;

// A room of the given name and size with the layers the level objects use, and optional instances
// (a JSON array body) on "Instances".
inline void add_room(rt::World& w, const std::string& name, const std::string& instances = "",
                     int width = 1280, int height = 720) {
    test::Room(name, width, height)
        .layer("FrontTop", -100)
        .layer("Instances", 0, instances)
        .layer("BackInstances", 50)
        .add_to(w);
}

// Space pressed for one frame, then let go (the release shows in the next frame).
inline void tap_space(rt::World& w) {
    w.input().key_down(rt::Key::Space);
    w.frame();
    w.input().key_up(rt::Key::Space);
}

} // namespace objects_test
