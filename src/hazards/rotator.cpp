/*
 * Builds a turning figure once, when the hub is created, and then leaves the motion to the pieces.
 * The hub lays out links and end objects at their starting places, collects them in object_list,
 * and hands each one to pivot::carry, which stores the hub and speed in the piece and has it
 * measure its own offset. From then on a piece's step advances its angle and places it about the
 * hub's current centre, so the hub needs no step of its own here.
 */
#include "hazards/rotator.h"

#include "hazards/path_runner.h"
#include "hazards/pivot.h"
#include "runtime/room.h"
#include "shell/global.h"

namespace {
const rt::LateType spiked_ball_type("spiked_ball");
} // namespace

RT_TYPE(rotator, rt::Entity) {
    t.sprite("rotator");
    t.field("object_to_rotate", &rotator::object_to_rotate, std::string());
    t.field("chain_length", &rotator::chain_length, 0.0);
    t.field("rotate_speed", &rotator::rotate_speed, 0.0);
    t.field("half", &rotator::half, false);
    t.field("alternate_spikes", &rotator::alternate_spikes, false);
}
RT_TYPE(rotator_chain, rt::Entity) {
    t.sprite("rotator_chain");
}
RT_TYPE(rotator_platform, moving_platform) {
    t.sprite("rotator_platform");
}

namespace pivot {

void image_size(const rt::TypeInfo& t, double& w, double& h) {
    w = h = 0;
    if (t.sprite == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(t.sprite);
    w = s.width;
    h = s.height;
}

// The depth is written after creation, so it replaces the one the piece got from its layer or from
// the pivot. note_made comes last because it records the centre as start_y, the height a swing
// later measures against.
rt::Entity* make_piece(const rt::Entity& pivot, const rt::TypeInfo& t, double left, double top,
                       double depth) {
    rt::World& w = rt::world();
    rt::Entity* e = pivot.layer() ? w.create_on_layer(t, left, top, pivot.layer()->data.name)
                                  : w.create(t, left, top, pivot.depth);
    e->depth = depth;
    if (rotatee* r = rotatee_of(*e)) note_made(*e, *r);
    return e;
}

} // namespace pivot

void rotator::on_create() {
    // Scaled before the hand-over below, since carry copies the speed into each piece: 100 becomes
    // 150, or 1.5 degrees a frame for a saw.
    if (global.hard_mode) rotate_speed *= 1.5;
    if (!object_to_rotate) return;
    pivot::image_size(*object_to_rotate, object_width, object_height);

    // Laid out from the hub's width on both axes: the hub's image is square.
    const double hub = sprite_width();
    const double cx = x + hub / 2, cy = y + hub / 2;
    const double layer_depth = layer() ? layer()->data.depth : depth;
    const int steps = static_cast<int>(chain_length);
    auto piece = [&](const rt::TypeInfo& t, double left, double top, double d) {
        object_list.push_back(pivot::make_piece(*this, t, left, top, d));
    };

    const rt::TypeInfo& link = rt::type_of<rotator_chain>();
    // Links sit at every second step: a chain_length of 4 gives c = 1 and 3, so distances of 32
    // and 64 px, with the end object at 80. Lengths of 1 or less get no links.
    for (int c = 1; c < steps; c += 2) {
        const double d = (c + 1) * 16.0;
        piece(link, cx - 6, cy - d - 6, layer_depth);
        piece(link, cx - 6, cy + d - 6, layer_depth);
        if (!half) {
            piece(link, cx - d - 6, cy - 6, layer_depth);
            piece(link, cx + d - 6, cy - 6, layer_depth);
        }
    }

    // Uses the untruncated length, so 4.5 keeps the links of 4 but puts the ends at 88 px.
    const double end = (chain_length + 1) * 16;
    const double hw = object_width / 2, hh = object_height / 2;
    piece(*object_to_rotate, cx - hw, cy - end - hh, depth - 1);
    piece(*object_to_rotate, cx - hw, cy + end - hh, depth - 1);
    if (!half) {
        if (alternate_spikes) {
            // Spiked balls come with the saws; without their type the side arms end bare.
            if (const rt::TypeInfo* spikes = spiked_ball_type.find()) {
                piece(*spikes, cx - end - 17, cy - 17, depth - 1);
                piece(*spikes, cx + end - 17, cy - 17, depth - 1);
            }
        } else {
            piece(*object_to_rotate, cx - end - hw, cy - hh, depth - 1);
            piece(*object_to_rotate, cx + end - hw, cy - hh, depth - 1);
        }
    }

    // Runs after the layout because attaching derives distance and angle from where the piece
    // stands now.
    for (const rt::Ref<rt::Entity>& p : object_list)
        if (rt::Entity* e = p.get()) pivot::carry(*this, *e, rotate_speed);
}

// --- the pieces -------------------------------------------------------------------------------------------

void rotator_chain::on_step() {
    // Stays where it was made until carry sets the flag.
    if (rotator_object) pivot::step(*this, *this);
}
void rotator_chain::on_alarm(int n) {
    pivot::alarm(*this, n);
}
void rotator_chain::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator) pivot::attach(*this, *this); // attach_to_rotator
}

void rotator_platform::on_create() {
    set_path = false;
    rotator_object = false;
    tracker_x_speed = 0;
    path::attach_speed_tracker(*this, *this); // what a rider is carried by
}
void rotator_platform::on_step() {
    if (rotator_object) pivot::step(*this, *this);
    path::copy_tracker_speed(*this);
}
void rotator_platform::on_alarm(int n) {
    pivot::alarm(*this, n);
}
void rotator_platform::on_user(int n) {
    if (n == pivot::ev_attach_to_rotator) pivot::attach(*this, *this); // attach_to_rotator
}
