#include "hazards/movement_triggers.h"

#include "hazards/rising_water.h"
#include "hazards/side_fires.h"
#include "hazards/spiky_blocks.h"
#include "player/hero.h"
#include "runtime/log.h"

RT_TYPE(movement_trigger, trigger_zone) {
    t.sprite("movement_trigger");
    t.collides<kibbet>();
    t.field("object_target", &trigger_zone::object_target, std::string("daikon_right"));
}
RT_TYPE(change_speed, trigger_zone) {
    t.sprite("change_speed");
    t.collides<kibbet>();
    t.field("object_target", &trigger_zone::object_target, std::string("daikon_right"));
}

void trigger_zone::on_collision(rt::Entity& other) {
    if (done || !other.is(hero_type())) return;
    done = true;
    fire();
}

namespace {
// Runs start_mover on every mover of a kind named in level data. Kinds built later in the game (the chase
// machines, the big fires) are found by name; a name no type has starts nothing and is logged once.
void start_all(const std::string& name) {
    if (const rt::TypeInfo* t = rt::types().find(name)) {
        rt::world().user_event_all(*t, 0);
        return;
    }
    const std::string line = "movement_trigger: no entity type named " + name;
    if (!rt::debug_log().contains(line)) rt::debug_log(line);
}
// The big fires, built with the level objects.
const rt::LateType big_fire_type("big_fire");
const rt::LateType big_fire_smoke_type("big_fire_smoke");
const rt::LateType big_fire_bottom_type("big_fire_bottom");
} // namespace

// The named kind first, then the kinds that every trigger starts. start_mover acts only on a mover that
// still waits, so a kind named twice starts once and running movers keep their rhythm.
void movement_trigger::fire() {
    rt::World& w = rt::world();
    start_all(object_target);
    w.user_event_all<wide_spiky_block>(0);
    for (const rt::LateType* kind : {&big_fire_type, &big_fire_smoke_type, &big_fire_bottom_type})
        if (const rt::TypeInfo* t = kind->find()) w.user_event_all(*t, 0);
    w.user_event_all<side_fire>(0);
    w.user_event_all<side_fire_smoke>(0);
    w.user_event_all<side_fire_left>(0);
    w.user_event_all<rising_water>(0);
    w.user_event_all<rising_water_bottom>(0);
}

void change_speed::fire() {
    for (rising_water* r : rt::world().all<rising_water>())
        r->move_speed = 0.5;
    for (rising_water_bottom* r : rt::world().all<rising_water_bottom>())
        r->move_speed = 0.5;
}
