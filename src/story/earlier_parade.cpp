/*
 * Runs a world scene on two alarms: one brings the children, rearming itself until the scene's
 * number is reached, and the other brings the actor. The step then waits for the watched actor to
 * leave and ends the scene once. The free functions give scene props their shared fall, ground
 * test and landing effects.
 */
#include "story/earlier_parade.h"

#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/story_scenes.h"

#include <cmath>

namespace {
rt::World& w() {
    return rt::world();
}
double k() {
    return global.stencyladjust;
}
} // namespace

bool story::on_solid_tile(const rt::Entity& e) {
    // Looks where the next move will end, so a fall is caught before it enters the tile. At a
    // speed of -3.5 it looks 2 px above the bottom edge, so a hop is not cancelled as it takes
    // off.
    const double below = e.bbox_bottom() + std::ceil(e.vspeed) + 1;
    return w().tile_at_pixel("Collisions", e.bbox_left(), below) != 0 ||
           w().tile_at_pixel("Collisions", e.bbox_right(), below) != 0;
}

void story::prop_fall(rt::Entity& e) {
    e.vspeed = std::min(e.vspeed + 2 * k() * global.stepadjust, 48 * k());
}

void story::shake_story_camera(double value) {
    for (cutscene_camera* c : w().all<cutscene_camera>())
        c->shakeValue = value;
}

void story::landing_puffs(double x, double y, const std::string& image) {
    for (double dx : {0.0, -32.0, 32.0})
        spawn_puff(x, y, 0, image, {dx, -32, 18});
}

void parade_scene::on_create() {
    w().audio().stop_all();
    // The world ambiences start whatever the sound setting: the setting silences them by their gain.
    w().audio().loop(ambience());
    baby_count = 0;
    colour_count = 1;
    if (children() > 0) alarm[al_child] = first_child_at();
    if (actor_at() > 0) alarm[al_actor] = actor_at();
}

void parade_scene::on_alarm(int n) {
    if (n == al_child) next_child();
    if (n == al_actor) dude = make_actor();
}

void parade_scene::next_child() {
    ++baby_count;
    // Advances before use, so the colours run 2, 3, 4, 5, 1 and round again.
    colour_count = colour_count < 5 ? colour_count + 1 : 1;
    const bool sixth = eleventh_is_sixth() && baby_count == 11;
    auto* b = w().create_on_layer<cutscene_baby>(global.camerax - 48, story::parade_child_y, "Instances");
    b->colour = sixth || global.possum_mode ? 6 : colour_count;
    b->sprite_index = b->image("_right_jump");
    b->hspeed = child_speed() * k();
    b->vspeed = -30 * k();
    if (baby_count == 11) last_baby = b;
    // Comes after the defaults, so a scene can override them.
    dress_child(*b);
    if (baby_count < children()) alarm[al_child] = eleventh_is_sixth() && baby_count == 10 ? 30 : 12;
}

bool parade_scene::watched_has_left(const rt::Entity& e) const {
    return e.x > global.camerax + global.screen_width + exit_margin();
}

void parade_scene::end_scene() {
    done = true;
    rt::Entity* e = watched();
    story::end_scene(controller(), e);
    dude.reset();
}

void parade_scene::on_step() {
    if (done) return;
    if (rt::Entity* e = watched(); e && watched_has_left(*e)) end_scene();
}
