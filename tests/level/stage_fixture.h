#pragma once
// Tiny level rooms for the stage controller tests: a ground row, a start point, zone-1 camera markers,
// the layers a level uses and a stage controller, plus whatever a test adds.
#include "runtime/world.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <memory>
#include <string>

namespace stage_test {

// Gives `name` a real box when the sprite table only holds a placeholder (or nothing) for it.
inline void ensure_sprite(const std::string& name, int w, int h, int xo = 0, int yo = 0) {
    rt::SpriteId id = rt::sprites().find(name);
    if (id != rt::no_sprite && !rt::sprites().get(id).placeholder) return;
    test::add_box_sprite(name, w, h, xo, yo);
    rt::types().finalize(); // types resolve their default sprites again
}

// The boxes the level start measures: markers of one tile, the hero 32 x 48 around its origin.
inline void ensure_boxes() {
    ensure_sprite("start_point", 32, 32);
    ensure_sprite("checkpoint", 64, 96);
    ensure_sprite("camera_boundary", 32, 32);
    ensure_sprite("kibbet_jump_left", 32, 48, 16, 24);
    ensure_sprite("timer_banner", 240, 40);
}

// Ground top at y = 480 (row 15 of 18); the start point sits in the ground tile under its hero, so the
// hero waits in the ground as a level expects.
inline std::string level_json(const std::string& name, const std::string& instances, int width = 1280,
                              const std::string& extra_layers = "") {
    std::string rows;
    const int cols = width / 32;
    for (int r = 0; r < 18; ++r) {
        if (r) rows += ",";
        rows += "\"" + std::string(static_cast<std::size_t>(cols), r >= 15 ? '#' : '.') + "\"";
    }
    return R"({"name":")" + name + R"(","width":)" + std::to_string(width) + R"(,"height":576,"layers":[)" +
           extra_layers + R"({"name":"Collisions","type":"tiles","depth":100,"legend":{"#":1},"rows":[)" +
           rows +
           R"(]},
        {"name":"Instances","type":"instances","depth":0,"instances":[)" +
           instances + R"(]},
        {"name":"CameraBounds","type":"instances","depth":-5,"instances":[]},
        {"name":"FrontTop","type":"instances","depth":-6,"instances":[]}]})";
}

// The usual content: the controller first, a start point at (128, 480) and the zone-1 markers.
inline std::string usual_instances(const std::string& more = "") {
    return std::string(R"({"type":"stage_logic","x":32,"y":32},
        {"type":"start_point","x":128,"y":480},
        {"type":"camera1_boundary","x":-16,"y":-16},{"type":"camera1_boundary","x":1264,"y":560})") +
           (more.empty() ? "" : "," + more);
}

struct World {
    std::unique_ptr<rt::World> w;
    global_controller* controller = nullptr;

    explicit World(bool draw = false, std::uint64_t seed = 1) : w(test::make_world(seed, draw)) {
        ensure_boxes();
        // The controller lives across rooms, as it does after start-up.
        controller = w->create<global_controller>(0, 0, 0);
    }
    void add(const std::string& name, const std::string& instances, int width = 1280,
             const std::string& extra_layers = "") {
        w->rooms().add_json(name, level_json(name, instances, width, extra_layers));
    }
    bool start(const std::string& name) { return w->start_room(name); }
    // A save was asked for and not yet started (check before the next frame); clears the request.
    bool save_requested() {
        bool asked = controller->try_to_save;
        controller->try_to_save = false;
        return asked;
    }
    // Saves written to the save area so far.
    int saves_written() {
        auto* memory = dynamic_cast<rt::MemoryStorage*>(&w->save_area().storage());
        return memory ? memory->writes : -1;
    }
    rt::World* operator->() { return w.get(); }
};

} // namespace stage_test
