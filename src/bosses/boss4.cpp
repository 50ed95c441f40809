/*
 * Runs a hopping glass boss on top of boss_hopper, whose overrides here supply its pictures, turns
 * and ending. A spike touch goes through on_collision to take_hit and speeds up its later hops.
 * Defeat only marks it dead; the ending waits until dead_on_floor has it on its floor line and
 * sets the alarm for shatter, which leaves the key and the glass before it destroys the boss.
 */
#include "bosses/boss4.h"
#include "player/camera.h"

#include "bosses/boss4_pieces.h"
#include "hazards/mechanism_fx.h"
#include "level/key.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName hop_left_look("boss4_hop_left"), hop_right_look("boss4_hop_right"),
    turn_look("boss4_turn"), hurt_left("boss4_hurt_left"), hurt_right("boss4_hurt_right");
const rt::SoundName glass_smash_sound("glass_smash");

BossSettings boss4_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 4;
    s.health = 4;
    s.hard_health = 5;
    return s;
}

const kibbet_contact contact_boss4 = kibbet_contact::with<boss4>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss4, boss_hopper) {
    t.sprite("boss4_hop_left");
    t.collides<hazards>();
}

boss4::boss4() : boss_hopper(boss4_settings()) {}

void boss4::on_create() {
    boss_hopper::on_create();
    walk_speed = global.hard_mode ? 10 * 1.1 : 10;
    hop_left = rt::sprites().require(hop_left_look);
    hop_right = rt::sprites().require(hop_right_look);
    turn_image = rt::sprites().require(turn_look);
    pics = {rt::sprites().require(hurt_left), rt::sprites().require(hurt_right)};
    alarm[al_face_hero] = 108;
}

void boss4::on_fight_start() {
    sprite_index = hop_left;
    image_index = 0;
}

// Spikes knock it up; the hazard is not told.
void boss4::on_collision(rt::Entity& other) {
    if (!other.is<hazards>() || hurt || dead) return;
    // The raise compounds: 10 becomes 11.5, then 13.225. The test above matters for this line too,
    // or a long touch would raise the speed on every step of contact.
    walk_speed *= 1.15;
    hspeed = 0;
    vspeed = -60 * speed_unit;
    take_hit();
}

void boss4::hurt_reaction() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
}

void boss4::defeat() {
    dead = true;
    sink_boss_buttons();
}

// Starts the ending once: dead_on_ground turns later calls away, so the 6 steps are not begun
// afresh. The same flag makes gravity_held true, which keeps it on the line.
bool boss4::dead_on_floor() {
    if (dead_on_ground) return false;
    y = starting_y;
    vspeed = 0;
    dead_on_ground = true;
    flash_white = true; // white until it shatters
    // Cancels a pending end of the flash, which would take the white away too early.
    alarm[settings.flash_alarm] = -1;
    alarm[al_shatter] = 6;
    return false;
}

void boss4::shatter() {
    rt::World& w = rt::world();
    auto* k = w.create_on_layer<key>(x + sprite_width() / 2 - 16, y + sprite_height() / 2 - 16, "Instances");
    k->hover_movement = false;
    k->alarm[1] = 39; // start_key_hover; the key does not rise
    shatter_into_glass(x, y, depth);
    play_effect(glass_smash_sound);
    shake_camera(1.6);
    stop_theme();
    destroy();
}

void boss4::hopper_alarm(int n) {
    switch (n) {
    case al_face_hero: {
        // Set again before the tests, so a missing hero or a hurt boss costs one turn and not all
        // later ones.
        alarm[al_face_hero] = 108;
        const rt::Entity* k = dude.get();
        if (!k || hurt) break;
        // Middles are compared: facing left with its own at 500, it turns for a hero at 565 but
        // not at 564.
        const double hero = k->x + k->sprite_width() / 2, mid = x + sprite_width() / 2;
        if ((face_left && hero > mid + 64) || (!face_left && hero < mid - 64)) {
            hspeed = 0;
            face_left = !face_left;
            sprite_index = turn_image;
            alarm[al_turned_to_hero] = 6;
        }
        break;
    }
    case al_turned_to_hero:
        sprite_index = face_left ? hop_left : hop_right;
        // Before the fight the turn only changes its facing: it stays on its place.
        if (go) hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
        break;
    case al_shatter:
        shatter();
        break;
    default:
        break;
    }
}
