#pragma once
// Set-up of the enemy tests: a small room of tile rows (test::Room), the global controller, an optional
// emerged hero, enemies placed by type, and what was played.
#include "player/hero.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/hero_room.h"
#include "support/room_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enemies_test {

class EnemiesTest : public test::HeroRoomTest {
  protected:
    // Starts a room of tile rows ('#' solid) with the layers the game's rooms have.
    // `placed` is the inside of a JSON array of instances for the layer "Instances".
    void load(const std::string& name, const std::vector<std::string>& rows, const std::string& placed = "") {
        HeroRoomTest::load(name, rows, placed);
        global.camerax = 0;
        global.cameray = 0;
    }
    // The hero, emerged and standing on the floor whose top is at `floor_top`, at x.
    kibbet* hero_at(double x, double floor_top) { return emerged_hero(x, floor_top - 29); }
    // The same as a plain entity, for a test that asks him only what the light header answers.
    rt::Entity* hero_entity_at(double x, double floor_top) { return as_entity(hero_at(x, floor_top)); }
    int played(const std::string& name) const { return count_played(name); }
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
