#pragma once
// The Factory boss's tiny arena: a floor whose top is at y = 480; the boss perches at y = 200 on the left
// (x = 32) and the right (x = 736) and its arc tops out at y = 60; a crane above each perch; the boss
// button on the floor at the right, whose other side is at x = 160.
#include "frame_fixture.h"

#include "bosses/boss_button.h"
#include "bosses/k4_boss3.h"
#include "bosses/k4_boss3_crane.h"
#include "objects/cannons.h"
#include "objects/explosions.h"

namespace boss_test {

constexpr double boss3_floor = 15 * 32;
constexpr double perch_left = 32, perch_right = 736, perch_y = 200, arc_top = 60;

inline std::string boss3_arena_pieces() {
    return placed("boss_boundary_left", perch_left, perch_y) + "," +
           placed("boss_boundary_right", perch_right, arc_top) + "," + placed("boss_boundary_top", 160, 40) +
           "," + placed("k4_boss3_crane", 64, 0) + "," + placed("k4_boss3_crane", 768, 0) + "," +
           placed("boss_button", 800, boss3_floor - 32, R"({"boss":103})");
}

class Boss3Test : public BossTest {
  protected:
    k4_boss3* boss = nullptr;
    // The arena with the boss placed between the perches; fighting unless told otherwise.
    void arena(bool fight = true, const std::string& more = "") {
        load("Level30", test::floor_rows(30, 17, 2),
             boss3_arena_pieces() + "," + placed("k4_boss3", 400, perch_y) + (more.empty() ? "" : ",") +
                 more);
        boss = w->first<k4_boss3>();
        if (fight) {
            boss->user_event(boss_frame::ev_start_boss_fight);
            w->run_frames(12);
            EXPECT_TRUE(boss->go);
        }
    }
    // Runs until the boss is perched again after its swoop (the arrival clears `hurt` and flips `left`).
    void until_perched() {
        frames_until([&] { return boss->alarm[k4_boss3::al_arrive] > 0; }, 400);
        frames_until([&] { return boss->alarm[k4_boss3::al_arrive] <= 0; }, 60);
    }
    // An explosion over the boss's middle.
    explosion* blast_on_boss() {
        return w->create<explosion>(boss->x + 96 - 80, boss->y + 96 - 80, boss->depth);
    }
    // The hero walks onto the boss button from 100 px to its left; true once it has fired.
    bool press_button() {
        auto* button = w->first<boss_button>();
        hero_at(button->x - 100, boss3_floor);
        return walk_onto_button();
    }
    bool walk_onto_button() {
        auto* button = w->first<boss_button>();
        hold(rt::Key::Right);
        frames_until([&] { return button->hide; }, 120);
        let_go(rt::Key::Right);
        return button->hide;
    }
    // The frames between this shot and the next, while perched.
    long shot_interval() {
        const int shots = played("cannon");
        frames_until([&] { return played("cannon") > shots; }, 400);
        const long first = w->frame_number();
        frames_until([&] { return played("cannon") > shots + 1; }, 400);
        return w->frame_number() - first;
    }
};

} // namespace boss_test
