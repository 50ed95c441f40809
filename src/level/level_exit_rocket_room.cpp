/*
 * Plays a launch in which the rocket carries hero and sibling up out of the view, then records the
 * level and changes the room. User event 0 notes both riders' offsets, and chained alarms remove
 * the door, light the fire and start the rise. on_step watches for the rocket to reach the top and
 * starts a second chain, the cover and the room change. The riders get no speed here: on_end_step
 * puts them back at their offsets from the rocket.
 */
#include "level/level_exit_rocket_room.h"

#include "level/level_exit.h"
#include "level/stage_logic.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/baby.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName rocket_room_closed_sprite("rocket_room_closed");
const rt::SoundName rocket_room_rumble_sound("rocket_room_rumble");
} // namespace

RT_TYPE(rocket_room, rt::Entity) {
    t.sprite("rocket_room_open");
}
RT_TYPE(rocket_room_door, rt::Entity) {
    t.sprite("rocket_room_door");
}
RT_TYPE(rocket_room_fire, rt::Entity) {
    t.sprite("rocket_room_fire");
}
RT_TYPE(rocket_room_debris, rt::Entity) {
    t.sprite("rubble_1");
}

namespace {

rt::World& w() {
    return rt::world();
}

// Alarms 0, 1 and 2 follow at 60 frames each, so the rise starts 180 frames after the launch.
// Alarms 5 and 6 follow at 108 each once the rocket is away, and alarm 4 repeats on its own.
enum : int {
    al_door_gone = 0,
    al_ignite = 1,
    al_lift_off = 2,
    al_debris = 4,
    al_cover = 5,
    al_room_change = 6
};

int irandom(int a, int b) {
    return static_cast<int>(w().random().irandom_range(a, b));
}

} // namespace

void rocket_room_door::on_create() {}
void rocket_room_fire::on_create() {}

void rocket_room_debris::on_create() {
    // Rubble while the third game's branches run, as in this build.
    const bool rubble = global.current_game == "kibbet3";
    const std::string base = rubble ? "rubble_" : "rocket_room_debris_";
    sprite_index = rt::sprites().require(base + std::to_string(irandom(1, 3)));
    vspeed = irandom(5, 20) * global.stencyladjust;
}

void rocket_room_debris::on_step() {
    if (y > global.cameray + global.screen_height) destroy();
}

void rocket_room::on_create() {
    // The debris alarm runs from creation and re-arms itself whether or not anything falls, so
    // setting `shaking` is enough to start the debris.
    alarm[al_debris] = 18;
}

void rocket_room::on_user(int n) {
    if (n == exits::rocket_ev_launch) launch_rocket_room();
}

void rocket_room::launch_rocket_room() {
    exit_go = true;
    if (rt::Entity* k = current_hero()) {
        player_offset_x = k->x - x;
        player_offset_y = k->y - y;
    }
    if (baby* b = w().first<baby>()) {
        baby_offset_x = b->x - x;
        baby_offset_y = b->y - y;
    }
    if (rocket_room_door* d = w().first<rocket_room_door>())
        w().tweens().y_by(*d, d->sprite_height(), 30, rt::Ease::InOutQuad);
    play_effect("rocket_room_machine");
    alarm[al_door_gone] = 60;
}

void rocket_room::on_alarm(int n) {
    switch (n) {
    case al_debris:
        if (shaking) {
            const int count = irandom(1, 3);
            for (int i = 0; i < count; ++i) {
                int dx = irandom(static_cast<int>(global.camerax),
                                 static_cast<int>(global.camerax + global.screen_width - 16));
                w().create<rocket_room_debris>(dx, global.cameray - 16, 0);
            }
        }
        alarm[al_debris] = 18;
        break;
    case al_door_gone: {
        std::vector<rocket_room_door*> doors = w().all<rocket_room_door>().to_vector();
        for (rocket_room_door* d : doors)
            d->destroy();
        sprite_index = rt::sprites().require(rocket_room_closed_sprite);
        play_effect("rocket_room_spotlight");
        alarm[al_ignite] = 60;
        break;
    }
    case al_ignite:
        shaking = true;
        loop_effect(rocket_room_rumble_sound);
        if (camera* cam = w().first<camera>()) cam->long_shake = true;
        rumble("RocketRoom");
        fire = w().create<rocket_room_fire>(x + sprite_width() / 2 - 66, y + sprite_height() - 2, depth - 1);
        alarm[al_lift_off] = 60;
        break;
    case al_lift_off:
        rising = true;
        vspeed = -10 * global.stencyladjust;
        break;
    case al_cover:
        start_transition_out();
        alarm[al_room_change] = 108;
        break;
    case al_room_change:
        stop_pad_vibration();
        // stage_logic::spawn_player reads this flag: left set, the next level would place the hero
        // at its checkpoints, not at its start points.
        global.checkpoint_passed = false;
        w().goto_room(global.possum_mode ? "Level91" : "CutsceneSpace");
        break;
    default:
        break;
    }
}

void rocket_room::on_step() {
    if (!rising || y >= global.cameray - sprite_height() + 64) return;
    // Out of sight: silence, and the first time the level counts as cleared.
    w().audio().stop_all();
    // Comes after stop_all, so the silence is renewed each step while the progress and the cover
    // alarm happen once.
    if (progress_done) return;
    progress_done = true;
    double level = stage::level_number_of(w().room_name());
    // Brings the room's number down to the game's own count: Level90 in kibbet2 is recorded as 90
    // - 50 = 40.
    if (global.current_game == "kibbet2")
        level -= 50;
    else if (global.current_game == "kibbet3")
        level -= 100;
    exits::record_level_progress(level);
    alarm[al_cover] = 108;
}

void rocket_room::on_end_step() {
    if (rocket_room_fire* f = fire.get()) {
        f->x = x + sprite_width() / 2 - 66;
        f->y = y + sprite_height() - 2;
    }
    // Before the launch the offsets are still 0 and would pull both riders onto the rocket's own
    // position.
    if (!exit_go) return;
    if (rt::Entity* k = current_hero()) {
        k->x = x + player_offset_x;
        k->y = y + player_offset_y;
    }
    if (baby* b = w().first<baby>()) {
        b->x = x + baby_offset_x;
        b->y = y + baby_offset_y;
    }
}
