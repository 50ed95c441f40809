#include "hazards/spiky_blocks.h"

#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/rooms.h"
#include "shell/global.h"

namespace {
const rt::SpriteName spikes_on_top_sprite("wide_block_spikes_top");
} // namespace

RT_TYPE(medium_spiky_block, spiky_block) {
    t.sprite("medium_spiky_block");
    path::declare_fields(t);
}
RT_TYPE(tall_spiky_block, spiky_block) {
    t.sprite("tall_spiky_block");
    path::declare_fields(t);
}
RT_TYPE(wide_spiky_block, spiky_block) {
    t.sprite("wide_spiky_block");
    path::declare_fields(t);
}
RT_TYPE(medium_block_spikes, hazards) {
    t.sprite("medium_block_spikes");
}
RT_TYPE(tall_block_spikes, hazards) {
    t.sprite("tall_block_spikes");
}
RT_TYPE(wide_block_spikes, hazards) {
    t.sprite("wide_block_spikes");
}

// The tall and wide blocks: the reference path with the sided thud, answering start_mover, and a gentler
// hard mode in the two factory-and-yard chase rooms.
PathOptions spiky_block::path_options() const {
    PathOptions o;
    o.hard_factor = room_rules().mild_hard_spiky_blocks ? 0.9 : 0.75;
    o.impact_rumble = true;
    o.start_event = true;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    return o;
}

// The medium block starts by itself only: a frame after its creation, or after its delay as given.
PathOptions medium_spiky_block::path_options() const {
    PathOptions o = spiky_block::path_options();
    o.hard_factor = 0.75;
    o.start_event = false;
    o.first_step = PathOptions::FirstStep::AfterDelayOrAFrame;
    return o;
}

void spiky_block::on_create() {
    path_entity::on_create();
    spikes = rt::world().create(spikes_type(), x + sprite_width() / 2 + spikes_dx(),
                                y + sprite_height() / 2 + spikes_dy(), depth);
}

void spiky_block::on_end_step() {
    if (rt::Entity* s = spikes.get()) {
        s->x = x + sprite_width() / 2 + spikes_dx();
        s->y = y + sprite_height() / 2 + spikes_dy();
    }
    path_entity::on_end_step();
}

const rt::TypeInfo& medium_spiky_block::spikes_type() const {
    return rt::type_of<medium_block_spikes>();
}
const rt::TypeInfo& tall_spiky_block::spikes_type() const {
    return rt::type_of<tall_block_spikes>();
}
const rt::TypeInfo& wide_spiky_block::spikes_type() const {
    return rt::type_of<wide_block_spikes>();
}

// In the last pit level the tall blocks carry their spikes on top only.
void tall_block_spikes::on_create() {
    if (room_rules().tall_spikes_wide_top) sprite_index = rt::sprites().require(spikes_on_top_sprite);
}
