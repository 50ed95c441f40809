#pragma once
// Set-up of the tests of the hero's states: tiny rooms of tile rows with placed instances, an emerged
// hero standing on the floor, scripted keyboard input, and what was played.
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/room_builder.h"
#include "support/support.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace states_test {

using namespace test::units;
using test::floor_rows;

class StatesTest : public test::WorldTest {
  protected:
    global_controller* controller = nullptr;

    void SetUp() override {
        global.mobile = false;
        // The controller lives across rooms, as after start-up.
        controller = w->create<global_controller>(0, 0, 0);
    }

    // `rows` of 32-px tiles ('#' solid) under the layers a level uses, with placed instances.
    static test::Room room(const std::string& name, const std::vector<std::string>& rows,
                           const std::string& instances) {
        return test::level_room(name, rows, instances);
    }

    void load(const std::string& name, const std::vector<std::string>& rows,
              const std::string& instances = "") {
        room(name, rows, instances).add_to(*w);
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // An empty room to arrive in.
    void add_target_room(const std::string& name) { room(name, floor_rows(4, 4), "").add_to(*w); }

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
