#pragma once
// Set-up of the enemy tests: a small room of tile rows (test::Room), the global controller, an optional
// emerged hero, enemies placed by type, and what was played.
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enemies_test {

class EnemiesTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;

    void SetUp() override {
        global.mobile = false;
        controller = w->create<global_controller>(0, 0, 0);
    }
    // A new world for the next case of a table.
    void fresh() {
        w.reset();
        w = test::make_world(1, false);
        SetUp();
    }
    // Starts a room of tile rows ('#' solid) with the layers the game's rooms have.
    // `placed` is the inside of a JSON array of instances for the layer "Instances".
    void load(const std::string& name, const std::vector<std::string>& rows, const std::string& placed = "") {
        test::level_room(name, rows, placed).add_to(*w);
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
        global.camerax = 0;
        global.cameray = 0;
    }
    // The hero, emerged and standing on the floor whose top is at `floor_top`, at x.
    kibbet* hero_at(double x, double floor_top) {
        kibbet* k = w->create_on_layer<kibbet>(x, floor_top - 29, "Instances");
        tap(rt::Key::Space);
        for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
            w->frame();
        EXPECT_TRUE(k->has_entered && k->on_ground);
        w->audio().clear_calls();
        return k;
    }
    template <class T> T* place(double x, double y) { return w->create_on_layer<T>(x, y, "Instances"); }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class F> int frames_until(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            w->frame();
            ++n;
        }
        return n;
    }
    int played(const std::string& name) const {
        const auto c = w->audio().played();
        return static_cast<int>(std::count(c.begin(), c.end(), name));
    }
    template <class T> int count() const { return w->count<T>(); }
};

// Rows of `columns` empty tiles.
inline std::string empty_row(int columns) {
    return std::string(static_cast<std::size_t>(columns), '.');
}

// A placed instance with its level data (a JSON object, "{}" for none).
inline std::string placed(const std::string& type, double x, double y, const std::string& data = "{}") {
    return R"({"type":")" + type + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           R"(,"data":)" + data + "}";
}

} // namespace enemies_test
