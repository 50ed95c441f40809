/*
 * Flies a character across the screen to uncover the logo, then lets the scene fade it and leave.
 * The flyer pushes the cover along on each step, while logo_loading_scene watches the same
 * character through `dude`, which the derived scene sets. Passing the edge starts two alarms, and
 * the derived scene's alarm handler has to call fade_logo() and change the room.
 */
#include "shell/logo_scene.h"

#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName qoj_logo_fade_sprite("qoj_logo_fade");
const rt::SoundName flyburg_sound("flyburg");
const rt::LateType intro_flyburg_hover_type("intro_flyburg_hover");
} // namespace

RT_TYPE(qoj_logo, rt::Entity) {
    t.sprite("qoj_logo");
}
RT_TYPE(intro_logo_mask, rt::Entity) {
    t.sprite("intro_logo_mask");
}
RT_TYPE(intro_flyburg, rt::Entity) {
    t.sprite("intro_flyburg");
}

namespace {
constexpr int smoke_alarm = 8;
constexpr int launch_alarm = 1;
} // namespace

void qoj_logo::fade() {
    sprite_index = rt::sprites().require(qoj_logo_fade_sprite);
    image_index = 0;
}

// Reaching the last frame counts once fade() has switched the sprite, so the ordinary logo stays
// however its animation runs.
void qoj_logo::on_step() {
    if (sprite_index != rt::no_sprite && sprite_index == rt::sprites().find(qoj_logo_fade_sprite) &&
        image_index >= image_number() - 1)
        destroy();
}

// The cover moves right and never back: with the cover at 512, a centre of 500 leaves it there and
// 520 puts it at 520.
void drag_logo_cover(const rt::Entity& host) {
    const double centre = host.x + host.sprite_width() / 2;
    if (intro_logo_mask* cover = rt::world().first<intro_logo_mask>())
        if (centre > cover->x) cover->x = centre;
}

void logo_loading_scene::place_logo_and_cover() {
    auto& w = rt::world();
    const double x = global.screen_width / 2 - 128, y = global.screen_height / 2 - 32;
    logo = w.create<qoj_logo>(x, y, 0);
    w.create<intro_logo_mask>(x, y, -2);
}

void logo_loading_scene::arm_exit_past(double edge, double fade_after, double leave_after) {
    const rt::Entity* d = dude.get();
    // exit_go lets the alarms be set once; setting them on every step would keep them from running
    // down. With 60 and 96 the fade starts 36 frames before the exit.
    if (exit_go || !d || d->x <= edge) return;
    exit_go = true;
    alarm[1] = fade_after;
    alarm[2] = leave_after;
}

void logo_loading_scene::fade_logo() {
    if (qoj_logo* l = logo.get()) l->fade();
}

void intro_flyburg::on_create() {
    auto& w = rt::world();
    hspeed = 28 * global.stencyladjust;
    start_y = y;
    // The bob source belongs to the story scenes, which share it; it is made by its type name.
    if (const rt::TypeInfo* t = intro_flyburg_hover_type.find()) hover = w.create(*t, 0, 0, 0);
    alarm[smoke_alarm] = 3;
    engine = loop_effect(flyburg_sound, 0);
}

void intro_flyburg::on_step() {
    auto& w = rt::world();
    drag_logo_cover(*this);
    if (!global.sound_disabled && engine != -1) {
        const double centre = x + sprite_width() / 2;
        const double d = std::abs(centre - (global.camerax + global.screen_width / 2));
        // The gain is 0.98 at the middle of the view and falls with distance: 0.48 at 500 px,
        // silent from 980 px on.
        w.audio().set_voice_gain(engine, std::max(0.0, 98 - d * 0.1) * 0.01);
    }
    // The hover's y is an offset from the starting height; without a hover, y is left alone.
    if (rt::Entity* h = hover.get()) y = start_y + h->y;
}

void intro_flyburg::on_alarm(int n) {
    auto& w = rt::world();
    auto& r = w.random();
    if (n == smoke_alarm) {
        // One burst, all in front of the flyer or all behind it.
        const int count = r.irandom_range(1, 3);
        const double side = r.irandom_range(0, 1) == 0 ? -1 : 1;
        for (int i = 0; i < count; ++i) {
            const double px = x + r.irandom_range(20, 40);
            const double py = y + 188 + r.irandom_range(-20, 20);
            puff* p = spawn_puff(px, py, depth + side, "puff_smoke_big");
            p->hspeed = r.irandom_range(-15, -5) * global.stencyladjust;
        }
        alarm[smoke_alarm] = 3;
    } else if (n == launch_alarm) {
        // A launch upward that nothing starts.
        vspeed = -60 * global.stencyladjust;
        hspeed = 28 * global.stencyladjust;
    }
}
