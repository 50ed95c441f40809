/*
 * Sets a walking boss against a crusher that drops from above. The boss paces by itself, turning
 * at tiles, at wall entities and toward the hero, and each turn hands over to an alarm that calls
 * walk_on(). The crusher is harmless in itself: it carries a separate hazard entity along, and
 * that entity's touch is what the boss takes as a hit. A hit stops the boss until al_recover, or
 * ends in defeat() and, 12 steps later, the corpse with its spring and key.
 */
#include "bosses/boss3.h"
#include "player/camera.h"

#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "objects/springs.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <string>

namespace {
const rt::SpriteName stand_left("boss3_stand_left"), stand_right("boss3_stand_right"),
    turn_image("boss3_turn"), hurt_left("boss3_hurt_left"), hurt_right("boss3_hurt_right"),
    dead_back("boss3_dead_back");
const rt::SpriteName fry_looks[] = {rt::SpriteName("boss3_fry_1"), rt::SpriteName("boss3_fry_2"),
                                    rt::SpriteName("boss3_fry_3"), rt::SpriteName("boss3_fry_4"),
                                    rt::SpriteName("boss3_fry_5"), rt::SpriteName("boss3_fry_6")};
const rt::SoundName pop_sound("pop"), break_sound("break"), big_thud_sound("big_thud"),
    k1_theme("k1_boss_theme");

constexpr double crusher_drop = 224; // px
constexpr double gravity_cap = 48;   // px per step

BossSettings boss3_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 3;
    s.health = 5;
    s.hard_health = 6;
    s.hit_rumble = true;
    return s;
}

// Puffs from a box's bottom edge: from its left edge straight up, from its middle up and left, from its
// right edge up and right.
void rising_puffs(const rt::Entity& e) {
    const rt::Box b = e.box();
    const double py = b.bottom + 1 - 8;
    fx::puff(b.left, py, 0, -32);
    fx::puff(b.left + e.sprite_width() / 2 - 8, py, -32, -32);
    fx::puff(b.right + 1 - 8, py, 32, -32);
}

double centre_x(const rt::Entity& e) {
    return e.x + e.sprite_width() / 2;
}

const kibbet_contact contact_boss3 = kibbet_contact::with<boss3>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss3, boss_frame) {
    t.sprite("boss3_stand_left");
    t.collides<hazards>();
    t.collides<walls>();
}
RT_TYPE(boss3_crusher, rt::Entity) {
    t.sprite("boss3_crusher");
    t.collides<boss3>();
}
RT_TYPE(boss3_pole, rt::Entity) {
    t.sprite("boss3_pole");
}
RT_TYPE(boss3_crusher_hurt, hazards) {
    t.sprite("boss3_crusher_hurt");
}
RT_TYPE(boss3_dead, rt::Entity) {
    t.sprite("boss3_dead");
}
RT_TYPE(boss3_dead_back, rt::Entity) {
    t.sprite("boss3_dead_back");
}
RT_TYPE(boss3_fry, boss_gib) {
    t.sprite("boss3_fry_1");
}

boss3::boss3() : boss_frame(boss3_settings()) {}

void boss3::on_create() {
    boss_frame::on_create();
    // 14.4 in hard mode.
    walk_speed = global.hard_mode ? 12 * 1.2 : 12;
    pics = {rt::sprites().require(stand_left), rt::sprites().require(stand_right),
            rt::sprites().require(turn_image), rt::sprites().require(hurt_left),
            rt::sprites().require(hurt_right)};
    alarm[al_amnesty] = 0.6;
    alarm[al_face_hero] = 84;
}

void boss3::on_fight_start() {
    sprite_index = pics.stand_left;
    hspeed = -walk_speed * speed_unit; // whatever its facing
}

// Walks on the way it faces (only once the fight runs: before it, a turn leaves it where it stands).
void boss3::walk_on() {
    sprite_index = face_left ? pics.stand_left : pics.stand_right;
    if (go) hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
}

// Stops at once and flips the facing before the turn picture shows; walk_on() gives it speed again
// after `steps_to_walk`, so that alarm must not be dropped.
void boss3::turn_around(double steps_to_walk) {
    hspeed = 0;
    face_left = !face_left;
    sprite_index = pics.turn;
    alarm[al_turned] = steps_to_walk;
}

void boss3::on_step() {
    walker_ground_probe();
    walker_land_on_walls();
    if (ground_check) {
        if (!on_ground) {
            on_ground = true;
            vspeed = 0;
        }
    } else if (on_ground && ground_amnesty <= 0) {
        // It counts as off the ground only once the grace has run out, which al_amnesty counts
        // down.
        on_ground = false;
    }
    // Used up each step, so standing has to be proved anew by the next probe.
    ground_check = false;
    // Keeps it from rising above its starting height, though it may sink below it; a hurt or dead
    // boss is left out.
    if (!hurt && !dead && y < starting_y) y = starting_y;
    if (go) {
        if (hurt || dead) {
            hspeed = 0;
        } else {
            const rt::Box b = box();
            // The probe sits on the leading edge of the box, 4 px above its bottom. With the
            // facing flipped, the next step looks at the other edge, so the same wall does not
            // turn it twice.
            const double cx = face_left ? b.left : b.right;
            if (enemy::solid(tiles, cx, b.bottom - 4)) {
                // It keeps its speed for the 4.8 steps of the turn.
                face_left = !face_left;
                sprite_index = pics.turn;
                alarm[al_tile_turned] = 4.8;
            }
        }
    }
    frame_step();
}

void boss3::on_collision(rt::Entity& other) {
    if (other.is<hazards>()) {
        // The crusher's hazard can go on touching it after a hit. Returning here makes one drop
        // cost one hit.
        if (hurt || dead) return;
        // Compounds with each hit, 12 to 13.2 to 14.52, and is felt when walk_on() next sets the
        // speed.
        walk_speed *= 1.1;
        other.user_event(0);
        hspeed = vspeed = 0;
        take_hit();
        return;
    }
    // A wall entity far enough ahead of its middle turns it, once the hero is known.
    if (!dude || hurt || dead || !other.is<walls>()) return;
    const double wall = centre_x(other), mid = centre_x(*this);
    // The 64 px keep a wall it is turning away from out of play. With its middle at 500 and facing
    // right, a wall centred at 570 turns it; now facing left, it answers only to walls centred
    // below 436.
    if ((!face_left && wall > mid + 64) || (face_left && wall < mid - 64)) turn_around(6);
}

void boss3::throw_fries(int count) {
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    for (int i = 0; i < count; ++i) {
        auto* f = w.create<boss3_fry>(x + r.irandom_range(0, 64), y, depth);
        f->vspeed = r.irandom_range(-64, -50) * speed_unit;
        f->hspeed = r.irandom_range(-24, 24) * speed_unit;
    }
}

void boss3::hurt_reaction() {
    throw_fries(2);
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    // Ends the hurt by time, not by a landing; al_recover clears `hurt` itself.
    alarm[al_recover] = 60;
}

void boss3::defeat() {
    throw_fries(2);
    dead = true;
    // With the two above, twelve fries fly at the defeat.
    throw_fries(10);
    sink_boss_buttons();
    alarm[al_corpse] = 12;
}

void boss3::boss_alarm(int n) {
    switch (n) {
    case al_amnesty:
        if (!on_ground) ground_amnesty = std::max(0.0, ground_amnesty - 1);
        alarm[al_amnesty] = 0.6;
        break;
    case al_face_hero: {
        // Renewed before the tests, so leaving early does not end the cycle.
        alarm[al_face_hero] = 84;
        const rt::Entity* k = dude.get();
        if (!k || hurt) break;
        const double hero = k->x + k->sprite_width() / 2, mid = centre_x(*this);
        // Within 64 px of its middle the hero counts as neither ahead nor behind, which stops it
        // from flipping back and forth beneath a jumping hero.
        if ((face_left && hero > mid + 64) || (!face_left && hero < mid - 64)) turn_around(6);
        break;
    }
    case al_turned:
    case al_tile_turned:
        walk_on();
        break;
    case al_recover:
        // A dead boss must not be set walking again while it waits for its corpse.
        if (dead) break;
        play_effect(pop_sound);
        rumble("Boss Pop");
        hurt = false;
        shake_camera(0.4);
        rising_puffs(*this);
        // Comes after `hurt` is cleared, since on_step() would otherwise set the new speed back to
        // 0.
        walk_on();
        break;
    case al_corpse:
        rt::world().create_on_layer<boss3_dead>(x, y, "FrontTop");
        destroy();
        break;
    default:
        break;
    }
}

// --- the crusher ----------------------------------------------------------------------------------------

void boss3_crusher::on_create() {
    // The height it hangs at is kept, as go_back() returns there after any drop.
    origin_y = y;
    target_y = origin_y + crusher_drop;
    rt::World& w = rt::world();
    // The 254 px are repeated in on_end_step(); the two must match or the pole jumps.
    pole = w.create<boss3_pole>(x + sprite_width() / 2 - 29, y - 254, depth + 1);
    // The crusher is no hazard by type, and the boss takes hits from hazards alone, so this
    // companion does the hurting.
    hurt = w.create<boss3_crusher_hurt>(x, y, depth);
}

void boss3_crusher::on_user(int n) {
    // `go` spans the whole cycle until al_ready, while `fall` covers the way down, so a second
    // press in between does nothing.
    if (n != ev_drop_crusher || go) return;
    go = fall = true;
    play_effect(break_sound);
}

void boss3_crusher::go_back() {
    rt::world().tweens().move_to(*this, x, origin_y, 18, rt::Ease::InOutQuad);
    // Slightly longer than the 18-step rise, so it cannot be dropped again while the tween still
    // moves it.
    alarm[al_ready] = 19.2;
}

void boss3_crusher::on_step() {
    if (!fall) return;
    vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    // Looks one move ahead so that it never passes the target: at 310 with a speed of 20 and a
    // target of 324, it would reach 330 and is set to 324.
    if (y + vspeed >= target_y) {
        fall = false;
        vspeed = 0;
        y = target_y;
        shake_camera(0.8);
        play_effect(big_thud_sound);
        rising_puffs(*this);
        // A miss leaves it down for 120 steps; a hit on the boss sends it back up at once.
        alarm[al_rise] = 120;
    }
}

void boss3_crusher::on_collision(rt::Entity& other) {
    // Touching the boss counts on the way down only, not while it rests or rises.
    if (!fall || !other.is<boss3>()) return;
    fall = false;
    vspeed = 0;
    // Sets it 128 px above the boss's top edge, however deep this step's move went in.
    y = other.y - 128;
    shake_camera(0.8);
    go_back();
}

void boss3_crusher::on_alarm(int n) {
    if (n == al_rise)
        go_back();
    else if (n == al_ready)
        go = false;
}

// The pole and the hazard are placed after the crusher, so they keep up with it both in the fall
// and in the rise.
void boss3_crusher::on_end_step() {
    if (rt::Entity* p = pole.get()) p->y = y - 254;
    if (rt::Entity* h = hurt.get()) {
        h->x = x;
        h->y = y;
    }
}

// --- the corpse and the fries ---------------------------------------------------------------------------

void boss3_dead::on_create() {
    rt::World& w = rt::world();
    // The theme plays on through the 12 steps between defeat and corpse and stops here.
    w.audio().stop(k1_theme);
    w.create_on_layer<boss3_dead_back>(x, y, "BackInstances");
    w.create_on_layer<spring>(x + sprite_width() / 2 - 16, y + sprite_height() - 32, "BackInstances");
    alarm[al_drop_key] = 42;
}

void boss3_dead::on_alarm(int n) {
    if (n == al_drop_key) drop_rising_key_at(x + sprite_width() / 2 - 16, y + sprite_height() / 2 - 16);
}

void boss3_fry::on_create() {
    boss_gib::on_create();
    // The draw is 1 to 6 and the array starts at 0, hence the minus one.
    sprite_index = rt::sprites().require(fry_looks[rt::world().random().irandom_range(1, 6) - 1]);
}

void boss3_fry::on_user(int n) {
    if (n == ev_splat_gib) splat_gib();
}
