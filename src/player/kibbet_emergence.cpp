// The start and the end of a life: the wait in the ground, the emergence that starts the music, the
// death with its freeze and bounce, and the cover and restart of the room.
#include "player/arrow.h"
#include "player/camera.h"
#include "player/death_pause.h"
#include "player/hints.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/stage_events.h"
#include "shared/worlds.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName death_sound("death");
const rt::SoundName pop_sound("pop");
// The mounts' fallen forms.
const rt::LateType momato_dead_type("momato_dead");
const rt::LateType k4_fly_burgurgular_dead_type("k4_fly_burgurgular_dead");
const rt::LateType burgurgular_dead_type("burgurgular_dead");

// Three dirt puffs rising up, up-left and up-right from (px, py).
void dirt_burst(double px, double py) {
    for (double dx : {0.0, -32.0, 32.0}) {
        puff* p =
            spawn_puff_on_layer(px, py, "Instances", "puff_dirt", PuffMove{dx, -32, 18, rt::Ease::OutBack});
        if (p) p->depth = 0;
    }
}

} // namespace

void kibbet::emerge_player() {
    rt::World& w = rt::world();
    w.audio().stop_all(); // the level's ambience with it; the end of the rise starts it again
    if (::arrow* a = arrow.get()) a->destroy();
    arrow.reset();
    if (global.timer_mode) w.user_event_all(*stage::logic_type, stage::ev_start_level_timer);
    entrance_tween = true;
    show(s_emerge);
    tween = w.tweens().y_to(*this, y - 64, 18, rt::Ease::OutBack);
    play_effect(pop_sound);
    rumble("Emerge");
    jump_hang = 6;
    alarm[al_finish_emergence] = 18.6;
    dirt_burst(x, bbox_bottom() - 8);
    for (const auto& listener : kibbet_emergence_listener::all())
        listener();
    if (global.console_mode == console_store)
        for (keyboard_hint* k : w.all<keyboard_hint>())
            k->destroy();
}

void kibbet::finish_emergence() {
    rt::World& w = rt::world();
    has_entered = true;
    can_double_jump = true;
    entrance_tween = false;
    tween = 0;
    if (const WorldInfo* world = world_named(global.stage_type); world && *world->theme) {
        w.audio().loop(world->ambience);
        w.audio().loop(world->theme);
    }
    if (global.mobile) {
        auto* h = w.create<direction_hint_display>(0, 0, -2);
        h->player = this;
        direction_hint = h;
    }
}

void kibbet::kill_player() {
    // A second kill in the same life, and any kill once the goal was reached, does nothing.
    if (dead || hurt || exiting) return;
    rt::World& w = rt::world();
    if (in_bubble) user_event(ev_pop_bubble);

    hurt = dead = true;
    w.audio().stop_all();
    global.gameover = true;
    shake_camera(1.8);
    flash_screen("FrontTop");

    if (riding) {
        show(s_ride_dead);
        // The mount falls off the screen in its fallen form.
        if (rt::Entity* mount = burgurgular.get()) {
            const rt::LateType& fallen =
                !burgy ? momato_dead_type : (fly_burg ? k4_fly_burgurgular_dead_type : burgurgular_dead_type);
            if (const rt::TypeInfo* t = fallen.find())
                w.create_on_layer(*t, mount->x - mount->sprite_width() / 2, mount->y - mount->sprite_height(),
                                  "CameraBounds");
            mount->destroy();
        }
        burgurgular.reset();
        riding = false;
    } else {
        show(s_dead);
    }

    // The freeze, and the hero falls in front of the level.
    w.create_on_layer<death_pause>(x, y, "FrontTop");
    w.move_to_layer(*this, "FrontTop");

    play_effect(death_sound);
    rumble("Dead");

    // The bounce away from the hazard (to the left when none was met).
    vspeed = -30 * stencyladjust;
    hspeed = (left_was_hit ? 16 : -16) * stencyladjust;

    alarm[al_cover_screen_later] = rt::frames_of_seconds(0.8);
    alarm[al_restart_after_death] = rt::frames_of_seconds(2.4);
}

void kibbet::cover_screen_later() {
    start_transition_out();
}

void kibbet::restart_after_death() {
    rt::world().restart_room();
}

void kibbet::spawn_breath_bubble() {
    // Every 72 frames, with chance 4 in 5, unless the hero is in a big bubble.
    alarm[al_breath_bubbles] = 72;
    if (in_bubble) return;
    if (rt::world().random().irandom_range(0, 4) != 1) spawn_bubble(x, y, depth);
}
