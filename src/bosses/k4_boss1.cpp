/*
 * Runs a boss that charges from side to side and loses health at the ends of its arena. The cycle
 * is wind_up(), al_run, boundary_hit(), al_unstun and al_idle, after which on_step finds the boss
 * idle and winds it up again. The flags charging, go_left, go_right and stunned tell on_step which
 * part of the cycle is under way, and the turn image itself blocks a new wind-up until al_idle.
 * on_step tests the boundaries and the defeat before it handles landing and gravity. The corpse
 * and its gibs only supply the points, sound and images of the burst.
 */
#include "bosses/k4_boss1.h"

#include "bosses/boss_boundaries.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName idle_left("k4_boss1_idle_left"), idle_right("k4_boss1_idle_right");
const rt::SpriteName windup_left("k4_boss1_windup_left"), windup_right("k4_boss1_windup_right");
const rt::SpriteName run_left("k4_boss1_run_left"), run_right("k4_boss1_run_right");
const rt::SpriteName hurt_left("k4_boss1_hurt_left"), hurt_right("k4_boss1_hurt_right");
const rt::SpriteName turn_left("k4_boss1_turn_left"), turn_right("k4_boss1_turn_right");
const rt::SpriteName dead_left("k4_boss1_dead_left"), dead_right("k4_boss1_dead_right");
const rt::SpriteName gib_fall_sprite("k4_boss1_gibs_fall");
const rt::SpriteName puff_sprite("puff"), stink_sprite("puff_stink");
const rt::SoundName step_a_sound("big_step_1"), step_b_sound("big_step_2"), boss_hurt_sound("boss_hurt"),
    explosion_sound("explosion");

constexpr double start_speed = 22; // speed units; 2 more after every turn
constexpr double gravity_cap = 48; // px per step

BossSettings boss1_settings() {
    BossSettings s;
    s.game = BossGame::fourth;
    s.number = 1;
    s.health = s.hard_health = 5;
    s.strict_talk = true;
    return s;
}

rt::SpriteId sprite(const std::string& name) {
    return rt::sprites().require(name);
}

// Constructed at program start, this constant ties the hero's contact with this boss to
// touch_hero.
const kibbet_contact contact_boss1 = kibbet_contact::with<k4_boss1>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(k4_boss1, boss_frame) {
    t.sprite("k4_boss1_idle_left");
}
RT_TYPE(k4_boss1_dead, k4_boss_corpse) {
    t.sprite("k4_boss1_dead_left");
}
RT_TYPE(k4_boss1_gibs, boss_gib) {
    t.sprite("k4_boss1_gibs");
}

k4_boss1::k4_boss1() : boss_frame(boss1_settings()) {}

void k4_boss1::on_create() {
    boss_frame::on_create();
    // Filled by position, so this list must keep the order of the fields in Pictures.
    pics = {sprite(idle_left), sprite(idle_right), sprite(windup_left), sprite(windup_right),
            sprite(run_left),  sprite(run_right),  sprite(hurt_left),   sprite(hurt_right),
            sprite(turn_left), sprite(turn_right), sprite(dead_left),   sprite(dead_right)};
    walk_speed = start_speed;
    rt::World& w = rt::world();
    if (auto* l = w.first<boss_boundary_left>()) boundary_left = l->x + 32;
    // The limits are compared with x, the boss's left side, so its width comes off the right one:
    // a marker at 640 and a boss 96 px wide give 544. With no right marker the room's edge serves,
    // and with no left marker the limit stays 0.
    if (auto* r = w.first<boss_boundary_right>())
        boundary_right = r->x - sprite_width();
    else
        boundary_right = w.room_width() - sprite_width();
    alarm[al_dust] = 12;
    alarm[al_stink] = 3;
}

// --- the fight --------------------------------------------------------------------------------------------

bool k4_boss1::showing_windup() const {
    return sprite_index == pics.windup_left || sprite_index == pics.windup_right;
}

bool k4_boss1::showing_turn() const {
    return sprite_index == pics.turn_left || sprite_index == pics.turn_right;
}

// Ends a run with a hit. x goes back onto the limit, the run flag of that side is cleared, and the
// boss is thrown up and away from the wall. Two timers follow: stunned_bounce keeps the boundaries
// from counting for 18 steps, and stunned holds off the next wind-up for 72.
void k4_boss1::boundary_hit(bool right) {
    x = right ? boundary_right : boundary_left;
    boss_health -= 1;
    shake_camera(1.6);
    stunned_bounce = stunned = true;
    hit_at_right = right;
    (right ? go_right : go_left) = false;
    show(right ? pics.hurt_right : pics.hurt_left);
    flash();
    // Points back into the arena: -1 from the right boundary, 1 from the left. The throw and the
    // puffs share it.
    const double away = right ? -1 : 1;
    hspeed = 20 * speed_unit * away;
    vspeed = -40 * speed_unit;
    const double px = right ? x + sprite_width() - 16 : x.value(), py = y + sprite_height() / 2 - 8;
    for (const double dy : {-32.0, 0.0, 32.0})
        fx::puff(px, py, 32 * away, dy);
    play_effect(boss_hurt_sound);
    sided_rumble("Big Thud");
    alarm[al_bounce_guard] = 18;
    alarm[al_unstun] = 72;
}

// Reached in the same step as the last boundary hit, so hit_at_right still tells which corpse
// image fits.
void k4_boss1::die() {
    hspeed = 0;
    dead = true;
    auto* corpse = rt::world().create<k4_boss1_dead>(x, y, depth);
    corpse->sprite_index = hit_at_right ? pics.dead_right : pics.dead_left;
    sink_boss_buttons();
    destroy();
    shake_camera(2.6);
}

void k4_boss1::wind_up() {
    charging = true;
    hspeed = 0;
    // Counts down by one a step in on_step and speeds up the wind-up image: 10 steps in, at 90,
    // image_speed is 0.6; after 60 steps, at 40, it is 3.6.
    burnout_speed = 100;
    show(face_left ? pics.windup_left : pics.windup_right);
    alarm[al_run] = 60;
}

void k4_boss1::on_step() {
    walker_ground_probe();
    if (x < boundary_left && !stunned_bounce) boundary_hit(false);
    if (x > boundary_right && !stunned_bounce) boundary_hit(true);
    if (boss_health <= 0 && !dead) {
        die();
        // The boss has just been destroyed, so the rest of the step must not run.
        return;
    }
    walker_land_on_walls();
    if (ground_check) {
        if (!on_ground && !dead) {
            on_ground = true;
            hspeed = vspeed = 0; // a bounce ends where it lands
        }
    } else {
        on_ground = false;
    }
    // Cleared after use, so the ground has to be found again for the next step.
    ground_check = false;
    if (!on_ground) vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    // Only a stunned boss may be above its floor line, which leaves room for the throw after a
    // hit. Once the stun ends, a boss still in the air is put back on the line here.
    if (!stunned && !dead && y < starting_y) y = starting_y;
    // A wind-up needs every earlier part of the cycle to be over. After a stun, the turn image
    // keeps this false until al_idle changes it 6 steps later.
    if (go && on_ground && !dead && !showing_turn() && !go_left && !go_right && !charging && !stunned)
        wind_up();
    frame_step();
    burnout_speed = std::max(0.0, burnout_speed - 1);
    image_speed = showing_windup() ? (100 - burnout_speed) * 0.06 : 1;
    if (y > starting_y) y = starting_y;
}

// Ties the footsteps to the image: frames 0 and 1 play the first sound, frames 2 and 3 the second.
// Each sound clears the other's flag, so it plays once per pass however many steps a frame lasts.
void k4_boss1::on_end_step() {
    const bool stepping = showing_windup() || sprite_index == pics.run_left || sprite_index == pics.run_right;
    if (!stepping) return;
    const double f = image_index;
    if (f < 2 && !step_a_played) {
        play_effect(step_a_sound);
        step_a_played = true;
        step_b_played = false;
    } else if (f >= 2 && f < 4 && !step_b_played) {
        play_effect(step_b_sound);
        step_b_played = true;
        step_a_played = false;
    }
}

void k4_boss1::boss_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_dust:
        // Set again before the image is looked at, so the timer keeps running through the whole
        // cycle though dust shows only in a wind-up. The puff drifts behind the boss: to the right
        // when it faces left.
        alarm[al_dust] = 12;
        if (sprite_index == pics.windup_left)
            spawn_puff(x + sprite_width() / 2 + 36 - 16, y + sprite_height() - 6, depth + 1, puff_sprite,
                       {16, -16, 18, rt::Ease::OutBack});
        else if (sprite_index == pics.windup_right)
            spawn_puff(x + sprite_width() / 2 - 36, y + sprite_height() - 6, depth + 1, puff_sprite,
                       {-16, -16, 18, rt::Ease::OutBack});
        break;
    case al_stink: {
        // Leaving without setting the alarm again ends the stink puffs for good; only on_create
        // starts them.
        if (!puffs) break;
        alarm[al_stink] = 4.2;
        rt::Random& r = w.random();
        const int count = r.irandom_range(1, 2);
        for (int i = 0; i < count; ++i) {
            const double px = x + r.irandom_range(0, static_cast<int>(sprite_width()));
            const double py = y + r.irandom_range(0, 32);
            puff* p = spawn_puff(px, py, depth - 1, stink_sprite);
            p->vspeed = r.irandom_range(-14, -8) * speed_unit;
        }
        break;
    }
    case al_run:
        // The run may start only from the ground and during the fight.
        if (!go || !on_ground || dead) break;
        charging = false;
        if (face_left) {
            go_left = true;
            show(pics.run_left);
            hspeed = -walk_speed * speed_unit;
        } else {
            go_right = true;
            show(pics.run_right);
            hspeed = walk_speed * speed_unit;
        }
        break;
    case al_bounce_guard:
        stunned_bounce = false;
        break;
    case al_unstun:
        stunned = false;
        // The turn image is chosen by the old facing, so face_left may flip only after this line.
        show(face_left ? pics.turn_left : pics.turn_right);
        image_index = 0;
        face_left = !face_left;
        // The first run goes at 22 speed units, the second at 24, and the fifth, which takes the
        // last health, at 30.
        walk_speed += 2;
        alarm[al_idle] = 6;
        break;
    case al_idle:
        show(face_left ? pics.idle_left : pics.idle_right);
        break;
    default:
        break;
    }
}

// --- the corpse and its gibs ------------------------------------------------------------------------------

const rt::TypeInfo& k4_boss1_dead::gib_type() const {
    return rt::type_of<k4_boss1_gibs>();
}

std::string k4_boss1_dead::burst_sound() const {
    return explosion_sound;
}

void k4_boss1_dead::key_point(double& kx, double& ky) const {
    // Both offsets come from the corpse's width.
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_width() / 2 - 16;
}

// Gibs start along the corpse's top, 0 to 64 px from its left side.
void k4_boss1_dead::gib_point(double& gx, double& gy) {
    gx = x + rt::world().random().irandom_range(0, 64);
    gy = y;
}

void k4_boss1_gibs::on_create() {
    boss_gib::on_create();
    fall_id = sprite(gib_fall_sprite);
}

void k4_boss1_gibs::on_step() {
    // falling_shown is not cleared, so a gib that bounces up again keeps its falling image.
    if (!falling_shown && vspeed > 0) {
        falling_shown = true;
        sprite_index = fall_id;
    }
    boss_gib::on_step();
}
