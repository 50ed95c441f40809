/*
 * Forwards questions and actions about the hero to kibbet's fields and user events, so callers can
 * hold him as a plain entity. The casts are unchecked: passing an entity that is not a kibbet is
 * undefined behaviour. The lookups can return null, so test their result before dereferencing it
 * for the functions that take a reference.
 */
#include "player/hero.h"

#include "player/kibbet.h"
#include "player/kibbet_hurtbox.h"

const rt::TypeInfo& hero_type() {
    return rt::type_of<kibbet>();
}

rt::Entity* current_hero() {
    return rt::world().first<kibbet>();
}

rt::Entity* world_hero(const rt::World& w) {
    return w.first<kibbet>();
}

rt::Entity* as_entity(kibbet* hero) {
    return hero;
}

bool hero_in_play(const rt::Entity& hero) {
    const auto& k = static_cast<const kibbet&>(hero);
    return !(k.exiting || k.dead);
}

bool hero_dead(const rt::Entity& hero) {
    return static_cast<const kibbet&>(hero).dead;
}

bool hero_exiting(const rt::Entity& hero) {
    return static_cast<const kibbet&>(hero).exiting;
}

bool hero_riding(const rt::Entity& hero) {
    return static_cast<const kibbet&>(hero).riding;
}

bool hero_has_star(const rt::Entity& hero) {
    return static_cast<const kibbet&>(hero).star_collected;
}

void give_hero_star(rt::Entity& hero) {
    static_cast<kibbet&>(hero).star_collected = true;
}

void show_possum_message(rt::Entity& hero) {
    static_cast<kibbet&>(hero).show_possum_message = true;
}

void kill_hero(rt::Entity& hero) {
    hero.user_event(kibbet::ev_kill_player);
}

// Room y grows downward, so an upward throw needs a negative `vspeed`; it replaces the old speed
// instead of adding to it.
void spring_hero(rt::Entity& hero, double vspeed) {
    auto& k = static_cast<kibbet&>(hero);
    k.vspeed = vspeed;
    k.springing = true;
    k.can_double_jump = true;
    k.on_ground = false;
}

bool hurtbox_meets(const kibbet& hero, const rt::Entity& other) {
    const kibbet_hurtbox* h = hero.hurtbox.get();
    return h && h->box().overlaps(other.box());
}

void kill_hero_by(kibbet& hero, const rt::Entity& other) {
    // Set before the event, so kill_player already sees the side.
    hero.left_was_hit = other.x < hero.x;
    hero.user_event(kibbet::ev_kill_player);
}
