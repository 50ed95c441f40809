#pragma once
// Set-up of the sky boss's tests: a room one view in size with the four arena markers, the hero on its
// floor and the boss placed in the marker box.
#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss4.h"
#include "bosses/k4_boss4_candle.h"
#include "frame_fixture.h"
#include "objects/explosions.h"
#include "shell/puff.h"

#include <cmath>

namespace boss_test {

// The paragraphs of an open conversation (the box ends each with a bar).
inline long paragraphs(const dialog_box& d) {
    return std::count(d.dialog_text.begin(), d.dialog_text.end(), '|');
}

// 30 x 17 tiles: the floor's top at y 512. The markers make the box x 16 to 944, y 16 to 496.
constexpr double sky_floor = 512;
constexpr double box_left = 16, box_right = 944, box_top = 16, box_bottom = 496;

class Boss4Test : public BossTest {
  protected:
    void arena(const std::string& more = "") {
        std::string markers =
            placed("boss_boundary_left", 0, 200) + "," + placed("boss_boundary_right", 928, 200) + "," +
            placed("boss_boundary_top", 400, 0) + "," + placed("boss_boundary_bottom", 400, 480);
        if (!more.empty()) markers += "," + more;
        load("Level40", test::floor_rows(30, 17), markers);
    }
    k4_boss4* boss_at(double x, double y) { return w->create_on_layer<k4_boss4>(x, y, "Instances"); }
    // The boss fighting: its talk read, the hero standing at hero_x, the fight started.
    k4_boss4* fighting_boss(double x, double y, double hero_x = 700) {
        arena();
        global.boss_dialog_read[4] = true;
        hero_at(hero_x, sky_floor);
        k4_boss4* b = boss_at(x, y);
        frames_until([&] { return b->go; }, 60);
        EXPECT_TRUE(b->go);
        return b;
    }
    // A candle at (x, y) launched straight up as the boss launches it.
    k4_boss4_candle* candle_at(double x, double y) {
        auto* c = w->create_on_layer<k4_boss4_candle>(x, y, "Instances");
        c->motion_set(90, 2.5);
        return c;
    }
};

} // namespace boss_test
