/*
 * Runs a rocket from its hatch to its blast by means of alarms and collisions. The hatch answers
 * its user event by switching to the shooting sprite and creating a rocket; the rocket creates its
 * own fin, keeps a reference to it and moves it along. The smoke and flash alarms set themselves
 * again for as long as the rocket lives, while the third is set on touching a marker and ends it.
 * Both ways a rocket ends here also destroy the fin, which would otherwise stay behind.
 */
#include "objects/rockets.h"

#include "hazards/dolphin.h"
#include "hazards/path_runner.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName machine_steam_sound("machine_steam");
const rt::SoundName explode_sound("explode");
const rt::SpriteName rocket_hatch_sprite("rocket_hatch");
const rt::SpriteName rocket_hatch_shoot_sprite("rocket_hatch_shoot");
const rt::SpriteName smoke2_puff_sprite("puff_smoke2");
// The blast, built with the crates.
const rt::LateType explosion_type("explosion");
} // namespace

RT_TYPE(rocket_hatch, rt::Entity) {
    t.sprite("rocket_hatch");
    t.field("button_number", &rocket_hatch::button_number, 0.0);
}
RT_TYPE(rocket, moving_platform) {
    t.sprite("rocket");
    t.collides<rocket_stop>();
}
RT_TYPE(rocket_fin, rt::Entity) {
    t.sprite("rocket_fin");
}

// --- the hatch ---------------------------------------------------------------------------------------

void rocket_hatch::on_create() {
    rest_ = rt::sprites().require(rocket_hatch_sprite);
    shoot_ = rt::sprites().require(rocket_hatch_shoot_sprite);
}

void rocket_hatch::on_user(int n) {
    if (n == ev_fire_rocket_hatch) fire_rocket_hatch();
}

void rocket_hatch::fire_rocket_hatch() {
    // A shot asked for during the 30-frame wait is dropped, not queued.
    if (go) return;
    go = true;
    sprite_index = shoot_;
    image_index = 0;
    alarm[al_ready] = 30;
    play_effect(machine_steam_sound);
    rt::world().create<rocket>(x - 96, y + sprite_height() / 2 - 12, depth + 1);
}

void rocket_hatch::on_step() {
    // Frames count from 0, so the last one is image_number() - 1.
    if (sprite_index == shoot_ && image_index >= image_number() - 1) {
        sprite_index = rest_;
        image_index = 0;
    }
}

void rocket_hatch::on_alarm(int n) {
    if (n == al_ready) go = false;
}

// --- the rocket --------------------------------------------------------------------------------------

void rocket::on_create() {
    // A platform that carries no run speed: its rider stands on it and is taken along.
    set_path = false;
    rotator_object = false;
    hspeed = (global.hard_mode ? 10 : 8) * global.stencyladjust;
    fin = rt::world().create<rocket_fin>(x + 14, y - 6, depth);
    alarm[al_flash] = 3;
    alarm[al_smoke] = 6;
}

void rocket::on_step() {
    // A rocket that meets no marker flies on; once out of the room it goes.
    if (bbox_left() > rt::world().room_width()) {
        if (rocket_fin* f = fin.get()) f->destroy();
        destroy();
    }
}

void rocket::on_end_step() {
    // The fin has no motion of its own; these offsets must match those used at its creation.
    if (rocket_fin* f = fin.get()) {
        f->x = x + 14;
        f->y = y - 6;
    }
}

void rocket::on_collision(rt::Entity& other) {
    // Once stopped, the rocket leaves further markers alone, so touching one cannot restart the
    // 36-frame wait.
    if (stopped || !other.is<rocket_stop>()) return;
    other.destroy();
    hspeed = 0;
    stopped = true;
    flash = true;
    alarm[al_explode] = 36;
}

void rocket::on_alarm(int n) {
    auto& w = rt::world();
    if (n == al_smoke) {
        puff* p = spawn_puff(x + 16, y + 4, depth + 1, smoke2_puff_sprite);
        p->hspeed = -10 * global.stencyladjust;
        alarm[al_smoke] = 6;
    } else if (n == al_flash) {
        // Before a marker is met this alarm only keeps ticking. Afterwards it toggles the colour
        // every 3 frames, about 12 times in the 36 that are left.
        if (flash) {
            flash_on = !flash_on;
            flash_white = flash_on;
            if (rocket_fin* f = fin.get()) f->flash_white = flash_on;
        }
        alarm[al_flash] = 3;
    } else if (n == al_explode) {
        // Being out of view drops the sound and the shake, but not the blast itself.
        if (path::in_view(x, y)) {
            play_effect(explode_sound);
            shake_camera(1);
        }
        if (const rt::TypeInfo* t = explosion_type.find())
            w.create(*t, x + sprite_width() / 2 - 80, y + sprite_height() / 2 - 80, depth);
        if (rocket_fin* f = fin.get()) f->destroy();
        destroy();
    }
}

void rocket::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

void rocket_fin::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}
