/*
 * Runs level pieces that react to the hero or to time. The pieces poll current_hero() in their
 * step or wait on alarms. The elevator spreads its work: its platforms find out whether they are
 * loaded, its own step turns that into one loaded side and updates ropes, sprite and sound, and
 * its alarms turn the loaded side into speeds or, without one, a slow drift back.
 */
#include "objects/unstable_ground.h"

#include "hazards/path_runner.h"
#include "objects/float_crate.h"
#include "objects/level_effects.h"
#include "player/hero.h"
#include "runtime/frame_count.h"
#include "shared/hazards.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SoundName break_sound("break");
const rt::SoundName crumble_sound("crumble");
const rt::SoundName reel_sound("reel");
const rt::SoundName spike_in_sound("spike_in");
const rt::SpriteName dirt_puff_sprite("puff_dirt");
const rt::SpriteName elevator_stopped_sprite("elevator_stopped");
const rt::SpriteName elevator_left_sprite("elevator_left");
const rt::SpriteName elevator_right_sprite("elevator_right");
const rt::SpriteName hidden_spike_in_sprite("hidden_spike_in");
const rt::SpriteName hidden_spike_out_sprite("hidden_spike_out");

// Moves v toward target by at most step and never past it: 9.5 toward 10 by 1 gives 10, and a v
// already there stays.
double approach(double v, double target, double step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}
} // namespace

RT_TYPE(collapsing_ground, walls) {
    t.sprite("collapsing_ground");
}
RT_TYPE(elevator, rt::Entity) {
    t.sprite("elevator_stopped");
    t.field("length", &elevator::length, 140.0);
}
RT_TYPE(elevator_platform, moving_platform) {
    t.sprite("elevator_platform");
}
RT_TYPE(elevator_platform_clip, rt::Entity) {
    t.sprite("elevator_platform_clip");
}
RT_TYPE(elevator_rope, rt::Entity) {
    t.sprite("elevator_rope");
}
RT_TYPE(sinking_block, moving_platform) {
    t.sprite("sinking_block");
}
RT_TYPE(hidden_spike, rt::Entity) {
    t.sprite("hidden_spike");
    t.field("delay", &hidden_spike::delay, 0.0);
}
RT_TYPE(hidden_spike_hurt, hazards) {
    t.sprite("hidden_spike_hurt");
}
RT_TYPE(fire, hazards) {
    t.sprite("fire");
}

// --- collapsing ground -------------------------------------------------------------------------------

void collapsing_ground::on_step() {
    rt::Entity* k = current_hero();
    // shake is set once and never cleared, so a second touch cannot set the alarm back to 42;
    // without the test, ground stood on without a break would never crumble.
    if (!k || shake) return;
    // A mount carries its rider higher: stood on from 10 px above its top.
    const double lift = hero_riding(*k) ? 10 : 2;
    if (!k->box().overlaps(box(0, -lift)) || hero_exiting(*k) || global.gameover) return;
    shake = true;
    play_effect(break_sound);
    rumble("Crumble");
    alarm[al_flash] = 42;
}

void collapsing_ground::on_alarm(int n) {
    if (n == al_flash) {
        flash_white = true;
        alarm[al_crumble] = 6;
    } else if (n == al_crumble) {
        play_effect(crumble_sound);
        const double h = sprite_height();
        const double moves[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
        for (const auto& m : moves)
            spawn_puff_on_layer(x + h / 2 - 8, y + h / 2 - 8, "Instances", dirt_puff_sprite,
                                PuffMove{m[0], m[1], 18, rt::Ease::OutBack})
                ->depth = 0;
        destroy();
    }
}

void collapsing_ground::on_draw(rt::Canvas& c) {
    const double dx = shake ? level_effects::jitter(*this, 0) : 0,
                 dy = shake ? level_effects::jitter(*this, 1) : 0;
    level_effects::draw_flashing(*this, c, flash_white, dx, dy);
}

// --- elevator ----------------------------------------------------------------------------------------

void elevator::on_create() {
    auto& w = rt::world();
    stopped_ = rt::sprites().require(elevator_stopped_sprite);
    left_ = rt::sprites().require(elevator_left_sprite);
    right_ = rt::sprites().require(elevator_right_sprite);
    // Both alarms are set again in on_alarm, which gives a speed update every 3 frames and a drift
    // step every 30.
    alarm[al_motion] = 3;
    alarm[al_drift] = 30;
    max_speed = 16 * global.stencyladjust;
    // Limits for the platforms' y, not the elevator's: at y 100 with length 140 they run from 136
    // to 276.
    min_height = y + 36;
    max_height = y + length + 36;
    const double wd = sprite_width(), h = sprite_height();
    left_platform = w.create<elevator_platform>(x - 40, y + h + length / 2, depth);
    right_platform = w.create<elevator_platform>(x + wd - 56, y + h + length / 2, depth);
    start_y = left_platform->y;
    left_rope = w.create<elevator_rope>(x + 2, y + 6, depth + 1);
    right_rope = w.create<elevator_rope>(x + wd - 14, y + 6, depth + 1);
}

void elevator::on_step() {
    elevator_platform* l = left_platform.get();
    elevator_platform* r = right_platform.get();
    if (!l || !r) return;
    // Drawn just behind the hero, once there is one.
    if (!behind_hero)
        if (rt::Entity* k = current_hero()) {
            depth = k->depth + 1;
            behind_hero = true;
        }
    // The rope is stretched down to its platform: one 100 px below the head gives (100 - 4) / 12,
    // a scale of 8.
    if (rt::Entity* rope = left_rope.get()) rope->image_yscale = (l->y - y - 4) / 12;
    if (rt::Entity* rope = right_rope.get()) rope->image_yscale = (r->y - y - 4) / 12;
    // The loaded side is the platform the hero stands on now (the left one when he stands on both).
    left_is_active = l->active;
    // Never true together with left_is_active, so motion_tick has a single side to load.
    right_is_active = r->active && !l->active;

    // A rising platform has a negative vspeed, so the sinking side picks the sprite. The sound is
    // touched only when the sprite changes, and a direct change from left to right leaves a
    // running loop alone.
    const rt::SpriteId look = l->vspeed > 0 ? left_ : r->vspeed > 0 ? right_ : stopped_;
    if (look != sprite_index) {
        sprite_index = look;
        if (look == stopped_)
            rt::world().audio().stop(reel_sound);
        else if (!rt::world().audio().is_playing(reel_sound))
            loop_effect(reel_sound);
    }
}

void elevator::on_alarm(int n) {
    if (n == al_motion) {
        motion_tick();
        alarm[al_motion] = 3;
    } else if (n == al_drift) {
        elevator_platform* l = left_platform.get();
        elevator_platform* r = right_platform.get();
        if (l && r && !left_is_active && !right_is_active) {
            l->y = approach(l->y, start_y, 1);
            r->y = approach(r->y, start_y, 1);
        }
        alarm[al_drift] = 30;
    }
}

void elevator::motion_tick() {
    elevator_platform* l = left_platform.get();
    elevator_platform* r = right_platform.get();
    if (!l || !r) return;
    const double a = 0.6 * global.stencyladjust;
    // down must be settled first, as up takes the opposite of its new speed; when down reaches the
    // bottom, up therefore halts too. With stencyladjust at 1 the speed grows by 0.6 a tick up to
    // 16. If the load changes sides with no idle tick between, the new side still has its upward
    // speed: from -3 it takes about five ticks to reach 0, then sinks.
    auto load = [&](elevator_platform& down, elevator_platform& up) {
        if (down.y >= max_height) {
            down.vspeed = 0;
            down.y = max_height;
        } else {
            down.vspeed = std::min(down.vspeed + a, max_speed);
        }
        if (up.y <= min_height) {
            up.vspeed = 0;
            up.y = min_height;
        } else {
            up.vspeed = -down.vspeed;
        }
    };
    if (left_is_active) {
        load(*l, *r);
    } else if (right_is_active) {
        load(*r, *l);
    } else {
        // With no load the speed is dropped at once, not braked. The clamp brings back a platform
        // that ran past a limit since the last tick.
        for (elevator_platform* p : {l, r}) {
            p->vspeed = 0;
            p->y = std::clamp<double>(p->y, min_height, max_height);
        }
    }
}

void elevator_platform::on_create() {
    set_path = false;
    clip = rt::world().create<elevator_platform_clip>(x, y - 8, depth + 1);
}

void elevator_platform::on_step() {
    const rt::Entity* k = current_hero();
    const double lift = global.possum_mode ? 6 : 2;
    // The raised box finds a hero resting on the top without overlap, and the test on y rules out
    // one who touches the platform from below.
    active = k && k->box().overlaps(box(0, -lift)) && k->y <= y - 10;
    if (rt::Entity* c = clip.get()) {
        c->x = x;
        c->y = y - 8;
    }
}

// --- sinking block -----------------------------------------------------------------------------------

void sinking_block::on_create() {
    set_path = false;
    start_y = y;
    target_y = y;
    offset = rt::world().create<float_crate_offset>(0, 0, depth);
}

void sinking_block::on_step() {
    const rt::Entity* k = current_hero();
    sink = k && k->box().overlaps(box(0, -6));
    target_y = floating_rest_y(start_y, offset);
    if (water_moving)
        y = target_y;
    else if (!sink)
        y = approach(y, target_y, 1);
    // Every 2.4 frames, the first after 3: a pixel deeper while loaded.
    clock_ += 1;
    // next_sink_ runs 3, 5.4, 7.8, 10.2, so ticks fall on frames 3, 6, 8 and 11. It advances
    // without a load as well, so no ticks pile up to be paid out when the hero lands.
    while (clock_ >= next_sink_) {
        next_sink_ += 2.4;
        if (sink && !water_moving && y < target_y + 32) y += 1;
    }
}

// --- hidden spike ------------------------------------------------------------------------------------

void hidden_spike::on_create() {
    in_ = rt::sprites().require(hidden_spike_in_sprite);
    out_ = rt::sprites().require(hidden_spike_out_sprite);
    delay += 0.1;
    alarm[al_start] = rt::frames_of_seconds(delay);
}

void hidden_spike::on_alarm(int n) {
    if (n != al_start) return;
    sprite_index = in_;
    image_index = 0;
}

void hidden_spike::on_step() {
    // Until the start alarm the sprite is neither of the two and the spike stays idle. One whole
    // in animation then passes before it first turns lethal.
    if (sprite_index != in_ && sprite_index != out_) return;
    if (image_index < image_number() - 1) return;
    // At the end of each animation it turns: out (lethal) after in, in after out.
    if (sprite_index == in_) {
        sprite_index = out_;
        hurt = rt::world().create<hidden_spike_hurt>(x, y, depth);
        // Being out of view silences the sound only; the hurt entity is made either way.
        if (path::in_view(x, y)) play_effect(spike_in_sound);
    } else {
        sprite_index = in_;
        if (hidden_spike_hurt* h = hurt.get()) h->destroy();
        hurt.reset();
    }
    image_index = 0;
}

// --- fire --------------------------------------------------------------------------------------------

void fire::on_create() {
    if (!global.hard_mode) destroy();
}
