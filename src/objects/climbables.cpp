#include "shared/climbables.h"

#include "hazards/path_runner.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/worlds.h"
#include "shell/global.h"

namespace {
// The ends of each world's strip (shared/worlds.h), checked here though found by name: its image with
// "_left" and "_right".
const rt::SpriteName climbing_ends[] = {
    rt::SpriteName("climbing_thing_left"),         rt::SpriteName("climbing_thing_right"),
    rt::SpriteName("climbing_thing_garden_left"),  rt::SpriteName("climbing_thing_garden_right"),
    rt::SpriteName("climbing_thing_yard_left"),    rt::SpriteName("climbing_thing_yard_right"),
    rt::SpriteName("climbing_thing_factory_left"), rt::SpriteName("climbing_thing_factory_right"),
    rt::SpriteName("climbing_thing_sky_left"),     rt::SpriteName("climbing_thing_sky_right")};
} // namespace

RT_TYPE(hook, rt::Entity) {
    t.sprite("hook");
    path::declare_fields(t);
    t.field("no_chain", &hook::no_chain, false);
    t.field("no_repeat", &hook::no_repeat, false);
    t.collides<kibbet>();
}
RT_TYPE(hook_chain, rt::Entity) {
    t.sprite("hook_chain");
    path::declare_fields(t);
}
RT_TYPE(climbing_thing, rt::Entity) {
    t.sprite("climbing_thing");
    t.field("hide", &climbing_thing::hide, false);
}

namespace {
// The reference runner, run once without repeat when `no_repeat` is set.
PathOptions hook_path() {
    PathOptions o;
    o.repeat = PathOptions::Repeat::LoopUnlessNoRepeat;
    return o;
}
} // namespace

void hook::on_create() {
    path::create(*this, *this, hook_path());
    // Links up to the first solid tile or the top of the room.
    if (!no_chain) {
        const rt::Layer* tiles = rt::world().layer("Collisions");
        for (int n = 1; y - 32 * n > 0 && !(tiles && tiles->tile_at_pixel(x, y - 32 * n) != 0); ++n)
            chain_list.push_back(rt::world().create<hook_chain>(x, y - 32 * n, depth));
    }
    alarm[al_behind_hero] = 6;
}

void hook::on_step() {
    path::standing_start(*this, *this, hook_path());
    path::copy_tracker(*this);
}

void hook::on_collision(rt::Entity& other) {
    path::touch_start(*this, *this, hook_path(), other);
}

void hook::on_alarm(int n) {
    if (n == al_run_path_step) {
        path::run_step(*this, *this, hook_path());
        return;
    }
    if (n != al_behind_hero) return;
    // Drawn just behind the hero, chain and all.
    const kibbet* k = rt::world().first<kibbet>();
    if (!k) return;
    depth = k->depth + 1;
    for (auto& link : chain_list)
        if (rt::Entity* l = link.get()) l->depth = k->depth + 1;
}

void hook::on_end_step() {
    // The chain follows a moving hook.
    for (std::size_t i = 0; i < chain_list.size(); ++i)
        if (rt::Entity* l = chain_list[i].get()) {
            l->x = x;
            l->y = y - 32 * double(i + 1);
        }
}

void climbing_thing::on_create() {
    if (global.possum_mode && global.current_game == "kibbet2") {
        destroy();
        return;
    }
    // The world's strip, chosen once; a strip outside the four worlds that have one keeps the plain one.
    look_ = world_or_plain(global.stage_type).climbing;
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
