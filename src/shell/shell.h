#pragma once
// Small helpers by which any entity asks the game shell for something. Each finds its receiver in the
// running room and runs the user event; with no receiver nothing happens.
#include <string>

// Save and load through the global controller (user events 0 and 1).
void request_save();
void request_load();
// Plays the named vibration pattern ("Small Thud", "Spring", "Explode Left", ...): writes rumble_name and
// runs user event 3 of the global controller.
void rumble(const std::string& name);
// Sound effects and effect loops play only while sound is on (`sound_disabled` false). They return the
// voice (a runtime VoiceId), or -1 when sound is off.
int play_effect(const std::string& name);
int loop_effect(const std::string& name, double gain = 1);
// The player's pad shakes with these strengths while vibration is on; a stop reaches it in any case.
void vibrate_pad(double left, double right);
void stop_pad_vibration();
// Every game's ambience loops follow the sound setting: silent (gain 0) while `sound_disabled` is set,
// full otherwise. The loops keep playing, so turning sound on brings back the room's ambience.
void ambiences_follow_sound_setting();
// Clears the console errors and lifts their freeze (user event 5).
void clear_console_error();

// Cover and reveal requests, run on every transition driver `transitions` of the room. The requester that
// covers the screen changes room itself after its own delay; the next room asks for its own reveal.
void start_transition_in();       // 0: block reveal centred on the player (else the view centre)
void start_transition_out();      // 1: block cover from the view centre
void start_wipe_in_right();       // 3
void start_wipe_in_left();        // 4
void start_wipe_out_right();      // 5
void start_wipe_out_left();       // 6
void start_title_transition_in(); // 7: block reveal, silent in K4Title and K4LoadingScene
void start_spin_transition_out(); // 8: spinning cover
void start_wipe_in_up();          // 9
void start_wipe_out_up();         // 10
void start_spin_transition_in();  // 15: spinning reveal

// Whether images drawn in the GUI pass are drawn with linear filtering (smooth scaling).
bool smooth_scaling();
