/*
 * Turns contact with a button into the opening of its group. For floor buttons a collision only
 * sets a flag; the step after it makes the press, gathers the buttons and blocks of the same
 * number, and fires if all those buttons are down at once. Firing locks the whole group down and
 * opens its blocks one after another. The big button skips the group test: it looks for the hero
 * itself, works once, and also starts the rising water.
 */
#include "hazards/buttons.h"

#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/button_block.h"
#include "shared/crates.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName button_sprite("button"), button_pressed_sprite("button_pressed");
const rt::SpriteName big_button_pressed_sprite("big_button_pressed");
const rt::SoundName click_sound("click");
const rt::SoundName fire_out_sound("fire_out");
} // namespace

namespace {
const rt::LateType rising_water_type("rising_water");
const rt::LateType rising_water_bottom_type("rising_water_bottom");
constexpr int al_pop_button = 4;
constexpr int ev_start_mover = 0; // of the rising water
} // namespace

RT_TYPE(button, floor_button) {
    t.sprite("button");
    t.collides<kibbet>();
    t.collides<crates>();
    t.field("button_number", &button::button_number, 0.0);
    t.field("hide", &button::hide, false);
    t.field("explode", &button::explode, false);
    // Read and written by name by the sky exit, which presses every button for good.
    t.field("unlocked", &button::unlocked, false);
}
RT_TYPE(big_button, rt::Entity) {
    t.sprite("big_button");
}

namespace button_group {

double number_of(const rt::Entity& e) {
    const rt::FieldDecl* f = e.type().field("button_number");
    if (!f) return 0;
    const rt::FieldValue v = f->get(e);
    // A field that does not hold a double counts as number 0, as does a type without the field.
    const double* n = std::get_if<double>(&v);
    return n ? *n : 0;
}

std::vector<rt::Entity*> of_number(const rt::TypeInfo* kind, double number) {
    std::vector<rt::Entity*> out;
    if (!kind) return out;
    for (rt::Entity* e : rt::world().all(*kind))
        if (number_of(*e) == number) out.push_back(e);
    return out;
}

void fire_blocks(const std::vector<rt::Ref<rt::Entity>>& blocks) {
    int i = 0;
    for (const rt::Ref<rt::Entity>& r : blocks)
        if (auto* b = r.get() ? r.get()->as<button_block>() : nullptr) {
            // i counts only blocks that still exist, so a lost one leaves no gap: three blocks get
            // 0.4, 0.6 and 0.8 seconds. The delay goes in before the event, which reads it.
            b->go_delay = i++ * 0.2 + 0.4;
            b->user_event(button_block::ev_fire_button_block);
        }
}

} // namespace button_group

// --- the shared floor button -------------------------------------------------------------------------------

void floor_button::on_create() {
    if (hide) y += 32;
    // Asked for here and not in a constructor, where the derived kind's overrides could not yet be
    // reached.
    up_id = rt::sprites().require(up_image());
    down_id = rt::sprites().require(down_image());
    sprite_index = up_id;
}

void floor_button::on_collision(rt::Entity& other) {
    if (hide) return;
    if (other.is(hero_type())) {
        if (!global.gameover && !hero_exiting(other)) dude_check = true;
    } else if (other.is<crates>()) {
        dude_check = true;
    }
}

void floor_button::on_step() {
    if (hide || unlocked) return;
    if (dude_check && !button_is_pressed) {
        // Set before the group test, since this button is in its own list and would otherwise
        // count as up.
        button_is_pressed = true;
        play_effect(click_sound);
        rumble("Item");
        gather();
        sprite_index = down_id;
        bool complete = true;
        for (const rt::Ref<rt::Entity>& r : button_list)
            if (const auto* b = r.get() ? r.get()->as<floor_button>() : nullptr)
                complete &= b->button_is_pressed;
        if (complete) fire();
    } else if (!dude_check && button_is_pressed) {
        button_is_pressed = false;
        sprite_index = up_id;
    }
    // Contact has to be reported again for each step; without this a button would never come up
    // once left.
    dude_check = false;
}

// --- the floor button -------------------------------------------------------------------------------------

const rt::SpriteName& button::up_image() const {
    return button_sprite;
}
const rt::SpriteName& button::down_image() const {
    return button_pressed_sprite;
}

void button::gather() {
    // Emptied first, because gather runs at each press and would otherwise list the same entities
    // twice.
    button_list.clear();
    lock_list.clear();
    for (rt::Entity* b : button_group::of_number(&rt::type_of<button>(), button_number))
        button_list.push_back(b);
    for (rt::Entity* b : button_group::of_number(&rt::type_of<button_block>(), button_number))
        lock_list.push_back(b);
}

void button::fire() {
    unlocked = true;
    // The button pressed last acts for the whole group: the others get their image, their lock and
    // their own pop timer from here.
    for (const rt::Ref<rt::Entity>& r : button_list)
        if (auto* b = r.get() ? r.get()->as<button>() : nullptr) {
            b->sprite_index = down_id;
            b->unlocked = true;
            if (b->explode) b->alarm[al_pop_button] = 18;
        }
    shake_camera(0.8);
    button_group::fire_blocks(lock_list);
}

void button::on_alarm(int n) {
    if (n != al_pop_button) return;
    play_effect(fire_out_sound);
    const double h = sprite_height();
    fx::diagonal_puffs(x + h / 2 - 8, y + h / 2 - 8);
    destroy();
}

// --- the big button ---------------------------------------------------------------------------------------

void big_button::on_step() {
    // Never cleared in this class, so the button stays down after the hero leaves.
    if (pressed) return;
    // The hero counts as on it with the box lifted 16 px above its top.
    if (!rt::world().place(*this, 0, bbox_top() - 16 - y, hero_type())) return;
    pressed = true;
    sprite_index = rt::sprites().require(big_button_pressed_sprite);
    play_effect(click_sound);
    fx::sided_rumble(*this, "Big Thud Left", "Big Thud Right");
    shake_camera(1.8);
    // What it starts and opens, once: the rising water (whatever its number) and the blocks of number 0.
    for (const rt::LateType* kind : {&rising_water_type, &rising_water_bottom_type})
        if (const rt::TypeInfo* t = kind->find()) rt::world().user_event_all(*t, ev_start_mover);
    // 0 is also a block's default number, so one with no number set in the level opens here.
    for (rt::Entity* b : button_group::of_number(&rt::type_of<button_block>(), 0))
        lock_list.push_back(b);
    button_group::fire_blocks(lock_list);
}
