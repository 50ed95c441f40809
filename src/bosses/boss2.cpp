/*
 * Gives the shared hopper its pictures, speed, and reactions to hits and death. A hazard's touch
 * freezes the boss in mid-air through `no_gravity`, and an alarm later lets it drop. After the
 * last hit it spins while it hangs, then falls, and dead_on_floor() replaces it with the corpse.
 */
#include "bosses/boss2.h"
#include "player/camera.h"

#include "bosses/boss_corpses.h"
#include "hazards/mechanism_fx.h"
#include "objects/cannons.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName stand_left("boss2_stand_left"), stand_right("boss2_stand_right"),
    turn_look("boss2_turn"), hop_left_look("boss2_hop_left"), hop_right_look("boss2_hop_right"),
    hurt_left("boss2_hurt_left"), hurt_right("boss2_hurt_right"), spin_image("boss2_spin");
const rt::SoundName big_thud_sound("big_thud");

BossSettings boss2_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 2;
    s.health = s.hard_health = 4;
    return s;
}

const kibbet_contact contact_boss2 = kibbet_contact::with<boss2>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss2, boss_hopper) {
    t.sprite("boss2_stand_left");
    t.collides<hazards>();
}

boss2::boss2() : boss_hopper(boss2_settings()) {}

void boss2::on_create() {
    boss_hopper::on_create();
    // 18 in hard mode.
    walk_speed = global.hard_mode ? 12 * 1.5 : 12;
    hop_left = rt::sprites().require(hop_left_look);
    hop_right = rt::sprites().require(hop_right_look);
    turn_image = rt::sprites().require(turn_look);
    pics = {rt::sprites().require(stand_left), rt::sprites().require(stand_right),
            rt::sprites().require(hurt_left), rt::sprites().require(hurt_right),
            rt::sprites().require(spin_image)};
}

void boss2::on_fight_start() {
    sprite_index = hop_left;
    image_index = 0;
}

bool boss2::landing_is_silent() {
    if (can_make_noise) return false;
    can_make_noise = true; // the fight's first step: no thud
    return true;
}

// A hazard that touches it while it is not hurt: the ball bursts, the boss hangs where it was hit.
void boss2::on_collision(rt::Entity& other) {
    // While it is hurt or dead the hazard is ignored entirely and gets no event, so it does not
    // burst.
    if (!other.is<hazards>() || hurt || dead) return;
    // The gain compounds: from 12 to 15.6, then about 20.3 and 26.4 after the third hit.
    walk_speed *= 1.3;
    other.user_event(0);
    hspeed = vspeed = 0;
    // gravity_held() passes this on to the hopper. It holds until al_gravity_back, so each outcome
    // of a hit must arm that alarm.
    no_gravity = true;
    take_hit();
}

void boss2::hurt_reaction() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    alarm[al_gravity_back] = 24;
}

void boss2::defeat() {
    dead = true;
    alarm[al_spin] = 12;
    // Longer than the 24 steps of a plain hit: the spin starts at 12 and has 24 steps in the air
    // before the fall.
    alarm[al_gravity_back] = 36;
    sink_boss_buttons();
    rt::World& w = rt::world();
    // The cannons slide 32 px outward on both sides over 18 steps.
    for (cannon_left* c : w.all<cannon_left>())
        w.tweens().move_by(*c, -32, 0, 18, rt::Ease::InOutQuad);
    for (cannon_right* c : w.all<cannon_right>())
        w.tweens().move_by(*c, 32, 0, 18, rt::Ease::InOutQuad);
}

bool boss2::dead_on_floor() {
    rt::World& w = rt::world();
    // The corpse takes over the boss's place and depth, so it is made before destroy().
    w.create<boss2_dead>(x, y, depth);
    play_effect(big_thud_sound);
    sided_rumble("Big Thud");
    shake_camera(0.8);
    hop_puffs();
    destroy();
    return true;
}

void boss2::hopper_alarm(int n) {
    if (n == al_gravity_back) {
        no_gravity = false;
    } else if (n == al_spin) {
        sprite_index = pics.spin;
        image_index = 0;
    }
}
