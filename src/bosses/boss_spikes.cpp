/*
 * Drives the spikes through one cycle of warning, strike, return and re-arming, and turns a sprout
 * into a mushroom. The user event sets go and starts the warning, and from there each alarm sets
 * the next one until al_rearm clears go. The strike splits by kind: wall spikes move by tweens
 * alone, while floor spikes set fall and are accelerated by on_step, which sets their return alarm
 * at the top. Each subclass looks up its two images and then calls the shared on_create.
 */
#include "bosses/boss_spikes.h"

#include "hazards/mechanism_fx.h"
#include "objects/springs.h"
#include "player/camera.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName floor_sprite("boss4_spikes"), floor_shake_sprite("boss4_spikes_shake");
const rt::SpriteName left_sprite("boss5_spike_left"), left_shake_sprite("boss5_spike_left_shake");
const rt::SpriteName right_sprite("boss5_spike_right"), right_shake_sprite("boss5_spike_right_shake");
const rt::SpriteName shroom_sprite("grow_shroom"), shroom_growing_sprite("grow_shroom_growing");
const rt::SpriteName puff_sprite("puff");
const rt::SoundName steam_sound("machine_steam"), move_sound("machine_move"), big_thud_sound("big_thud");

// A warning puff on layer "CameraBounds" at depth 0, 32 px out over 18 steps.
void warning_puff(double x, double y, double dx, double dy) {
    spawn_puff_on_layer(x, y, "CameraBounds", puff_sprite, {dx, dy, 18, rt::Ease::OutBack})->depth = 0;
}
} // namespace

RT_TYPE(boss_spikes, hazards) {
    t.field("button_number", &boss_spikes::button_number, 0.0);
}
RT_TYPE(boss4_spikes, boss_spikes) {
    t.sprite("boss4_spikes");
}
RT_TYPE(boss5_spike_left, boss_spikes) {
    t.sprite("boss5_spike_left");
}
RT_TYPE(boss5_spike_right, boss_spikes) {
    t.sprite("boss5_spike_right");
}
RT_TYPE(grow_shroom, rt::Entity) {
    t.sprite("grow_shroom");
}

// floor_kind() is virtual and gets the subclass's answer here; asked from the base constructor it
// would give false for the floor kind too. y grows downward, so target_y is 64 px above the start.
void boss_spikes::on_create() {
    origin_x = x;
    origin_y = y;
    target_y = origin_y - 64;
    delay = floor_kind() ? 0.3 : 0.8;
}

void boss4_spikes::on_create() {
    normal_id = rt::sprites().require(floor_sprite);
    shake_id = rt::sprites().require(floor_shake_sprite);
    boss_spikes::on_create();
}
void boss5_spike_left::on_create() {
    normal_id = rt::sprites().require(left_sprite);
    shake_id = rt::sprites().require(left_shake_sprite);
    boss_spikes::on_create();
}
void boss5_spike_right::on_create() {
    normal_id = rt::sprites().require(right_sprite);
    shake_id = rt::sprites().require(right_shake_sprite);
    boss_spikes::on_create();
}

void boss4_spikes::warning_puffs() const {
    const double w = sprite_width();
    warning_puff(x + w / 2 - 8, y + 56, 0, -32);
    warning_puff(x - 8, y + 56, -32, -32);
    warning_puff(x + w - 8, y + 56, 32, -32);
}
// Unlike the floor kind, whose puffs start at its middle and both sides, a wall spike fans all
// three out from one point at half its height.
void boss5_spike_left::warning_puffs() const {
    const double px = x + sprite_width() - 68, py = y + sprite_height() / 2 - 8;
    warning_puff(px, py, 0, -32);
    warning_puff(px, py, -32, -32);
    warning_puff(px, py, 32, -32);
}
void boss5_spike_right::warning_puffs() const {
    const double px = x + 56, py = y + sprite_height() / 2 - 8;
    warning_puff(px, py, 0, -32);
    warning_puff(px, py, -32, -32);
    warning_puff(px, py, 32, -32);
}

void boss_spikes::on_user(int n) {
    // go stays set until al_rearm, so a second event during the cycle neither restarts the warning
    // nor moves the strike.
    if (n != ev_fire_boss_spikes || go) return;
    go = true;
    sprite_index = shake_id;
    warning_puffs();
    play_effect(steam_sound);
    alarm[al_strike] = rt::frames_of_seconds(delay);
}

void boss_spikes::on_alarm(int n) {
    rt::TweenService& tw = rt::world().tweens();
    switch (n) {
    case al_strike:
        play_effect(move_sound);
        sprite_index = normal_id;
        if (floor_kind()) {
            // From here on_step does the rise; despite its name, fall means moving up.
            fall = true;
        } else {
            x = origin_x;
            y = origin_y;
            tw.move_to(*this, origin_x + slide(), origin_y, 12, rt::Ease::OutBounce);
            // Counted from the strike: the slide takes 12 steps, so the spike stays out for about
            // 48 more before it goes back.
            alarm[al_back] = 60;
        }
        break;
    case al_back:
        tw.move_to(*this, origin_x, origin_y, 6, rt::Ease::Linear);
        // The way back takes 6 steps, which leaves about 18 at rest before the spike can be fired
        // again.
        alarm[al_rearm] = 24;
        break;
    case al_floor_back:
        tw.move_to(*this, origin_x, origin_y, 18, rt::Ease::InOutQuad);
        // Slightly longer than the 18-step return, so go clears only once the spike is home.
        alarm[al_rearm] = 19.2;
        break;
    case al_rearm:
        go = false;
        break;
    default:
        break;
    }
}

void boss_spikes::on_step() {
    if (!fall) return;
    vspeed = std::max(vspeed - 2 * speed_unit * step_unit, -48.0);
    // Looks one move ahead so the rise ends exactly on target_y. With a target of 256, y at 270
    // and vspeed at -20, the next position would be 250, so y is set to 256 and the speed dropped.
    if (y + vspeed <= target_y) {
        y = target_y;
        vspeed = 0;
        fall = false;
        shake_camera(0.8);
        play_effect(big_thud_sound);
        alarm[al_floor_back] = 24;
    }
}

void grow_shroom::on_create() {
    growing_id = rt::sprites().require(shroom_growing_sprite);
    image_speed = 1;
    alarm[al_grow] = 120;
}

void grow_shroom::on_alarm(int n) {
    if (n != al_grow) return;
    sprite_index = growing_id;
    // Starts the growing image at its first frame; the end of that animation is what brings the
    // mushroom.
    image_index = 0;
}

void grow_shroom::on_animation_end() {
    // The sprout's own image can reach its end too while it waits, and that must not replace it.
    if (sprite_index != growing_id) return;
    rt::world().create<tall_mushroom>(x, y, depth + 1);
    destroy();
}
