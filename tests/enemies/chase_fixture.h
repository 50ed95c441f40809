#pragma once
// Set-up of the chase tests: a wide room with a tunnel borer behind its block, a movement trigger aimed at
// it and an end marker on its way, and an emerged hero behind the machine, out of its way.
#include "enemies/tunnel_borer.h"
#include "hazards/movement_triggers.h"
#include "player/camera.h"
#include "player/states_fixture.h"

#include <string>

namespace chase_test {

using states_test::floor_rows;

constexpr double floor_top = 512; // the room is 17 tiles high, its last row solid

inline std::string placed(const std::string& type, double x, double y, const std::string& data = "") {
    std::string s = R"({"type":")" + type + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
    if (!data.empty()) s += R"(,"data":{)" + data + "}";
    return s + "}";
}

// A machine's level data as a room sets it: waiting for its trigger, a second's delay.
inline std::string machine_data(const std::string& path, double move_speed) {
    return R"("path_string":")" + path + R"(","move_speed":)" + std::to_string(move_speed) +
           R"(,"touch_to_start":true,"delay":1)";
}

class ChaseTest : public states_test::StatesTest {
  protected:
    kibbet* k = nullptr;

    // The room (80 x 17 tiles) holding `instances`, and the hero standing at `hero_x`.
    void start(const std::string& instances, const std::string& name = "Level9", double hero_x = 2400) {
        load(name, floor_rows(80, 17), instances);
        k = emerged(hero_x - 16, floor_top - 48);
        controller->rumble_name = "none";
        w->audio().clear_calls();
    }
    // A left borer at (1600, 224) with its block in front and an end marker at x = 1100.
    std::string left_chase(const std::string& path = "L20", double move_speed = 0.1) {
        return placed("tunnelborer_left", 1600, floor_top - 288, machine_data(path, move_speed)) + "," +
               placed("daikon_mask_left", 1280, 96) + "," + placed("daikon_fall", 1100, 416);
    }
    // Fires the trigger by the hero's touch: one placed under the hero, walked into.
    std::string trigger_at(double x, const std::string& target = "tunnelborer_left") {
        return placed("movement_trigger", x, floor_top - 64, R"("object_target":")" + target + "\"");
    }
    // A new world for the next case of a table (the old one ends first, so the new one is current).
    void fresh_world() {
        w.reset();
        w = test::make_world(1, false);
        SetUp();
    }
    int count_played(const std::string& name) const {
        int n = 0;
        for (const std::string& s : w->audio().played())
            n += s == name;
        return n;
    }
};

} // namespace chase_test
