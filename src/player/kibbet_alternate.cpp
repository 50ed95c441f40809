// The movement rules of the earlier games' alternate heroes, kept by the hero for their possum modes.
// The Grunce (possum mode in the second game's flow) cannot jump: every new direction press is a flapping
// hop, in the air as on the ground. The Wuzzo rules belong to a game value ("kibbet3000") that nothing
// sets, so they are not carried: their fields stay at their defaults.
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SoundName flap_sound("flap");
double toward_zero(double v, double step) {
    if (v > 0) return std::max(v - step, 0.0);
    if (v < 0) return std::min(v + step, 0.0);
    return v;
}
} // namespace

// The wall slide belongs to the Wuzzo rules, which never run.
void kibbet::phase_wall_slide() {}

void kibbet::grunce_input() {
    // left_pressed and right_pressed still hold the previous frame's direction here.
    if ((left_touch_is_down && !left_pressed) || (right_touch_is_down && !right_pressed))
        grunce_can_hop = true;
    const bool held_now = left_touch_is_down || right_touch_is_down;
    const bool held_before = left_pressed || right_pressed;
    // Letting go shortens a fast rise.
    if (!held_now && held_before && vspeed < grunce_jump_y_speed / 2) vspeed = grunce_jump_y_speed / 2;
}

void kibbet::grunce_steering() {
    const bool steer_left = left_touch_is_down && wall_repel_left_timer == 0;
    const bool steer_right = right_touch_is_down && wall_repel_right_timer == 0;
    const double k = stencyladjust * stepadjust;
    if ((steer_left || steer_right) && grunce_can_hop && !dead && !exiting) {
        grunce_can_hop = false;
        hspeed = steer_right ? grunce_jump_x_speed : -grunce_jump_x_speed;
        if (ceiling_timer == 0) vspeed = grunce_jump_y_speed;
        quicksand_immune = true;
        in_quicksand = false;
        quicksand_immune_timer = 2;
        on_ground = false;
        on_platform = false;
        current_platform.reset();
        platform_x_speed_offset = 0;
        platform_pos_x = 0;
        play_effect(flap_sound);
    } else if (steer_left || steer_right) {
        hspeed = toward_zero(hspeed, 0.1 * k);
    } else if (!cannonball && !rt::world().tweens().running(tween)) {
        // A move tween that is still carrying the hero (cannon, tube, mount) is not braked.
        hspeed = toward_zero(hspeed, 0.3 * k);
    }
}

bool kibbet::grunce_ceiling_test(double v) {
    const double cv = std::ceil(v);
    const double head = y - 24 + cv;
    const rt::Box b = box();
    if ((v < 0 && solid_at(b.left, head)) || solid_at(b.right, head)) {
        snap_vertical(v);
        vspeed = 0;
        ceiling_timer = 3;
    }
    return true;
}

void kibbet::phase_alternate_tilt() {
    if (!grunce_rules()) return;
    rt::Entity* g = grunce_sprite.get();
    if (!g) return; // the tilt turns the companion only; the hero itself stays upright
    if (exit_animation || dead || on_ground)
        g->image_angle = 0;
    else if (hspeed > 0 && !riding)
        g->image_angle = -(vspeed * 4);
    else if (hspeed < 0 && !riding)
        g->image_angle = -(360 - vspeed * 4);
}

void kibbet::phase_alternate_ceiling() {
    // Just after a ceiling hit a rise turns into a fall.
    if (grunce_rules() && ceiling_timer > 0 && vspeed < 0) vspeed = -vspeed;
}
