/*
 * Turns presses on a group of buttons into one firing. on_step tracks whether a button is held,
 * press() gathers the buttons and blocks with the same button_number, and the press that completes
 * the group calls fire(). That opens the blocks, toggles the fans, starts the weapon chosen by the
 * code, raises the buttons that were out of play and sinks the one that fired. The hide flag marks
 * a button as out of play, and alarm 4 puts a raised one back in use.
 */
#include "bosses/boss_button.h"

#include "bosses/boss_boundaries.h"
#include "bosses/boss_spikes.h"
#include "hazards/boulders.h"
#include "hazards/mechanism_fx.h"
#include "objects/cannons.h"
#include "objects/conveyors.h"
#include "objects/fan_area.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/button_block.h"
#include "shared/crates.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName up_sprite("boss_button"), down_sprite("boss_button_pressed");
const rt::SoundName click_sound("click");
// The weapons of the earlier games' arenas and this game's crane, built with their bosses.
const rt::LateType boss3_crusher_type("boss3_crusher");
const rt::LateType boss6_crane_type("boss6_crane");
const rt::LateType boss7_hive_type("boss7_hive");
const rt::LateType fish_rocket_hatch_type("fish_rocket_hatch");
const rt::LateType boss11_type("boss11");
const rt::LateType boss11_barrier_type("boss11_barrier");
const rt::LateType boss11_crate_generator_type("boss11_crate_generator");
const rt::LateType boss13_water_type("boss13_water");
const rt::LateType k4_boss3_crane_type("k4_boss3_crane");

// The codes of the group's weapon; a code without an action acts as code 1.
enum Code : int {
    code_cannons = 2,
    code_crusher = 3,
    code_floor_spikes = 4,
    code_wall_spikes = 5,
    code_crane = 6,
    code_hive = 7,
    code_boulders = 9,
    code_rockets = 10,
    code_crates = 11,
    code_water = 13,
    code_factory_crane = 103
};
// The user events of those weapons.
constexpr int ev_weapon = 0;            // crusher, hive, rocket hatch
constexpr int ev_drop_crane_barrel = 2; // both cranes

// A type that is not registered is skipped, so a weapon without its type does nothing. The list is
// copied first because an event may create or destroy entities during the loop.
void user_event_all(const rt::LateType& t, int n) {
    if (const rt::TypeInfo* info = t.find())
        for (rt::Entity* e : rt::world().all(*info).to_vector())
            e->user_event(n);
}
void alarm_all(const rt::LateType& t, int n, double steps) {
    if (const rt::TypeInfo* info = t.find())
        for (rt::Entity* e : rt::world().all(*info))
            e->alarm[n] = steps;
}
// A flag of an entity of a type built elsewhere, read through its level-data declaration (false without).
bool flag_of(const rt::Entity& e, const char* name) {
    // The field may hold a bool or a number, and a number counts as true unless it is 0.
    const rt::FieldDecl* f = e.type().field(name);
    if (!f) return false;
    const rt::FieldValue v = f->get(e);
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) return *d != 0;
    return false;
}

// Conveyor zones of one kind become the other kind, in place.
template <class From, class To> void swap_conveyors() {
    rt::World& w = rt::world();
    // The loop runs over a copy because it creates and destroys zones as it goes. The horizontal
    // scale is carried over so the new zone covers the same stretch.
    for (From* c : w.all<From>().to_vector()) {
        auto* n = w.create<To>(c->x, c->y, c->depth);
        n->image_xscale = c->image_xscale.value();
        c->destroy();
    }
}
} // namespace

RT_TYPE(boss_button, rt::Entity) {
    t.sprite("boss_button");
    t.field("hide", &boss_button::hide, false);
    t.field("button_number", &boss_button::button_number, 0.0);
    t.field("boss", &boss_button::boss, 1.0);
    t.field("left", &boss_button::left, false);
}

int boss_button::code() const {
    return static_cast<int>(boss);
}

void boss_button::on_create() {
    up_id = rt::sprites().require(up_sprite);
    down_id = rt::sprites().require(down_sprite);
    // The raised place is stored before a hidden button is lowered, so sink() aims at the same
    // height for both kinds: placed at y 400, either ends at 432.
    up_y = y;
    // A button placed hidden starts sunk, out of play until a firing raises it.
    if (hide) y += 32;
    // Only code 103 fills fan_list, so for other codes the fan loop in fire() has nothing to do.
    // The button's placed x becomes its right side, and the top boundary marker gives the left.
    if (code() == code_factory_crane) {
        for (fan* f : rt::world().all<fan>())
            if (f->boss) fan_list.emplace_back(f);
        rightx = x;
        if (auto* top = rt::world().first<boss_boundary_top>()) leftx = top->x;
    }
}

bool boss_button::touched() const {
    return place_meeting(0, 0, hero_type()) || place_meeting<crates>(0, 0);
}

void boss_button::on_step() {
    // disable blocks only new touches: a button already held finds dude_check false and comes back
    // up in this same step.
    if (!hide && !unlocked && !disable && touched()) dude_check = true;
    if (!hide && !unlocked) {
        if (dude_check && !button_is_pressed)
            press();
        else if (!dude_check && button_is_pressed) {
            button_is_pressed = false;
            if (!unlocked) sprite_index = up_id;
        }
    }
    // Contact is proved afresh each step, which is how stepping off releases the button.
    dude_check = false;
}

// Runs once per press, as button_is_pressed is set first and on_step tests it. The lists are
// gathered anew each time, and the button's own entry is among them.
void boss_button::press() {
    button_is_pressed = true;
    play_effect(click_sound);
    rt::World& w = rt::world();
    button_list.clear();
    for (boss_button* b : w.all<boss_button>())
        if (b->button_number == button_number) button_list.emplace_back(b);
    lock_list.clear();
    for (button_block* b : w.all<button_block>())
        if (b->button_number == button_number) lock_list.emplace_back(b);
    sprite_index = down_id;
    // A button that no longer exists counts as held, so it cannot block its group. With two
    // buttons, the first press finds the other one up and stops here; the second press fires,
    // provided the first is still held.
    all_buttons_are_down =
        std::all_of(button_list.begin(), button_list.end(),
                    [](const rt::Ref<boss_button>& b) { return !b || b->button_is_pressed; });
    if (all_buttons_are_down) fire();
}

void boss_button::fire() {
    rt::World& w = rt::world();
    for (const auto& ref : button_list)
        if (boss_button* b = ref.get()) {
            // unlocked stops on_step from releasing the group's buttons once the hero steps off.
            b->unlocked = true;
            b->sprite_index = b->down_id;
        }
    shake_camera(0.8);
    int i = 0;
    for (const auto& ref : lock_list)
        if (rt::Entity* e = ref.get()) {
            // The cast is valid because press() puts nothing but button blocks in lock_list.
            auto* b = static_cast<button_block*>(e);
            // The blocks open one after another, with delays of 0.4, 0.6, 0.8 and so on.
            b->go_delay = i++ * 0.2 + 0.4;
            b->user_event(button_block::ev_fire_button_block);
        }
    for (const auto& ref : fan_list)
        if (rt::Entity* f = ref.get()) f->user_event(fan::ev_toggle_fan);
    weapon();
    // This must come before hide is set below, or the firing button would raise itself at once.
    // Code 11 raises nothing here.
    if (code() != code_crates) raise_boss_buttons();
    hide = true;
    last = true;
    w.tweens().y_by(*this, 32, 24, rt::Ease::InOutQuad);
}

void boss_button::weapon() {
    rt::World& w = rt::world();
    switch (code()) {
    // Cannons and wall spikes answer only to their own button_number; the other weapons act on
    // every entity of their type.
    case code_cannons:
        for (cannon_left* c : w.all<cannon_left>().to_vector())
            if (c->boss_cannon_number == button_number) c->user_event(cannon_base::ev_fire_cannon);
        for (cannon_right* c : w.all<cannon_right>().to_vector())
            if (c->boss_cannon_number == button_number) c->user_event(cannon_base::ev_fire_cannon);
        break;
    case code_crusher:
        user_event_all(boss3_crusher_type, ev_weapon);
        break;
    case code_floor_spikes:
        for (boss4_spikes* s : w.all<boss4_spikes>().to_vector())
            s->user_event(boss_spikes::ev_fire_boss_spikes);
        break;
    case code_wall_spikes:
        for (boss5_spike_left* s : w.all<boss5_spike_left>().to_vector())
            if (s->button_number == button_number) s->user_event(boss_spikes::ev_fire_boss_spikes);
        for (boss5_spike_right* s : w.all<boss5_spike_right>().to_vector())
            if (s->button_number == button_number) s->user_event(boss_spikes::ev_fire_boss_spikes);
        break;
    case code_crane:
        user_event_all(boss6_crane_type, ev_drop_crane_barrel);
        break;
    case code_hive:
        user_event_all(boss7_hive_type, ev_weapon);
        break;
    case code_boulders:
        for (boulder_generator* g : w.all<boulder_generator>().to_vector())
            g->user_event(boulder_generator::ev_spawn_boulder);
        break;
    case code_rockets:
        user_event_all(fish_rocket_hatch_type, ev_weapon);
        break;
    case code_crates: {
        alarm_all(boss11_crate_generator_type, 0, 18);
        // With no boss 11 in the room this stays false, so the barriers marked left are the ones
        // that move.
        bool boss_left = false;
        if (const rt::TypeInfo* b = boss11_type.find())
            if (rt::Entity* boss11 = w.all(*b).first()) boss_left = flag_of(*boss11, "left");
        if (const rt::TypeInfo* t = boss11_barrier_type.find())
            for (rt::Entity* barrier : w.all(*t))
                if (flag_of(*barrier, "left") != boss_left)
                    w.tweens().move_by(*barrier, boss_left ? 128 : -128, 0, 12, rt::Ease::InOutQuad);
        break;
    }
    case code_water:
        alarm_all(boss13_water_type, 0, 24);
        break;
    case code_factory_crane:
        user_event_all(k4_boss3_crane_type, ev_drop_crane_barrel);
        // The firing button takes 24 steps to sink, so it changes side once it is down. It starts
        // to rise at step 60 and is ready again at step 84.
        alarm[al_switch_side] = 24;
        alarm[al_raise_self] = 60;
        break;
    default:
        break;
    }
}

void boss_button::on_user(int n) {
    if (n == ev_raise_boss_buttons) raise_boss_buttons();
}

void boss_button::raise_boss_buttons() {
    rt::World& w = rt::world();
    for (boss_button* c : w.all<boss_button>().to_vector()) {
        // hide picks the buttons to raise: those that have sunk and those placed hidden.
        if (!c->hide) continue;
        w.tweens().y_by(*c, -32, 24, rt::Ease::InOutQuad);
        c->sprite_index = c->up_id;
        c->last = false;
        // A button that was placed hidden and never pressed resets no blocks. The blocks compared
        // are those of the button running this, so the group that has just fired keeps its own
        // open.
        if (c->button_is_pressed)
            for (button_block* b : w.all<button_block>().to_vector()) {
                const bool mine = std::any_of(lock_list.begin(), lock_list.end(),
                                              [b](const rt::Ref<rt::Entity>& r) { return r.get() == b; });
                if (!mine) b->user_event(button_block::ev_reset_button_block);
            }
        // The wait equals the 24 steps of the rise, and hide stays set until then, so the button
        // cannot be pressed on its way up.
        c->alarm[al_rearm] = 24;
    }
}

void boss_button::on_alarm(int n) {
    switch (n) {
    case al_rearm:
        // Clearing hide and unlocked together is what lets on_step respond to touches again.
        hide = unlocked = button_is_pressed = disable = dude_check = all_buttons_are_down = false;
        button_list.clear();
        lock_list.clear();
        break;
    case al_raise_self:
        raise_boss_buttons();
        break;
    case al_switch_side:
        switch_boss_button_side();
        break;
    default:
        break;
    }
}

void boss_button::switch_boss_button_side() {
    rt::World& w = rt::world();
    // The new side decides everything after it: the x, whether the left conveyor layer shows, and
    // which kind of zone is replaced. On the left side, left zones become right ones.
    left = !left;
    x = left ? leftx : rightx;
    w.layer_set_visible("LeftConveyor", left);
    if (left)
        swap_conveyors<conveyor_left_area, conveyor_right_area>();
    else
        swap_conveyors<conveyor_right_area, conveyor_left_area>();
}

void boss_button::sink() {
    // The alarms and running tweens are stopped first, as either could move the button up again.
    // The target is a fixed height, so a button caught halfway or already down still ends 32 px
    // below up_y.
    for (int a : {al_rearm, al_raise_self, al_switch_side})
        alarm[a] = -1;
    rt::world().tweens().cancel_all(*this);
    rt::world().tweens().y_to(*this, up_y + 32, 18, rt::Ease::InOutQuad);
    hide = true;
}
