/*
 * Flies a boss on slanting paths inside a box of boundary markers, and makes him stop at random to
 * spit two leaping fish. Alarms carry each shot, turn and recovery, while on_step keeps him in the
 * box and picks his picture. The flags shoot and hurt tie the two together: they hold his facing
 * and keep new shots from starting. A hit passes through on_collision to take_hit, with
 * hurt_reaction and defeat as the answers. The hatch launches rockets that explode on the boss or
 * on a rocket_stop.
 */
#include "bosses/boss10.h"

#include "bosses/boss4_pieces.h"
#include "bosses/boss_boundaries.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/dolphin.h"
#include "level/key.h"
#include "objects/explosions.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/log.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName fly_left("boss10_left"), fly_right("boss10_right"), shoot_left("boss10_shoot_left"),
    shoot_right("boss10_shoot_right"), hurt_left("boss10_hurt_left"), hurt_right("boss10_hurt_right"),
    turn_look("boss10_turn");
const rt::SpriteName fish_left("boss10_fish_left"), fish_right("boss10_fish_right"),
    smoke_look("puff_smoke2");
const rt::SoundName splash_sound("splash"), glass_smash_sound("glass_smash"), bounce_sound("bounce"),
    splat_sound("splat"), reload_sound("reload"), steam_sound("machine_steam"), explosion_sound("explosion");

constexpr double shot_steps = 84;
constexpr double key_floor_y = 928; // the line the defeat's key falls to

BossSettings boss10_settings() {
    BossSettings s;
    s.game = BossGame::second;
    s.number = 10;
    s.health = 4;
    s.hard_health = 7;
    s.strict_talk = true;
    return s;
}

const kibbet_contact contact_boss10 = kibbet_contact::with<boss10>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss10, boss_frame) {
    t.sprite("boss10_left");
    t.collides<hazards>();
}
RT_TYPE(boss10_fish, hazards) {
    t.sprite("boss10_fish_left");
}
RT_TYPE(fish_rocket_hatch, rt::Entity) {
    t.sprite("fish_rocket_hatch");
}
// A rocket is no hazards type, so its touch alone does not pass the boss's own collision test; the
// rocket's side of the meeting only makes it explode.
RT_TYPE(fish_rocket, rt::Entity) {
    t.sprite("fish_rocket");
    t.collides<rocket_stop>();
    t.collides<boss10>();
}

boss10::boss10() : boss_frame(boss10_settings()) {}

void boss10::on_create() {
    boss_frame::on_create();
    walk_speed = global.hard_mode ? 12 * 1.1 : 10;
    const auto id = [](const rt::SpriteName& n) { return rt::sprites().require(n); };
    pics = {id(fly_left),  id(fly_right),  id(shoot_left), id(shoot_right),
            id(hurt_left), id(hurt_right), id(turn_look)};
    rt::World& w = rt::world();
    // The room's size serves as the right and bottom limit when a marker is absent. Each marker's
    // inner edge is moved 16 pixels into the marker: a left one at x 0 and 32 wide gives a limit
    // of 16.
    boundary_right = w.room_width();
    boundary_bottom = w.room_height();
    if (auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + m->sprite_width() - 16;
    if (auto* m = w.first<boss_boundary_right>()) boundary_right = m->x + 16;
    if (auto* m = w.first<boss_boundary_top>()) boundary_top = m->y + m->sprite_height() - 16;
    if (auto* m = w.first<boss_boundary_bottom>()) boundary_bottom = m->y + 16;
    alarm[al_shot_timer] = shot_steps;
}

void boss10::on_fight_start() {
    hspeed = -walk_speed * speed_unit;
    vspeed = -walk_speed / 2 * speed_unit;
}

void boss10::on_step() {
    if (go) {
        // The box comes first, so a speed turned round at an edge already decides the facing in
        // the same step.
        keep_in_box();
        face_and_show();
    }
    frame_step();
}

// Speeds are set outright rather than negated, so he leaves an edge at his present pace whatever
// brought him there. Thrown up by a hit at -60 units, he meets the top and comes down at half his
// walk_speed. The right and bottom limits are reduced by his sprite's size because x and y mark
// his top left corner.
void boss10::keep_in_box() {
    const double half = walk_speed / 2 * speed_unit;
    if (y < boundary_top) {
        y = boundary_top;
        vspeed = half;
    }
    if (y > boundary_bottom - sprite_height()) {
        y = boundary_bottom - sprite_height();
        vspeed = -half;
    }
    if (x < boundary_left) {
        x = boundary_left;
        hspeed = walk_speed * speed_unit;
    }
    if (x > boundary_right - sprite_width()) {
        x = boundary_right - sprite_width();
        hspeed = -walk_speed * speed_unit;
    }
}

void boss10::face_and_show() {
    // A shot and a hit both set hspeed to 0, which would read as facing right, so the side is held
    // until they are over.
    if (!shoot && !hurt) face_left = hspeed < 0;
    const bool own_side = face_left ? (sprite_index == pics.fly_left || sprite_index == pics.shoot_left ||
                                       sprite_index == pics.hurt_left)
                                    : (sprite_index == pics.fly_right || sprite_index == pics.shoot_right ||
                                       sprite_index == pics.hurt_right);
    // The turn picture belongs to neither side. Without the second test each step would set the
    // alarm back to 6 and the turn would never end.
    if (!own_side && sprite_index != pics.turn) {
        sprite_index = pics.turn;
        image_index = 0;
        alarm[al_turned] = 6;
    }
    // Clearing hurt leaves the picture alone, so the change back to flying is made here, unless a
    // turn has just replaced it.
    if (!hurt && (sprite_index == pics.hurt_left || sprite_index == pics.hurt_right)) {
        sprite_index = sprite_index == pics.hurt_left ? pics.fly_left : pics.fly_right;
        image_index = 0;
    }
}

void boss10::on_animation_end() {
    if (sprite_index == pics.shoot_left || sprite_index == pics.shoot_right) {
        sprite_index = sprite_index == pics.shoot_left ? pics.fly_left : pics.fly_right;
        image_index = 0;
    }
}

void boss10::boss_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_turned:
        sprite_index = flying_image();
        image_index = 0;
        break;
    case al_shot_timer:
        // Set again before any test, so a refused or failed roll still leaves the next one due in
        // 84 steps. One roll in three starts a shot.
        alarm[al_shot_timer] = shot_steps;
        if (!go || hurt || w.random().irandom_range(1, 3) != 3) break;
        rt::debug_log("SHOOT1");
        // A shot lasts 18 + 6 + 60 = 84 steps, as long as the timer, so the next roll can fall due
        // as the shot ends. Starting again before shoot is cleared would save the zero speeds over
        // the old ones.
        if (shoot) break;
        shoot = true;
        // Kept before the stop, for al_shot_done to send him on along the same path.
        old_x_speed = hspeed;
        old_y_speed = vspeed;
        hspeed = vspeed = 0;
        alarm[al_shoot_image] = 18;
        break;
    case al_shoot_image:
        rt::debug_log("SHOOT2");
        sprite_index = face_left ? pics.shoot_left : pics.shoot_right;
        image_index = 0;
        alarm[al_fish] = 6;
        break;
    case al_fish:
        spit_fish();
        alarm[al_shot_done] = 60;
        break;
    case al_shot_done:
        rt::debug_log("SHOOT4");
        shoot = false;
        hspeed = old_x_speed;
        vspeed = old_y_speed;
        break;
    case al_recover: {
        hurt = false;
        // Comes on top of the factor applied at the hit: outside hard mode the first hit takes 10
        // to 11.5 and the recovery makes it 13.5. Both directions are then drawn afresh, with the
        // vertical speed half the horizontal.
        walk_speed += 2;
        rt::Random& r = w.random();
        hspeed = (r.irandom_range(1, 2) == 1 ? walk_speed : -walk_speed) * speed_unit;
        vspeed = (r.irandom_range(1, 2) == 1 ? walk_speed : -walk_speed) / 2 * speed_unit;
        break;
    }
    default:
        break;
    }
}

void boss10::spit_fish() {
    play_effect(splash_sound);
    rt::debug_log("SHOOT3");
    rt::World& w = rt::world();
    const double mid = x + sprite_width() / 2;
    struct Leap {
        double dx;
        const rt::SpriteName& look;
        double hs, vs;
    };
    // The left fish starts 24 pixels left of his middle and leaps higher, the right one 20 pixels
    // to the right. Their sprites matter beyond looks, as each fish reads its direction from them.
    for (const Leap& l : {Leap{-24, fish_left, -12, -45}, Leap{20, fish_right, 12, -35}}) {
        auto* f = w.create<boss10_fish>(mid + l.dx, y + 56, depth + 1);
        f->sprite_index = rt::sprites().require(l.look);
        f->hspeed = l.hs * speed_unit;
        f->vspeed = l.vs * speed_unit;
    }
    rt::Random& r = w.random();
    for (int i = 0; i < 10; ++i) {
        auto* d = w.create<boss4_drop>(r.irandom_range(mid - 32, mid + 32), y + 18, depth + 1);
        d->vspeed = r.irandom_range(-64, -50) * speed_unit;
        d->hspeed = r.irandom_range(-24, 24) * speed_unit;
    }
}

void boss10::on_collision(rt::Entity& other) {
    // His own fish are hazards too and appear right at his body, so they must be left out. Touches
    // while he is hurt or dead do not count.
    if (!other.is<hazards>() || other.is<boss10_fish>() || hurt || dead) return;
    walk_speed *= global.hard_mode ? 1.2 : 1.15;
    hspeed = 0;
    vspeed = -60 * speed_unit;
    take_hit();
}

void boss10::hurt_reaction() {
    // The throw itself was set in on_collision; this alarm ends it by clearing hurt and choosing
    // new speeds.
    alarm[al_recover] = 60;
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    image_index = 0;
}

void boss10::defeat() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    dead = true;
    rt::World& w = rt::world();
    // Silence comes before the smash sound further down, which would otherwise be cut off as well.
    w.audio().stop_all();
    if (!dead_on_ground) {
        dead_on_ground = true;
        // The loop runs over a copied list, so a fish removed by its event cannot upset it.
        for (boss10_fish* f : w.all<boss10_fish>().to_vector())
            f->user_event(boss10_fish::ev_pop);
        sided_rumble("Cannon");
        drop_key();
        shatter_into_glass(x, y, depth);
        play_effect(glass_smash_sound);
        shake_camera(1.6);
        destroy();
    }
    sink_boss_buttons();
}

void boss10::drop_key() const {
    rt::World& w = rt::world();
    auto* k = w.create_on_layer<key>(x + sprite_width() / 2 - 16, y + sprite_height() / 2 - 16, "Instances");
    k->hover_movement = false;
    // Only a key above the line is moved: from y 448 it goes down to 928, while one already at 930
    // stays put. Hovering is off meanwhile, so nothing else moves it during the fall.
    if (k->y < key_floor_y) w.tweens().y_to(*k, key_floor_y, 18, rt::Ease::InOutQuad);
    k->alarm[1] = 39; // start_key_hover
}

// --- the fish ------------------------------------------------------------------------------------------

void boss10_fish::on_create() {
    tiles = enemy::collision_layer();
    left_fish = rt::sprites().require(fish_left);
}

void boss10_fish::on_step() {
    if (dead) return;
    const rt::Box b = box();
    // Looks as far as the coming fall reaches plus a pixel, rounded up: at 3.2 pixels a step it
    // checks 5. Bouncing before the wall tests means they already use the new upward speed.
    if (vspeed > 0 && enemy::floor_below(tiles, b, std::ceil(vspeed) + 1)) {
        vspeed = -76 * speed_unit;
        if (enemy::on_screen(*this)) {
            play_effect(bounce_sound);
            enemy::sided_rumble("Small Thud", *this);
        }
    }
    // Tile floors make it bounce, but a tile ahead or a walls entity met either way bursts it.
    if (place_meeting<walls>(0, vspeed) || enemy::tile_ahead(tiles, b, hspeed) ||
        place_meeting<walls>(hspeed, 0))
        return splat(true);
    // The picture is the only record of direction. From the first full step this speed of 16 units
    // replaces the 12 it was launched with.
    const bool left = sprite_index == left_fish;
    hspeed = (left ? -16 : 16) * speed_unit;
    turning_speed = left ? -140 : 140;
    enemy::fall(*this, 2, gravity_speed);
    image_angle += turning_speed * 0.0174;
}

void boss10_fish::on_user(int n) {
    if (n == ev_splat)
        splat(true);
    else if (n == ev_pop)
        splat(false);
}

void boss10_fish::splat(bool sound) {
    // Walls and events can both ask for the end, and the flag lets only the first through.
    if (dead) return;
    dead = true;
    enemy::splat(*this, sound ? std::string(splat_sound) : std::string());
}

// --- the hatch and its rockets ---------------------------------------------------------------------------

void fish_rocket_hatch::on_user(int n) {
    // While go is set, for 30 steps after a launch, further requests are dropped rather than
    // queued.
    if (n != ev_fire_fish_rocket_hatch || go) return;
    go = true;
    alarm[al_ready] = 30;
    play_effect(reload_sound);
    rt::world().create_on_layer<fish_rocket>(x + sprite_width() / 2 - 39, y, "Instances");
    alarm[al_steam] = 6;
}

void fish_rocket_hatch::on_alarm(int n) {
    if (n == al_ready)
        go = false;
    else if (n == al_steam)
        play_effect(steam_sound);
}

void fish_rocket::on_create() {
    vspeed = -20 * speed_unit;
    alarm[al_trail] = 6;
}

void fish_rocket::on_alarm(int n) {
    if (n != al_trail) return;
    auto* p = spawn_puff(x + sprite_width() / 2 - 8, y + sprite_height() - 8, depth + 1, smoke_look);
    p->vspeed = -10 * speed_unit;
    // Sets itself again, so a puff follows every 6 steps until the rocket is destroyed.
    alarm[al_trail] = 6;
}

// Past the room's top it has nothing left to meet.
void fish_rocket::on_step() {
    if (bbox_bottom() < -64) destroy();
}

void fish_rocket::on_collision(rt::Entity& other) {
    if (other.is<rocket_stop>() || other.is<boss10>()) explode();
}

void fish_rocket::explode() {
    // Touching the boss and a rocket_stop together calls this twice; the flag keeps it to one
    // explosion, sound and shake.
    if (stopped) return;
    stopped = true;
    spawn_explosion(*this);
    play_effect(explosion_sound);
    shake_camera(1);
    destroy();
}
