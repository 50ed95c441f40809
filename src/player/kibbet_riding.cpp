// Riding: boarding a mount, its images and the camera's look offsets while riding, the ride's end at a
// `ride_end` marker and the dismount. One ride per life: `get_on_burg` and `ride_ended` never clear.
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/finished_mounts.h"
#include "shared/mounts.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <vector>

namespace {
const rt::SoundName bounce_sound("bounce");
// Moves v toward target by at most step.
double approach(double v, double target, double step) {
    if (v < target) return std::min(v + step, target);
    if (v > target) return std::max(v - step, target);
    return v;
}
} // namespace

void kibbet::dismount() {
    rt::Entity* mount = burgurgular.get();
    if (!riding || !mount) return;
    ride_eject = false;
    riding = false;
    ride_ended = true;
    big_spring = true;
    const double k = stencyladjust;
    vspeed = -72 * k;
    auto& w = rt::world();
    if (!burgy) {
        x = mount->x;
        y -= 32;
        auto* done = w.create<momato_done>(mount->x, mount->y, mount->depth);
        auto* m = mount->as<momato>();
        if (m && m->showing_left()) {
            done->face_left();
            hspeed = -33 * k;
        } else {
            hspeed = 33 * k;
        }
    } else {
        x = mount->x - 15;
        y -= 16;
        hspeed = 33 * k;
        if (fly_burg) {
            fly_burg = false;
            w.audio().stop(flyburg_sound);
            w.create<k4_fly_burgurgular_done>(mount->x, mount->y, mount->depth);
        } else {
            w.create<burgurgular_done>(mount->x, mount->y, mount->depth);
        }
    }
    mount->destroy();
    burgurgular.reset();
}

void kibbet::landing_bounce() {
    // Momato bounces its rider up again at every landing.
    auto* m = burgurgular.get() ? burgurgular->as<momato>() : nullptr;
    if (!m || burgy || ride_ended || ride_eject || hurt) return;
    vspeed = -jump_speed;
    jump_hang = 6;
    on_platform = false;
    current_platform.reset();
    jump_amnesty = 0;
    platform_x_speed_offset = 0;
    platform_pos_x = 0;
    jump_touch_timer = 0;
    m->springing = true;
    m->image_xscale = m->image_yscale = 1;
    rt::world().tweens().scale_to(*m, 1.2, 0.8, 6, rt::Ease::InOutQuad);
    m->alarm[momato::al_end_mount_squash] = 6;
    play_effect(bounce_sound);
}

void kibbet::phase_mount_bubble_images() {
    if (in_tube) show(s_spin);
    if (in_bubble) show(s_struggle);
    if (!riding) return;
    rt::Entity* mount = burgurgular.get();
    if (!burgy) {
        // On Momato the rider and the mount face the way they move.
        auto* m = mount ? mount->as<momato>() : nullptr;
        if (hspeed > 0) {
            show(s_ride_right);
            if (m) m->show_right();
        } else if (hspeed < 0) {
            show(s_ride_left);
            if (m) m->show_left();
        }
    } else if (auto* fly = mount ? mount->as<k4_fly_burgurgular>() : nullptr) {
        if (!ride_eject) fly->show_fly_right();
    }
}

void kibbet::phase_riding_offsets() {
    // The look offsets ease at 1.5 px a frame, but only 0.5 px (and only sideways) on a burglar.
    if (!burgy) {
        riding_look_offset = approach(riding_look_offset, riding_look_target, 1);
        riding_look_y_offset = approach(riding_look_y_offset, riding_look_y_target, 1);
    }
    riding_look_offset = approach(riding_look_offset, riding_look_target, 0.5);
}
