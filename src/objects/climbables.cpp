#include "shared/climbables.h"

#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/global.h"

namespace {
const rt::SpriteName climbing_thing_plain("climbing_thing");
const rt::SpriteName climbing_thing_garden("climbing_thing_garden");
const rt::SpriteName climbing_thing_yard("climbing_thing_yard");
const rt::SpriteName climbing_thing_factory("climbing_thing_factory");
const rt::SpriteName climbing_thing_sky("climbing_thing_sky");
// Their ends, checked here though found by name: each world's image with "_left" and "_right".
const rt::SpriteName climbing_ends[] = {
    rt::SpriteName("climbing_thing_left"),         rt::SpriteName("climbing_thing_right"),
    rt::SpriteName("climbing_thing_garden_left"),  rt::SpriteName("climbing_thing_garden_right"),
    rt::SpriteName("climbing_thing_yard_left"),    rt::SpriteName("climbing_thing_yard_right"),
    rt::SpriteName("climbing_thing_factory_left"), rt::SpriteName("climbing_thing_factory_right"),
    rt::SpriteName("climbing_thing_sky_left"),     rt::SpriteName("climbing_thing_sky_right")};
} // namespace

RT_TYPE(hook, rt::Entity) {
    t.sprite("hook");
    t.field("path_string", &hook::path_string, std::string("empty"));
    t.field("move_speed", &hook::move_speed, 0.0);
    t.field("delay", &hook::delay, 0.0);
    t.field("touch_to_start", &hook::touch_to_start, false);
    t.field("ease", &hook::ease, false);
    t.field("set_path", &hook::set_path, true);
    t.field("no_chain", &hook::no_chain, false);
    t.field("no_repeat", &hook::no_repeat, false);
}
RT_TYPE(climbing_thing, rt::Entity) {
    t.sprite("climbing_thing");
    t.field("hide", &climbing_thing::hide, false);
}

void hook::on_create() {
    speed_tracker = this;
}

void climbing_thing::on_create() {
    if (global.possum_mode && global.current_game == "kibbet2") {
        destroy();
        return;
    }
    // The world's strip, chosen once; a strip outside the four worlds that have one keeps the plain one.
    const std::string& world = global.stage_type;
    look_ = world == "Garden"    ? climbing_thing_garden.name()
            : world == "Yard"    ? climbing_thing_yard.name()
            : world == "Factory" ? climbing_thing_factory.name()
            : world == "Sky"     ? climbing_thing_sky.name()
                                 : climbing_thing_plain.name();
    sprite_index = rt::sprites().require(look_);
    if (hide) visible = false;
    alarm[al_find_neighbours] = 6;
}

void climbing_thing::on_alarm(int n) {
    if (n != al_find_neighbours) return;
    for (climbing_thing* c : rt::world().all<climbing_thing>()) {
        if (c == this || c->y != y) continue;
        if (c->x == x + 32) has_friend_right = true;
        if (c->x == x - 32) has_friend_left = true;
    }
    // A row of strips ends in posts; a strip alone takes the right-hand one.
    if (!hide) {
        if (!has_friend_left) sprite_index = rt::sprites().require(look_ + "_left");
        if (!has_friend_right) sprite_index = rt::sprites().require(look_ + "_right");
    }
    if (kibbet* k = rt::world().first<kibbet>()) depth = k->depth + 1;
}

// --- the hero's contacts ----------------------------------------------------------------------------------

namespace {
void touch_climbing_thing(kibbet& k, rt::Entity& other) {
    if (global.gameover || k.dead || k.hurt) return;
    // After letting go of a strip it cannot be grabbed again until the drop ends; after a hook it can.
    if (k.climb_drop && !k.left_hook) return;
    k.left_hook = false;
    k.climb_drop = false;
    k.climb_drop_timer = 0;
    k.climbing_actor = &other;
    k.climbing_check = true;
}
void touch_hook(kibbet& k, rt::Entity& other) {
    k.grab_hook(other);
}
const kibbet_contact contact_climbing_thing = kibbet_contact::with<climbing_thing>(&touch_climbing_thing);
const kibbet_contact contact_hook = kibbet_contact::with<hook>(&touch_hook);
} // namespace
