#pragma once
// What the story tests share: a world whose global controller lives across rooms, the sprite fonts, tiny
// story rooms made in the test, and scripted keys, pads and touches.
#include "runtime/world.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/start_up.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace storytest {

constexpr double k = 0.1749993; // stencyladjust

// A story room: the layers the scenes use, `instances` (the inside of a JSON array) on "Instances", and a
// solid floor whose top is at y 544.
inline std::string room_json(const std::string& name, const std::string& instances, int width = 1280,
                             int height = 576) {
    std::string rows;
    const int columns = width / 32, count = height / 32;
    for (int r = 0; r < count; ++r) {
        rows += r ? ",\"" : "\"";
        rows += std::string(static_cast<std::size_t>(columns), r >= 17 ? '#' : '.');
        rows += "\"";
    }
    return "{\"name\":\"" + name + "\",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) +
           ",\"layers\":[{\"name\":\"Text\",\"type\":\"instances\",\"depth\":-20,\"instances\":[]}," +
           "{\"name\":\"FrontTop\",\"type\":\"instances\",\"depth\":10,\"instances\":[]}," +
           "{\"name\":\"Instances\",\"type\":\"instances\",\"depth\":100,\"instances\":[" + instances +
           "]}," + "{\"name\":\"Instances_1\",\"type\":\"instances\",\"depth\":120,\"instances\":[]}," +
           "{\"name\":\"Collisions\",\"type\":\"tiles\",\"depth\":200,\"legend\":{\"#\":1},\"rows\":[" +
           rows + "]}]}";
}

class StoryTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;

    void SetUp() override {
        build_sprite_fonts(true);
        controller = w->create<global_controller>(0, 0, 0);
    }
    void add_room(const std::string& name, const std::string& instances = "", int width = 1280) {
        w->rooms().add_json(name, room_json(name, instances, width));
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
