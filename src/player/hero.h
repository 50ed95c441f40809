#pragma once
// What other folders need of the hero without his class: the hero of a world as a plain entity, his type
// for lookups and collision tests, and the actions on him that several objects share. A file that reads or
// writes his own fields includes "player/kibbet.h" instead; one that registers a contact,
// "player/kibbet_contact.h".
#include "runtime/entity.h"

namespace rt {
class World;
}

// Declared only: `collides<kibbet>()` needs no more of him (`is(hero_type())` tests an entity); a link to
// him is an `rt::Ref<rt::Entity>`.
class kibbet;

// The functions below that take an `rt::Entity&` for the hero take the hero himself, as `current_hero()`
// hands him out.

// The hero's registered type, for the lookups and tests that take a type.
const rt::TypeInfo& hero_type();
// The first active hero of the current world, as `first<kibbet>()` finds him (null when there is none).
rt::Entity* current_hero();
// The same in a given world.
rt::Entity* world_hero(const rt::World& w);
// The hero handed out by his class, as a plain entity (null for null).
rt::Entity* as_entity(kibbet* hero);
// Whether the hero still plays the level: neither dying nor leaving it.
bool hero_in_play(const rt::Entity& hero);
// His state, for the few objects that ask one thing of it: dying, leaving the level (he has reached its
// goal), seated on a mount, carrying the level's star.
bool hero_dead(const rt::Entity& hero);
bool hero_exiting(const rt::Entity& hero);
bool hero_riding(const rt::Entity& hero);
bool hero_has_star(const rt::Entity& hero);
// The hero picks up the level's star.
void give_hero_star(rt::Entity& hero);
// The level's end then shows the message that possum mode is open, before the next room.
void show_possum_message(rt::Entity& hero);
// Kills the hero (his user event `ev_kill_player`).
void kill_hero(rt::Entity& hero);

// Throws the hero up as a spring does, at `vspeed`: he springs, may double jump again and leaves the ground.
void spring_hero(rt::Entity& hero, double vspeed);

// The hurt from a side, shared by the deadly contacts: whether the hero's hurtbox, not just his body, meets
// `other` (never while he has none), and his death by `other`, falling away from the side it is on.
bool hurtbox_meets(const kibbet& hero, const rt::Entity& other);
void kill_hero_by(kibbet& hero, const rt::Entity& other);
