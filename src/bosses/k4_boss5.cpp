#include "bosses/k4_boss5.h"

#include "runtime/names.h"
#include "shared/games.h"
#include "shell/global.h"

namespace {
const rt::SpriteName creep_image("k4_boss5_creep");

BossSettings boss5_settings() {
    BossSettings s;
    s.game = BossGame::fourth;
    s.number = 5;
    s.entry_x_test = true;
    s.entry_no_wait = true;
    s.strict_talk = true;
    return s;
}
} // namespace

RT_TYPE(k4_boss5, boss_frame) {
    t.sprite("k4_boss5");
}

k4_boss5::k4_boss5() : boss_frame(boss5_settings()) {}

void k4_boss5::on_create() {
    boss_frame::on_create();
    take_dude();
}

// Leaving also marks the talk as had, so a boss whose talk was skipped leaves as well.
void k4_boss5::on_user(int n) {
    boss_frame::on_user(n);
    if (n != ev_start_boss_fight) return;
    sprite_index = rt::sprites().require(creep_image);
    hspeed = 10;
    dialog_complete = true;
}

void k4_boss5::on_step() {
    frame_step();
    if (dialog_complete && x > global.camerax + global.screen_width + 16) destroy();
}
