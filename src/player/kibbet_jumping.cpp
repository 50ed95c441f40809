// Vertical motion: the jump press with its grace time, the double jump and the buffer; the release cut
// and the apex hang; gravity; landing and its thuds; the fall of a dying hero; the camera's look-ahead.
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SoundName double_jump_sound("double_jump");
const rt::SoundName small_thud_sound("small_thud");
const rt::SoundName thud_sound("thud");
// Every jump runs user event 0 on each of these (the old ice block hops when asked; the ice block ignores
// it).
const rt::LateType iceblock_type("iceblock");
const rt::LateType iceblock_old_type("iceblock_old");

void jump_call(rt::World& w) {
    for (const rt::LateType* t : {&iceblock_type, &iceblock_old_type})
        if (const rt::TypeInfo* type = t->find()) w.user_event_all(*type, 0);
}
} // namespace

// The gravity step a = 2 x stencyladjust x stepadjust (0.583 px per frame per frame).
static double gravity_step(const kibbet& k) {
    return 2 * k.stencyladjust * k.stepadjust;
}

void kibbet::phase_quicksand_sink() {
    if (in_quicksand && !dead && !hurt) vspeed = 3 * stencyladjust;
}

void kibbet::phase_jump_press() {
    if (!jump_pressed_now) return;
    // Inside a cannon a ready cannon fires; nothing else applies.
    if (in_cannon) {
        if (!no_shoot) user_event(ev_leave_cannon);
        return;
    }
    // Waiting in the ground: the first press starts the level (a press while paused is lost).
    if (!has_entered && !entrance_tween) {
        if (!global.game_paused) user_event(ev_emerge_player);
        return;
    }
    if (dead || global.stage_clear || exiting || global.dialog_box_open || global.game_paused) return;
    if (grunce_rules() && !riding) return; // the alternate hero hops instead of jumping
    const bool started = has_entered || entrance_tween;
    const bool wall_sliding = wall_slide_left || wall_slide_right;
    const bool standing =
        jump_amnesty > 0 || on_platform || in_bubble || on_ground || fly_burg || in_quicksand || climbing;

    if (standing && started && !wall_sliding) {
        if (fly_burg) {
            // A flap of the flying mount, possible at any height.
            vspeed = std::min(vspeed, -0.35 * jump_speed);
            rumble("Emerge");
            if (rt::Entity* mount = burgurgular.get()) mount->user_event(1); // flap_flying_mount
        } else {
            // A faster rise already under way goes on.
            vspeed = std::min(vspeed, -jump_speed);
        }
        jump_amnesty = 0;
        jump_hang = 6;
        jumping = true;
        on_ground = false;
        on_platform = false;
        current_platform.reset();
        platform_x_speed_offset = 0;
        platform_pos_x = 0;
        jump_touch_timer = 0;
        if (in_bubble) user_event(ev_pop_bubble);
        if (in_quicksand) leave_quicksand();
        play_effect(fly_burg ? "rocket_shoes" : "jump");
        if (climbing) release_climb();
        jump_call(rt::world());
    } else if (can_double_jump && !sensor_on_ground && started && !in_quicksand) {
        can_double_jump = false;
        vspeed = std::min(vspeed, -jump_speed);
        jump_amnesty = 0;
        jump_hang = 6;
        jumping = true;
        jump_touch_timer = 0;
        const double px = x - 8, py = bbox_bottom() - 8;
        spawn_puff_on_layer(px, py, "Instances", "puff_small");
        for (double dx : {-16.0, 16.0}) {
            puff* p = spawn_puff_on_layer(px, py, "Instances", "puff_small",
                                          PuffMove{dx, 0, 18, rt::Ease::OutBack});
            if (p) p->depth = 0;
        }
        play_effect(double_jump_sound);
        jump_call(rt::world());
    } else {
        jump_touch_timer = 16;
    }
}

void kibbet::phase_release_cut() {
    if (!jump_released_now || global.stage_clear) return;
    const double cut = -20 * stencyladjust;
    const bool on_momato = riding && !burgy;
    if (!entrance_tween && vspeed < cut && !springing && !cannonball && !in_cannon && !on_momato)
        vspeed = cut;
}

void kibbet::phase_mount_speed() {
    if (riding && !ride_eject) {
        jump_speed = (burgy ? 69 : 79) * stencyladjust;
        can_double_jump = false;
        // The burglars walk and fly to the right whatever is pressed.
        if (burgy) {
            left_touch_is_down = false;
            right_touch_is_down = true;
        }
    } else {
        jump_speed = 46 * stencyladjust;
    }
    if (ride_eject) hspeed = 0;
}

void kibbet::phase_gravity() {
    if (in_quicksand || climbing || !gravity_on || !has_entered || hurt || fly_off_screen) return;
    const double a = gravity_step(*this);
    if (jump_hang > 0 && std::fabs(vspeed) <= 0.5) {
        // The hang at the top of a jump.
        vspeed = 0;
        --jump_hang;
    } else if ((global.stage_type == "Sea" || global.stage_type == "Space") && !baby_dance_go) {
        vspeed = std::min(vspeed + 0.9 * stencyladjust * stepadjust, gravity_speed / 2);
    } else if (riding && !on_fan) {
        if (fly_burg)
            vspeed = std::min(vspeed + 0.3 * stencyladjust * stepadjust, 0.7 * gravity_speed);
        else
            vspeed = std::min(vspeed + 1.7 * stencyladjust * stepadjust, gravity_speed);
    } else if (wall_slide_left || wall_slide_right) {
        vspeed = std::min(vspeed + a, gravity_speed / 4);
    } else if (on_fan) {
        vspeed = std::max(vspeed - a, -gravity_speed);
    } else {
        vspeed = std::min(vspeed + a, gravity_speed);
    }
    if (vspeed > 0) jumping = false;
}

void kibbet::phase_ground_sensor() {
    sensor_on_ground = ground_sensor_hit;
}

void kibbet::update_eject_landing() {
    if (ride_eject && (on_ground || fly_burg)) user_event(ev_dismount);

    if (ground_check && !on_ground) {
        left_hook = false;
        on_ground = true;
        big_spring = false;
        springing = false;
        can_double_jump = true;
        jump_hang = 0;
        jump_amnesty = 8;
        cannonball = false;
        gravity_on = true;
        if (grunce_rules()) left_touch_is_down = right_touch_is_down = false;
        if (riding) landing_bounce();
        if (!no_ground_puffs) {
            if (fall_timer > 26) {
                // A hard landing: 16 or more falling frames.
                rumble("Thud");
                play_effect(thud_sound);
                shake_camera(0.8);
                const double px = x - 8, py = bbox_bottom();
                for (double dx : {0.0, -32.0, 32.0}) {
                    puff* p = spawn_puff_on_layer(px, py, "Instances", "puff",
                                                  PuffMove{dx, -32, 18, rt::Ease::OutBack});
                    if (p) p->depth = 0;
                }
                if (sprite_index == s_fall_left)
                    show(s_ground_left);
                else if (sprite_index == s_fall_right)
                    show(s_ground_right);
            } else if (fall_timer > 12) {
                play_effect(small_thud_sound);
                rumble("Small Thud");
            }
        }
        fall_timer = 0;
    } else if (!ground_check) {
        on_ground = false;
        if (vspeed > 0)
            fall_timer += stepadjust;
        else
            fall_timer = 0;
    }
    ground_check = false;

    // Jump grace after leaving the ground: only at running speed.
    if (!on_ground && jump_amnesty > 0) {
        if (std::fabs(hspeed) < 14 * stencyladjust)
            jump_amnesty = 0;
        else
            --jump_amnesty;
    }
}

void kibbet::update_buffered_jump() {
    if (jump_touch_timer > 0 && (jump_amnesty > 0 || on_platform)) {
        // A press shortly before touching down jumps now, silently.
        vspeed = std::min(vspeed, -jump_speed);
        jump_amnesty = 0;
        jump_hang = 6;
        jumping = true;
        on_platform = false;
        platform_threshold = 0;
        jump_touch_timer = 0;
    } else if (jump_touch_timer > 0) {
        --jump_touch_timer;
    }
}

void kibbet::update_death_fall() {
    vspeed = std::min(vspeed + 2 * stencyladjust, gravity_speed);
}

void kibbet::phase_camera_lookahead() {
    if (vspeed >= gravity_speed / 2)
        lookahead_threshold = std::min(lookahead_threshold + 1, 128);
    else if (vspeed <= -gravity_speed / 2)
        lookahead_threshold = std::max(lookahead_threshold - 1, -128);
    else
        lookahead_threshold = 0;

    if (lookahead_threshold == 128)
        lookahead = std::min(lookahead + 1, 64.0);
    else if (lookahead_threshold == -128)
        lookahead = std::max(lookahead - 1, -64.0);
    else if (lookahead > 0)
        lookahead = std::max(lookahead - 4, 0.0);
    else if (lookahead < 0)
        lookahead = std::min(lookahead + 4, 0.0);
}

void kibbet::phase_ceiling_wall_timers() {
    if (ceiling_timer > 0) --ceiling_timer;
    if (wall_repel_left_timer > 0) --wall_repel_left_timer;
    if (wall_repel_right_timer > 0) --wall_repel_right_timer;
    if (wall_stick_timer > 0) --wall_stick_timer;
}
