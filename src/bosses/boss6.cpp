/*
 * Drives a boss that winds up for 60 steps, runs at a side of its arena, crashes and turns round.
 * on_step checks the bounds, the ground and the floor line and starts the wind-up; al_run turns it
 * into a run, and further alarms undo what a crash or a hit has set. A hit stops it and knocks it
 * straight up. The start of the fight tells the cranes to load a barrel and the defeat tells them
 * to retract, by events sent to boss6_crane.
 */
#include "bosses/boss6.h"

#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss3_crane.h"
#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName idle_look("boss6_idle"), run_left("boss6_run_left"), run_right("boss6_run_right"),
    windup_left("boss6_windup_left"), windup_right("boss6_windup_right"), hurt_look("boss6_hurt");
const rt::SoundName big_thud_sound("big_thud"), burnout_sound("burnout");

constexpr double run_speed = 26;   // speed units, both modes
constexpr double gravity_cap = 48; // px per step
constexpr double hit_steps = 60;

BossSettings boss6_settings() {
    BossSettings s;
    s.game = BossGame::second;
    s.number = 6;
    s.health = 3;
    s.hard_health = 5;
    s.strict_talk = true;
    s.hit_shake = 2.6;
    s.hit_rumble = true;
    return s;
}

const kibbet_contact contact_boss6 = kibbet_contact::with<boss6>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss6, boss_frame) {
    t.sprite("boss6_idle");
    t.collides<hazards>();
}
RT_TYPE(boss6_dead, k2_boss_corpse) {
    t.sprite("boss6_hurt");
}
RT_TYPE(boss6_gibs, boss_gib) {
    t.sprite("boss6_gibs");
}

boss6::boss6() : boss_frame(boss6_settings()) {}

void boss6::on_create() {
    boss_frame::on_create();
    pics = {rt::sprites().require(idle_look),    rt::sprites().require(run_left),
            rt::sprites().require(run_right),    rt::sprites().require(windup_left),
            rt::sprites().require(windup_right), rt::sprites().require(hurt_look)};
    rt::World& w = rt::world();
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + 32;
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x - sprite_width();
    alarm[al_dust] = 12;
}

void boss6::on_fight_start() {
    rt::world().user_event_all(rt::type_of<boss6_crane>(), barrel_crane::ev_load_crane_barrel);
    on_ground = true;
}

// A crash into a side: a hop back, 18 steps before a side counts again, 60 before it turns.
void boss6::crash(bool right) {
    const double away = right ? -1 : 1;
    x = right ? boundary_right : boundary_left;
    shake_camera(1.6);
    stunned_bounce = stunned = true;
    (right ? go_right : go_left) = false;
    sprite_index = pics.idle;
    hspeed = 20 * speed_unit * away;
    vspeed = -40 * speed_unit;
    const double px = right ? x + sprite_width() - 16 : x.value(), py = y + sprite_height() / 2 - 8;
    for (const double dy : {-32.0, 0.0, 32.0})
        fx::puff(px, py, 32 * away, dy);
    play_effect(big_thud_sound);
    alarm[al_bounce_end] = 18;
    alarm[al_unstun] = 60;
}

void boss6::on_step() {
    walker_ground_probe();
    if (x < boundary_left && !stunned_bounce) crash(false);
    if (x > boundary_right && !stunned_bounce) crash(true);
    walker_land_on_walls();
    if (ground_check) {
        if (!on_ground) {
            on_ground = true;
            hspeed = vspeed = 0;
        }
    } else {
        on_ground = false;
    }
    ground_check = false;
    if (!on_ground) vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    if (!stunned && !hurt && y < starting_y) y = starting_y;
    // `charging` keeps this from running again on the next step; without it the alarm would be put
    // back to 60 each time and the run would never come.
    if (go && on_ground && !hurt && !go_left && !go_right && !charging && !stunned) {
        charging = true;
        hspeed = 0;
        burnout_speed = 100;
        play_effect(burnout_sound);
        sprite_index = face_left ? pics.windup_left : pics.windup_right;
        alarm[al_run] = 60;
    }
    frame_step();
    burnout_speed = std::max(0.0, burnout_speed - 1);
    // burnout_speed starts at 100 and loses 1 a step, so the wind-up animation quickens: 50 steps
    // in, it is 50 and the image speed is 50 * 0.06 = 3.
    image_speed = winding_up() ? (100 - burnout_speed) * 0.06 : 1;
    // Larger y is lower: this stops it at the floor line after frame_step, whatever its state. The
    // opposite correction above is skipped while it is stunned or hurt, so that its hops can rise.
    if (y > starting_y) y = starting_y;
}

void boss6::on_collision(rt::Entity& other) {
    if (other.is<hazards>()) take_hit();
}

void boss6::hurt_reaction() {
    hspeed = 0;
    // Keeps a bound from counting as a crash for 18 steps; a crash would replace the hurt image
    // and send it sideways.
    stunned_bounce = true;
    alarm[al_bounce_end] = 18;
    // The run alarm may still be pending. One set 20 steps before the hit comes due 40 after it,
    // while `hurt` lasts 60, so al_run then does nothing.
    go_left = go_right = charging = false;
    sprite_index = pics.hurt;
    vspeed = -40 * speed_unit;
    play_effect(big_thud_sound);
    sided_rumble("Big Thud");
    alarm[al_hurt_end] = hit_steps;
}

void boss6::defeat() {
    hspeed = 0;
    dead = true;
    rt::World& w = rt::world();
    auto* corpse = w.create<boss6_dead>(x, y, depth);
    corpse->sprite_index = pics.hurt;
    w.user_event_all(rt::type_of<boss6_crane>(), barrel_crane::ev_retract_crane);
    sink_boss_buttons();
    destroy();
}

void boss6::boss_alarm(int n) {
    switch (n) {
    case al_dust:
        alarm[al_dust] = 12;
        // The image itself is the test for a wind-up, so the dust ends with a run, a crash or a
        // hit, each of which changes the image.
        if (sprite_index == pics.windup_right)
            fx::puff(x + sprite_width() / 2 - 36, y + sprite_height() - 6, -16, -16);
        else if (sprite_index == pics.windup_left)
            fx::puff(x + sprite_width() / 2 + 20, y + sprite_height() - 6, 16, -16);
        break;
    case al_run:
        if (hurt || !go || !on_ground) break;
        charging = false;
        if (face_left) {
            go_left = true;
            sprite_index = pics.run_left;
            hspeed = -run_speed * speed_unit;
        } else {
            go_right = true;
            sprite_index = pics.run_right;
            hspeed = run_speed * speed_unit;
        }
        break;
    case al_hurt_end:
        // Also clears a stun left from a crash before the hit. The hit did not touch face_left, so
        // the next wind-up faces the same side unless al_unstun has turned it meanwhile.
        go_left = go_right = hurt = stunned = charging = false;
        break;
    case al_bounce_end:
        stunned_bounce = false;
        break;
    case al_unstun:
        stunned = false;
        // Only crash sets this alarm, so the flip turns it away from the side it ran into: after
        // the right side, face_left goes from false to true.
        face_left = !face_left;
        break;
    default:
        break;
    }
}

const rt::TypeInfo& boss6_dead::gib_type() const {
    return rt::type_of<boss6_gibs>();
}
