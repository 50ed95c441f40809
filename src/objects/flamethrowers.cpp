/*
 * Throws flames from a nozzle toward a separate aim point and runs each flame until it burns out
 * or is put out. The nozzle's creation builds the aim point and hands it a path; afterwards the
 * nozzle reads its position to turn its own image and to launch flames. A flame makes two bare
 * points, one tweened toward the aim and one lifted by wind, and takes its place from both at the
 * end of the step. Launch order matters: the flame's `target` is set first and the launch event
 * raised second.
 */
#include "objects/flamethrowers.h"

#include "hazards/danger_doors.h"
#include "hazards/pivot.h"
#include "objects/fan_area.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/platforms.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SoundName flamethrower_sound("k4_flamethrower");
const rt::SpriteName smoke2_puff_sprite("puff_smoke2");
const rt::SpriteName flamethrower_up_sprite("flamethrower_up");
const rt::SpriteName flamethrower_down_sprite("flamethrower_down");
const rt::SpriteName flamethrower_left_sprite("flamethrower_left");
const rt::SpriteName flamethrower_right_sprite("flamethrower_right");

// Strict test against the view widened by `margin` on each side: with a margin of 100, a point 99
// px left of the camera edge passes and one 100 px left fails.
bool near_view(double px, double py, double margin) {
    return px > global.camerax - margin && px < global.camerax + global.screen_width + margin &&
           py > global.cameray - margin && py < global.cameray + global.screen_height + margin;
}
} // namespace

RT_TYPE(flamethrower, rt::Entity) {
    t.sprite("flamethrower");
    t.field("facing", &flamethrower::facing, std::string("left"));
    t.field("length", &flamethrower::length, 5.0);
    t.field("can_turn", &flamethrower::can_turn, true);
    t.field("toggle_time", &flamethrower::toggle_time, 0.0);
    t.field("delay", &path_mover::delay, 0.0);
    t.field("move_speed", &path_mover::move_speed, 0.2);
    t.field("touch_to_start", &path_mover::touch_to_start, false);
    t.field("ease", &path_mover::ease, true);
    t.field("set_path", &path_mover::set_path, true);
}
RT_TYPE(flamethrower_target, rt::Entity) {
    t.sprite("flamethrower_target");
    // Its own defaults, which its flamethrower overwrites at once.
    t.field("path_string", &path_mover::path_string, std::string("0"));
    t.field("move_speed", &path_mover::move_speed, 0.5);
    t.field("ease", &path_mover::ease, true);
    t.field("touch_to_start", &path_mover::touch_to_start, false);
    t.field("set_path", &path_mover::set_path, true);
}
RT_TYPE(flame_target, rt::Entity) {}
RT_TYPE(flamethrower_flame2, hazards) {
    t.sprite("flamethrower_flame2");
    t.collides<fan_area>();
}

// --- the aim point -------------------------------------------------------------------------------------

// Its own steps only, on its nozzle's schedule: no hard-mode factor, no starts by the hero.
PathOptions flamethrower_target::path_options() const {
    PathOptions o;
    o.hard_factor = 1;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    return o;
}

// A tracker always, made at creation; no step until its flamethrower schedules the first.
void flamethrower_target::on_create() {
    path::reset_state(*this, *this);
    path::attach_speed_tracker(*this, *this);
    path::set_tracker_depth(*this, -2);
}

void flamethrower_target::on_alarm(int n) {
    if (!pivot::alarm(*this, n)) path_entity::on_alarm(n); // a swing's pendulum timers, or the path
}

void flamethrower_target::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator)
        pivot::attach(*this, *this);
    else
        path_entity::on_user(n);
}

void flamethrower_target::on_step() {
    path_entity::on_step();
    if (rotator_object) pivot::step(*this, *this);
}

// --- the nozzle ----------------------------------------------------------------------------------------

void flamethrower::on_create() {
    auto& w = rt::world();
    // A length outside 1 to 99 is brought inside, so that the period and the sweep stay finite.
    length = std::clamp(std::round(length), 1.0, 99.0);
    const int L = static_cast<int>(length);
    const bool sideways = facing == "left" || facing == "right";
    path_string = sideways ? "U" + std::to_string(L) + "|D" + std::to_string(L)
                           : "L" + std::to_string(L) + "|R" + std::to_string(L);
    if (set_path) {
        // The runner state and a tracker of its own, which the nozzle never steps.
        path::reset_state(*this, *this);
        if (path::usable(*this)) path::attach_speed_tracker(*this, *this);
        path::set_tracker_depth(*this, -2);
        // The toggle alarm below adds this to the first on-period: `toggle_time` 2 and `delay` 0
        // give 2.1 seconds, then 2 for each later period.
        if (!touch_to_start && move_speed > 0) delay += 0.1;
    }

    double tx = x, ty = y;
    // The aim starts at one end of its sweep, not in the middle. With length 5 and facing right it
    // starts 100 px ahead and 80 px below the nozzle; "U5" then lifts it 160 px, to 80 px above,
    // and "D5" brings it back. A nozzle that can't turn gets no offset, so its aim lies straight
    // ahead.
    const double ahead = 20 * length, across = can_turn ? 16 * length : 0;
    if (facing == "right") {
        tx += ahead, ty += across;
    } else if (facing == "up") {
        tx += across, ty -= ahead;
    } else if (facing == "down") {
        tx += across, ty += ahead;
    } else {
        tx -= ahead, ty += across;
    }
    auto* t = w.create<flamethrower_target>(tx, ty, depth);
    t->path_string = path_string;
    t->move_speed = move_speed;
    t->ease = true;
    t->delay = can_turn ? 0.1 : 0;
    // Set last, once the path fields are in place, as this times the aim point's first step. A
    // fixed aim gets -1, which leaves the timer idle.
    t->alarm[0] = can_turn ? 6 : -1;
    body = t;

    off = false;
    if (toggle_time > 0) alarm[al_toggle] = rt::frames_of_seconds(toggle_time + delay);
    // Inverse to the length, so a longer jet throws flames more often: length 5 waits 0.1 s
    // between flames, length 10 waits 0.05 s.
    shoot_frequency = 5 / length * 0.1;
    alarm[al_shoot] = rt::frames_of_seconds(shoot_frequency);
    if (!can_turn) {
        const rt::SpriteName& look = facing == "down"   ? flamethrower_down_sprite
                                     : facing == "up"   ? flamethrower_up_sprite
                                     : facing == "left" ? flamethrower_right_sprite
                                                        : flamethrower_left_sprite;
        sprite_index = rt::sprites().require(look);
    }
    sound_playing = false;
    sound = -1;
}

void flamethrower::on_alarm(int n) {
    if (pivot::alarm(*this, n)) return; // a swing's pendulum timers
    auto& w = rt::world();
    if (n == al_shoot) {
        // Rearmed before the test below, so the rhythm goes on while the nozzle is off or far from
        // the view.
        alarm[al_shoot] = rt::frames_of_seconds(shoot_frequency);
        if (off || !near_view(x, y, 100)) return;
        auto* f = w.create<flamethrower_flame2>(x, y, depth + 1);
        f->target = body;
        f->user_event(flamethrower_flame2::ev_launch_flame);
    } else if (n == al_toggle) {
        off = !off;
        alarm[al_toggle] = rt::frames_of_seconds(toggle_time);
    }
}

void flamethrower::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator) pivot::attach(*this, *this);
}

void flamethrower::on_step() {
    if (rotator_object) pivot::step(*this, *this);
    const bool shown = path::in_view(x, y);
    // `sound_playing` follows the wanted state and `sound` holds the voice. They are kept apart so
    // that a loop that gave no voice (-1) isn't asked for again each step.
    if (!sound_playing && !off && shown) {
        sound_playing = true;
        sound = loop_effect(flamethrower_sound);
    } else if (sound_playing && (off || !shown)) {
        sound_playing = false;
        if (sound != -1) rt::world().audio().stop_voice(sound);
        sound = -1;
    }
}

void flamethrower::on_end_step() {
    if (set_path) path::copy_tracker(*this);
    if (!can_turn) return;
    // Screen y grows downward, hence the minus: an aim 100 px right and 80 px below gives
    // atan2(-80, 100), about -38.7 degrees. With the aim point gone, the last angle stays.
    if (const flamethrower_target* t = body.get())
        image_angle = std::atan2(-(t->y - y), t->x - x) * 180 / 3.14159265358979;
}

void flamethrower::on_destroy() {
    if (sound != -1) rt::world().audio().stop_voice(sound);
}

// --- the flames ----------------------------------------------------------------------------------------

void flamethrower_flame2::on_create() {
    auto& w = rt::world();
    image_xscale = image_yscale = 0.7;
    w.tweens().scale_to(*this, 1.2, 1.2, 42, rt::Ease::InOutQuad);
    flame_target = w.create<::flame_target>(x, y, depth);
    // Made at (0, 0) because its position serves as an offset: its y is added to the flight
    // carrier's in `on_end_step`, and stays 0 until a fan gives it speed.
    wind = w.create<::flame_target>(0, 0, depth);
    // Growth lasts 42 frames and the shrink 6, so the flame goes just as it reaches size 0, at 48.
    alarm[al_shrink] = 42;
    alarm[al_gone] = 48;
}

void flamethrower_flame2::on_user(int n) {
    if (n == ev_launch_flame) {
        ::flame_target* c = flame_target.get();
        const flamethrower_target* t = target.get();
        // Without an aim point the flight carrier isn't moved, and the flame burns out at the
        // nozzle.
        if (!c || !t) return;
        c->target = target;
        rt::world().tweens().move_to(*c, t->x, t->y, 36, rt::Ease::OutQuad);
    } else if (n == ev_put_out_flame) {
        if (path::in_view(x, y))
            spawn_puff(x - 8, y - 8, 0, smoke2_puff_sprite, PuffMove{0, -32, 24, rt::Ease::OutBack});
        destroy();
    }
}

void flamethrower_flame2::on_collision(rt::Entity& other) {
    if (!other.is<fan_area>()) return;
    fan_check = true;
    // Follows the fan's opacity only until the drift starts: alpha 0.5 gives 20, which `on_step`
    // turns into a lasting upward speed.
    if (!on_fan) fan_speed = other.image_alpha * 40;
}

void flamethrower_flame2::on_step() {
    if (fan_check && !on_fan) {
        // From its first updraft on it drifts up for good.
        on_fan = true;
        if (::flame_target* d = wind.get()) d->vspeed = -fan_speed;
    }
    auto& w = rt::world();
    const bool blocked = w.tile_at_pixel("Collisions", x, y) != 0 || place_meeting<walls>(0, 0) ||
                         place_meeting<platforms>(0, 0) || place_meeting<danger_door>(0, 0);
    if (blocked) user_event(ev_put_out_flame);
}

void flamethrower_flame2::on_end_step() {
    const ::flame_target* c = flame_target.get();
    const ::flame_target* d = wind.get();
    if (!c || !d) return;
    // A drifting flame also sits left of its flight line by half the wind speed, a fixed shift
    // that doesn't grow: speed 20 gives 10 px.
    x = c->x - std::abs(d->vspeed) * 0.5;
    y = c->y + d->y;
}

void flamethrower_flame2::on_alarm(int n) {
    if (n == al_shrink)
        rt::world().tweens().scale_to(*this, 0, 0, 6, rt::Ease::InOutQuad);
    else if (n == al_gone)
        destroy();
}

// The carriers have no timer of their own and would be left in the world without this.
void flamethrower_flame2::on_destroy() {
    if (::flame_target* c = flame_target.get()) c->destroy();
    if (::flame_target* d = wind.get()) d->destroy();
}
