#pragma once
// Set-up of the tests of the hero's states: tiny rooms of tile rows with placed instances, an emerged
// hero standing on the floor, scripted keyboard input, and what was played.
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace states_test {

constexpr double sa = speed_unit; // stencyladjust
constexpr double st = step_unit;  // stepadjust
constexpr double run = 16 * sa;   // 2.80 px per frame

// A room: `rows` of 32-px tiles ('#' solid) under the layers a level uses, with placed instances (the
// inside of a JSON array).
inline std::string room_json(const std::string& name, const std::vector<std::string>& rows,
                             const std::string& instances) {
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

// `height` rows of `columns` tiles whose last row is solid floor (its top at (height - 1) x 32).
inline std::vector<std::string> floor_rows(int columns, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(columns), '.'));
    rows.back() = std::string(static_cast<std::size_t>(columns), '#');
    return rows;
}

class StatesTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;

    void SetUp() override {
        global.mobile = false;
        // The controller lives across rooms, as after start-up.
        controller = w->create<global_controller>(0, 0, 0);
    }

    void load(const std::string& name, const std::vector<std::string>& rows,
              const std::string& instances = "") {
        w->rooms().add_json(name, room_json(name, rows, instances));
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // An empty room to arrive in.
    void add_target_room(const std::string& name) {
        w->rooms().add_json(name, room_json(name, floor_rows(4, 4), ""));
    }

    // A hero spawned where a start point with its top-left corner at (sx, sy) would put it, emerged and
    // standing on the floor below.
    kibbet* emerged(double sx, double sy) {
        kibbet* k = w->create_on_layer<kibbet>(sx + 16, sy + 3, "Instances");
        tap(rt::Key::Space);
        for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
            w->frame();
        EXPECT_TRUE(k->has_entered && k->on_ground);
        w->audio().clear_calls();
        return k;
    }

    kibbet* hero() const { return w->first<kibbet>(); }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class F> int frames_until(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            w->frame();
            ++n;
        }
        return n;
    }

    // A save was asked for and not yet served (checked before the next frame); clears the request.
    bool save_requested() {
        const bool asked = controller->try_to_save;
        controller->try_to_save = false;
        return asked;
    }
};

} // namespace states_test
