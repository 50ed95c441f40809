/*
 * Moves a vine hook either as a piece carried by the pivot functions or along a path through a
 * speed tracker, and hands a touching hero to grab_hook(). speed_tracker tells the two apart: it
 * refers to the hook itself until a path attaches a tracker.
 */
#include "shared/vine_hook.h"

#include "hazards/path_runner.h"
#include "hazards/pivot.h"
#include "hazards/swing.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "shell/global.h"

namespace {
constexpr int al_behind_hero = 9;
} // namespace

RT_TYPE(vine_hook, rt::Entity) {
    t.sprite("vine_hook");
    t.field("path_string", &path_mover::path_string, std::string("empty"));
    t.field("move_speed", &path_mover::move_speed, 0.0);
    t.field("delay", &path_mover::delay, 0.0);
    t.field("ease", &path_mover::ease, false);
    t.field("touch_to_start", &path_mover::touch_to_start, false);
}

void vine_hook::on_create() {
    // Set before attach_speed_tracker(), which may replace it; the other order would lose the
    // tracker.
    speed_tracker = this;
    if (path::usable(*this)) path::attach_speed_tracker(*this, *this);
    rotator_object = true;
    set_path = false;
    tracker_x_speed = 0;
    sprite_index = rt::sprites().require(world_image(vine_hook_images, global.stage_type));
    alarm[al_behind_hero] = 6;
}

void vine_hook::on_step() {
    pivot::step(*this, *this);
    if (speed_tracker.get() != this) path::copy_tracker_speed(*this);
}

void vine_hook::on_alarm(int n) {
    if (pivot::alarm(*this, n)) return;
    // With no kibbet in the room at that moment the depth stays as it was, as the alarm is not set
    // again here.
    if (n == al_behind_hero)
        if (const kibbet* k = rt::world().first<kibbet>()) depth = k->depth + 1;
}

void vine_hook::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator) pivot::attach(*this, *this); // attach_to_rotator
}

// --- the hero's contact --------------------------------------------------------------------------------

namespace {
void touch_vine_hook(kibbet& k, rt::Entity& other) {
    k.grab_hook(other);
}
const kibbet_contact contact_vine_hook = kibbet_contact::with<vine_hook>(&touch_vine_hook);
} // namespace
