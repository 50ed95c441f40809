/*
 * Runs a timed room change on two alarms: creation stops all sound, sets up camera and cover and
 * waits for hold, then the screen closes and next_room follows 72 frames later, 222 in all by
 * default.
 */
#include "frontend/cutscene_stand_in.h"

#include "frontend/title_k4.h"
#include "shell/black_overlay.h"
#include "shell/shell.h"

RT_TYPE(cutscene_stand_in, rt::Entity) {
    t.field("next_room", &cutscene_stand_in::next_room, std::string("Level1"));
    t.field("hold", &cutscene_stand_in::hold, 150.0);
}

void cutscene_stand_in::on_create() {
    rt::World& w = rt::world();
    w.audio().stop_all();
    w.create<title_camera>(w.room_width() / 2.0, w.room_height() / 2.0, 0);
    place_start_cover_at_depth(-7); // reveals itself 24 frames in
    alarm[0] = hold;
}

void cutscene_stand_in::on_alarm(int n) {
    if (n == 0) {
        start_transition_out();
        alarm[1] = 72;
    } else if (n == 1) {
        rt::world().goto_room(next_room);
    }
}
