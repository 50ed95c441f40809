/*
 * Drives the bomber and the chain of objects through which it can be hurt: bomb, explosion, thrust
 * cactus, boss. While more than one health point is left, alarms run a cycle of wind-up, drop,
 * laugh and release, and move() follows the hero between stops. The last point switches both parts
 * over: the drop alarm re-arms itself and move() patrols between the markers. `stopped` and `hurt`
 * are the flags that tie the alarms to the movement. After the defeat the corpse sends the key to
 * its line and flags the cacti, which then sink by themselves.
 */
#include "bosses/boss12.h"

#include "bosses/boss_boundaries.h"
#include "enemies/enemy_toolkit.h"
#include "level/key.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName normal_look("boss12_normal"), drop_look("boss12_drop_bomb"),
    surprised_look("boss12_surprised"), laugh_look("boss12_laugh"), hurt_look("boss12_hurt"),
    angry_look("boss12_angry"), burst_look("boss12_bomb_burst");
const rt::SoundName bomb_drop_sound("bomb_drop"), chuckle_sound("evil_chuckle"), big_thud_sound("big_thud"),
    scream_sound("boss_voice_a_high"), explosion_sound("explosion"), break_sound("crumble");
const std::string smoke_puff("puff_smoke");

constexpr double bomb_speed = 16;   // speed units
constexpr double thrust = 256;      // px a cactus rises
constexpr double key_line = 1536;   // the key's room y after the defeat
// A whole cycle is 270 + 48 (wind-up) + 120 (stop after the drop) = 438 steps from one bomb to the
// next.
constexpr double normal_wait = 270; // steps from the end of a stop to the next wind-up

BossSettings boss12_settings() {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 12;
    s.health = s.hard_health = 4;
    s.hit_rumble = true;
    return s;
}

const kibbet_contact contact_boss12 = kibbet_contact::with<boss12>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss12, boss_frame) {
    t.sprite("boss12_normal");
    t.collides<boss12_cactus>();
}
RT_TYPE(boss12_bomb, rt::Entity) {
    t.sprite("boss12_bomb");
    t.collides<boss12_cactus>();
}
RT_TYPE(boss12_explosion, rt::Entity) {
    t.sprite("boss12_explosion");
}
RT_TYPE(boss12_cactus, rt::Entity) {
    t.sprite("boss12_cactus");
    t.collides<boss12_explosion>();
    t.collides<boss12>();
}
RT_TYPE(boss12_dead, k3_boss_corpse) {
    t.sprite("boss12_dead");
}
RT_TYPE(boss12_gibs, boss_gib) {
    t.sprite("boss12_gibs");
}

boss12::boss12() : boss_frame(boss12_settings()) {}

void boss12::on_create() {
    boss_frame::on_create();
    // In speed units; the angry patrol makes it 18.
    walk_speed = 12;
    // Filled by position, so the order must match the members of Pictures.
    pics = {rt::sprites().require(normal_look),    rt::sprites().require(drop_look),
            rt::sprites().require(surprised_look), rt::sprites().require(laugh_look),
            rt::sprites().require(hurt_look),      rt::sprites().require(angry_look)};
    rt::World& w = rt::world();
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x;
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x;
    take_dude();
}

void boss12::on_fight_start() {
    // The first bomb therefore falls 6 + 48 = 54 steps into the fight.
    alarm[al_wind_up] = 6;
}

void boss12::on_step() {
    frame_step();
    if (go) move();
}

void boss12::move() {
    const rt::Entity* k = dude.get();
    if (boss_health > 1) {
        // Cleared and decided anew each step, so the boss halts as soon as the hero is inside the
        // band from x + 32 to x + 96. At x 500 it stays put for a hero between 532 and 596. Past a
        // marker it gets no speed further outwards, but can still come back.
        hspeed = 0;
        if (stopped || hurt || !k) return;
        if (k->x > x + 96) {
            if (!(x > boundary_right)) hspeed = walk_speed * speed_unit;
        } else if (k->x < x + 32) {
            if (!(x < boundary_left)) hspeed = -walk_speed * speed_unit;
        }
        return;
    }
    // Angry: the patrol, which keeps its speed through a hit.
    if (stopped || hurt) return;
    const double speed = 1.5 * walk_speed * speed_unit;
    // The side is tested after the speed is set, so the turn shows in the next step's speed.
    if (left) {
        hspeed = -speed;
        if (x < boundary_left) left = false;
    } else {
        hspeed = speed;
        if (x > boundary_right) left = true;
    }
}

void boss12::drop_bomb() {
    auto* b = rt::world().create<boss12_bomb>(x + 48, y + 32, depth + 1);
    b->vspeed = bomb_speed * speed_unit;
    if (enemy::on_screen(*this)) play_effect(bomb_drop_sound);
}

void boss12::on_collision(rt::Entity& other) {
    // The cactus makes the same call from its own handler, so the hit doesn't depend on which of
    // the two runs first.
    if (other.is<boss12_cactus>()) take_hit();
}

void boss12::hurt_reaction() {
    shake_camera(2.6);
    const rt::Entity* k = dude.get();
    // Set on each hit but read at the last health point alone. x + 64 is the middle of the follow
    // band; with no hero the patrol starts to the right.
    left = k && k->x >= x + 64; // the angry patrol starts away from the hero
    sprite_index = pics.hurt;
    play_effect(big_thud_sound);
    play_effect(scream_sound);
    sided_rumble("Big Thud");
    alarm[al_hurt_end] = 60;
}

void boss12::defeat() {
    rt::World& w = rt::world();
    // The list is copied first because the loop destroys its members. No falling bomb is left to
    // go off after the defeat.
    for (boss12_bomb* b : w.all<boss12_bomb>().to_vector())
        b->destroy();
    hspeed = 0;
    dead = true;
    stop_theme();
    sink_boss_buttons();
    w.create<boss12_dead>(x, y, depth);
    play_effect(big_thud_sound);
    play_effect(scream_sound);
    destroy();
    shake_camera(2.6);
}

void boss12::boss_alarm(int n) {
    switch (n) {
    case al_wind_up:
        // A wind-up still pending when the last health point is reached must not stop the patrol.
        if (boss_health <= 1) break;
        stopped = true;
        sprite_index = pics.drop_bomb;
        alarm[al_drop] = 48;
        break;
    case al_drop:
        drop_bomb();
        // Both modes share this alarm. In the normal one the next drop comes through al_wind_up;
        // in the angry one the alarm keeps itself going.
        if (boss_health > 1) {
            sprite_index = pics.surprised;
            alarm[al_laugh] = 36;
            alarm[al_unstop] = 120;
        } else {
            alarm[al_drop] = 48;
        }
        break;
    case al_laugh:
        sprite_index = pics.laugh;
        play_effect(chuckle_sound);
        // Counted from the drop: laugh at 36, normal picture at 84, release at 120.
        alarm[al_normal] = 48;
        break;
    case al_normal:
        sprite_index = pics.normal;
        break;
    case al_unstop:
        // Released even while hurt, but then the picture and the next wind-up are left to
        // al_hurt_end.
        stopped = false;
        if (boss_health > 1 && !hurt) {
            sprite_index = pics.normal;
            alarm[al_wind_up] = normal_wait;
        }
        break;
    case al_hurt_end:
        // A hit can land during a stop, so both flags are cleared here, or move() would keep
        // returning early.
        hurt = stopped = false;
        if (boss_health > 1) {
            sprite_index = pics.normal;
            alarm[al_wind_up] = normal_wait;
        } else {
            sprite_index = pics.angry;
            // Replaces whatever was left on the drop alarm, so the first angry bomb comes 48 steps
            // after the hurt ends.
            alarm[al_drop] = 48;
            alarm[al_smoke] = 6;
        }
        break;
    case al_smoke: {
        alarm[al_smoke] = 18;
        rt::Random& r = rt::world().random();
        const double cx = x + sprite_width() / 2;
        for (int i = 0; i < 4; ++i)
            spawn_puff(r.irandom_range(static_cast<int>(cx) - 16, static_cast<int>(cx)), y + 32, depth - 1,
                       smoke_puff, PuffMove{0, -static_cast<double>(r.irandom_range(16, 32))});
        break;
    }
    default:
        break;
    }
}

// --- the bomb and its explosion ---------------------------------------------------------------------------

void boss12_bomb::on_create() {
    tiles = enemy::collision_layer();
}

void boss12_bomb::on_step() {
    if (dead || vspeed <= 0) return;
    const rt::Box b = box();
    // Looks one step ahead, rounded up, plus a pixel: a bottom of 300 and vspeed 2.67 test y 304.
    // Both lower corners are tried, so a ledge under one side is enough.
    const double below = b.bottom + std::ceil(vspeed) + 1;
    if (enemy::solid(tiles, b.left, below) || enemy::solid(tiles, b.right, below)) burst();
}

void boss12_bomb::on_collision(rt::Entity& other) {
    // The `dead` test stops a second contact from setting the 6-step fuse back.
    if (!dead && other.is<boss12_cactus>()) burst();
}

void boss12_bomb::burst() {
    dead = true;
    vspeed = 0;
    sprite_index = rt::sprites().require(burst_look);
    alarm[al_explode] = 6;
}

void boss12_bomb::on_alarm(int n) {
    if (n != al_explode) return;
    if (enemy::on_screen(*this)) {
        play_effect(explosion_sound);
        shake_camera(0.8);
        enemy::sided_rumble("Explode", *this);
    }
    const rt::Box b = box();
    // The + 1 counts the last pixel of the box: left 100 and right 131 give the centre 116, and
    // the blast is put at x 36.
    const double cx = (b.left + b.right + 1) / 2.0, cy = (b.top + b.bottom + 1) / 2.0;
    rt::world().create<boss12_explosion>(cx - 80, cy - 80, depth);
    destroy();
}

// The blast is gone with its animation, which limits how long it can thrust cacti.
void boss12_explosion::on_animation_end() {
    rt::Random& r = rt::world().random();
    const rt::Box b = box();
    const int cx = static_cast<int>((b.left + b.right + 1) / 2.0),
              cy = static_cast<int>((b.top + b.bottom + 1) / 2.0);
    for (int i = 0; i < 6; ++i)
        spawn_puff(r.irandom_range(cx - 32, cx + 32) - 8, r.irandom_range(cy - 32, cy + 32) - 8, depth,
                   smoke_puff);
    destroy();
}

// --- the cactus -------------------------------------------------------------------------------------------

void boss12_cactus::on_create() {
    // The resting place is taken once and every return aims at it, so repeated thrusts add no
    // drift. An origin of 1000 gives a target of 744.
    origin_y = y;
    target_y = origin_y - thrust;
}

void boss12_cactus::on_user(int n) {
    // `go` lasts from the thrust until al_rearm, so a blast that touches the cactus for several
    // steps thrusts it once.
    if (n != ev_thrust_cactus || go) return;
    go = fall = true;
    play_effect(break_sound);
}

void boss12_cactus::on_step() {
    // Despite its name `fall` is true while the cactus rises, faster with each step.
    if (fall) {
        vspeed = vspeed - 2 * speed_unit * step_unit;
        // Tests the place of the coming step: at y 750 with vspeed -8 and a target of 744 it would
        // reach 742, so it is set on 744 and waits 12 steps.
        if (y + vspeed <= target_y) {
            fall = false;
            vspeed = 0;
            y = target_y;
            alarm[al_return] = 12;
        }
    }
    // `hidden` lets the alarm be set once; without it each step would put it back to 120 and it
    // would never run out.
    if (hide && !hidden) {
        hidden = true;
        alarm[al_sink] = 120;
    }
}

void boss12_cactus::stop_under(const rt::Entity& boss) {
    // Cleared first, so on_step stops pushing it upward and a further contact on the way down
    // doesn't pass the `fall` test.
    fall = false;
    vspeed = 0;
    y = boss.y + 128;
    shake_camera(0.8);
    rt::world().tweens().y_to(*this, origin_y, 18, rt::Ease::InOutQuad);
    // Just longer than the 18-step return, so the cactus is back at rest before it can be thrust
    // again.
    alarm[al_rearm] = 19.2;
}

void boss12_cactus::on_collision(rt::Entity& other) {
    if (other.is<boss12_explosion>()) {
        user_event(ev_thrust_cactus);
        // Renewed at each contact, even when the thrust is refused, so the white lasts until 12
        // steps after the last one.
        flash_white = true;
        alarm[al_unflash] = 12;
    } else if (auto* boss = other.as<boss12>(); boss && fall) {
        boss->take_hit(); // the hit lands before the cactus leaves its box
        stop_under(*boss);
    }
}

void boss12_cactus::on_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_return:
        w.tweens().y_to(*this, origin_y, 18, rt::Ease::InOutQuad);
        alarm[al_rearm] = 19.2;
        break;
    case al_rearm:
        go = false;
        break;
    case al_unflash:
        flash_white = false;
        break;
    case al_sink:
        w.tweens().y_to(*this, origin_y + 64, 18, rt::Ease::InOutQuad);
        break;
    default:
        break;
    }
}

void boss12_cactus::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the corpse and its gibs ------------------------------------------------------------------------------

const rt::TypeInfo& boss12_dead::gib_type() const {
    return rt::type_of<boss12_gibs>();
}

// Down to its line, hovering 18.6 steps after the move began.
void boss12_dead::key_made(key& k) {
    // Switched off for the trip; alarm 1 comes just after the 18-step move has reached the line.
    k.hover_movement = false;
    rt::world().tweens().y_to(k, key_line, 18, rt::Ease::InOutQuad);
    k.alarm[1] = 18.6; // start_key_hover
}

void boss12_dead::burst_extras() {
    // Only the flag is set here; each cactus starts its own 120-step wait in on_step.
    for (boss12_cactus* c : rt::world().all<boss12_cactus>())
        c->hide = true;
}
