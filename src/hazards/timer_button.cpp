/*
 * Links a floor button to everything that shares its button_number. gather() rebuilds one list of
 * references per kind of receiver, fire() presses the whole group of buttons, sends the receivers
 * their events and sets a reset alarm, and on_alarm() lets the group up again. fire() works from
 * the lists as gather() left them, so gather() has to run before it.
 */
#include "hazards/buttons.h"
#include "hazards/danger_doors.h"
#include "hazards/mechanism_fx.h"
#include "hazards/timer_block.h"
#include "player/camera.h"
#include "player/hero.h"
#include "shared/button_block.h"
#include "shared/crates.h"

namespace {
const rt::SpriteName timer_button_sprite("timer_button"), timer_button_pressed_sprite("timer_button_pressed");
// Looked up by name when gather() runs, so the code here needs no class for these three and
// handles them as plain entities.
const rt::LateType balloon_hatch_type("balloon_hatch");
const rt::LateType rocket_hatch_type("rocket_hatch");
const rt::LateType fan_type("fan");
constexpr int al_reset = 0;

// Appends without clearing, which lets two door types share door_list.
void keep(std::vector<rt::Ref<rt::Entity>>& list, const rt::TypeInfo* kind, double number) {
    for (rt::Entity* e : button_group::of_number(kind, number))
        list.push_back(e);
}
// User event 0 of every receiver of the timer button: a hatch's release, a fan's toggle, a door's lift.
constexpr int ev_fire_receiver = 0;
// A receiver destroyed since gather() leaves an empty reference, which is passed over.
void fire_each(const std::vector<rt::Ref<rt::Entity>>& list) {
    for (const rt::Ref<rt::Entity>& r : list)
        if (rt::Entity* e = r.get()) e->user_event(ev_fire_receiver);
}
bool any(const std::vector<rt::Ref<rt::Entity>>& list) {
    for (const rt::Ref<rt::Entity>& r : list)
        if (r) return true;
    return false;
}
} // namespace

RT_TYPE(timer_button, floor_button) {
    t.sprite("timer_button");
    t.collides<kibbet>();
    t.collides<crates>();
    t.field("button_number", &timer_button::button_number, 0.0);
    t.field("hide", &timer_button::hide, false);
}

const rt::SpriteName& timer_button::up_image() const {
    return timer_button_sprite;
}
const rt::SpriteName& timer_button::down_image() const {
    return timer_button_pressed_sprite;
}

void timer_button::gather() {
    // Without the clearing, a second gather() would list each receiver twice, and a fan toggled
    // twice ends where it began.
    for (auto* list : {&button_list, &block_list, &balloon_hatch_list, &rocket_hatch_list, &fan_list,
                       &door_list, &timer_block_list})
        list->clear();
    keep(button_list, &rt::type_of<timer_button>(), button_number);
    keep(block_list, &rt::type_of<button_block>(), button_number);
    keep(door_list, &rt::type_of<danger_door>(), button_number);
    keep(door_list, &rt::type_of<upside_danger_door>(), button_number);
    keep(timer_block_list, &rt::type_of<timer_block>(), button_number);
    keep(balloon_hatch_list, balloon_hatch_type.find(), button_number);
    keep(rocket_hatch_list, rocket_hatch_type.find(), button_number);
    keep(fan_list, fan_type.find(), button_number);
}

void timer_button::fire() {
    unlocked = true;
    for (const rt::Ref<rt::Entity>& r : button_list)
        if (auto* b = r.get() ? r.get()->as<timer_button>() : nullptr) {
            // The other buttons of the group get just the look and the flag; the reset alarm is
            // set on the fired button, which later raises them all.
            b->sprite_index = down_id;
            b->unlocked = true;
        }
    shake_camera(0.8);
    button_group::fire_blocks(block_list);
    fire_each(balloon_hatch_list);
    // bhatch is tested first when the alarm is set below: a button with both a hatch and timer
    // blocks waits 300 frames, not 360.
    if (any(balloon_hatch_list)) bhatch = true;
    fire_each(rocket_hatch_list);
    fire_each(fan_list); // each fan toggles once
    fire_each(door_list);
    bool first = true;
    for (const rt::Ref<rt::Entity>& r : timer_block_list)
        if (auto* b = r.get() ? r.get()->as<timer_block>() : nullptr) {
            if (first) b->make_sound = true; // one block's ticks are heard for the lot
            first = false;
            b->user_event(timer_block::ev_fire_timer_block);
        }

    // Up again once the slowest of what it opened is back; with none of those it stays down for good.
    if (bhatch)
        alarm[al_reset] = 300;
    else if (any(timer_block_list))
        alarm[al_reset] = 360;
    else if (any(door_list))
        alarm[al_reset] = 18;
}

void timer_button::on_alarm(int n) {
    if (n != al_reset) return;
    sprite_index = up_id;
    unlocked = false;
    for (const rt::Ref<rt::Entity>& r : button_list)
        if (auto* b = r.get() ? r.get()->as<timer_button>() : nullptr) {
            b->sprite_index = up_id;
            b->unlocked = false;
        }
}
