#pragma once
// Shared set-up of the hero tests: tiny rooms written as tile rows, a hero placed as the stage controller
// places it at a start point, and scripted keyboard input.
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/log.h"
#include "shell/global.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace core {

// Units and the hero's constants as the rules give them.
constexpr double sa = speed_unit;    // stencyladjust
constexpr double st = step_unit;     // stepadjust
constexpr double run = 16 * sa;      // 2.80 px per frame
constexpr double grav = 2 * sa * st; // 0.583 px per frame per frame
constexpr double air = run + grav;   // 3.38 px per frame
constexpr double jump = 46 * sa;     // 8.05 px per frame
constexpr double fall_cap = 48 * sa; // 8.40 px per frame
constexpr int tile = 32;

// A room of 32-px tiles ('#' solid, anything else empty) with placed instances (a JSON array).
inline std::string room_json(const std::string& name, const std::vector<std::string>& rows,
                             const std::string& instances = "[]", int width = 0, int height = 0) {
    std::string r;
    for (std::size_t i = 0; i < rows.size(); ++i)
        r += (i ? ",\"" : "\"") + rows[i] + "\"";
    if (width == 0) width = static_cast<int>(rows.empty() ? 0 : rows[0].size()) * tile;
    if (height == 0) height = static_cast<int>(rows.size()) * tile;
    return "{\"name\":\"" + name + "\",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) +
           ",\"layers\":[{\"name\":\"FrontTop\",\"type\":\"instances\",\"depth\":-100,\"instances\":[]}," +
           "{\"name\":\"Instances\",\"type\":\"instances\",\"depth\":0,\"instances\":" + instances + "}," +
           "{\"name\":\"Collisions\",\"type\":\"tiles\",\"depth\":100,\"legend\":{\"#\":1},\"rows\":[" + r +
           "]}]}";
}

// Rows of a flat floor: `height` rows, the last `floor` of them solid.
inline std::vector<std::string> flat_rows(int columns, int height, int floor = 1) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(columns), '.'));
    for (int i = height - floor; i < height; ++i)
        rows[static_cast<std::size_t>(i)] = std::string(columns, '#');
    return rows;
}

class HeroTest : public test::WorldTest {
  protected:
    void SetUp() override {
        global.mobile = false; // keyboard tests; the touch tests switch it on
        // A 32 x 32 block and a 64 x 16 slab for stand-in solids, platforms and crates.
        test::add_box_sprite("test_block", 32, 32);
        test::add_box_sprite("test_slab", 64, 16);
    }

    void load(const std::vector<std::string>& rows, const std::string& instances = "[]",
              const std::string& name = "Level3") {
        w->rooms().add_json(name, room_json(name, rows, instances));
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }

    // The hero at a start point whose top-left corner is (sx, sy), as the stage controller places it.
    kibbet* spawn(double sx, double sy) {
        return w->create_on_layer<kibbet>(sx + 16, sy + 31 - 28, "Instances");
    }

    // A spawned hero that has emerged and stands on the ground below it.
    kibbet* emerged(double sx, double sy) {
        kibbet* k = spawn(sx, sy);
        tap(rt::Key::Space);
        for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
            w->frame();
        EXPECT_TRUE(k->has_entered && k->on_ground);
        w->run_frames(30); // the landing squash of the emergence is over
        EXPECT_TRUE(k->sprite_index == k->s_idle_right || k->sprite_index == k->s_idle_left);
        w->audio().clear_calls();
        return k;
    }

    // A new world for the next case of a table (the old one ends first, so the new one is current).
    void fresh() {
        w.reset();
        w = test::make_world(1, false);
        SetUp();
    }

    // A stand-in entity of a type (usually a category) with a test sprite.
    template <class T> T* place(double x, double y, const char* sprite = "test_block") {
        T* e = w->create_on_layer<T>(x, y, "Instances");
        e->sprite_index = rt::sprites().find(sprite);
        e->mask_index = rt::no_sprite;
        return e;
    }
};

} // namespace core
