/*
 * Forwards requests by one of three routes: save, load, error and rumble calls become user events
 * of the global controller, transition calls become user events of the room's drivers, and sound
 * and vibration go straight to the running world. Starting an effect, a loop or a shake tests the
 * player's setting in `global` at the moment of the call; nothing is queued for later.
 */
#include "shell/shell.h"

#include "runtime/world.h"
#include "shared/console_modes.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/transitions.h"

namespace {
void controller_event(int n) {
    if (global_controller* g = find_global_controller()) g->user_event(n);
}

// A number outside `transitions::Event` has no effect, since the driver's `on_user` ignores it.
// Without a current world the request is dropped.
void driver_event(int n) {
    if (!rt::World::has_current()) return;
    rt::world().user_event_all<transitions>(n);
}

// The earlier games' ambiences (this game's come with its worlds).
const char* const earlier_ambiences[] = {
    "jungle_ambience", "desert_ambience",  "sewer_ambience", "port_ambience",   "sea_ambience",
    "office_ambience", "meadow_ambience",  "swamp_ambience", "temple_ambience", "space_ambience",
    "forest_ambience", "seaside_ambience", "snow_ambience",  "cave_ambience",   "castle_ambience"};
} // namespace

void request_save() {
    controller_event(global_controller::request_save_event);
}
void request_load() {
    controller_event(global_controller::request_load_event);
}
void clear_console_error() {
    controller_event(global_controller::clear_console_error_event);
}

// The event carries only a number, so the name has to be in the controller before the event runs.
void rumble(const std::string& name) {
    global_controller* g = find_global_controller();
    if (!g) return;
    g->rumble_name = name;
    g->user_event(global_controller::play_rumble_event);
}

// Also returns -1 when no world is current, so a caller must expect -1 even with sound on.
int play_effect(const std::string& name) {
    if (global.sound_disabled || !rt::World::has_current()) return -1;
    return rt::world().audio().play(name);
}

// A loop asked for while sound is off is never started, so turning sound on later does not bring
// it in.
int loop_effect(const std::string& name, double gain) {
    if (global.sound_disabled || !rt::World::has_current()) return -1;
    return rt::world().audio().loop(name, gain);
}

void vibrate_pad(double left, double right) {
    if (global.vibrate) rt::world().input().set_vibration(global.pad(), left, right);
}

// Leaves `global.vibrate` unchecked, so a shake begun before the setting was turned off can still
// be ended.
void stop_pad_vibration() {
    rt::world().input().set_vibration(global.pad(), 0, 0);
}

void ambiences_follow_sound_setting() {
    if (!rt::World::has_current()) return;
    auto& audio = rt::world().audio();
    const double gain = global.sound_disabled ? 0 : 1;
    for (const WorldInfo& world : worlds)
        audio.set_gain(world.ambience, gain);
    for (const char* amb : earlier_ambiences)
        audio.set_gain(amb, gain);
}

void start_transition_in() {
    driver_event(transitions::transition_in);
}
void start_transition_out() {
    driver_event(transitions::transition_out);
}
void start_wipe_in_right() {
    driver_event(transitions::wipe_in_right_event);
}
void start_wipe_in_left() {
    driver_event(transitions::wipe_in_left_event);
}
void start_wipe_out_right() {
    driver_event(transitions::wipe_out_right_event);
}
void start_wipe_out_left() {
    driver_event(transitions::wipe_out_left_event);
}
void start_title_transition_in() {
    driver_event(transitions::title_transition_in);
}
void start_spin_transition_out() {
    driver_event(transitions::spin_transition_out);
}
void start_wipe_in_up() {
    driver_event(transitions::wipe_in_up_event);
}
void start_wipe_out_up() {
    driver_event(transitions::wipe_out_up_event);
}
void start_spin_transition_in() {
    driver_event(transitions::spin_transition_in);
}

// The display is read only in the `console_switch` mode with `interpolate` off: a height of 720
// then gives smooth scaling, 800 does not.
bool smooth_scaling() {
    return global.interpolate ||
           (global.console_mode == console_switch && rt::world().display().height < 800);
}
