/*
 * Gives the walking boss_frame its numbers and pictures and fills in its hooks. A hazard's touch
 * is passed to take_hit; hurt_reaction and defeat both answer with a throw upward. Defeat only
 * marks him dead, and the key, corpse and flying pieces wait until on_recover finds that mark and
 * calls die. The pieces then run on their own alarms and need nothing from him.
 */
#include "bosses/boss1.h"

#include "bosses/boss_corpses.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/global.h"

#include <algorithm>

namespace {
const rt::SpriteName walk_left("boss1_walk_left"), walk_right("boss1_walk_right"),
    turn_left("boss1_turn_left"), turn_right("boss1_turn_right"), fall_left("boss1_fall_left"),
    fall_right("boss1_fall_right"), fall2_left("boss1_fall2_left"), fall2_right("boss1_fall2_right"),
    hurt_left("boss1_hurt_left"), hurt_right("boss1_hurt_right"), dead_left("boss1_dead_left"),
    dead_right("boss1_dead_right");
const rt::SpriteName glasses_left("boss1_glasses_left"), hat_left("boss1_hat_left"),
    shoe_left("boss1_shoe_left");

BossSettings boss1_settings() {
    BossSettings s;
    s.game = BossGame::first;
    s.number = 1;
    s.health = 3;
    s.hard_health = 5;
    s.walker = true;
    s.holes = true;
    return s;
}

const kibbet_contact contact_boss1 = kibbet_contact::with<boss1>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss1, boss_frame) {
    t.sprite("boss1_walk_left");
    t.collides<hazards>();
}
RT_TYPE(boss1_glasses, rt::Entity) {
    t.sprite("boss1_glasses");
}
RT_TYPE(boss1_hat, boss1_glasses) {
    t.sprite("boss1_hat");
}
RT_TYPE(boss1_shoe, boss1_glasses) {
    t.sprite("boss1_shoe");
}

boss1::boss1() : boss_frame(boss1_settings()) {}

void boss1::on_create() {
    boss_frame::on_create();
    // Set after the frame's own creation, so this is the speed that stands.
    walk_speed = 12;
    // Both picture sets are filled by position, and every member is a SpriteId, so a swapped pair
    // would compile and show the wrong side. Keep the order of the struct's fields.
    walker_pics = {rt::sprites().require(walk_left),  rt::sprites().require(walk_right),
                   rt::sprites().require(turn_left),  rt::sprites().require(turn_right),
                   rt::sprites().require(fall_left),  rt::sprites().require(fall_right),
                   rt::sprites().require(fall2_left), rt::sprites().require(fall2_right)};
    pics = {rt::sprites().require(hurt_left),    rt::sprites().require(hurt_right),
            rt::sprites().require(dead_left),    rt::sprites().require(dead_right),
            rt::sprites().require(glasses_left), rt::sprites().require(hat_left),
            rt::sprites().require(shoe_left)};
}

// --- the fight ------------------------------------------------------------------------------------------

void boss1::on_fight_start() {
    sprite_index = walker_pics.walk_left;
}

// Only the pit's hazards reach him: the arena keeps them there, for a throw met anywhere else would send
// him up without the gravity that brings him back.
void boss1::on_collision(rt::Entity& other) {
    if (other.is<hazards>()) take_hit();
}

void boss1::hurt_reaction() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    vspeed = -100 * speed_unit;
}

// The hurt picture stays on while he is in the air, since the dead ones belong to the corpse that
// die creates.
void boss1::defeat() {
    dead = true;
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    sink_boss_buttons();
    gravity_speed = 24 * speed_unit;
    vspeed = -120 * speed_unit;
}

void boss1::on_recover() {
    // After an ordinary hit there is nothing to add here; only the mark left by defeat leads on to
    // die.
    if (dead) die();
}

// He lands dead: the key rises from him, his corpse settles where he fell and his things fly off.
void boss1::die() {
    drop_rising_key();
    rt::World& w = rt::world();
    // Created 12 pixels above him and eased down by the same 12, so the corpse comes to rest at
    // his own y.
    auto* corpse = w.create_on_layer<boss1_dead>(x, y - 12, "Instances");
    corpse->sprite_index = face_left ? pics.dead_left : pics.dead_right;
    w.tweens().move_by(*corpse, 0, 12, 18, rt::Ease::InOutQuad);
    // dx and dy are offsets from his position and rise is the upward launch speed in speed units.
    // left_image is used only when he faces left; otherwise the piece keeps its type's own sprite.
    struct Piece {
        const rt::TypeInfo& type;
        rt::SpriteId left_image;
        double dx, dy, rise;
    };
    const Piece pieces[] = {{rt::type_of<boss1_glasses>(), pics.glasses_left, 10, 42, 80},
                            {rt::type_of<boss1_hat>(), pics.hat_left, 38, 16, 90},
                            {rt::type_of<boss1_shoe>(), pics.shoe_left, 12, 70, 70},
                            {rt::type_of<boss1_shoe>(), pics.shoe_left, 46, 70, 70}};
    // Facing left the first shoe falls behind the corpse, facing right the second.
    const int behind = face_left ? 2 : 3;
    for (int i = 0; i < 4; ++i) {
        const Piece& p = pieces[i];
        rt::Entity* e = w.create_on_layer(p.type, x + p.dx, y + p.dy, "FrontTop");
        e->vspeed = -p.rise * speed_unit;
        if (face_left) e->sprite_index = p.left_image;
        if (i == behind) e->depth = corpse->depth + 1;
    }
    // Comes last, because everything above still reads his position, side and pictures.
    destroy();
}

// --- the flying pieces ----------------------------------------------------------------------------------

void boss1_glasses::on_create() {
    alarm[al_start_blink] = 36;
}

void boss1_glasses::on_step() {
    // The cap limits only the fall: a hat launched at -90 units slows, turns and then gains speed
    // up to 22 units.
    vspeed = std::min(vspeed + 2 * speed_unit * step_unit, 22 * speed_unit);
    if (y > global.cameray + global.screen_height) destroy();
}

// The first alarm hands over to the second, which sets itself again for as long as the piece
// lives: hidden about 39 steps after creation, shown again at 42.
void boss1_glasses::on_alarm(int n) {
    if (n == al_start_blink) {
        blinking = true;
        alarm[al_blink] = 3;
    } else if (n == al_blink) {
        visible = !visible;
        alarm[al_blink] = 3;
    }
}
