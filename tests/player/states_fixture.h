#pragma once
// Set-up of the tests of the hero's states: tiny rooms of tile rows with placed instances, an emerged
// hero standing on the floor, scripted keyboard input, and what was played.
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/hero_room.h"
#include "support/room_builder.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace states_test {

using namespace test::units;
using test::floor_rows;

class StatesTest : public test::HeroRoomTest {
  protected:
    // `rows` of 32-px tiles ('#' solid) under the layers a level uses, with placed instances.
    static test::Room room(const std::string& name, const std::vector<std::string>& rows,
                           const std::string& instances) {
        return test::level_room(name, rows, instances);
    }

    // An empty room to arrive in.
    void add_target_room(const std::string& name) { room(name, floor_rows(4, 4), "").add_to(*w); }

    // A hero spawned where a start point with its top-left corner at (sx, sy) would put it, emerged and
    // standing on the floor below.
    kibbet* emerged(double sx, double sy) { return emerged_hero(sx + 16, sy + 3); }

    // A save was asked for and not yet served (checked before the next frame); clears the request.
    bool save_requested() {
        const bool asked = controller->try_to_save;
        controller->try_to_save = false;
        return asked;
    }
};

} // namespace states_test
