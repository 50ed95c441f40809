#pragma once
// Set-up of the level-object tests: a tiny room of tile rows with an emerged hero standing on its floor,
// objects placed by type, and counts of what was played.
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace objects_test {

constexpr double sa = 0.1749993; // stencyladjust
constexpr double st = 1.666666;  // stepadjust
constexpr double run = 16 * sa;  // the hero's run speed, px per frame

// A room of tile rows ('#' solid) with placed instances (the inside of a JSON array).
inline std::string room_json(const std::string& name, const std::vector<std::string>& rows,
                             const std::string& instances = "") {
    std::string r;
    for (std::size_t i = 0; i < rows.size(); ++i)
        r += (i ? ",\"" : "\"") + rows[i] + "\"";
    const int width = static_cast<int>(rows[0].size()) * 32, height = static_cast<int>(rows.size()) * 32;
    return "{\"name\":\"" + name + "\",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) +
           ",\"layers\":[{\"name\":\"FrontTop\",\"type\":\"instances\",\"depth\":-100,\"instances\":[]}," +
           "{\"name\":\"CameraBounds\",\"type\":\"instances\",\"depth\":-50,\"instances\":[]}," +
           "{\"name\":\"Instances\",\"type\":\"instances\",\"depth\":0,\"instances\":[" + instances + "]}," +
           "{\"name\":\"Collisions\",\"type\":\"tiles\",\"depth\":100,\"legend\":{\"#\":1},\"rows\":[" + r +
           "]}]}";
}

// `height` rows of `columns` tiles, the last one solid floor (its top at (height - 1) x 32).
inline std::vector<std::string> floor_rows(int columns, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(columns), '.'));
    rows.back() = std::string(static_cast<std::size_t>(columns), '#');
    return rows;
}

class ObjectsTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;
    static constexpr double floor_top = 448; // of the standard room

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

    void load(const std::string& name, const std::vector<std::string>& rows,
              const std::string& instances = "") {
        w->rooms().add_json(name, room_json(name, rows, instances));
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // The standard room (40 x 15 tiles, floor top at y = 448) with the hero standing at x = 144.
    kibbet* hero_on_floor(const std::string& room = "Level12", const std::string& instances = "") {
        load(room, floor_rows(40, 15), instances);
        kibbet* k = w->create_on_layer<kibbet>(144, floor_top - 29, "Instances");
        tap(rt::Key::Space);
        for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
            w->frame();
        EXPECT_TRUE(k->has_entered && k->on_ground);
        w->run_frames(30);
        w->audio().clear_calls();
        controller->rumble_name = "banana";
        return k;
    }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class F> int frames_until(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            w->frame();
            ++n;
        }
        return n;
    }
    template <class T> T* place(double x, double y) { return w->create_on_layer<T>(x, y, "Instances"); }

    // How often a sound was played since the last clear.
    int played(const std::string& name) const {
        const auto c = w->audio().played();
        return static_cast<int>(std::count(c.begin(), c.end(), name));
    }
};

} // namespace objects_test
