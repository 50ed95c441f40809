/*
 * Drives the chase machines from their wait through the run to their removal. Creation prepares
 * the path state and makes a separate picture and bob entity, because the machine itself draws
 * nothing. The path alarm runs the steps, and the first one also bursts the masks of its side and
 * starts the engine loop. For machines that collide with a daikon_fall, the touch leads to
 * crash(), whose alarm later cancels the path and lets on_step apply gravity. The end step copies
 * the tracker before it places the picture, and in the base version it also handles the flood and
 * the removal.
 */
#include "enemies/tunnel_borer.h"

#include "enemies/enemy_toolkit.h"
#include "hazards/rising_water.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

const rt::SpriteName fall_sprite("daikon_fall");
const rt::SpriteName decoration_sprite("tunnelborer_decorations");
const rt::SoundName left_engine("tunnelborer_left_engine");
const rt::SoundName right_engine("tunnelborer_right_engine");
const rt::SoundName daikon_left_engine("daikon_left_engine");
const rt::SoundName daikon_right_engine("daikon_right_engine");
const rt::SoundName rubble_crash("chase_rubble_crash");

rt::Random& dice() {
    return rt::world().random();
}

// The three rubble pictures of each chase's set, by the set's suffix in the rooms table.
struct RubbleSet {
    const char* suffix;
    rt::SpriteName pictures[3];
};
const RubbleSet rubble_sets[] = {
    {"",
     {rt::SpriteName("daikon_rubble1"), rt::SpriteName("daikon_rubble2"), rt::SpriteName("daikon_rubble3")}},
    {"a",
     {rt::SpriteName("daikon_rubble1a"), rt::SpriteName("daikon_rubble2a"),
      rt::SpriteName("daikon_rubble3a")}},
    {"b",
     {rt::SpriteName("daikon_rubble1b"), rt::SpriteName("daikon_rubble2b"),
      rt::SpriteName("daikon_rubble3b")}},
    {"c",
     {rt::SpriteName("daikon_rubble1c"), rt::SpriteName("daikon_rubble2c"),
      rt::SpriteName("daikon_rubble3c")}},
    {"d",
     {rt::SpriteName("daikon_rubble1d"), rt::SpriteName("daikon_rubble2d"),
      rt::SpriteName("daikon_rubble3d")}},
};

// Rubble picture n (1 to 3) of the room; none outside the chases.
const rt::SpriteName* rubble_sprite(int n) {
    // n is used as n - 1 without a check, so callers must stay within 1 to 3. A null suffix and
    // one missing from the table both give null, and the debris then keeps the sprite its type
    // declares.
    const char* suffix = room_rules().chase_rubble;
    if (!suffix) return nullptr;
    for (const RubbleSet& r : rubble_sets)
        if (std::string_view(suffix) == r.suffix) return &r.pictures[n - 1];
    return nullptr;
}

// The gap in px between two boxes, 0 when they overlap.
double box_gap(const rt::Box& a, const rt::Box& b) {
    // With a.right at 100 and b.left at 130, dx is 30; with a dy of 40 the gap is hypot(30, 40) =
    // 50. std::max over a list needs a single type, so the box edges have to be int like the 0.
    const double dx = std::max({0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(dx, dy);
}

} // namespace

RT_TYPE(daikon_fall, rt::Entity) {
    t.sprite("daikon_fall_marker");
}
RT_TYPE(daikon_image, rt::Entity) {}
RT_TYPE(tunnelborer_decorations, rt::Entity) {
    t.sprite("tunnelborer_decorations");
}
RT_TYPE(daikon_y, rt::Entity) {}
RT_TYPE(daikon_mask_left, chase_mask) {
    t.sprite("daikon_mask_left");
}
RT_TYPE(daikon_mask_right, chase_mask) {
    t.sprite("daikon_mask_right");
}
RT_TYPE(daikon_debris, rt::Entity) {
    t.sprite("daikon_debris");
}
RT_TYPE(daikon_debris2, daikon_debris) {
    t.sprite("daikon_debris2");
}
RT_TYPE(tunnelborer_left, chase_machine) {
    t.sprite("tunnelborer_left");
    t.collides<daikon_fall>();
    path::declare_fields(t);
}
RT_TYPE(tunnelborer_right, chase_machine) {
    t.sprite("tunnelborer_right");
    t.collides<daikon_fall>();
    path::declare_fields(t);
}

RT_TYPE(daikon_left, chase_machine) {
    t.sprite("daikon_left");
    t.collides<daikon_fall>();
    path::declare_fields(t);
}
// Unlike the other three machines it declares no collision with daikon_fall, and its on_collision
// is empty as well, so it has no way into crash().
RT_TYPE(daikon_right, chase_machine) {
    t.sprite("daikon_right");
    path::declare_fields(t);
}

// --- bob offset -------------------------------------------------------------------------------------------

namespace {
enum { al_bob = 0 };
}

void daikon_y::on_create() {
    alarm[al_bob] = 1;
}

void daikon_y::on_alarm(int n) {
    if (n != al_bob) return;
    // The glides are relative: up starts false, so the first adds 16 to a y of 0 and the second
    // takes it away again. The alarm of 42 must stay longer than the glide of 36, or two glides
    // would overlap.
    rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 36, rt::Ease::InOutQuad);
    up = !up;
    alarm[al_bob] = 42;
}

// --- masks and rubble -------------------------------------------------------------------------------------

void chase_mask::on_create() {
    const char* picture = left_side() ? room_rules().chase_left_mask : room_rules().chase_right_mask;
    if (picture) sprite_index = rt::sprites().require(picture);
}

// The burst: 120 pieces in 12 rows of 10 flung away from the machine, a rumble, the crash, a hard shake.
void chase_mask::on_user(int n) {
    if (n != ev_smash_chase_mask) return;
    rt::World& w = rt::world();
    const bool left = left_side();
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 10; ++column) {
            // The left block's columns start at x, the right block's 32 px further on. For a right
            // block at x = 500 they run from 532 to 820; the rows run from y + 32 to y + 384 for
            // both.
            const double px = x + (left ? 0 : 32) + 32 * column, py = y + 32 + 32 * row;
            daikon_debris* piece =
                left ? w.create<daikon_debris2>(px, py, depth) : w.create<daikon_debris>(px, py, depth);
            // Negative is up, so most of this range throws a piece upwards before on_step pulls it
            // down. The speeds are written after creation, since the debris sets only its picture,
            // fall cap and spin itself.
            piece->vspeed = dice().irandom_range(-20, 10) * speed_unit;
            piece->hspeed = (left ? dice().irandom_range(-60, -5) : dice().irandom_range(5, 60)) * speed_unit;
        }
    rumble(left ? "Explode Right" : "Explode Left");
    play_effect(rubble_crash.name());
    shake_camera(2.8);
    destroy();
}

void daikon_debris::on_create() {
    // Each piece draws its own picture, fall cap and spin, so a burst does not move as one sheet.
    // The random cap replaces the default of 48.
    const rt::SpriteName* picture = rubble_sprite(dice().irandom_range(1, 3));
    if (picture) sprite_index = rt::sprites().require(*picture);
    gravity_speed = dice().irandom_range(28, 48);
    turning_speed = dice().irandom_range(-100, 100);
}

// Below the view, or out of the room at a side or the bottom, a piece is gone for good.
void daikon_debris::on_step() {
    // Both removals return at once, so a destroyed piece is not moved or turned again in the same
    // step.
    if (y > global.cameray + global.screen_height) {
        destroy();
        return;
    }
    if (enemy::remove_if_out_of_room(*this)) return;
    enemy::fall(*this, 2, gravity_speed);
    if (turning_speed != 0) image_angle += turning_speed * speed_unit * 0.0174;
}

// --- the machines ------------------------------------------------------------------------------------------

PathOptions chase_machine::path_options() const {
    PathOptions o;
    o.count_width = 3;
    o.hard_factor = 0.8;
    o.repeat = PathOptions::Repeat::Once;
    o.impact_rumble = true;
    o.start_event = true;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    // on_alarm answers this same alarm with path::run_step, so the option and the handler must
    // name one slot. The options are built afresh for each call and hold no state between calls.
    o.alarm = al_path_step;
    return o;
}

double chase_machine::engine_gain(double distance) {
    // At 600 px the formula gives (100 - 120) / 100 = -0.2, which the max lifts to 0. No upper
    // limit is needed, as box_gap never returns less than 0.
    return std::max(0.0, (100 - distance * 0.2) / 100);
}

void chase_machine::on_create() {
    rt::World& w = rt::world();
    const PathOptions o = path_options();
    path::apply_hard_mode(*this, o);
    path::reset_state(*this, *this);
    if (path::usable(*this)) {
        path::attach_speed_tracker(*this, *this);
        // The addition comes before start_after, so the timed start includes it. With
        // touch_to_start set no start is queued here, and the path waits for user event 0.
        delay += 0.1;
        if (!touch_to_start) path::start_after(*this, o, delay);
    }
    path::set_tracker_depth(*this, -2);
    alarm[al_engine_gain] = 12;

    // The picture takes over the sprite declared for the machine's type, so this one function
    // serves all four machines.
    daikon_image* picture = w.create<daikon_image>(x, y, depth);
    picture->sprite_index = sprite_index;
    image = picture;
    // Created at 0, 0 because its y is read as an offset to add to the machine's y, not as a place
    // in the room.
    y_pos = w.create<daikon_y>(0, 0, depth);
    // Left empty in other rooms, which turns the flood test in on_end_step off.
    if (room_rules().chase_takes_rising_water) water = w.first<rising_water>();
}

const std::string& tunnelborer_left::engine_sound() const {
    return left_engine.name();
}
const std::string& tunnelborer_right::engine_sound() const {
    return right_engine.name();
}

void tunnelborer_right::on_create() {
    chase_machine::on_create();
    if (room_rules().borer_decorations) {
        // on_end_step uses the same offsets of 144 and 74, so change them in both places or the
        // decoration will jump after its first frame.
        auto* d = rt::world().create<tunnelborer_decorations>(x + 144, y - 74, depth - 1);
        decoration = d;
    }
}

void chase_machine::on_user(int n) {
    if (n == 0) path::start(*this, *this, path_options());
}

void chase_machine::on_alarm(int n) {
    rt::World& w = rt::world();
    if (n == al_path_step) {
        if (!smashed) {
            // The first step bursts the blocks of this machine's side and starts the engine.
            smashed = true;
            // The event goes to every mask of this side's type in the room, while blocks of the
            // other side stay for their own machine.
            if (drives_left())
                w.user_event_all<daikon_mask_left>(ev_smash_chase_mask);
            else
                w.user_event_all<daikon_mask_right>(ev_smash_chase_mask);
            loop_effect(engine_sound());
        }
        path::run_step(*this, *this, path_options());
    } else if (n == al_engine_gain) {
        // Louder as the hero nears: full at contact, half at 250 px, silent from 500 px.
        if (double d = 0; engine_distance(d)) w.audio().set_gain(engine_sound(), engine_gain(d));
        alarm[al_engine_gain] = 12;
    } else if (n == al_fall) {
        // The drop: the path's glide would hold it up, so it goes; the machine keeps its pace forward.
        fall = true;
        hspeed = tracker_x_speed;
        stop_path();
    }
}

// Ends the path for good: the glide under way and any step still to come.
void chase_machine::stop_path() {
    rt::world().tweens().cancel(tween);
    alarm[al_path_step] = -1;
}

void chase_machine::on_step() {
    if (fall) enemy::fall(*this, 1.5, gravity_speed);
}

void chase_machine::on_collision(rt::Entity& other) {
    // hit_fall lets only the first contact through. A repeated crash during the overlap would set
    // the drop alarm back to 48 each time and create another peek.
    if (other.is<daikon_fall>() && !hit_fall) crash();
}

bool chase_machine::engine_distance(double& d) const {
    const kibbet* k = rt::world().first<kibbet>();
    // d is left as it was when this returns false, so callers must test the result before they use
    // it.
    if (!k) return false;
    d = box_gap(box(), k->box());
    return true;
}

void chase_machine::stop_engines() {
    rt::world().audio().stop(engine_sound());
}

void tunnelborer_left::stop_engines() {
    rt::world().audio().stop(left_engine.name());
    rt::world().audio().stop(right_engine.name());
}

void chase_machine::crash_view(double& px, double& py) const {
    const rt::Entity* middle = this;
    if (const daikon_left* d = rt::world().first<daikon_left>()) middle = d;
    // A machine at 400, 200 with a sprite of 128 by 96 gives the point 464, 280.
    px = middle->x + middle->sprite_width() / 2;
    py = middle->y + middle->sprite_height() / 2 + 32;
}

// The crash: the drop 48 frames on, the falling picture, silence, the camera's last zone and a peek.
void chase_machine::crash() {
    rt::World& w = rt::world();
    hit_fall = true;
    // The path is not stopped yet: the machine can keep following it until this alarm fires and
    // calls stop_path().
    alarm[al_fall] = 48;
    if (rt::Entity* picture = image.get()) picture->sprite_index = rt::sprites().require(fall_sprite);
    stop_engines();
    if (kibbet* k = w.first<kibbet>()) {
        k->set_camera_zone(1);
        // The target is written before the user event is sent, so the peek has it when the event
        // runs. With no hero there is no peek, and only the boundary number is set.
        auto* peek = w.create<camera_peek_point>(k->x, k->y, k->depth);
        crash_view(peek->target_x, peek->target_y);
        peek->user_event(0);
    } else {
        global.camera_boundary_number = 1;
    }
}

void chase_machine::remove_with_parts() {
    // Any of these can be empty; only some right borers have a decoration. The water is left out
    // because the machine merely refers to it and did not create it.
    for (rt::Entity* part : {image.get(), y_pos.get(), decoration.get()})
        if (part) part->destroy();
    // The tracker may be the machine itself, which must then be destroyed once only, by the last
    // line.
    if (rt::Entity* t = speed_tracker.get(); t && t != this) t->destroy();
    destroy();
}

void chase_machine::on_end_step() {
    path::copy_tracker(*this);
    if (rt::Entity* picture = image.get()) {
        picture->x = x;
        picture->y = y;
        if (const rt::Entity* bob = y_pos.get(); bob && bobs_picture()) picture->y = y + bob->y;
    }
    // The flood of the factory level: once its surface passes the machine's middle, the machine sinks.
    if (!dead)
        if (const rt::Entity* flood = water.get(); flood && flood->y < y + sprite_height() / 2) {
            // Smaller y is higher. A machine at y = 300 with a height of 100 has its middle at 350
            // and sinks once the flood's y is below 350. Setting dead first makes this happen
            // once.
            dead = true;
            hspeed = 0;
            vspeed = 10;
            stop_engines();
            stop_path();
        }
    if (y > rt::world().room_height()) {
        remove_with_parts();
        return;
    }
    // The tracker copy at the top runs in every end step, so a sunk machine's sideways speed is
    // cleared again after it.
    if (dead) hspeed = 0;
}

// The sky level's borer bobs its picture and decoration together.
void tunnelborer_right::on_end_step() {
    chase_machine::on_end_step();
    // The base call may just have destroyed the machine. Without a decoration the picture keeps
    // the place the base gave it, with no bob.
    if (!alive() || !decoration) return;
    const rt::Entity* bob = y_pos.get();
    rt::Entity* picture = image.get();
    if (!picture) return;
    picture->y = y + (bob ? double(bob->y) : 0);
    decoration->x = x + 144;
    // Taken from the picture's y, so the bob is already included: with y = 100 and a bob of 16 the
    // picture is at 116 and the decoration at 42.
    decoration->y = picture->y - 74;
}

// --- the daikons -------------------------------------------------------------------------------------------

namespace {
bool in_sewer_scene() {
    return room_rules().sewer_daikon;
}
} // namespace

const std::string& daikon_left::engine_sound() const {
    return daikon_left_engine.name();
}
const std::string& daikon_right::engine_sound() const {
    return daikon_right_engine.name();
}

void daikon_left::stop_engines() {
    rt::world().audio().stop(daikon_left_engine.name());
    rt::world().audio().stop(daikon_right_engine.name());
}

void daikon_right::on_create() {
    chase_machine::on_create();
    water.reset(); // it never sinks
    if (rt::Entity* picture = image.get()) rt::world().move_to_layer(*picture, "Instances");
    if (in_sewer_scene()) loop_effect(engine_sound());
}

bool daikon_right::engine_distance(double& d) const {
    if (!in_sewer_scene()) return chase_machine::engine_distance(d);
    const rt::World& w = rt::world();
    // A box without size stands for the room's centre, so no hero is needed. In a room 1000 wide,
    // a machine level with the centre whose right edge is at 250 has a gap of 250 and a gain of
    // 0.5.
    rt::Box centre;
    centre.left = centre.right = w.room_width() / 2;
    centre.top = centre.bottom = w.room_height() / 2;
    d = box_gap(box(), centre);
    return true;
}

// The tracker's speed and the bobbing picture; it never removes itself.
void daikon_right::on_end_step() {
    // The base version is deliberately not called: it holds the flood test and the removal below
    // the room.
    path::copy_tracker(*this);
    if (rt::Entity* picture = image.get()) {
        const rt::Entity* bob = y_pos.get();
        picture->x = x;
        picture->y = y + (bob ? double(bob->y) : 0);
    }
}
