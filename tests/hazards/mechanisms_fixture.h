#pragma once
// Set-up of the tests of the pivots, button groups, doors, boulders and the dolphin: tiny rooms of tile
// rows with placed instances, built on the hero's state fixture.
#include "player/camera.h"
#include "player/states_fixture.h"
#include "shell/effects.h"

#include <cmath>
#include <string>

namespace mechanisms_test {

using states_test::floor_rows;
using states_test::sa;
using states_test::st;

// A placed instance as room JSON: type, position and the inside of its record.
inline std::string placed(const std::string& type, double x, double y, const std::string& data = "") {
    std::string s = R"({"type":")" + type + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y);
    if (!data.empty()) s += R"(,"data":{)" + data + "}";
    return s + "}";
}

class MechanismTest : public states_test::StatesTest {
  protected:
    // A room of `columns` x `rows` tiles with a floor, holding `instances`.
    void room(const std::string& instances, int columns = 30, int rows = 17,
              const std::string& name = "Level2") {
        load(name, floor_rows(columns, rows), instances);
    }
    int count_played(const std::string& name) const {
        int n = 0;
        for (const std::string& s : w->audio().played())
            n += s == name;
        return n;
    }
};

inline double centre_x(const rt::Entity& e) {
    return e.x + e.sprite_width() / 2;
}
inline double centre_y(const rt::Entity& e) {
    return e.y + e.sprite_height() / 2;
}

} // namespace mechanisms_test
