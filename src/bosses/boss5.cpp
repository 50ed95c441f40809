/*
 * Drives a boss that winds up, dashes into a side of its arena and is stunned by the crash.
 * on_step finds the ground, catches crossings of the two bounds and starts a wind-up when no dash,
 * wind-up or stun is on; boss_alarm turns that into a dash and later clears the flags. Crashes and
 * knock-backs share stun. Defeat hands over to separate entities: the spin flies to its landing
 * line and makes the corpse, which raises the shroom.
 */
#include "bosses/boss5.h"
#include "player/camera.h"

#include "bosses/boss_boundaries.h"
#include "bosses/boss_spikes.h"
#include "hazards/mechanism_fx.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName run_left("boss5_run_left"), run_right("boss5_run_right"),
    windup_left("boss5_windup_left"), windup_right("boss5_windup_right"), stunned_look("boss5_stunned"),
    hurt_look("boss5_hurt");
const rt::SpriteName dead_splat("boss5_dead"), dead_shake("boss5_dead_shake"), dead_done("boss5_dead_done");
const rt::SoundName big_thud_sound("big_thud"), woosh_sound("woosh"), k1_theme("k1_boss_theme");
const std::string dust_puff("puff_icecream");

constexpr double dash_speed = 50;    // speed units, both modes
constexpr double gravity_cap = 48;   // px per step
constexpr double spin_landing = 778; // the spin's landing line, whatever the floor
// Multiplied by speed_unit where it is used, unlike gravity_cap, so the two 48s are different
// limits.
constexpr double spin_cap = 48;      // speed units

BossSettings boss5_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 5;
    s.health = 3;
    s.hard_health = 5;
    s.hit_rumble = true;
    return s;
}

const kibbet_contact contact_boss5 = kibbet_contact::with<boss5>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss5, boss_frame) {
    t.sprite("boss5_windup_left");
    t.collides<hazards>();
}
RT_TYPE(boss5_dead_spin, rt::Entity) {
    t.sprite("boss5_dead_spin");
}
RT_TYPE(boss5_dead, rt::Entity) {
    t.sprite("boss5_dead");
}
RT_TYPE(boss5_ghost_left, rt::Entity) {
    t.sprite("boss5_run_left");
}

boss5::boss5() : boss_frame(boss5_settings()) {}

void boss5::on_create() {
    boss_frame::on_create();
    walk_speed = global.hard_mode ? 12 * 1.5 : 12; // no movement uses it
    pics = {rt::sprites().require(run_left),     rt::sprites().require(run_right),
            rt::sprites().require(windup_left),  rt::sprites().require(windup_right),
            rt::sprites().require(stunned_look), rt::sprites().require(hurt_look)};
    rt::World& w = rt::world();
    // The bounds are for x, the sprite's left edge: with the right marker at 900 and a sprite 128
    // wide, the right bound is 772. Both markers must exist before the boss is created, as a bound
    // without one stays 0.
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + 32;
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x - sprite_width();
    alarm[al_dust] = 3;
    alarm[0] = 0.6;
}

// Stunned by a crash or a knock-back: a hop away, 60 steps before it turns, 18 before it can crash again.
void boss5::stun(double away) {
    stunned_bounce = stunned = true;
    hspeed = 20 * speed_unit * away;
    vspeed = -40 * speed_unit;
    face_left_after_stun = away < 0;
    alarm[al_bounce_end] = 18;
    alarm[al_unstun] = 60;
}

void boss5::crash(bool right) {
    // Put exactly on the bound, which the strict tests in on_step do not count as crossed;
    // stunned_bounce covers the first 18 steps of the hop.
    x = right ? boundary_right : boundary_left;
    shake_camera(1.6);
    (right ? go_right : go_left) = false;
    sprite_index = pics.stunned;
    stun(right ? -1 : 1);
    const double away = right ? -1 : 1;
    const double px = right ? x + sprite_width() - 16 : x.value(), py = y + sprite_height() / 2 - 8;
    for (const double dy : {-32.0, 0.0, 32.0})
        fx::puff(px, py, 32 * away, dy);
    play_effect(big_thud_sound);
}

void boss5::on_step() {
    walker_ground_probe();
    if (x < boundary_left && !stunned_bounce) crash(false);
    if (x > boundary_right && !stunned_bounce) crash(true);
    walker_land_on_walls();
    if (ground_check) {
        if (!on_ground) {
            // The speeds are zeroed only on the step it lands. That ends the hop of a stun, while
            // a dash, which runs with on_ground already true, keeps its speed.
            on_ground = true;
            hspeed = vspeed = 0;
        }
    } else {
        on_ground = false;
    }
    ground_check = false;
    if (stunned && !on_ground) vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    // Smaller y is higher. The gravity above works only in a stun, so outside one this line is
    // what brings it back down to its floor line.
    if (!stunned && !hurt && !dead && y < starting_y) y = starting_y;
    // `hurt` is not tested: after a knock-back the stun ends at 60 steps and `hurt` at 120, so a
    // wind-up can run while it is still hurt. al_dash tests it before the dash.
    if (go && on_ground && !go_left && !go_right && !charging && !stunned) {
        charging = true;
        sprite_index = face_left ? pics.windup_left : pics.windup_right;
        alarm[al_dash] = 60;
    }
    frame_step();
}

void boss5::on_collision(rt::Entity& other) {
    if (!other.is<hazards>() || hurt || dead) return;
    // Stored before take_hit, since hurt_reaction and defeat compare it with x to choose which way
    // the boss is thrown.
    hazard_x = other.x;
    take_hit();
}

// The knock-back away from the spikes that hit it, unless it is still bouncing off a crash.
void boss5::knock_back(bool to_right) {
    hspeed = 0;
    (to_right ? go_left : go_right) = false;
    sprite_index = pics.hurt;
    stun(to_right ? 1 : -1);
    play_effect(big_thud_sound);
    if (to_right) sided_rumble("Big Thud");
}

void boss5::hurt_reaction() {
    alarm[al_hurt_end] = 120;
    shake_camera(2.6);
    // Right of the hazard it goes right, otherwise left, equal x included: at 300 with the hazard
    // at 260 it goes right. A hit within 18 steps of a crash keeps the crash's own hop and stun
    // timers.
    if (!stunned_bounce) knock_back(x > hazard_x);
}

void boss5::defeat() {
    hspeed = 0;
    dead = true;
    sink_boss_buttons();
    auto* spin = rt::world().create<boss5_dead_spin>(x, y, depth);
    spin->hspeed = (x > hazard_x ? 40 : -40) * speed_unit;
    spin->vspeed = -70 * speed_unit;
    destroy();
    shake_camera(2.6);
}

void boss5::boss_alarm(int n) {
    switch (n) {
    case 0: // the ground grace
        if (!on_ground) ground_amnesty = std::max(0.0, ground_amnesty - 1);
        alarm[0] = 0.6;
        break;
    case al_dust: {
        alarm[al_dust] = 3;
        if (!go_left && !go_right) break;
        rt::Random& r = rt::world().random();
        const int count = r.irandom_range(1, 4);
        for (int i = 0; i < count; ++i) {
            // The dust trails the dash: going left it appears up to 24 px right of the middle,
            // going right up to 24 px left of it.
            const double dx = go_left ? r.irandom_range(0, 24) : r.irandom_range(-24, 0);
            spawn_puff(x + sprite_width() / 2 + dx, y + r.irandom_range(14, 48), depth - 1, dust_puff);
        }
        break;
    }
    case al_hurt_end:
        hurt = false;
        break;
    case al_dash:
        charging = false;
        // Only from the ground, neither stunned nor hurt: otherwise the wind-up ends here and the next
        // begins once it can.
        if (!on_ground || stunned || hurt || dead) break;
        if (face_left) {
            go_left = true;
            sprite_index = pics.run_left;
            hspeed = -dash_speed * speed_unit;
        } else {
            go_right = true;
            sprite_index = pics.run_right;
            hspeed = dash_speed * speed_unit;
        }
        play_effect(woosh_sound);
        break;
    case al_bounce_end:
        stunned_bounce = false;
        break;
    case al_unstun:
        face_left = face_left_after_stun;
        stunned = false;
        break;
    default:
        break;
    }
}

// --- the spin, the corpse and the ghost -----------------------------------------------------------------

void boss5_dead_spin::on_step() {
    vspeed = std::min(vspeed + 2 * speed_unit * step_unit, spin_cap * speed_unit);
    image_speed = image_index >= image_number() - 1 ? 0 : 1; // the spin holds its last frame
    // The spin starts upward, so the test on vspeed keeps it from landing at once when it starts
    // at or below the line. The corpse gets the line itself and not the overshot y: 785 becomes
    // 778.
    if (vspeed > 0 && y >= spin_landing) {
        rt::world().create<boss5_dead>(x, spin_landing, depth);
        play_effect(big_thud_sound);
        shake_camera(0.8);
        destroy();
    }
}

void boss5_dead::on_create() {
    splat_id = rt::sprites().require(dead_splat);
    shake_id = rt::sprites().require(dead_shake);
    done_id = rt::sprites().require(dead_done);
    rt::world().audio().stop(k1_theme);
    alarm[al_mushroom] = 18.6;
}

// Whichever comes first sets the wait. If the splat ends before the 18.6 steps are up, the done
// image shows and the shroom's timer starts over at 108; if the timer fires first, the image is
// already the shake and this returns.
void boss5_dead::on_animation_end() {
    if (sprite_index != splat_id) return;
    sprite_index = done_id;
    alarm[al_mushroom] = 108;
}

void boss5_dead::on_alarm(int n) {
    if (n == al_mushroom) {
        sprite_index = shake_id;
        rt::World& w = rt::world();
        auto* shroom = w.create<grow_shroom>(x + 2 + (sprite_width() - 2) / 2 - 64,
                                             y + sprite_height() / 2 + 10, depth + 1);
        // The rise takes the same 60 steps that al_done waits, so the shaking stops as the shroom
        // arrives.
        w.tweens().move_by(*shroom, 0, -96, 60, rt::Ease::InOutQuad);
        alarm[al_done] = 60;
    } else if (n == al_done) {
        sprite_index = done_id;
    }
}

void boss5_ghost_left::on_create() {
    image_alpha = 0.7;
    rt::world().tweens().fade_to(*this, 0, 30, rt::Ease::InOutQuad);
    alarm[0] = 36;
}

void boss5_ghost_left::on_alarm(int n) {
    if (n == 0) destroy();
}
