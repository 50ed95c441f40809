#include "bosses/k4_boss5.h"

#include "player/kibbet.h"
#include "runtime/names.h"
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

// The talk names the hero's relative: the son in the normal text, the father in possum mode.
std::string boss5_text(const std::string& relative) {
    return "So it was you all along"
           "|Of course it was me Who else has a lava pit and a taste for little ones"
           "|Give back my family"
           "|Your family is safe down in my pit Safe and bored"
           "|I came through the garden the yard the factory and the sky for them"
           "|And I watched every step of it from my big red ride"
           "|Then you know I do not give up"
           "|I know you never stop running That is why I built something just as fast"
           "|Nothing is as fast as me"
           "|My ride runs exactly as fast as you do and it carries bombs"
           "|Then I will run it right into your lava"
           "|Run little " +
           relative + " run I will be right behind you";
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

std::string k4_boss5::dialog_text() const {
    return boss5_text("son");
}

std::string k4_boss5::possum_dialog_text() const {
    return boss5_text("father");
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
