#include "hazards/side_fires.h"

#include "player/hero.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shell/global.h"

#include <algorithm>

namespace {
const rt::SoundName fire_sound("fire");
} // namespace

RT_TYPE(side_fire, hazards) {
    t.sprite("side_fire");
    path::declare_fields(t);
}
RT_TYPE(side_fire_left, hazards) {
    t.sprite("side_fire_left");
    path::declare_fields(t);
}
RT_TYPE(side_fire_smoke, rt::Entity) {
    t.sprite("side_fire_smoke");
    path::declare_fields(t);
}

// Three-digit counts ("R150" is 150 tiles), x 0.8 in hard mode, the sided thud, and start_mover.
PathOptions side_fire_path() {
    PathOptions o;
    o.count_width = 3;
    o.hard_factor = 0.8;
    o.impact_rumble = true;
    o.start_event = true;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    return o;
}

double fire_gain(double distance) {
    return std::max(0.0, (100 - 0.2 * distance) / 100);
}

// --- the front and its sound ------------------------------------------------------------------------------

void side_fire::on_create() {
    path_entity::on_create();
    if (!global.sound_disabled) fire_voice = rt::world().audio().loop(fire_sound);
    alarm[al_fire_gain] = 12;
}

// The stage controller silences every sound at its creation; a fire made before it in the room's order
// starts its loop again on its first step, so the fire is heard for the whole level either way.
void side_fire::on_step() {
    if (!loop_checked) {
        loop_checked = true;
        rt::Audio& a = rt::world().audio();
        if (fire_voice != -1 && !a.voice_playing(fire_voice)) fire_voice = a.loop(fire_sound);
    }
    path_entity::on_step();
}

// Every 12 frames the loop follows this front's distance to the hero (for all fires at once: the last
// front to update holds).
void side_fire::on_alarm(int n) {
    path_entity::on_alarm(n);
    if (n != al_fire_gain) return;
    alarm[al_fire_gain] = 12;
    if (const rt::Entity* k = current_hero())
        rt::world().audio().set_gain(fire_sound, fire_gain(rt::box_distance(box(), k->box())));
}

// --- the body --------------------------------------------------------------------------------------------

// A screen and a tile wide, twenty tiles high.
void side_fire_left::on_create() {
    path_entity::on_create();
    const double w = sprite_width(), h = sprite_height();
    if (w > 0) image_xscale = (global.screen_width + 32) / w;
    if (h > 0) image_yscale = 640 / h;
}

// --- the smoke ---------------------------------------------------------------------------------------------

void side_fire_smoke::on_create() {
    path_entity::on_create();
    image_alpha = 0.8;
    in = true;
    // Held at scale 1 whatever scale the room gave it, and narrowing and widening once a second.
    rt::world().tweens().scale_to(*this, 1, 1, 27, rt::Ease::InOutQuad);
    alarm[al_pulse] = 30;
}

void side_fire_smoke::on_alarm(int n) {
    path_entity::on_alarm(n);
    if (n != al_pulse) return;
    alarm[al_pulse] = 30;
    image_xscale = in ? 1 : 0.8;
    rt::world().tweens().scale_to(*this, in ? 0.8 : 1, 1, 27, rt::Ease::InOutQuad);
    in = !in;
}
