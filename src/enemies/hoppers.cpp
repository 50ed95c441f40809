/*
 * Drives the fries, the pizza punk and the old ice block through a cycle of alarms, user events
 * and landings. An alarm or an outside call raises the jump event, which starts a hop or a crouch;
 * on_step then applies gravity, finds the landing and puts the body back at the height it was
 * created at. For the fries and the punk the landing arms the next jump, while the ice block waits
 * to be asked again. The base on_create has to run first in each kind, since it records the tile
 * layer and the heights these tests use.
 */
#include "enemies/hoppers.h"

#include "player/hero.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/crate_kinds.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName fries_sleep("freaky_fries_sleep"), fries_squashed("freaky_fries_squashed");
const rt::SpriteName fries_idle_left("freaky_fries_idle_left"), fries_idle_right("freaky_fries_idle_right");
const rt::SpriteName fries_hop_left("freaky_fries_hop_left"), fries_hop_right("freaky_fries_hop_right");
const rt::SpriteName punk_idle("pizza_punk_idle"), punk_crouch("pizza_punk_crouch"),
    punk_jump("pizza_punk_jump");
const rt::SpriteName old_idle_left("iceblock_old_idle_left"), old_idle_right("iceblock_old_idle_right"),
    old_jump_left("iceblock_old_jump_left"), old_jump_right("iceblock_old_jump_right"),
    old_fall_left("iceblock_old_fall_left"), old_fall_right("iceblock_old_fall_right"),
    old_land_left("iceblock_old_landing_left"), old_land_right("iceblock_old_landing_right");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SpriteName exclamation_right_sprite("exclamation_right"), puff_sprite("puff");
const rt::SoundName splash_sound("splash"), thud_sound("thud"), crumble_sound("crumble"),
    snore_sound("snore"), splat_sound("splat"), wake_sound("boss_voice_e_high");
} // namespace

RT_TYPE(freaky_fries, hopper) {
    t.sprite("freaky_fries_idle_left");
    t.field("sleeping", &freaky_fries::sleeping, false);
    t.field("conveyor", &freaky_fries::conveyor, false);
    t.field("left", &hopper::left, false);
    t.collides<huge_crate>();
}

RT_TYPE(pizza_punk, spot_jumper) {
    t.sprite("pizza_punk_idle");
    t.field("straight_up", &hopper::straight_up, true);
    t.field("splash", &spot_jumper::splash, false);
    t.field("delay", &pizza_punk::delay, 0.0);
}
RT_TYPE(iceblock_old, spot_jumper) {
    t.sprite("iceblock_old_idle_left");
    t.field("straight_up", &hopper::straight_up, true);
    t.field("splash", &spot_jumper::splash, false);
    t.field("left", &hopper::left, true);
}

// --- what hoppers share -----------------------------------------------------------------------------------

void hopper::on_create() {
    tiles = enemy::collision_layer();
    // Both heights are fixed here for good: landings snap back to start_y, and ledge tests measure
    // from start_bbox_bottom, so a hopper in mid-air still probes its ledge and not the air below
    // itself.
    start_y = y;
    start_bbox_bottom = bbox_bottom();
}

void hopper::show_look(rt::SpriteId s) {
    sprite_index = s;
    image_index = 0;
    image_speed = 1;
}

bool hopper::ledge_end(bool facing_left, double below, double up) const {
    const rt::Box b = box();
    // At x = 70 the column is 64 facing left and 96 facing right; at an exact multiple of 32 both
    // give x itself.
    const double column = facing_left ? std::floor(x / 32) * 32 : std::ceil(x / 32) * 32;
    return !enemy::solid(tiles, column, start_bbox_bottom + below) ||
           enemy::solid(tiles, facing_left ? b.left - 2 : b.right + 2, start_bbox_bottom - up);
}

void hopper::turn_at_ledge_end(double below, double up) {
    // Turns only when the way ahead is closed and the way back is open.
    if (!ledge_end(left, below, up) || ledge_end(!left, below, up)) return;
    left = !left;
    hspeed = 0;
    // Leaving the ground state lets gravity pull it down and makes the next floor contact count as
    // a new landing, which is what arms the next hop of the fries.
    on_ground = false;
}

void hopper::patrol_hop(double up, rt::SpriteId look, bool across) {
    hopping = true;
    vspeed = -up * speed_unit;
    show_look(look);
    hspeed = across ? (left ? -hop_across : hop_across) * speed_unit : 0;
}

void hopper::on_animation_end() {
    // Looks not in held_looks keep looping. A held one freezes on its last frame until show_look
    // sets the speed back to 1.
    if (std::find(held_looks.begin(), held_looks.end(), sprite_index) == held_looks.end()) return;
    image_index = image_number() - 1;
    image_speed = 0;
}

// --- the fries --------------------------------------------------------------------------------------------

void freaky_fries::on_create() {
    hopper::on_create();
    sleep_look = rt::sprites().require(fries_sleep);
    squashed_look = rt::sprites().require(fries_squashed);
    idle_left = rt::sprites().require(fries_idle_left);
    idle_right = rt::sprites().require(fries_idle_right);
    hop_left = rt::sprites().require(fries_hop_left);
    hop_right = rt::sprites().require(fries_hop_right);
    held_looks = {hop_left, hop_right};
    gravity_speed = 48;
    // A sleeper faces left whatever the level's `left` says.
    if (sleeping) left = true;
    if (sleeping)
        show_look(sleep_look);
    else
        user_event(ev_hop);
    alarm[al_snooze] = 42;
    // Armed for every fries, but one that is not sleeping drops out at the first check without
    // arming it again.
    alarm[al_wake_check] = 6;
}

void freaky_fries::on_user(int n) {
    // A hop alarm may still be pending when the crate hits; this refusal keeps the squashed fries
    // down.
    if (n != ev_hop || squashed) return;
    patrol_hop(30, left ? hop_left : hop_right, !conveyor && !boxed_in());
}

bool freaky_fries::boxed_in() const {
    // Must use the same 2 and 8 as the turn in on_step, so that both agree on where the ledge
    // ends.
    return ledge_end(true, 2, 8) && ledge_end(false, 2, 8);
}

void freaky_fries::on_step() {
    // The reach follows the speed: standing still looks 1 px down, while rising at -8 gives -7, a
    // pixel inside the box, where no floor is normally found. That is how a hop clears on_ground
    // below.
    ground_check = enemy::floor_below(tiles, box(), std::ceil(vspeed) + 1);
    if (!on_ground) enemy::fall(*this, 2, gravity_speed);
    // The squashed fries took over the crate's speed, so it is stopped here from being driven
    // below its patrol height.
    if (squashed && y > start_y) {
        y = start_y;
        vspeed = 0;
    }
    // The sprite test lets this run once. A fries hit in mid-air gets here the step after its
    // landing, because on_ground is set further down.
    if (squashed && on_ground && sprite_index != squashed_look) {
        show_look(squashed_look);
        depth = 0;
        play_effect(crumble_sound);
        alarm[al_squash_end] = 24;
    }
    // The floor is seen before it is touched: at a speed of 7.5 the probe reaches 9 px down.
    // Setting y to start_y closes that gap, so each hop begins from the same height.
    if (ground_check && !on_ground) {
        on_ground = true;
        y = start_y;
        hspeed = vspeed = 0;
        if (enemy::on_screen(*this)) play_effect(thud_sound);
        if (!squashed) show_look(left ? idle_left : idle_right);
        alarm[al_hop] = 6;
    } else if (!ground_check) {
        on_ground = false;
    }
    ground_check = false;
    // Moving sideways with no vertical speed does not count as standing, so gravity applies again
    // from the next step.
    if (hspeed != 0 && vspeed == 0) on_ground = false;
    if (!conveyor) turn_at_ledge_end(2, 8);
}

void freaky_fries::on_alarm(int n) {
    switch (n) {
    case al_hop:
        user_event(ev_hop);
        break;
    case al_snooze:
        // The look is tested because `sleeping` stays true after waking. The alarm is armed again
        // either way.
        if (sprite_index == sleep_look) {
            snooze_z_list.emplace_back(spawn_snooze_z(x + sprite_width() / 2 - 12, y, -4));
            // Flipped before the test, so the first Z snores, the second is silent, and so on.
            snore = !snore;
            if (snore && enemy::on_screen(*this)) play_effect(snore_sound);
        }
        alarm[al_snooze] = 42;
        break;
    case al_wake_check: {
        if (!sleeping || charging) break;
        // Armed before the hero is looked for, so a missing or distant hero only postpones the
        // waking. Once charging is set, the next check ends the series.
        alarm[al_wake_check] = 6;
        const rt::Entity* hero = current_hero();
        // Boxes must be less than 140 px apart and the hero's y strictly within the sprite's
        // height: for a fries at y 200 and 48 high, from above 200 to below 248.
        if (!hero || rt::box_distance(box(), hero->box()) >= 140 ||
            !(hero->y > y && hero->y < y + sprite_height()))
            break;
        charging = true;
        const bool hero_right = hero->x > x;
        rt::Entity* mark =
            rt::world().create_on_layer<::exclamation>(x + sprite_width() / 2 - 14, y - 44, "Instances");
        if (!hero_right) mark->sprite_index = rt::sprites().require(exclamation_right_sprite);
        exclamation = mark;
        play_effect(wake_sound);
        hspeed = 0;
        vspeed = -20 * speed_unit;
        show_look(hero_right ? idle_right : idle_left);
        alarm[al_exclamation] = 18;
        // A landing from the startled jump before these 48 frames are over replaces them with the
        // usual 6.
        alarm[al_hop] = 48;
        for (snooze_z* z : rt::world().all<snooze_z>())
            z->destroy();
        snooze_z_list.clear();
        break;
    }
    case al_exclamation:
        if (rt::Entity* mark = exclamation.get()) mark->destroy();
        break;
    case al_squash_end: {
        play_effect(splat_sound);
        const rt::Box b = box();
        const double cx = (b.left + b.right + 1) / 2.0 - 8, cy = (b.top + b.bottom + 1) / 2.0 - 8;
        for (const auto& [dx, dy] : {std::pair{-32, -32}, {32, -32}, {-32, 32}, {32, 32}})
            spawn_puff(cx, cy, 0, puff_sprite, {double(dx), double(dy), 18, rt::Ease::OutBack});
        destroy();
        break;
    }
    default:
        break;
    }
}

void freaky_fries::on_collision(rt::Entity& other) {
    // Only a crate on its way down squashes, and only once; a resting crate has no downward speed
    // and does nothing.
    if (!other.is<huge_crate>() || other.vspeed <= 0 || squashed) return;
    squashed = true;
    hspeed = 0;
    vspeed = other.vspeed;
}

// --- the spot jumpers -------------------------------------------------------------------------------------

void spot_jumper::on_alarm(int n) {
    // The derived kinds use alarm 0 for themselves and pass the others on to here, so 1 and 2 must
    // stay free in them.
    switch (n) {
    case al_rise:
        show_look(jump_look);
        break;
    case al_launch:
        vspeed = -launch_speed * speed_unit;
        if (!straight_up) hspeed = (left ? -hop_across : hop_across) * speed_unit;
        break;
    default:
        break;
    }
}

void spot_jumper::on_step() {
    const rt::Box b = box();
    // Only the bottom-left pixel is probed. Without a tile layer this is false, and reaching
    // start_y alone makes the landing.
    const bool ground = enemy::solid(tiles, b.left, b.bottom);
    if (!on_ground) enemy::fall(*this, 2, gravity_speed);
    // Clamped before the landing test: a fall from 198 to 203 with start_y 200 is put at 200 and
    // counts as landed in the same step.
    if (y > start_y) y = start_y;
    if (dead) return;
    if (ground || y >= start_y) {
        if (on_ground) return;
        on_ground = true;
        hspeed = vspeed = 0;
        // Coming down without a jump ends quietly: no thud, and no landed() to arm anything.
        if (!hopping) return;
        hopping = false;
        if (enemy::on_screen(*this)) {
            enemy::sided_rumble("Small Thud", *this);
            const double w = sprite_width(), h = sprite_height();
            if (splash) {
                play_effect(splash_sound);
                spawn_puff(x + w / 2 - 8, y + h / 2 - 8, 0, puff_sprite, {0, -32, 18, rt::Ease::OutBack});
                spawn_puff(x - 8, y + h / 2 - 8, 0, puff_sprite, {-32, -32, 18, rt::Ease::OutBack});
                spawn_puff(x + w - 8, y + h / 2 - 8, 0, puff_sprite, {32, -32, 18, rt::Ease::OutBack});
            } else {
                play_effect(thud_sound);
                for (const double dx : {-16.0, 16.0})
                    spawn_puff(x + w / 2 - 8, y + h - 8, depth - 1, puff_small_sprite,
                               {dx, -16, 18, rt::Ease::OutBack});
            }
        }
        // Outside the on-screen block, so a jumper out of view keeps its cycle and only its sound,
        // rumble and puffs are left out.
        landed();
    } else {
        on_ground = false;
        in_air();
    }
}

// --- the pizza punk ---------------------------------------------------------------------------------------

void pizza_punk::on_create() {
    hopper::on_create();
    idle = rt::sprites().require(punk_idle);
    crouch = rt::sprites().require(punk_crouch);
    jump_look = rt::sprites().require(punk_jump);
    held_looks = {crouch, jump_look};
    gravity_speed = 48;
    launch_speed = 80;
    // With straight_up off, its jumps therefore go to the right.
    left = false;
    hopping = true;
    // A delay of 0.5 makes the first jump call come after 1.5 seconds.
    alarm[al_jump] = rt::frames_of_seconds(1 + delay);
}

void pizza_punk::on_user(int n) {
    if (n != ev_jump || dead) return;
    hopping = true;
    show_look(crouch);
    // The jump look is timed a little ahead of the launch, so the sprite changes while the punk is
    // still on the ground.
    alarm[al_rise] = 20.4;
    alarm[al_launch] = 24;
}

void pizza_punk::on_alarm(int n) {
    if (n == al_jump)
        user_event(ev_jump);
    else
        spot_jumper::on_alarm(n);
}

void pizza_punk::landed() {
    show_look(idle);
    // With the 24 frames of crouch this makes 54 frames from landing to launch, or 30 in hard
    // mode.
    alarm[al_jump] = global.hard_mode ? 6 : 30;
}

// --- the old ice block ------------------------------------------------------------------------------------

void iceblock_old::on_create() {
    hopper::on_create();
    idle_left = rt::sprites().require(old_idle_left);
    idle_right = rt::sprites().require(old_idle_right);
    jump_left = rt::sprites().require(old_jump_left);
    jump_right = rt::sprites().require(old_jump_right);
    fall_left = rt::sprites().require(old_fall_left);
    fall_right = rt::sprites().require(old_fall_right);
    land_left = rt::sprites().require(old_land_left);
    land_right = rt::sprites().require(old_land_right);
    held_looks = {jump_left, jump_right, fall_left, fall_right, land_left, land_right};
    // A lower cap than the punk's 48, so its fall tops out slower.
    gravity_speed = 28;
    launch_speed = 70;
    hopping = true;
    // The type's own sprite already faces left, so only the right-facing block needs a change.
    if (!left) sprite_index = idle_right;
}

void iceblock_old::on_user(int n) {
    if (n != ev_jump || dead || !on_ground) return;
    hopping = true;
    image_index = 0;
    image_speed = 1;
    // Chosen at the call, since the shared al_rise step shows whatever jump_look holds.
    jump_look = left ? jump_left : jump_right;
    alarm[al_rise] = 2.4;
    alarm[al_launch] = 6;
}

void iceblock_old::on_alarm(int n) {
    if (n == al_idle)
        show_look(left ? idle_left : idle_right);
    else
        spot_jumper::on_alarm(n);
}

void iceblock_old::landed() {
    show_look(left ? land_left : land_right);
    // Arms only the idle look; the next jump has to come from another ev_jump.
    alarm[al_idle] = 12;
}

void iceblock_old::in_air() {
    const rt::SpriteId fall = left ? fall_left : fall_right;
    // Runs every airborne step, so the sprite test keeps the fall look from restarting at frame 0
    // each time. While it rises, the jump look stays.
    if (vspeed > 0 && sprite_index != fall) show_look(fall);
}
