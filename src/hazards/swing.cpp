/*
 * Builds the swing's arm once, at creation: a column of chain or vine links with the end object
 * below them, each piece handed to pivot::carry with one common speed. After that the swing takes
 * no further part here. A vine link forwards its step, alarm and attach event to the pivot
 * functions and drags its own leaves along. Which vine and leaf pictures are used depends on the
 * world, through world_image().
 */
#include "hazards/swing.h"

#include "hazards/pivot.h"
#include "hazards/rotator.h"
#include "runtime/room.h"
#include "shared/worlds.h"
#include "shell/global.h"

RT_TYPE(swing, rt::Entity) {
    t.sprite("swing");
    t.field("object_to_rotate", &swing::object_to_rotate, std::string());
    t.field("chain_length", &swing::chain_length, 8.0);
    t.field("rotate_speed", &swing::rotate_speed, 100.0);
    t.field("vine", &swing::vine, false);
    t.field("alternate_spikes", &swing::alternate_spikes, false);
    t.field("delay", &swing::delay, 0.0);
}
RT_TYPE(rotator_chain_vine, rt::Entity) {
    t.sprite("rotator_chain_vine");
}
RT_TYPE(vine_bit, rt::Entity) {
    t.sprite("vine_bit");
}

namespace {
const rt::SpriteName vine_swing_images[5] = {rt::SpriteName("vine_swing"), rt::SpriteName("vine_swing2"),
                                             rt::SpriteName("vine_swing3"), rt::SpriteName("vine_swing4"),
                                             rt::SpriteName("vine_swing5")};
const rt::SpriteName vine_bit_images[5] = {rt::SpriteName("vine_bit"), rt::SpriteName("vine_bit2"),
                                           rt::SpriteName("vine_bit3"), rt::SpriteName("vine_bit4"),
                                           rt::SpriteName("vine_bit5")};
} // namespace

// The header's extern declaration gives this const array external linkage; without it a const at
// this level would be local to this file.
const rt::SpriteName vine_hook_images[5] = {rt::SpriteName("vine_hook"), rt::SpriteName("vine_hook2"),
                                            rt::SpriteName("vine_hook3"), rt::SpriteName("vine_hook4"),
                                            rt::SpriteName("vine_hook5")};

// vine_art indexes the array directly, so it has to lie in 0 to 4; the parameter type takes arrays
// of exactly five names.
const rt::SpriteName& world_image(const rt::SpriteName (&by_world)[5], const std::string& stage_type) {
    return by_world[world_or_plain(stage_type).vine_art];
}

void swing::on_create() {
    if (vine) sprite_index = rt::sprites().require(world_image(vine_swing_images, global.stage_type));
    // Scaling keeps the sign, and with it the first direction: 100 becomes 150 and -100 becomes
    // -150.
    if (global.hard_mode) rotate_speed *= 1.5;
    if (!object_to_rotate) return;
    pivot::image_size(*object_to_rotate, object_width, object_height);

    // Laid out from the swing's width on both axes: its image is square.
    const double w = sprite_width();
    const double cx = x + w / 2, cy = y + w / 2;
    const int steps = static_cast<int>(chain_length);
    const rt::TypeInfo& link = vine ? rt::type_of<rotator_chain_vine>() : rt::type_of<rotator_chain>();
    const double layer_depth = layer() ? layer()->data.depth : depth;
    // With chain_length 8 a vine gets eight links, at 16, 32 ... 128 px below the centre, and a
    // chain gets four, at 32, 64, 96 and 128.
    for (int c = vine ? 0 : 1; c < steps; c += vine ? 1 : 2) {
        const double d = (c + 1) * 16.0;
        object_list.push_back(pivot::make_piece(*this, link, cx - 6, cy + d - 6, layer_depth));
    }
    // Length 8 puts the end object's centre 144 px down, or 132 on a vine. A fractional length
    // moves this point but adds no link, since steps is truncated.
    const double end = (chain_length + 1) * 16 - (vine ? 12 : 0);
    object_list.push_back(pivot::make_piece(*this, *object_to_rotate, cx - object_width / 2,
                                            cy + end - object_height / 2, depth - 1));

    for (const rt::Ref<rt::Entity>& p : object_list)
        if (rt::Entity* e = p.get()) pivot::carry(*this, *e, rotate_speed);
}

// --- vine links -------------------------------------------------------------------------------------------

void rotator_chain_vine::on_create() {
    vine_bit_piece = rt::world().create_on_layer<vine_bit>(x, y, "Instances");
}
void rotator_chain_vine::on_step() {
    if (rotator_object) pivot::step(*this, *this);
}
void rotator_chain_vine::on_end_step() {
    // The end step comes after the step that moves the link, so the leaves follow in the same
    // frame.
    if (rt::Entity* bit = vine_bit_piece.get()) {
        bit->x = x + 6;
        bit->y = y + 6;
    }
}
void rotator_chain_vine::on_alarm(int n) {
    pivot::alarm(*this, n);
}
void rotator_chain_vine::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator) pivot::attach(*this, *this); // attach_to_rotator
}
void rotator_chain_vine::on_destroy() {
    if (rt::Entity* bit = vine_bit_piece.get()) bit->destroy();
}

void vine_bit::on_create() {
    sprite_index = rt::sprites().require(world_image(vine_bit_images, global.stage_type));
}
