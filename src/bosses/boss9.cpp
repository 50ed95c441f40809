/*
 * Drives a hopping boss through a loop of alarms: a landing starts the decision alarm, the
 * decision sends a hop or a throw as a user event, and a throw ends in a hop, so the next landing
 * starts the loop again. on_step does the falling and finds the landing by comparing y with
 * starting_y. A turn marker flips the facing and stores a place, which the next landing slides to.
 * Defeat passes starting_y to the corpse, which rolls at that height until it is near the sink and
 * then falls, leaving one key.
 */
#include "bosses/boss9.h"

#include "bosses/boss9_turn.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/boulders.h"
#include "hazards/mechanism_fx.h"
#include "level/key.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/log.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName stand_left("boss9_left"), stand_right("boss9_right"), jump_left("boss9_jump_left"),
    jump_right("boss9_jump_right"), land_left("boss9_land_left"), land_right("boss9_land_right"),
    throw_left("boss9_throw_left"), throw_right("boss9_throw_right"), hurt_left("boss9_hurt_left"),
    hurt_right("boss9_hurt_right"), turn_look("boss9_turn");
const rt::SpriteName big_leg_left("big_chicken_leg_left"), big_leg_right("big_chicken_leg_right");
const rt::SpriteName small_leg_left("chicken_leg_left"), small_leg_right("chicken_leg_right");
const rt::SoundName big_thud_sound("big_thud"), sausage_shot_sound("sausage_shot"),
    explosion_sound("explosion");

constexpr double decision_steps = 42, hit_decision_steps = 24;
constexpr double key_rest_y = 832; // the line the corpse's key moves to

// The frame is given alarms 8 and 2 here; boss9's own alarms are 0 and 3 to 6, so a new alarm must
// avoid both sets.
BossSettings boss9_settings() {
    BossSettings s;
    s.game = BossGame::second;
    s.number = 9;
    s.health = 4;
    s.hard_health = 6;
    s.entry_alarm = 8;
    s.strict_talk = true;
    s.flash_alarm = 2;
    s.hit_shake = 1.2;
    return s;
}

const kibbet_contact contact_boss9 = kibbet_contact::with<boss9>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss9, boss_frame) {
    t.sprite("boss9_left");
    t.collides<boulder>();
    t.collides<boss9_turn_left>();
    t.collides<boss9_turn_right>();
}
RT_TYPE(big_chicken_leg, chicken_leg) {
    t.sprite("big_chicken_leg_left");
}
RT_TYPE(boss9_dead, rt::Entity) {
    t.sprite("boss9_dead");
    t.collides<boulder_kill>();
}
RT_TYPE(boss9_gibs, boss_rise_fall_gib) {
    t.sprite("chicken_leg_right");
}

boss9::boss9() : boss_frame(boss9_settings()) {}

void boss9::on_create() {
    boss_frame::on_create();
    // Starting off the ground makes the first fight step that finds it on the floor line count as
    // a landing, and that landing sets off the first decision.
    on_ground = false;
    ground_check = false;
    face_left = true;
    const auto id = [](const rt::SpriteName& n) { return rt::sprites().require(n); };
    // The ids are looked up once because on_animation_end compares sprite_index with them.
    pics = {id(stand_left), id(stand_right), id(jump_left), id(jump_right), id(land_left), id(land_right),
            id(throw_left), id(throw_right), id(hurt_left), id(hurt_right), id(turn_look)};
}

// Setting image_speed back to 1 matters after a jump: on_animation_end stops the jump image at
// speed 0, and the next image would stand still too.
void boss9::show(rt::SpriteId left, rt::SpriteId right) {
    sprite_index = face_left ? left : right;
    image_index = 0;
    image_speed = 1;
}

void boss9::on_fight_start() {
    sprite_index = pics.stand_left;
    image_index = 0;
}

void boss9::on_step() {
    if (go) {
        // Overshoot is pulled back to exactly starting_y, so the >= test below sees the floor line
        // in the same step.
        if (y > starting_y) {
            y = starting_y;
            vspeed = 0;
        }
        if (y >= starting_y) ground_check = true;
        // The landing step still gains fall speed here, but land() runs afterwards and zeroes it.
        if (!on_ground) vspeed = std::min(vspeed + 1.4 * speed_unit * step_unit, 0.7 * gravity_speed);
        // on_ground stays true after a take-off until a step finds y above the line. So the
        // take-off itself is not taken for a landing, and gravity starts one step later.
        if (ground_check && !on_ground)
            land();
        else if (!ground_check)
            on_ground = false;
    }
    // The flag holds for one step only; left set, it would let the boss land in mid-air.
    ground_check = false;
    frame_step();
}

void boss9::land() {
    rt::debug_log("HIT GROUND");
    on_ground = true;
    hurt = false;
    // The slide takes 18 steps, less than the 42 before the next decision, so it is over before
    // the boss can take off again.
    if (adjust_position) {
        adjust_position = false;
        rt::world().tweens().x_to(*this, adjust_x, 18, rt::Ease::InOutQuad);
    }
    hspeed = vspeed = 0;
    alarm[al_decide] = decision_steps;
    // The silent landing leaves only after the decision alarm is set; returning earlier would
    // leave the boss standing for good.
    if (no_thud) {
        no_thud = false;
        return;
    }
    show(pics.land_left, pics.land_right);
    play_effect(big_thud_sound);
    sided_rumble("Big Thud");
    shake_camera(0.8);
    // Three puffs start 8 px above the bottom edge: at x 100 and width 128 they appear at 100, 156
    // and 220.
    const double py = y + sprite_height() - 8, w = sprite_width();
    fx::puff(x, py, -32, -32);
    fx::puff(x + w / 2 - 8, py, 0, -32);
    fx::puff(x + w - 8, py, 32, -32);
}

void boss9::on_user(int n) {
    if (n == ev_hop)
        hop();
    else if (n == ev_throw)
        start_throw();
    else
        boss_frame::on_user(n);
}

// A hop is refused in the air or during a throw. Neither refusal stalls the fight, as a landing
// sets the next decision and a throw's end hops by itself.
void boss9::hop() {
    if (!on_ground || shoot) return;
    rt::debug_log("MOVE MOVE MOVE MOVE");
    show(pics.jump_left, pics.jump_right);
    alarm[al_take_off] = 6;
}

// shoot stays set from here to al_throw_done, 6 + 90 steps later, so a decision falling due in
// between does nothing.
void boss9::start_throw() {
    if (shoot) return;
    shoot = true;
    show(pics.throw_left, pics.throw_right);
    alarm[al_throw] = 6;
}

void boss9::throw_legs() {
    play_effect(sausage_shot_sound);
    rt::World& w = rt::world();
    const double mid = x + sprite_width() / 2;
    // The left leg starts 56 px left of the boss's middle and the right one 12 px left of it, so
    // they are 44 px apart and fly off at equal and opposite speeds.
    for (const bool left : {true, false}) {
        auto* leg = w.create<big_chicken_leg>(mid + (left ? -56 : -12), y + 24, depth + 1);
        leg->sprite_index = rt::sprites().require(left ? big_leg_left : big_leg_right);
        leg->image_index = 0;
        leg->hspeed = (left ? -12 : 12) * speed_unit;
        leg->vspeed = -80 * speed_unit;
    }
    alarm[al_throw_done] = 90;
}

void boss9::boss_alarm(int n) {
    switch (n) {
    case al_standing:
        show(pics.stand_left, pics.stand_right);
        break;
    case al_decide:
        // The range includes both ends, so only the 5 out of 1 to 5 throws.
        user_event(rt::world().random().irandom_range(1, 5) == 5 ? ev_throw : ev_hop);
        break;
    case al_take_off:
        hspeed = (face_left ? -23.5 : 23.5) * speed_unit;
        vspeed = -70 * speed_unit;
        break;
    case al_throw:
        throw_legs();
        break;
    case al_throw_done:
        // shoot must be cleared before the hop is sent, because hop() returns while it is set.
        shoot = false;
        user_event(ev_hop);
        break;
    default:
        break;
    }
}

// The hurt and turn images are not handled here: they run on until an alarm or a landing shows
// another.
void boss9::on_animation_end() {
    if (sprite_index == pics.jump_left || sprite_index == pics.jump_right) {
        image_index = image_number() - 1; // held on its last frame
        image_speed = 0;
    } else if (sprite_index == pics.land_left || sprite_index == pics.land_right ||
               sprite_index == pics.throw_left || sprite_index == pics.throw_right) {
        show(pics.stand_left, pics.stand_right);
    }
}

// Only a marker for the other direction acts, so touching the same one over several steps turns
// the boss once. The stored x puts the boss's middle on the marker's: a 32 px marker at x 500 and
// a 128 px boss give 500 + 16 - 64 = 452. With hspeed at 0 it drops straight down, and land()
// makes the slide.
void boss9::turn_at(const rt::Entity& marker, bool to_left) {
    if (face_left == to_left) return;
    adjust_x = marker.x + marker.sprite_width() / 2 - sprite_width() / 2;
    adjust_position = true;
    face_left = to_left;
    sprite_index = pics.turn;
    image_index = 0;
    image_speed = 1;
    hspeed = 0;
    alarm[al_standing] = 12;
}

void boss9::on_collision(rt::Entity& other) {
    if (other.is<boulder>())
        take_hit();
    else if (other.is<boss9_turn_left>())
        turn_at(other, true);
    else if (other.is<boss9_turn_right>())
        turn_at(other, false);
}

// All five appear at one point near the boss's middle. Both a hit that is survived and the defeat
// call this.
void boss9::release_possums() {
    rt::World& w = rt::world();
    const double px = x + sprite_width() / 2 - 20, py = y + sprite_height() / 2 - 22;
    for (int i = 0; i < 5; ++i)
        w.create<boulder_possums>(px, py, depth - 1);
}

void boss9::hurt_reaction() {
    release_possums();
    // This replaces the wait already running. If the boss is still in the air when it ends, the
    // decision may be refused, and the landing sets a new one.
    alarm[al_decide] = hit_decision_steps;
    show(pics.hurt_left, pics.hurt_right);
}

void boss9::defeat() {
    release_possums();
    dead = true;
    const double w = sprite_width();
    // Half the width is added on both axes, so the corpse's starting height does not depend on the
    // sprite's height.
    auto* corpse = rt::world().create<boss9_dead>(x + w / 2, y + w / 2, depth);
    // The corpse needs this line before its first step, which holds it at this height while it
    // rolls.
    corpse->starting_y = starting_y;
    sink_boss_buttons();
    destroy();
}

// --- the big leg ---------------------------------------------------------------------------------------

void big_chicken_leg::on_create() {
    // The base runs first, so the big left picture replaces whatever it put in left_leg.
    chicken_leg::on_create();
    left_leg = rt::sprites().require(big_leg_left);
}

void big_chicken_leg::fall() {
    enemy::fall(*this, 2, gravity_speed);
}

// --- the corpse ----------------------------------------------------------------------------------------

void boss9_dead::on_create() {
    rt::world().audio().stop("k2_boss_theme");
    alarm[al_flash] = 6;
    boulder_kill* sink = rt::world().first<boulder_kill>();
    // With no sink the target is the corpse's own x, so it counts as arrived and falls where it
    // is.
    x_target = sink ? sink->x + 16 : x;
}

void boss9_dead::on_alarm(int n) {
    if (n == al_flash) flash_white = false;
}

void boss9_dead::on_step() {
    if (dead) return;
    // 400 * 0.0174 adds 6.96 to the angle each step.
    image_angle += turning_speed * 0.0174;
    hspeed = (x > x_target ? -10 : x < x_target ? 10 : 0) * speed_unit;
    // Arrival has a margin of 10 px: for a target of 500 the corpse is held on the floor line
    // until its x is within 490 to 510, then gravity takes it down.
    const bool away = x < x_target - 10 || x > x_target + 10;
    if (away && y > starting_y) {
        y = starting_y;
        vspeed = 0;
    } else {
        vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_speed);
    }
    // The sink missed, or none in the room: the key comes all the same, where the corpse went down.
    if (y > rt::world().room_height()) leave_key(x_target - 16, rt::world().room_height());
}

void boss9_dead::on_collision(rt::Entity& other) {
    if (!other.is<boulder_kill>()) return;
    leave_key(other.x + 16, other.y);
}

void boss9_dead::leave_key(double kx, double ky) {
    // Both the sink's collision and the room's bottom lead here; the flag lets only the first of
    // them make a key.
    if (dead) return;
    dead = true;
    auto* k = rt::world().create_on_layer<key>(kx, ky, "Instances");
    k->hover_movement = false;
    rt::world().tweens().y_to(*k, key_rest_y, 18, rt::Ease::InOutQuad);
    play_effect(explosion_sound);
    shake_camera(1);
    destroy();
}

void boss9_dead::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the pieces ------------------------------------------------------------------------------------------

boss9_gibs::boss9_gibs() : boss_rise_fall_gib(small_leg_right, small_leg_left) {}
