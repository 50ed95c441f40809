/*
 * Throws doors open on a user event and lets them slide shut by themselves. The event tweens the
 * door away from start_y and sets go; while go is true the step handler leaves the door alone, and
 * once the alarm clears it the step drives the door back with vspeed until it lands. One sign,
 * fall_sign, lets the same code serve both directions. The deadly part is a separate entity that
 * is created, moved and destroyed along with its door.
 */
#include "hazards/danger_doors.h"

#include "hazards/mechanism_fx.h"
#include "hazards/path_runner.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName puff_dirt_sprite("puff_dirt");
const rt::SoundName door_rumble_sound("door_rumble");
const rt::SoundName small_soft_thud_sound("small_soft_thud");
} // namespace

RT_TYPE(danger_door, danger_door_base) {
    t.sprite("danger_door");
    t.field("move_speed", &danger_door_base::move_speed, 4.0);
    t.field("button_number", &danger_door_base::button_number, 0.0);
    t.field("ignore_hard_mode", &danger_door_base::ignore_hard_mode, false);
}
RT_TYPE(upside_danger_door, danger_door_base) {
    t.sprite("upside_danger_door");
    t.field("move_speed", &danger_door_base::move_speed, 4.0);
    t.field("button_number", &danger_door_base::button_number, 0.0);
    t.field("ignore_hard_mode", &danger_door_base::ignore_hard_mode, false);
}
RT_TYPE(danger_door_hurt, hazards) {
    t.sprite("danger_door_hurt");
}
RT_TYPE(upside_danger_door_hurt, hazards) {
    t.sprite("upside_danger_door_hurt");
}

const rt::TypeInfo& danger_door::hurt_type() const {
    return rt::type_of<danger_door_hurt>();
}
const rt::TypeInfo& upside_danger_door::hurt_type() const {
    return rt::type_of<upside_danger_door_hurt>();
}

namespace {
constexpr int al_hold = 0;

// A door's image by world; the Garden's (and the upside door's everywhere) is its default.
const char* door_image(const std::string& stage_type) {
    return world_or_plain(stage_type).door;
}
} // namespace

void danger_door_base::on_create() {
    if (is<danger_door>()) sprite_index = rt::sprites().require(door_image(global.stage_type));
    start_y = y;
    // The two factors stack: a speed of 4 becomes 2 in possum mode, and 2.2 when hard mode applies
    // as well.
    if (global.possum_mode) move_speed /= 2;
    if (global.hard_mode && !ignore_hard_mode) move_speed *= 1.1;
    hurt_part = rt::world().create(hurt_type(), x, y, depth);
}

void danger_door_base::on_user(int n) {
    // A door still sliding shut accepts a new firing and opens from where it is. One with go set
    // ignores it, so repeated firings can't lengthen the hold.
    if (n != ev_fire_door || go) return;
    play_effect(door_rumble_sound);
    go = true;
    in_place = false;
    vspeed = 0;
    rt::world().tweens().y_to(*this, start_y - fall_sign() * 128, 12, rt::Ease::InOutQuad);
    alarm[al_hold] = 36;
}

void danger_door_base::on_alarm(int n) {
    if (n == al_hold) go = false;
}

void danger_door_base::on_step() {
    if (go) return;
    on_screen = path::in_view(x, y);
    const double speed = move_speed * global.stencyladjust;
    // Fully open, the upward door gives 128 * 1 and the upside door -128 * -1, so both read 128.
    const double from_rest = (start_y - y) * fall_sign(); // > 0 while open
    if (from_rest > 0) vspeed = fall_sign() * speed;
    // in_place lets the landing run once per closing. It starts true, so a new door makes no thud.
    if (from_rest <= 0 && !in_place) {
        in_place = true;
        shake_camera(0.8);
        if (on_screen) {
            play_effect(small_soft_thud_sound);
            const rt::Entity* k = current_hero();
            rumble(k && x < k->x ? "Small Thud Left" : "Small Thud Right");
            const double px = x + sprite_width() / 2 - 8, py = bbox_bottom();
            const double up = -32 * fall_sign();
            fx::puff(px, py, 0, up, puff_dirt_sprite);
            fx::puff(px, py, -32, up, puff_dirt_sprite);
            fx::puff(px, py, 32, up, puff_dirt_sprite);
        }
        // The last slide can overshoot: at 4.4 px a frame, 30 frames cover 132 px, 4 too many.
        // This puts the door back exactly at rest.
        y = start_y;
        vspeed = 0;
    }
}

void danger_door_base::on_end_step() {
    if (rt::Entity* h = hurt_part.get()) {
        h->x = x;
        h->y = y;
    }
}

void danger_door_base::on_destroy() {
    if (rt::Entity* h = hurt_part.get()) h->destroy();
}
