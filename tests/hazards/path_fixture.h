#pragma once
// Set-up of the path mover tests: a tiny room of tile rows with placed movers, an optional emerged hero,
// and frame counting.
#include "hazards/path_runner.h"
#include "player/hero.h"
#include "shell/global.h"
#include "support/hero_room.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace path_test {

using test::placed;

class PathTest : public test::HeroRoomTest {
  protected:
    // A room 60 tiles wide and 17 high (floor top at y = 512).
    void load(const std::string& instances, const std::string& name = "Level12") {
        HeroRoomTest::load(name, test::floor_rows(60, 17), instances);
    }
    // A hero standing on the floor at x, emerged.
    kibbet* hero_at(double x) { return emerged_hero(x, 512 + 3); }
    // The same as a plain entity, for a test that asks him only what the light header answers.
    rt::Entity* hero_entity_at(double x) { return as_entity(hero_at(x)); }
    template <class T> T* only() { return w->first<T>(); }
    // Frames run until `done` holds (at most `limit`).
    int frames_until(const std::function<bool()>& done, int limit = 2000) {
        return HeroRoomTest::frames_until(done, limit);
    }
    // The frames after which each of the next `count` changes of `value` happens, counted from now.
    std::vector<int> changes(const std::function<double()>& value, int count, int limit = 4000) {
        std::vector<int> at;
        double last = value();
        for (int n = 1; n <= limit && static_cast<int>(at.size()) < count; ++n) {
            w->frame();
            const double v = value();
            if (v != last) at.push_back(n);
            last = v;
        }
        return at;
    }
};

} // namespace path_test
