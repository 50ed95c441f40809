#include "objects/lava_geyser.h"

#include "player/hero.h"

RT_TYPE(lava_geyser, moving_platform) {
    t.sprite("lava_geyser");
    path::declare_fields(t);
    t.collides<kibbet>();
}
RT_TYPE(lava_geyser_spout, rt::Entity) {
    t.sprite("lava_geyser_spout");
}

// The reference runner without a hard-mode factor.
PathOptions lava_geyser::path_options() const {
    PathOptions o;
    o.hard_factor = 1;
    return o;
}

void lava_geyser::on_create() {
    // Its path is its own, whatever the room gives.
    path_string = "U6|P0|P0|P0|D6|P0|P0|P0";
    move_speed = 0.3;
    ease = true;
    path_entity::on_create();
    spout = rt::world().create_on_layer<lava_geyser_spout>(x + 16, y + 32, "BackInstances");
}

void lava_geyser::on_end_step() {
    path_entity::on_end_step();
    if (lava_geyser_spout* s = spout.get()) s->y = y + 32;
}
