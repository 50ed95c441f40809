// The values a room may give each number field of the level data. A room that sets a value outside its
// field's bound is refused at load, naming the room, the instance and the field, so that no value can
// make an entity build without end or convert a number no int holds.
//
// Speeds, times and angles reach at least four times the largest value the levels use (and every
// type's default); lengths reach at most the room's larger side, in the field's own unit; counts and
// numbers (groups, keys, zones, codes, colours, levels) are whole numbers from 0 to 999.
#include "runtime/types.h"

namespace {

const rt::LateType elevator_type("elevator");

constexpr rt::FieldBound seconds(double hi) {
    return {0, hi};
}
constexpr rt::FieldBound either_way(double hi) {
    return {-hi, hi};
}
constexpr rt::FieldBound up_to(double hi) {
    return {0, hi};
}
// A length no longer than the room: its unit in pixels; a count of parts is whole.
constexpr rt::FieldBound room_length(double unit_px, bool whole = false) {
    return {0, 0, whole, unit_px};
}
constexpr rt::FieldBound number = {0, 999, true};

[[maybe_unused]] const bool bounds_registered = [] {
    rt::FieldBounds& b = rt::field_bounds();
    // Times, in seconds.
    b.add("move_speed", seconds(10)); // seconds per tile; a danger door's slide speed, default 4
    b.add("delay", seconds(120));
    b.add("extra_delay", seconds(120));
    b.add("p_rotate_delay", seconds(120));
    b.add("frequency", seconds(32));
    b.add("toggle_time", seconds(16));
    // Speeds: hundredths of a degree per frame, and multiples of the speed unit.
    b.add("rotate_speed", either_way(400));
    b.add("turn_speed", either_way(400));
    b.add("walk_speed", up_to(32));
    b.add("cannonball_speed", up_to(80));
    b.add("balloon_speed", either_way(40));
    b.add("ground_speed", up_to(100));
    b.add("slow_speed", up_to(100));
    // Angles in degrees and offsets in pixels.
    b.add("starting_angle", either_way(720));
    b.add("flip_distance", either_way(720));
    b.add("p_rotate_angle", either_way(720));
    b.add("amount", either_way(600));
    // Lengths: chain steps of 16 px, tiles of 32 px, body segments of 32 px, the elevator's pixels.
    b.add("chain_length", room_length(16));
    b.add("mobile_adjust", room_length(32));
    b.add("length", room_length(32, true));
    b.add("length", room_length(1), elevator_type.name());
    // Counts and numbers.
    b.add("max_hops", number);
    b.add("button_number", number);
    b.add("key_number", number);
    b.add("lock_number", number);
    b.add("camera_number", number);
    b.add("boss", number);
    b.add("boss_cannon_number", number);
    b.add("colour", number);
    b.add("passenger_count", number); // the bus's, read by the children who board it
    b.add("starting_level", number);
    b.add("node_number", number); // the node maps' nodes
    b.add("level", number);
    b.add("type", number);          // the ending's exit children
    b.add("shakeValue", up_to(10)); // the endings' cameras: a shake of 10 moves 500 px
    return true;
}();

} // namespace
