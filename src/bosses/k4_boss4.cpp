/*
 * Bounces the boss round a box while separate alarms handle its shots, jets and recovery. In the
 * fight each step settles the position first, then the facing from hspeed, then the image, so a
 * bounce shows its turn in the same step. A hit stops the drift, and the recovery alarm starts it
 * again along a random diagonal. Defeat silences the room, disarms what could still hurt the hero
 * and leaves a corpse in the boss's place.
 */
#include "bosses/k4_boss4.h"

#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss4_candle.h"
#include "objects/explosions.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName idle_left("k4_boss4_idle_left"), idle_right("k4_boss4_idle_right"),
    shoot_left("k4_boss4_shoot_left"), shoot_right("k4_boss4_shoot_right"), hurt_left("k4_boss4_hurt_left"),
    hurt_right("k4_boss4_hurt_right"), turn_image("k4_boss4_turn");
const rt::SoundName launch_sound("k4_boss4_candle_launch"), hurt_sound("boss_hurt"),
    explosion_sound("explosion");
const std::string smoke("puff_smoke2");

BossSettings boss4_settings() {
    BossSettings s;
    s.game = BossGame::fourth;
    s.number = 4;
    s.health = s.hard_health = 4;
    s.entry_x_test = true;
    s.entry_no_wait = true;
    s.strict_talk = true;
    return s;
}

const kibbet_contact contact_boss4 = kibbet_contact::with<k4_boss4>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(k4_boss4, boss_frame) {
    t.sprite("k4_boss4_idle_left");
    t.collides<hazards>();
}
RT_TYPE(k4_boss4_dead, k4_boss_corpse) {
    t.sprite("k4_boss4_dead");
}
RT_TYPE(k4_boss4_gibs, boss_gib) {
    t.sprite("k4_boss4_gibs");
}

k4_boss4::k4_boss4() : boss_frame(boss4_settings()) {}

void k4_boss4::on_create() {
    boss_frame::on_create();
    walk_speed = 3;
    // Filled by position: the idle, shoot and hurt pairs, left before right, then the turn image.
    // A swapped entry would compile and show the wrong image.
    looks = {rt::sprites().require(idle_left),  rt::sprites().require(idle_right),
             rt::sprites().require(shoot_left), rt::sprites().require(shoot_right),
             rt::sprites().require(hurt_left),  rt::sprites().require(hurt_right),
             rt::sprites().require(turn_image)};
    rt::World& w = rt::world();
    // The box reaches 16 pixels into each marker: one at x 0 that is 32 wide gives a left limit of
    // 16.
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + m->sprite_width() - 16;
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x + 16;
    if (const auto* m = w.first<boss_boundary_top>()) boundary_top = m->y + m->sprite_height() - 16;
    if (const auto* m = w.first<boss_boundary_bottom>()) boundary_bottom = m->y + 16;
    // Started at creation, so the jets puff before the fight too.
    alarm[al_jets] = 6;
}

// --- the fight ------------------------------------------------------------------------------------------

void k4_boss4::on_fight_start() {
    hspeed = -walk_speed * speed_unit;
    vspeed = -walk_speed / 2 * speed_unit;
    alarm[al_shot_timer] = 84;
}

// Each side of the box turns the drift away from it; a corner turns both.
void k4_boss4::drift() {
    // The sign is set for the side touched rather than reversed, so a second touch in a row cannot
    // send the boss back out.
    const double across = walk_speed * speed_unit, up_down = walk_speed / 2 * speed_unit;
    if (y < boundary_top) {
        y = boundary_top;
        vspeed = up_down;
    }
    if (y > boundary_bottom - sprite_height()) {
        y = boundary_bottom - sprite_height();
        vspeed = -up_down;
    }
    if (x < boundary_left) {
        x = boundary_left;
        hspeed = across;
    }
    if (x > boundary_right - sprite_width()) {
        x = boundary_right - sprite_width();
        hspeed = -across;
    }
}

void k4_boss4::update_image() {
    const rt::SpriteId idle = faced(looks.idle_left, looks.idle_right);
    const rt::SpriteId shoot = faced(looks.shoot_left, looks.shoot_right);
    const rt::SpriteId hurt_look = faced(looks.hurt_left, looks.hurt_right);
    const rt::SpriteId s = sprite_index;
    // After a change of facing the old side's image matches none of these, so the turn image steps
    // in for 6 frames. That can cut a shoot image short, but the candle still leaves, since its
    // launch hangs on an alarm and not on the image.
    if (s != idle && s != shoot && s != hurt_look && s != looks.turn) {
        sprite_index = looks.turn;
        alarm[al_turned] = 6;
        return;
    }
    if (s == shoot && image_index >= image_number() - 1)
        sprite_index = idle;
    else if (s == hurt_look)
        sprite_index = idle;
}

void k4_boss4::on_step() {
    frame_step();
    if (!go || dead) return;
    drift();
    // A stopped boss has hspeed 0 and so counts as facing right; the hurt image stays as first
    // chosen because update_image is held off while hurt is set.
    face_left = hspeed < 0;
    if (!hurt) update_image();
}

void k4_boss4::on_collision(rt::Entity& other) {
    if (go && other.is<hazards>()) take_hit();
}

void k4_boss4::hurt_reaction() {
    hspeed = vspeed = 0;
    alarm[al_hurt_end] = 60;
    sprite_index = faced(looks.hurt_left, looks.hurt_right);
}

void k4_boss4::defeat() {
    hspeed = vspeed = 0;
    dead = true;
    rt::World& w = rt::world();
    // Must come before hurt_sound is played below, or it would silence that as well.
    w.audio().stop_all();
    // A candle still in the air goes out: nothing left after the win can hurt the hero.
    for (k4_boss4_candle* c : w.all<k4_boss4_candle>().to_vector())
        c->fizzle();
    // The explosion that struck the last hit fades out harmless.
    for (explosion* e : w.all<explosion>())
        e->spent = true;
    auto* corpse = w.create<k4_boss4_dead>(x, y, depth);
    corpse->depth = depth;
    play_effect(hurt_sound);
    destroy();
}

void k4_boss4::puff_jets() {
    rt::Random& r = rt::world().random();
    for (const double jx : {45.0, 108.0}) {
        const int n = r.irandom_range(1, 3);
        // Drawn once per jet, so its one to three puffs share a depth, in front of the boss or
        // behind it.
        const double d = r.irandom_range(0, 1) ? depth - 1 : depth + 1;
        for (int i = 0; i < n; ++i) {
            const double px = x + jx + r.irandom_range(-10, 10), py = y + 160 + r.irandom_range(-10, 10);
            spawn_puff(px, py, d, smoke)->vspeed = r.irandom_range(2, 5) * speed_unit;
        }
    }
}

void k4_boss4::boss_alarm(int n) {
    switch (n) {
    case al_turned:
        sprite_index = faced(looks.idle_left, looks.idle_right);
        break;
    case al_shot_timer:
        if (rt::world().count<k4_boss4_candle>() == 0 && !shooting && !hurt &&
            (sprite_index == looks.idle_left || sprite_index == looks.idle_right)) {
            shooting = true;
            sprite_index = faced(looks.shoot_left, looks.shoot_right);
            image_index = 0;
            alarm[al_launch] = 12;
        }
        // Health 4 gives 240.1 frames and health 1 gives 60.1. It is set outside the test, so a
        // refused try is repeated after a full interval. A shot keeps shooting set for 12 + 132 =
        // 144 frames, so at health 1 the tries after 60.1 and 120.2 frames fail and the third is
        // the first that can succeed.
        alarm[al_shot_timer] = 0.1 + boss_health * 60;
        break;
    case al_launch: {
        play_effect(launch_sound);
        auto* c = rt::world().create<k4_boss4_candle>(x + 76, y + 32, depth - 3);
        for (const auto& [dx, dy] : {std::pair{-16, -16}, {16, -16}, {-16, 16}, {16, 16}})
            spawn_puff(c->x - 8, c->y - 8, 0, smoke, {double(dx), double(dy), 18, rt::Ease::OutBack});
        c->motion_set(90, 2.5);
        c->image_angle = 0;
        alarm[al_shooting_end] = 132;
        break;
    }
    case al_shooting_end:
        shooting = false;
        break;
    case al_hurt_end: {
        hurt = false;
        rt::Random& r = rt::world().random();
        // The two signs are drawn separately, which gives four diagonals and never a standstill;
        // the vertical speed stays half the horizontal one, as at the start of the fight.
        hspeed = (r.irandom_range(0, 1) ? 1 : -1) * walk_speed * speed_unit;
        vspeed = (r.irandom_range(0, 1) ? 1 : -1) * walk_speed / 2 * speed_unit;
        break;
    }
    case al_jets:
        puff_jets();
        alarm[al_jets] = 12;
        break;
    default:
        break;
    }
}

// --- the corpse and its pieces --------------------------------------------------------------------------

const rt::TypeInfo& k4_boss4_dead::gib_type() const {
    return rt::type_of<k4_boss4_gibs>();
}

std::string k4_boss4_dead::burst_sound() const {
    return explosion_sound;
}

// Both offsets come from its width.
void k4_boss4_dead::key_point(double& kx, double& ky) const {
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_width() / 2 - 16;
}

void k4_boss4_dead::gib_point(double& gx, double& gy) {
    rt::Random& r = rt::world().random();
    gx = r.irandom_range(static_cast<int>(x), static_cast<int>(x + sprite_width() - 32));
    gy = r.irandom_range(static_cast<int>(y), static_cast<int>(y + sprite_height() - 32));
}

void k4_boss4_gibs::on_create() {
    boss_gib::on_create();
    image_speed = 0;
    // Frames count from 0, so the last is image_number() - 1; with the speed at 0 the piece keeps
    // the frame drawn here.
    image_index = rt::world().random().irandom_range(0, image_number() - 1);
}
