/*
 * Shows a pause button 30 frames after its creation and turns a new touch on it into
 * global.game_paused, which is set here and acted on elsewhere.
 */
#include "shared/pause_button.h"

#include "runtime/names.h"
#include "runtime/world.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName ui_click_sound("ui_click");
} // namespace

RT_TYPE(pause_button, rt::Entity) {
    t.sprite("pause_button");
}

void pause_button::on_create() {
    alarm[0] = 30;
}

void pause_button::on_alarm(int n) {
    if (n == 0) shown = true;
}

void pause_button::on_step() {
    if (!shown || hide || global.game_paused || global.dialog_box_open) return;
    rt::World& w = rt::world();
    const rt::Box b = box();
    for (int i = 0; i < rt::touch_points; ++i) {
        if (!w.input().touch(i).pressed || !b.contains(w.touch_room_x(i), w.touch_room_y(i))) continue;
        play_effect(ui_click_sound);
        global.game_paused = true;
        // Leaving at the first hit keeps a second finger from playing the click twice.
        return;
    }
}

void pause_button::on_draw(rt::Canvas& c) {
    if (shown && !hide && !global.dialog_box_open) draw_self(c);
}
