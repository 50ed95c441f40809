/*
 * Runs the end of a level as a ride: the hero touches this exit, a conversation opens, he hops on,
 * and both move off until the level completes. The stages are alarms, and from the hop to the
 * completion each one sets the next, so the chain fixes their order. Exit and hero steer each
 * other through user events and direct writes to the first kibbet. Once `attached` is set, the
 * hero carries the motion and the exit copies his position.
 */
#include "shared/level_exit_burgurgular.h"

#include "level/conversations.h"
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "runtime/world.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName exit_burgurgular_idle_right_sprite("exit_burgurgular_idle_right");
const rt::SpriteName exit_burgurgular_jump_sprite("exit_burgurgular_jump");
const rt::SpriteName exit_burgurgular_walk_right_sprite("exit_burgurgular_walk_right");
const rt::LateType brick_wall_type("brick_wall");
const rt::LateType brick_wall_mask_type("brick_wall_mask");
} // namespace

RT_TYPE(exit_burgurgular, rt::Entity) {
    t.sprite("exit_burgurgular_idle_left");
}

namespace {

rt::World& w() {
    return rt::world();
}

enum : int { al_open = 0, al_hop = 1, al_seat = 2, al_walk = 3, al_complete = 4 };

} // namespace

void exit_burgurgular::on_create() {}

void exit_burgurgular::show_idle_right() {
    sprite_index = rt::sprites().require(exit_burgurgular_idle_right_sprite);
}

void exit_burgurgular::show_walk_right() {
    sprite_index = rt::sprites().require(exit_burgurgular_walk_right_sprite);
    image_index = 0;
}

void exit_burgurgular::show_jump() {
    sprite_index = rt::sprites().require(exit_burgurgular_jump_sprite);
}

bool exit_burgurgular::showing_walk_right() const {
    // find() gives no_sprite for an unknown name, so without this test an exit with no image could
    // count as walking.
    return sprite_index != rt::no_sprite &&
           sprite_index == rt::sprites().find(exit_burgurgular_walk_right_sprite);
}

void exit_burgurgular::on_alarm(int n) {
    switch (n) {
    case al_open:
        open_goal_dialog();
        break;
    case al_hop:
        hop_onto_exit_burgurgular();
        break;
    case al_seat:
        if (kibbet* k = w().first<kibbet>()) {
            // The hop's tween aims at the exit's y + 6, so adding 38 seats the hero at y + 44;
            // from then on the exit is placed from him.
            k->y += 38;
            k->tween = 0;
            k->show(k->s_ride);
            k->riding = true;
            k->on_ground = true;
            k->exit_burg = true;
            k->gravity_on = true;
        }
        attached = true;
        alarm[al_walk] = 60;
        break;
    case al_walk:
        show_walk_right();
        if (kibbet* k = w().first<kibbet>()) {
            // Only the hero gets a speed; on_end_step brings the exit along. His cover alarm comes
            // after 120 frames and the completion after 240, which leaves 120 frames for the
            // cover.
            k->hspeed = 16 * global.stencyladjust;
            k->alarm[kibbet::al_cover_screen_later] = 120;
        }
        alarm[al_complete] = 240;
        break;
    case al_complete:
        w().user_event_all<kibbet>(kibbet::ev_complete_level);
        break;
    default:
        break;
    }
}

void exit_burgurgular::on_user(int n) {
    if (n == exits::burg_ev_begin_exit_ride)
        begin_exit_ride();
    else if (n == exits::burg_ev_break_exit_wall)
        break_exit_wall();
}

void exit_burgurgular::open_goal_dialog() {
    if (global.possum_mode) {
        begin_exit_ride();
        return;
    }
    if (dialog_complete) return;
    // Set before the box opens, so a repeated open alarm cannot start the conversation twice.
    dialog_complete = true;
    const Conversation c = read_conversation("exit_burgurgular");
    dialog_box::open(*this, c.text, c.character_1, c.character_2);
}

void exit_burgurgular::begin_exit_ride() {
    w().user_event_all<kibbet>(kibbet::ev_board_exit_burgurgular);
}

void exit_burgurgular::hop_onto_exit_burgurgular() {
    play_effect("jump");
    depth = -1;
    if (kibbet* k = w().first<kibbet>()) {
        k->hspeed = 0;
        k->tween = w().tweens().move_to(*k, x + sprite_width() / 2, y + 6, 24, rt::Ease::InOutQuad);
        // Gravity would pull against the tween. al_seat turns it back on after 27 frames, 3 more
        // than the tween's 24.
        k->gravity_on = false;
    }
    if (rt::Entity* wall = w().all(*brick_wall_type).first()) exitburg_wall_x = wall->x;
    alarm[al_seat] = 27;
}

void exit_burgurgular::break_exit_wall() {
    w().user_event_all(*brick_wall_type, 0); // crumble_brick_wall
    if (const rt::TypeInfo* masks = brick_wall_mask_type.find()) {
        // Copied first, because destroying masks while walking the world's own list could change
        // it underfoot.
        std::vector<rt::Entity*> list = w().all(*masks).to_vector();
        for (rt::Entity* m : list)
            m->destroy();
    }
}

void exit_burgurgular::on_step() {
    if (!showing_walk_right() || global.sound_disabled) return;
    w().audio().set_gain("burglar_step_1", 1);
    w().audio().set_gain("burglar_step_2", 1);
    const double f = image_index;
    // Frames 0 to 3 and 6 to 9 are the footfalls; the frames between re-arm the sound. At 1.5 the
    // first step plays once, at 3 the latch clears, at 7 the second step plays.
    if ((f >= 3 && f < 6) || f >= 9) {
        step_played = false;
    } else if (!step_played) {
        step_played = true;
        w().audio().play(f < 3 ? "burglar_step_1" : "burglar_step_2");
        rumble("Small Thud");
    }
}

void exit_burgurgular::on_end_step() {
    if (!attached) return;
    if (kibbet* k = w().first<kibbet>()) {
        x = k->x - sprite_width() / 2;
        y = k->y - k->sprite_height() / 2 + 6;
    }
}

// --- the hero's contact: reaching the exit burglar -------------------------------------------------------

namespace {
void touch_exit_burgurgular(kibbet& k, rt::Entity& other) {
    if (k.has_hit_baby || k.exiting) return;
    k.stop_level_timer_if_timed();
    // The handler is bound to exit_burgurgular below, so as<>() is dereferenced without a null
    // test.
    k.head_for_goal(other, other.x + 16, other.as<exit_burgurgular>()->left);
    k.burgy = true;
    k.riding_look_offset = k.riding_look_target = 0;
    k.frame_exit();
    k.ending_jump(0);
}
const kibbet_contact contact_exit_burgurgular =
    kibbet_contact::with<exit_burgurgular>(&touch_exit_burgurgular);
} // namespace
