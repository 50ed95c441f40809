#pragma once
// Tiny level rooms for the stage controller tests: a ground row, a start point, zone-1 camera markers,
// the layers a level uses and a stage controller, plus whatever a test adds.
#include "runtime/world.h"
#include "shell/global_controller.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <memory>
#include <string>

namespace stage_test {

using test::ensure_sprite;

// The boxes the level start measures: markers of one tile, the hero 32 x 48 around its origin.
inline void ensure_boxes() {
    ensure_sprite("start_point", 32, 32);
    ensure_sprite("checkpoint", 64, 96);
    ensure_sprite("camera_boundary", 32, 32);
    test::ensure_hero_box();
    ensure_sprite("timer_banner", 240, 40);
}

// Ground top at y = 480 (row 15 of 18); the start point sits in the ground tile under its hero, so the
// hero waits in the ground as a level expects.
// `backdrop`: a layer (its JSON object) put first, behind everything.
inline test::Room level_room(const std::string& name, const std::string& instances, int width = 1280,
                             const std::string& backdrop = "") {
    test::Room room(name, width, 576);
    if (!backdrop.empty()) room.raw_layer(backdrop);
    return std::move(room.tiles(test::floor_rows(width / test::tile, 18, 3))
                         .layer("Instances", 0, instances)
                         .layer("CameraBounds", -5)
                         .layer("FrontTop", -6));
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
             const std::string& backdrop = "") {
        level_room(name, instances, width, backdrop).add_to(*w);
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
