#pragma once
// What the story tests share: a world whose global controller lives across rooms, the sprite fonts, tiny
// story rooms made in the test, and scripted keys, pads and touches.
#include "runtime/world.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/start_up.h"
#include "support/room_builder.h"
#include "support/support.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace storytest {

const double k = test::units::sa; // stencyladjust

// A story room: the layers the scenes use, `instances` (the inside of a JSON array) on "Instances", and a
// solid floor whose top is at y 544.
inline test::Room story_room(const std::string& name, const std::string& instances, int width = 1280,
                             int height = 576) {
    std::vector<std::string> rows(static_cast<std::size_t>(height / 32),
                                  std::string(static_cast<std::size_t>(width / 32), '.'));
    for (std::size_t r = 17; r < rows.size(); ++r)
        rows[r] = std::string(static_cast<std::size_t>(width / 32), '#');
    test::Room room(name, width, height);
    room.layer("Text", -20)
        .layer("FrontTop", 10)
        .layer("Instances", 100, instances)
        .layer("Instances_1", 120);
    room.tiles(rows, "Collisions", 200);
    return room;
}
inline std::string room_json(const std::string& name, const std::string& instances, int width = 1280,
                             int height = 576) {
    return story_room(name, instances, width, height).json();
}

class StoryTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;

    void SetUp() override {
        build_sprite_fonts(true);
        controller = w->create<global_controller>(0, 0, 0);
    }
    void add_room(const std::string& name, const std::string& instances = "", int width = 1280) {
        story_room(name, instances, width).add_to(*w);
    }
    void load(const std::string& name, const std::string& instances = "", int width = 1280) {
        add_room(name, instances, width);
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // Steps until `done` holds (at most `limit` frames); the frames it took, -1 when it never did.
    template <class F> int frames_until(F done, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            if (done()) return i;
        }
        return -1;
    }
    bool stopped_all() const {
        for (const rt::SoundCall& c : w->audio().calls())
            if (c.op == "stop_all") return true;
        return false;
    }
    int count_played(const std::string& name) const {
        const auto all = w->audio().played();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
};

} // namespace storytest
