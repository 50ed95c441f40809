#include "bosses/boss2.h"

#include "bosses/boss_boundaries.h"
#include "bosses/boss_corpses.h"
#include "hazards/mechanism_fx.h"
#include "objects/cannons.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/categories.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName stand_left("boss2_stand_left"), stand_right("boss2_stand_right"),
    turn_image("boss2_turn"), hop_left("boss2_hop_left"), hop_right("boss2_hop_right"),
    hurt_left("boss2_hurt_left"), hurt_right("boss2_hurt_right"), spin_image("boss2_spin");
const rt::SoundName big_thud_sound("big_thud");

constexpr double gravity_cap = 48; // px per step

BossSettings boss2_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 2;
    s.health = s.hard_health = 4;
    return s;
}

rt::SpriteId sprite(const rt::SpriteName& name) {
    return rt::sprites().require(name);
}

// Ground-level puffs of its landings: left and up, straight up from the middle, right and up.
void hop_puffs(const rt::Entity& e) {
    const double py = e.box().bottom + 1 - 8, w = e.sprite_width();
    fx::puff(e.x, py, -32, -32);
    fx::puff(e.x + w / 2 - 8, py, 0, -32);
    fx::puff(e.x + w - 8, py, 32, -32);
}

const kibbet_contact contact_boss2 = kibbet_contact::with<boss2>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss2, boss_frame) {
    t.sprite("boss2_stand_left");
    t.collides<hazards>();
}

boss2::boss2() : boss_frame(boss2_settings()) {}

void boss2::on_create() {
    boss_frame::on_create();
    on_ground = false;
    walk_speed = global.hard_mode ? 12 * 1.5 : 12;
    pics = {sprite(stand_left), sprite(stand_right), sprite(turn_image), sprite(hop_left),
            sprite(hop_right),  sprite(hurt_left),   sprite(hurt_right), sprite(spin_image)};
    rt::World& w = rt::world();
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + m->sprite_width();
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x;
}

void boss2::on_fight_start() {
    sprite_index = pics.hop_left;
    image_index = 0;
}

void boss2::land() {
    on_ground = true;
    hurt = false;
    hspeed = vspeed = 0;
    if (!can_make_noise) {
        can_make_noise = true; // the fight's first step: no thud
    } else {
        play_effect(big_thud_sound);
        fx::shake(0.8);
        sided_rumble("Big Thud");
        hop_puffs(*this);
    }
    sprite_index = face_left ? pics.hop_left : pics.hop_right;
    image_index = 0;
    alarm[al_hop] = 6;
}

void boss2::turn_at_markers() {
    const rt::Box b = box();
    if (face_left && b.left <= boundary_left) {
        face_left = false;
        sprite_index = pics.turn;
        alarm[al_turned] = 4.8;
    } else if (!face_left && b.right + 32 >= boundary_right) {
        face_left = true;
        sprite_index = pics.turn;
        alarm[al_turned] = 4.8;
    }
}

void boss2::hold_last_frame() {
    const bool once =
        sprite_index == pics.hop_left || sprite_index == pics.hop_right || sprite_index == pics.spin;
    image_speed = 1;
    if (once && image_index >= image_number() - 1) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
}

void boss2::on_step() {
    if (y >= starting_y) {
        if (dead) {
            become_corpse();
            return;
        }
        y = starting_y;
        ground_check = true;
    }
    if (go) {
        if (ground_check && vspeed >= 0 && !on_ground && y > starting_y - 5)
            land();
        else if (!ground_check)
            on_ground = false;
        ground_check = false;
        turn_at_markers();
    }
    if (!on_ground && go && !no_gravity) vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    frame_step();
    hold_last_frame();
}

// A hazard that touches it while it is not hurt: the ball bursts, the boss hangs where it was hit.
void boss2::on_collision(rt::Entity& other) {
    if (!other.is<hazards>() || hurt || dead) return;
    walk_speed *= 1.3;
    other.user_event(0);
    hspeed = vspeed = 0;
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
    alarm[al_gravity_back] = 36;
    sink_boss_buttons();
    rt::World& w = rt::world();
    for (cannon_left* c : w.all<cannon_left>())
        w.tweens().move_by(*c, -32, 0, 18, rt::Ease::InOutQuad);
    for (cannon_right* c : w.all<cannon_right>())
        w.tweens().move_by(*c, 32, 0, 18, rt::Ease::InOutQuad);
}

void boss2::become_corpse() {
    rt::World& w = rt::world();
    w.create<boss2_dead>(x, y, depth);
    play_effect(big_thud_sound);
    sided_rumble("Big Thud");
    fx::shake(0.8);
    hop_puffs(*this);
    destroy();
}

void boss2::boss_alarm(int n) {
    switch (n) {
    case al_hop:
        on_ground = false;
        vspeed = -90 * speed_unit;
        hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
        break;
    case al_turned:
        sprite_index = face_left ? pics.stand_left : pics.stand_right;
        hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
        break;
    case al_gravity_back:
        no_gravity = false;
        break;
    case al_spin:
        sprite_index = pics.spin;
        image_index = 0;
        break;
    default:
        break;
    }
}
