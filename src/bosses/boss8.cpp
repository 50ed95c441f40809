/*
 * Drives a boss that is hurt by way of the floor beneath it. It paces and releases hearts on a
 * repeating alarm, while a key numbered like the hole's blocks waits in the arena. Once a sensor
 * block shows its open image, on_step drops the boss in; the hazards below call take_hit, the
 * throw carries it back above its starting line, and the blocks are reset under it. The landing
 * reaches on_recover, which either places the next key, starting the cycle again, or leaves the
 * corpse.
 */
#include "bosses/boss8.h"

#include "bosses/boss8_heart.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/global.h"

namespace {
const rt::SpriteName walk_left("boss8_left"), walk_right("boss8_right"), idle_look("boss8_idle"),
    turn_look("boss8_turn"), fall_left("boss8_fall_left"), fall_right("boss8_fall_right"),
    fall2_left("boss8_fall2_left"), fall2_right("boss8_fall2_right"), dead_left("boss8_dead_left"),
    dead_right("boss8_dead_right");
const rt::SpriteName gib_falling("boss8_gibs_fall"), gib_rising("boss8_gibs_rise");
const rt::SoundName voice_e_high("boss_voice_e_high");

constexpr double heart_steps = 30;
// The first key's place; each new one lands at a random x up to 220 px either side, on the same line.
constexpr double key_x = 496, key_y = 672, key_spread = 220;
// place_key and the reset in on_step share this number; a key with another one would no longer
// belong to the blocks that on_step closes.
constexpr double hole_lock = 1; // the key and the blocks of the hole

BossSettings boss8_settings() {
    BossSettings s;
    s.game = BossGame::second;
    s.number = 8;
    s.health = 3;
    s.hard_health = 5;
    s.strict_talk = true;
    s.walker = true;
    return s;
}

const kibbet_contact contact_boss8 = kibbet_contact::with<boss8>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss8, boss_frame) {
    t.sprite("boss8_idle");
    t.field("no_shoot", &boss8::no_shoot, false);
    t.collides<hazards>();
}
RT_TYPE(boss8_dead, k2_boss_corpse) {
    t.sprite("boss8_dead_left");
}
RT_TYPE(boss8_gibs, boss_rise_fall_gib) {
    t.sprite("boss8_gibs_fall");
}

boss8::boss8() : boss_frame(boss8_settings()) {}

void boss8::on_create() {
    boss_frame::on_create();
    walk_speed = global.hard_mode ? 12 * 1.2 : 12;
    const rt::SpriteId turn = rt::sprites().require(turn_look);
    // Filled by position. The one turn image is given twice, so both directions show the same
    // picture.
    walker_pics = {rt::sprites().require(walk_left),
                   rt::sprites().require(walk_right),
                   turn,
                   turn,
                   rt::sprites().require(fall_left),
                   rt::sprites().require(fall_right),
                   rt::sprites().require(fall2_left),
                   rt::sprites().require(fall2_right)};
    pics = {rt::sprites().require(idle_look), rt::sprites().require(dead_left),
            rt::sprites().require(dead_right)};
    alarm[al_heart] = heart_steps;
}

void boss8::place_key(double kx) const {
    rt::world().create<key>(kx, key_y, depth)->key_number = hole_lock;
}

void boss8::on_fight_start() {
    sprite_index = walker_pics.walk_left;
    place_key(key_x);
}

void boss8::on_step() {
    walker_ground_probe();
    walker_land_on_walls();
    walker_settle(); // a hurt landing is the hit landing (on_recover)
    walker_gravity();
    walker_floor_line();
    walker_walk();
    if (go) {
        rt::World& w = rt::world();
        // Two conditions have to hold: the block is marked as a sensor and shows its open image.
        // Other blocks of the hole may be open without starting the drop.
        for (locked_block* b : w.all<locked_block>())
            if (b->boss_hole_sensor && b->sprite_index == open_block_id) drop_into_hole(b->x, voice_e_high);
        // Thrown up out of the pit, the hole closes under it.
        if (hurt && y < starting_y)
            for (locked_block* b : w.all<locked_block>().to_vector())
                if (b->lock_number == hole_lock) b->user_event(1); // reset_lock
    }
    frame_step();
}

void boss8::on_collision(rt::Entity& other) {
    if (other.is<hazards>()) take_hit();
}

void boss8::hurt_reaction() {
    // Has to be strong enough to lift it from the pit past starting_y, since the hole is closed
    // only once it is above that line.
    vspeed = -100 * speed_unit;
}

void boss8::defeat() {
    // Set before the final landing, where on_recover reads it to choose the corpse over a new key.
    // The throw is also stronger than an ordinary hit's, 120 against 100.
    dead = true;
    sink_boss_buttons();
    gravity_speed = 24 * speed_unit;
    vspeed = -120 * speed_unit;
}

// The hit landing: hearts again, and a new key near the first; dead, it becomes its corpse.
void boss8::on_recover() {
    no_shoot = false;
    if (!dead) {
        // The x falls between 496 - 220 = 276 and 496 + 220 = 716.
        place_key(key_x + rt::world().random().irandom_range(-key_spread, key_spread));
        return;
    }
    rt::World& w = rt::world();
    // Created 12 px above the boss's own y and lowered by 12, so it comes to rest exactly at that
    // height.
    auto* corpse = w.create_on_layer<boss8_dead>(x, y - 12, "Instances");
    corpse->sprite_index = face_left ? pics.dead_left : pics.dead_right;
    w.tweens().move_by(*corpse, 0, 12, 18, rt::Ease::InOutQuad);
    destroy();
}

// Only while the fight runs and it shows a walking image, never while hurt.
void boss8::release_heart() {
    // The image test also shuts out turning and hanging or falling, since those have sprites of
    // their own.
    if (!go || hurt || (sprite_index != walker_pics.walk_left && sprite_index != walker_pics.walk_right))
        return;
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    const double hx = x + sprite_width() / 2 - 19, hy = y + sprite_height() / 2 - 32;
    // With no_shoot set the heart is small and no random number is drawn. Otherwise a 1 out of 1
    // to 16 gives a small one, and the other fifteen results a big one.
    const bool big = !no_shoot && r.irandom_range(1, 16) != 1;
    rt::Entity* h;
    if (big) {
        auto* heart = w.create<boss8_heart>(hx, hy, depth - 1);
        // Marks the heart as a boss's, which allows it to be removed once it has left through the
        // room's top.
        heart->released = true;
        h = heart;
    } else {
        auto* small = w.create<boss8_small_heart>(hx, hy, depth - 1);
        small->released = true;
        h = small;
    }
    h->vspeed = r.irandom_range(-20, -10) * speed_unit;
    h->hspeed = 0;
}

void boss8::boss_alarm(int n) {
    if (n != al_heart) return;
    release_heart();
    // Re-armed whether or not a heart came out, so the beat runs on through turns, hits and the
    // time before the fight.
    alarm[al_heart] = heart_steps;
}

// --- the corpse and its pieces --------------------------------------------------------------------------

const rt::TypeInfo& boss8_dead::gib_type() const {
    return rt::type_of<boss8_gibs>();
}

// The falling image comes first and the rising one second; both have the same type, so a swap
// would compile.
boss8_gibs::boss8_gibs() : boss_rise_fall_gib(gib_falling, gib_rising) {}
