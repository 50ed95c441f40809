/*
 * Plays a short timed scene on three alarms that are set together when the screen is created: the
 * first makes the dad and the text, the second swaps his picture, and the third sets his walking
 * flag. The step reads that flag to move him and changes the room once he is past the view's right
 * edge. His own alarm looks only at his current picture, so the swap is also what ends the
 * snoring.
 */
#include "frontend/possum_message.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/snooze_z.h"

RT_TYPE(wuzzo_run, rt::Entity) {
    t.sprite("kibbet_sleep");
}
RT_TYPE(wuzzo_text, rt::Entity) {
    t.sprite("wuzzo_text");
}
RT_TYPE(possum_message, rt::Entity) {}

using menu::w;

namespace {
const rt::SoundName snore_sound("snore");
const rt::SpriteName dad_sleeping("kibbet_sleep");
const rt::SpriteName dad_standing("kibbet_idle_right");
const rt::SpriteName dad_walking("kibbet_walk_right");
const rt::SpriteName possum_sleeping("wuzzo_sleep");
} // namespace

namespace {
// The sleeping pictures of the dad and of the older games' alternate heroes (those this build draws).
bool is_sleep_picture(rt::SpriteId s) {
    // The no_sprite test keeps an actor without a picture from counting as asleep, even where a
    // name's lookup gives no_sprite too.
    for (const rt::SpriteName* name : {&dad_sleeping, &possum_sleeping})
        if (s != rt::no_sprite && s == rt::sprites().find(*name)) return true;
    return false;
}
} // namespace

// --- the dad --------------------------------------------------------------------------------------------

bool wuzzo_run::sleeping() const {
    return is_sleep_picture(sprite_index);
}

void wuzzo_run::on_create() {
    snore = true;
    alarm[0] = 6;
}

void wuzzo_run::on_alarm(int n) {
    if (n != 0) return;
    if (sleeping()) {
        snooze_z_list.emplace_back(spawn_snooze_z(x + sprite_width() / 2 - 24, bbox_top(), depth - 1));
        // With a symbol every 42 frames and the sound on every second one, a snore is heard every
        // 84 frames.
        if (snore) play_effect(snore_sound);
        snore = !snore;
    }
    alarm[0] = 42;
}

// --- the screen -----------------------------------------------------------------------------------------

void possum_message::on_create() {
    stop_pad_vibration();
    w().create<title_camera>(w().room_width() / 2.0, w().room_height() / 2.0 - 24, 0);
    alarm[0] = 6;
    // Both count from creation while the dad appears at frame 6, so he sleeps for 300 frames and
    // then stands for 60.
    alarm[1] = 306;
    alarm[2] = 366;
}

void possum_message::on_alarm(int n) {
    const double rw = w().room_width(), rh = w().room_height();
    switch (n) {
    case 0:
        wuzzo = w().create<wuzzo_run>(rw / 2, rh / 2 - 27, -2);
        text = w().create<wuzzo_text>(rw / 2 - 118, rh / 2 + 5, -1);
        break;
    case 1:
        if (wuzzo) wuzzo->sprite_index = rt::sprites().require(dad_standing);
        break;
    case 2:
        if (wuzzo) {
            wuzzo->sprite_index = rt::sprites().require(dad_walking);
            wuzzo->walking = true;
        }
        break;
    default:
        break;
    }
}

void possum_message::on_step() {
    wuzzo_run* dad = wuzzo.get();
    if (!dad) return;
    // The speed grows on each step, so after ten steps of walking hspeed is 5.
    if (dad->walking) dad->hspeed += 0.5;
    if (dad->x > global.camerax + global.screen_width + 20) w().goto_room(global.current_level);
}
