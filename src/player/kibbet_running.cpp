// Horizontal motion: steering sets the speed of the hero's situation at once and letting go brakes it at a
// fixed rate; then the choice of image and facing.
#include "player/kibbet.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

// Moves v toward 0 by step, never past it.
static double toward_zero(double v, double step) {
    if (v > 0) return std::max(v - step, 0.0);
    if (v < 0) return std::min(v + step, 0.0);
    return v;
}

// Reads the touch flags and writes hspeed. With a dialog box open or has_hit_baby set it returns
// early, so hspeed keeps its value and is not braked.
void kibbet::update_steering() {
    if (has_hit_baby || global.dialog_box_open) return;
    if (grunce_rules() && !riding) {
        grunce_steering(); // the alternate hero hops and brakes by its own rules
        return;
    }
    const double run = run_speed;
    // Serves twice: as the extra speed of steering in the air and as the braking step per call
    // once no side is steered.
    const double a = 2 * stencyladjust * stepadjust;
    // A side whose wall_repel timer is running counts as not held, so the hero brakes or follows
    // the other side. With both held, left wins, as it is tested first.
    const bool steer_left = left_touch_is_down && wall_repel_left_timer == 0;
    const bool steer_right = right_touch_is_down && wall_repel_right_timer == 0;

    if (steer_left) {
        if (big_spring && !on_platform && std::fabs(hspeed) > run + 2 * stencyladjust) {
            // Momentum of a hard launch: steering against the flight brakes it, along it barely.
            if (hspeed > -run) hspeed = std::max(hspeed - 0.8 * stencyladjust * stepadjust, -run);
            // With run 10 and both adjust factors 1, a flight at 20 drops to 19.2 by the line
            // above and skips this one; a flight at -20 skips that one and eases to -19.7 here.
            if (hspeed < run) hspeed = std::min(hspeed + 0.3 * stencyladjust * stepadjust, run);
        } else {
            // The launch is over: from now on steering sets the speed outright, and letting go
            // brakes by a instead of the weaker launch step.
            big_spring = false;
            if (on_ground || (on_platform && !riding)) {
                // With run 10, walking along with the belt gives -18 and against it -1, so the
                // hero still creeps forward. The platform offset is left out on belts.
                if (on_conveyor_left)
                    hspeed = -1.8 * run;
                else if (on_conveyor_right)
                    hspeed = -0.1 * run;
                else
                    hspeed = platform_x_speed_offset - run;
            } else if (riding && !burgy) {
                hspeed = -1.5 * run;
            } else if (in_quicksand) {
                hspeed = -0.05 * run;
            } else if (climbing || in_bubble) {
                hspeed = -0.5 * run;
            } else {
                hspeed = platform_x_speed_offset - (run + a);
            }
        }
    } else if (steer_right) {
        if (big_spring && !on_platform && std::fabs(hspeed) > run + a) {
            if (hspeed < run) hspeed = std::min(hspeed + 0.8 * stencyladjust * stepadjust, run);
            if (hspeed > -run) hspeed = std::max(hspeed - 0.3 * stencyladjust * stepadjust, -run);
        } else {
            big_spring = false;
            // Unlike steering left, a rider standing on the ground takes the riding speed here.
            if ((on_ground || on_platform) && !riding) {
                if (on_conveyor_left)
                    hspeed = 0.1 * run;
                else if (on_conveyor_right)
                    hspeed = 1.8 * run;
                else
                    hspeed = platform_x_speed_offset + run;
            } else if (riding) {
                hspeed = (fly_burg ? 1.35 : 1.5) * run;
            } else if (in_quicksand) {
                hspeed = 0.05 * run;
            } else if (climbing || in_bubble) {
                hspeed = 0.5 * run;
            } else {
                hspeed = platform_x_speed_offset + (run + a);
            }
        }
    } else if (big_spring) {
        // A launch coasts: with the adjust factors at 1, a speed of 20 takes 67 calls to reach 0
        // here, but 10 with the normal step of 2.
        hspeed = toward_zero(hspeed, 0.3 * stencyladjust * stepadjust);
    } else {
        hspeed = toward_zero(hspeed, a);
    }
}

// Depends on the idle image from phase_image_choice, which on a belt mostly ignores hspeed when it
// picks walking. Otherwise the carried speed would itself start the walk image and so end the
// carry.
void kibbet::phase_conveyor_carry() {
    // A belt carries a standing hero at its own speed.
    if ((on_conveyor_left || on_conveyor_right) &&
        (sprite_index == s_idle_left || sprite_index == s_idle_right))
        hspeed = conveyor_speed_offset;
}

void kibbet::phase_image_choice() {
    clamp_at_last_frame = false;
    // Images for riding, the bubble and the tube come from phase_mount_bubble_images. Returning
    // here also leaves clamp_at_last_frame false.
    if (exit_burg || riding || in_bubble || wall_slide_left || wall_slide_right || in_tube) return;

    const rt::SpriteId s = sprite_index;
    if (!grunce_rules() && !wuzzo_rules()) {
        const bool loops = s == s_spin || s == s_flip_left || s == s_flip_right || s == s_walk_left ||
                           s == s_walk_right || s == s_idle_left || s == s_idle_right ||
                           s == s_under_ground || s == s_climb_left || s == s_climb_right ||
                           s == s_climb_left_idle || s == s_climb_right_idle || s == s_struggle;
        clamp_at_last_frame = !loops;
    }
    const bool alive = !dead;
    const bool at_last_frame = image_index >= image_number() - 1;
    // True means the landing image is in charge and the caller must leave it alone. On its last
    // frame it becomes idle on the same side, still returning true, so walking starts on the next
    // call at the earliest.
    auto squash_to_idle = [&] {
        if ((s == s_ground_left || s == s_ground_right) && at_last_frame) {
            sprite_index = s == s_ground_left ? s_idle_left : s_idle_right;
            image_index = 0;
            return true;
        }
        return s == s_ground_left || s == s_ground_right;
    };

    if (cannonball && alive) {
        show_keep_frame(s_spin);
    } else if (in_quicksand && y > quicksand_y - 12 && alive) {
        // With quicksand_y at 300 this image starts once y passes 288; until then the later cases
        // choose.
        show_keep_frame(s_struggle);
    } else if (climbing && alive) {
        if (hspeed < 0) {
            facing_right = false;
            show_keep_frame(on_hook ? s_climb_left_idle : s_climb_left);
        } else if (hspeed > 0) {
            facing_right = true;
            show_keep_frame(on_hook ? s_climb_right_idle : s_climb_right);
        } else {
            show_keep_frame(facing_right ? s_climb_right_idle : s_climb_left_idle);
        }
    } else if (has_entered && alive && !exit_animation && !global.dialog_box_open) {
        if (!squash_to_idle()) {
            const bool conveyor = on_conveyor_left || on_conveyor_right;
            // On a belt hspeed can be the belt's own, so only the touches turn the hero there.
            if (!conveyor) {
                if (hspeed > 0)
                    facing_right = true;
                else if (hspeed < 0)
                    facing_right = false;
            } else {
                if (right_touch_is_down)
                    facing_right = true;
                else if (left_touch_is_down)
                    facing_right = false;
            }
            if (on_ground || jump_amnesty > 0 || on_platform) {
                // The last clause matters only on a belt, where hspeed is otherwise ignored: it
                // lets move_to_baby_position show walking without a touch.
                const bool walk_left =
                    left_touch_is_down || (hspeed < 0 && !conveyor) || (move_to_baby_position && hspeed < 0);
                const bool walk_right =
                    right_touch_is_down || (hspeed > 0 && !conveyor) || (move_to_baby_position && hspeed > 0);
                if (walk_left) {
                    if (!skidding) show(s_walk_left);
                } else if (walk_right) {
                    if (!skidding) show(s_walk_right);
                } else {
                    show(facing_right ? s_idle_right : s_idle_left);
                }
            } else if (vspeed < 0) {
                if (can_double_jump)
                    show(facing_right ? s_jump_right : s_jump_left);
                else
                    show(facing_right ? s_flip_right : s_flip_left);
            } else if (vspeed > 0 && can_double_jump) {
                // A flip plays on until image_index is in frame 9, from 9 up to but not including
                // 10. With can_double_jump false, falling keeps the image it has.
                const bool flipping = s == s_flip_left || s == s_flip_right;
                if (!flipping || static_cast<int>(std::floor(image_index)) == 9)
                    show(facing_right ? s_fall_right : s_fall_left);
            }
        }
    } else if (global.dialog_box_open) {
        if (!grunce_rules()) squash_to_idle();
    }

    if (exit_animation) {
        // Read again, since the branches above may have changed the image after s was taken.
        const rt::SpriteId now = sprite_index;
        if (vspeed > 0 && (now == s_jump_left || now == s_jump_right)) {
            show(now == s_jump_left ? s_fall_left : s_fall_right);
        } else if (vspeed == 0) {
            if (now == s_fall_left || now == s_flip_left)
                show(s_idle_left);
            else if (now == s_fall_right || now == s_flip_right)
                show(s_idle_right);
        }
    }
}

// The shape follows riding and burgy alone, so a change of image or facing does not by itself
// alter it.
void kibbet::phase_collision_shape() {
    // The dad's collision images serve in both modes.
    if (!riding)
        mask_index = mask_normal;
    else if (burgy)
        mask_index = mask_ride;
    else
        mask_index = mask_ride_left;
}
