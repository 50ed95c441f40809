#pragma once
// Set-up of the last boss's tests: a flat room one view wide (so the camera never scrolls away from what
// is placed in it), the hero on its floor, and the vehicle standing on the same floor.
#include "bosses/k4_boss5.h"
#include "bosses/k4_boss5_parts.h"
#include "bosses/k4_boss5_ride.h"
#include "frame_fixture.h"
#include "objects/explosions.h"
#include "player/hero.h"
#include "shared/walls.h"
#include "shell/puff.h"

#include <cmath>

namespace boss_test {

// The paragraphs of an open conversation (the box ends each with a bar).
inline long paragraphs(const dialog_box& d) {
    return std::count(d.dialog_text.begin(), d.dialog_text.end(), '|');
}

// 30 x 12 tiles: the floor's top at y 352.
constexpr double floor_top = 352;

// A plain wall object (not a tile).
class boss5_fixture_wall : public walls {};

class Boss5Test : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        test::add_box_sprite("boss5_fixture_wall", 32, 96);
        rt::types().finalize();
    }
    void arena(const std::string& placed_data = "") {
        load("Level50", test::floor_rows(30, 12), placed_data);
    }
    // The vehicle with its bottom on the floor.
    k4_boss5_ride* ride_at(double x) {
        auto* r = w->create_on_layer<k4_boss5_ride>(x, 0, "Instances");
        r->y = floor_top - (r->bbox_bottom() - r->y) - 1;
        return r;
    }
    // The vehicle once it chases (as after its start), standing.
    k4_boss5_ride* chasing_ride_at(double x) {
        k4_boss5_ride* r = ride_at(x);
        r->charging = true;
        r->dude = world_hero(*w);
        return r;
    }
};

} // namespace boss_test
