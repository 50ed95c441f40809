#pragma once
// The Yard boss's tiny arena: a floor whose top is at y = 480, the side markers at the room's edges and
// the two turn markers (tall columns standing on the floor) 64 px in from them; the boss placed on its floor
// line.
#include "frame_fixture.h"

#include "bosses/k4_boss2.h"
#include "bosses/k4_boss2_egg.h"

namespace boss_test {

constexpr double boss2_floor = 15 * 32;

inline std::string boss2_markers() {
    return placed("boss_boundary_left", 0, 416) + "," + placed("boss_boundary_right", 928, 416) + "," +
           placed("boss9_turn_right", 64, 160) + "," + placed("boss9_turn_left", 864, 160);
}

class Boss2Test : public BossTest {
  protected:
    k4_boss2* boss = nullptr;
    // The arena with the boss at x (its box on the floor), fighting unless told otherwise.
    void arena(double boss_x = 400, bool fight = true, const std::string& more = "") {
        load("Level20", test::floor_rows(30, 17, 2),
             boss2_markers() + "," + placed("k4_boss2", boss_x, boss2_floor - 224) +
                 (more.empty() ? "" : ",") + more);
        boss = w->first<k4_boss2>();
        if (fight) {
            boss->user_event(boss_frame::ev_start_boss_fight);
            w->run_frames(12);
            EXPECT_TRUE(boss->go);
        }
    }
    big_egg* egg_at(double x, double y, bool go_left = true) {
        auto* e = w->create_on_layer<big_egg>(x, y, "Instances");
        e->go_left = go_left;
        return e;
    }
    // An egg on the boss's box, until it takes a hit (or `limit` frames pass).
    bool hit_with_egg(int limit = 600) {
        const int before = boss->boss_health;
        for (int i = 0; i < limit && w->exists(boss) && boss->boss_health == before; ++i) {
            if (!boss->hurt && boss->pose != k4_boss2::Pose::throw_) egg_at(boss->x + 40, boss->y + 60);
            w->frame();
        }
        return !w->exists(boss) || boss->boss_health < before;
    }
};

} // namespace boss_test
