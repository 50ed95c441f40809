/*
 * Runs two stationary shooters and their bouncing projectiles. A repeating alarm starts each
 * shooter's attack, and the ends of its pictures bring it back to rest; the hotdog releases its
 * sausage at such an end, the corn its popcorn by a second alarm. Both projectiles share one step
 * that bounces on ground, splats on obstacles ahead and then applies speed and fall, with hooks
 * for what differs. The sausage uses them for conveyors, the popcorn to count bounces until it
 * pops into four pieces. Current pictures double as state for shooters and sausage alike.
 */
#include "enemies/shooters.h"

#include "hazards/danger_doors.h"
#include "objects/conveyors.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/crates.h"
#include "shared/platforms.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName hotdog_normal("horrid_hotdog"), hotdog_jump_left("horrid_hotdog_jump_left"),
    hotdog_jump_right("horrid_hotdog_jump_right"), hotdog_shoot_left("horrid_hotdog_shoot_left"),
    hotdog_shoot_right("horrid_hotdog_shoot_right");
const rt::SpriteName sausage_left("hotdog_sausage_left"), sausage_right("hotdog_sausage_right");
const rt::SpriteName corn_idle_left("corn_idle_left"), corn_idle_right("corn_idle_right"),
    corn_attack_left("corn_attack_left"), corn_attack_right("corn_attack_right");
const rt::SpriteName puff_air_sprite("puff_air");
const rt::SoundName bounce_sound("bounce"), splat_sound("splat"), sausage_shot_sound("sausage_shot"),
    popcorn_sound("popcorn");

rt::SpriteId look(const std::string& name) {
    return rt::sprites().require(name);
}
} // namespace

RT_TYPE(hotdog_sausage, bouncing_shot) {
    t.sprite("hotdog_sausage_left");
    // Needed for on_collision, where the contact is noted for the next before_bounces.
    t.collides<conveyor_right_area>();
}
RT_TYPE(popcorn, popcorn_base) {
    t.sprite("popcorn");
}
RT_TYPE(popped_corn, popcorn_base) {
    t.sprite("popped_corn");
}
RT_TYPE(horrid_hotdog, enemy_danger) {
    t.sprite("horrid_hotdog");
    t.field("frequency", &horrid_hotdog::frequency, 4.0);
    t.field("left", &horrid_hotdog::left, true);
}
RT_TYPE(corn, enemy_danger) {
    t.sprite("corn_idle_left");
    t.field("frequency", &corn::frequency, 4.0);
    t.field("left", &corn::left, true);
    t.field("delay", &corn::delay, 0.0);
}

// --- the bouncing shot ------------------------------------------------------------------------------------

void bouncing_shot::on_create() {
    tiles = enemy::collision_layer();
}

void bouncing_shot::on_step() {
    // Runs first, so a sausage settles its conveyor state before this step's speed is set.
    before_bounces();
    if (enemy::tile_bounce(*this, tiles, -60)) {
        if (enemy::on_screen(*this)) {
            play_effect(bounce_sound);
            enemy::sided_rumble("Small Thud", *this);
        }
        bounced();
    }
    // Walls, crates and platforms throw it up again, whichever way it moves, without a rumble.
    for (const rt::TypeInfo* ground :
         {&rt::type_of<walls>(), &rt::type_of<crates>(), &rt::type_of<platforms>()})
        if (place_meeting(0, vspeed, *ground)) {
            // The tests run in order with the current vspeed, so after a bounce the remaining
            // kinds are tested against the new upward speed.
            vspeed = -60 * speed_unit;
            if (enemy::on_screen(*this)) play_effect(bounce_sound);
            bounced();
        }
    // Comes after the bounces, so only something ahead ends the flight. Platforms are missing from
    // this list: they bounce the shot but do not splat it from the side.
    if (enemy::tile_ahead(tiles, box(), hspeed) || place_meeting<walls>(hspeed, 0) ||
        place_meeting<crates>(hspeed, 0) || place_meeting<danger_door>(hspeed, 0))
        return splat();
    set_speed_across();
    enemy::fall(*this, 2, fall_cap());
    enemy::remove_if_out_of_room(*this);
}

void bouncing_shot::splat() {
    // A second splat does nothing, which keeps the effect and its sound to one.
    if (dead) return;
    dead = true;
    enemy::splat(*this, splat_sound);
}

// --- the sausage ------------------------------------------------------------------------------------------

void hotdog_sausage::on_create() {
    bouncing_shot::on_create();
    gravity_speed = 32;
    left_look = look(sausage_left);
}

void hotdog_sausage::on_collision(rt::Entity& other) {
    if (other.is<conveyor_right_area>()) conveyor_right_check = true;
}

void hotdog_sausage::before_bounces() {
    // Acts only on the step in which contact begins. The direction at that moment decides: moving
    // right sets `speedup`, otherwise `slowdown`. Nothing here clears either flag, so the changed
    // speed outlasts the conveyor.
    if (conveyor_right_check && !on_conveyor_right) {
        on_conveyor_right = true;
        (hspeed > 0 ? speedup : slowdown) = true;
    } else if (!conveyor_right_check) {
        on_conveyor_right = false;
    }
    // Cleared every step, so only a fresh collision keeps the sausage counted as on the conveyor.
    conveyor_right_check = false;
}

void hotdog_sausage::set_speed_across() {
    // `speedup` wins if both flags are set. The sign comes from the picture, not from hspeed, so a
    // sausage keeps its direction whatever its speed was.
    const double across = speedup ? 23 : slowdown ? 8 : 16;
    hspeed = (sprite_index == left_look ? -across : across) * speed_unit;
}

// --- the popcorn ------------------------------------------------------------------------------------------

void popcorn_base::on_create() {
    bouncing_shot::on_create();
    gravity_speed = 48;
}

void popcorn_base::bounced() {
    ++bounce_count;
    // `detonate` keeps later bounces from setting the alarm again, so the pop comes 18 frames
    // after the bounce that reaches the threshold, however many follow.
    if (bounce_count >= bounce_threshold && !detonate) {
        detonate = true;
        alarm[al_pop] = 18;
    }
}

void popcorn::on_alarm(int n) {
    if (n != al_pop) return;
    const double px = x + sprite_width() / 2 - 15, py = y + sprite_height() / 2 - 15;
    // Four pieces start from the same point around the middle and move 32 px up, down, left and
    // right over 36 frames.
    for (const auto& [dx, dy] : {std::pair{0, -32}, {0, 32}, {-32, 0}, {32, 0}}) {
        auto* piece = rt::world().create_on_layer<popped_corn>(px, py, "Instances");
        piece->depth = 0;
        rt::world().tweens().move_by(*piece, dx, dy, 36, rt::Ease::OutBack);
    }
    if (enemy::on_screen(*this)) play_effect(popcorn_sound);
    destroy();
}

void popped_corn::on_alarm(int n) {
    if (n != al_pop) return;
    rt::Random& r = rt::world().random();
    for (int i = 0; i < 6; ++i) {
        // Floor rounds down on both sides of zero, where a plain cast would round toward it. For x
        // = 100.7 the range is 68 to 132, and the puff is then placed 8 px less, from 60 to 124.
        const int a = r.irandom_range(int(std::floor(x)) - 32, int(std::floor(x)) + 32);
        const int b = r.irandom_range(int(std::floor(y)) - 32, int(std::floor(y)) + 32);
        spawn_puff(a - 8, b - 8, depth, puff_air_sprite);
    }
    destroy();
}

// --- the hotdog -------------------------------------------------------------------------------------------

void horrid_hotdog::on_create() {
    normal = look(hotdog_normal);
    jump_left = look(hotdog_jump_left);
    jump_right = look(hotdog_jump_right);
    shoot_left = look(hotdog_shoot_left);
    shoot_right = look(hotdog_shoot_right);
    sausage_l = look(sausage_left);
    sausage_r = look(sausage_right);
    // Halves the level's value in place before the first alarm uses it: 4 s become 2 s for every
    // shot.
    if (global.hard_mode && !room_rules().hard_keeps_hotdogs_and_timers) frequency /= 2;
    alarm[al_shot] = rt::frames_of_seconds(frequency);
}

void horrid_hotdog::on_alarm(int n) {
    switch (n) {
    case al_shot:
        // A shot due while it still jumps or shoots is skipped.
        if (sprite_index == normal) {
            // The sound follows the start of the jump by 6 frames. Screen and sound setting are
            // tested here, because al_sound plays without asking.
            if (enemy::on_screen(*this) && !global.sound_disabled) alarm[al_sound] = 6;
            sprite_index = left ? jump_left : jump_right;
            image_index = 0;
        }
        // Outside the test, so a skipped shot still keeps the rhythm and the next is due a full
        // period later.
        alarm[al_shot] = rt::frames_of_seconds(frequency);
        break;
    case al_sound:
        play_effect(sausage_shot_sound);
        break;
    default:
        break;
    }
}

// Moves the hotdog from jump to shoot to normal, one picture at a time. Reaching normal is what
// lets the next al_shot start an attack.
void horrid_hotdog::on_animation_end() {
    if (sprite_index == jump_left || sprite_index == jump_right) {
        // The side is read from the jump picture, so shot and pictures agree even if `left` has
        // changed since.
        const bool l = sprite_index == jump_left;
        sprite_index = l ? shoot_left : shoot_right;
        image_index = 0;
        auto* s = rt::world().create<hotdog_sausage>(l ? x + 2 : x + sprite_width() - 52, y + 2, depth - 1);
        // set_speed_across reads this picture each step, so it must match the side of the launch
        // speed.
        s->sprite_index = l ? sausage_l : sausage_r;
        s->hspeed = (l ? -16 : 16) * speed_unit;
        s->vspeed = -30 * speed_unit;
    } else if (sprite_index == shoot_left || sprite_index == shoot_right) {
        sprite_index = normal;
        image_index = 0;
    }
}

// --- the corn ---------------------------------------------------------------------------------------------

void corn::on_create() {
    idle_left = look(corn_idle_left);
    idle_right = look(corn_idle_right);
    attack_left = look(corn_attack_left);
    attack_right = look(corn_attack_right);
    if (!left) sprite_index = idle_right;
    // `delay` counts only once: with a frequency of 4 and a delay of 1.5 the first shot is due at
    // 5.5 s and later ones every 4 s. Corns with different delays therefore stay out of step.
    alarm[al_shot] = rt::frames_of_seconds(frequency + delay);
}

void corn::on_alarm(int n) {
    switch (n) {
    case al_shot:
        // An attack still showing skips this shot, while the alarm below is set again either way.
        if (sprite_index == idle_left || sprite_index == idle_right) {
            alarm[al_release] = 6;
            sprite_index = left ? attack_left : attack_right;
            image_index = 0;
        }
        alarm[al_shot] = rt::frames_of_seconds(frequency);
        break;
    case al_release: {
        // Tested at the release, 6 frames into the attack, so it depends on where the corn is at
        // that moment.
        if (enemy::on_screen(*this)) play_effect(sausage_shot_sound);
        const double w = sprite_width();
        auto* p = rt::world().create<popcorn>(left ? x + w / 2 - 12 : x + w / 2, y + 42, depth - 1);
        // The upward launch of 30 is half the 60 of a bounce, so the first arc is lower than those
        // that follow.
        p->hspeed = (left ? -16 : 16) * speed_unit;
        p->vspeed = -30 * speed_unit;
        break;
    }
    default:
        break;
    }
}

void corn::on_animation_end() {
    // The end of an idle picture changes nothing. The end of an attack returns to idle on the same
    // side, which makes the corn ready for al_shot again.
    if (sprite_index != attack_left && sprite_index != attack_right) return;
    sprite_index = sprite_index == attack_left ? idle_left : idle_right;
    image_index = 0;
}
