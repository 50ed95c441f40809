#pragma once
// Set-up of the level-object tests: a tiny room of tile rows with an emerged hero standing on its floor,
// objects placed by type, and counts of what was played.
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/hero_room.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objects_test {

using test::floor_rows;
using test::units::run; // the hero's run speed, px per frame
using test::units::sa;  // stencyladjust
using test::units::st;  // stepadjust

class ObjectsTest : public test::HeroRoomTest {
  protected:
    static constexpr double floor_top = 448; // of the standard room

    // The standard room (40 x 15 tiles, floor top at y = 448) with the hero standing at x = 144, settled.
    kibbet* hero_on_floor(const std::string& room = "Level12", const std::string& instances = "") {
        load(room, floor_rows(40, 15), instances);
        kibbet* k = emerged_hero(144, floor_top - 29, 30);
        controller->rumble_name = "banana";
        return k;
    }
    // How often a sound was played since the last clear.
    int played(const std::string& name) const { return count_played(name); }
};

} // namespace objects_test
