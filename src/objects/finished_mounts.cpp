#include "shared/finished_mounts.h"

#include "level/dialog_box.h"
#include "player/dummy_baby.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName burgurgular_done_hat_sprite("burgurgular_done_hat");
const rt::SpriteName momato_done_left_sprite("momato_done_left");
const rt::SoundName bounce_sound("bounce");
const rt::SoundName star_sound("star");
} // namespace

RT_TYPE(burgurgular_done, finished_mount) {
    t.sprite("burgurgular_done");
}
RT_TYPE(momato_done, finished_mount) {
    t.sprite("momato_done_right");
}
RT_TYPE(k4_fly_burgurgular_done, finished_mount) {
    t.sprite("k4_fly_burgurgular_done");
}
RT_TYPE(burgurgular_dead, fallen_mount) {
    t.sprite("burgurgular_dead");
}
RT_TYPE(k4_fly_burgurgular_dead, fallen_mount) {
    t.sprite("k4_fly_burgurgular_dead");
}
RT_TYPE(momato_dead, rt::Entity) {
    t.sprite("momato_dead");
}
RT_TYPE(burgurgular_hat, rt::Entity) {
    t.sprite("burgurgular_hat");
}
RT_TYPE(burgurgular_hat_x, rt::Entity) {
    t.sprite("burgurgular_hat_x");
}

const char* const burgurgular_done_dialog =
    "Well, that was a ride.|It was! Thanks for the lift.|Keep the hat in mind next time.|"
    "I will. Where are you off to?|Home, the long way round. See you!";

namespace {
constexpr int al_spring_back = 2;
}

void finished_mount::on_step() {
    // A hero falling onto the finished form is thrown up like by a spring.
    for (kibbet* k : rt::world().all<kibbet>()) {
        if (k->vspeed <= 0 || !box().overlaps(k->box())) continue;
        k->vspeed = 0;
        if (springing) continue;
        k->vspeed = -72 * global.stencyladjust;
        k->springing = true;
        k->can_double_jump = true;
        springing = true;
        play_effect(bounce_sound);
        rumble("Spring");
        image_xscale = image_yscale = 1;
        rt::world().tweens().scale_to(*this, 1.2, 0.8, 6, rt::Ease::InOutQuad);
        alarm[al_spring_back] = 6;
    }
}

void finished_mount::on_alarm(int n) {
    if (n != al_spring_back) return;
    rt::world().tweens().scale_to(*this, 1, 1, 18, rt::Ease::OutBounce);
    springing = false;
}

void momato_done::face_left() {
    facing_left = true;
    sprite_index = rt::sprites().require(momato_done_left_sprite);
}

void burgurgular_done::show_with_hat() {
    sprite_index = rt::sprites().require(burgurgular_done_hat_sprite);
}
bool burgurgular_done::showing_with_hat() const {
    return sprite_index == rt::sprites().find(burgurgular_done_hat_sprite);
}

void burgurgular_done::on_alarm(int n) {
    if (n == al_open_dialog) {
        if (global.possum_mode) {
            send_mount_away();
        } else if (!dialog_complete) {
            dialog_complete = true;
            dialog_box::open(*this, burgurgular_done_dialog, "boss1", "kibbet");
        }
    } else if (n == al_check_left_view) {
        // Completes the level once he has walked out of the view on the left.
        if (showing_with_hat() && x < global.camerax - sprite_width()) {
            if (kibbet* k = rt::world().first<kibbet>()) k->user_event(kibbet::ev_complete_level);
            return;
        }
        alarm[al_check_left_view] = 6;
    } else {
        finished_mount::on_alarm(n);
    }
}

void burgurgular_done::on_user(int n) {
    if (n == ev_send_mount_away) send_mount_away();
}

void burgurgular_done::send_mount_away() {
    if (walking_away) return;
    walking_away = true;
    show_with_hat();
    hspeed = -40 * global.stencyladjust;
    alarm[al_check_left_view] = 6;
}

void fallen_mount::on_create() {
    vspeed = -10 * global.stencyladjust;
}

void fallen_mount::on_step() {
    const double k = global.stencyladjust;
    vspeed = std::min(vspeed + 2 * k * global.stepadjust, 22 * k);
    if (y > global.cameray + global.screen_height + sprite_height()) destroy();
}

void burgurgular_hat::on_step() {
    burgurgular_hat_x* carrier = rt::world().first<burgurgular_hat_x>();
    if (!carrier) return;
    x = carrier->x;
    if (!go) return;
    vspeed += 0.3;
    if (y + vspeed >= carrier->y) {
        y = carrier->y;
        vspeed = 0;
    }
}

void burgurgular_hat::on_alarm(int n) {
    if (n == al_set_hat_goal) {
        go = true;
        if (kibbet* k = rt::world().first<kibbet>()) {
            k->baby = rt::world().create<dummy_baby>(k->x - 64, k->y, k->depth);
            k->dummy_baby = true;
        }
    } else if (n == al_burst_hat) {
        rumble("Star");
        flash_screen();
        play_effect(star_sound);
        const double dx[4] = {-1, 1, -1, 1}, dy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
            spawn_puff(x, y, depth, "puff_star", PuffMove{dx[i] * 32, dy[i] * 32, 18, rt::Ease::OutBack});
        if (burgurgular_done* done = rt::world().first<burgurgular_done>()) {
            done->show_with_hat();
            done->alarm[burgurgular_done::al_open_dialog] = 30;
        }
        destroy();
    }
}

// --- the hero's contact: the burglar's hat is the goal ----------------------------------------------------

namespace {
void touch_burgurgular_hat(kibbet& k, rt::Entity& other) {
    if (k.has_hit_baby || k.exiting) return;
    auto& w = rt::world();
    other.alarm[burgurgular_hat::al_set_hat_goal] = 6;
    k.stop_level_timer_if_timed();
    global.stage_clear = true;
    k.has_hit_baby = true;
    k.exiting = true;
    k.left_touch_is_down = k.right_touch_is_down = false;
    burgurgular_done* done = w.first<burgurgular_done>();
    if (done) done->depth = other.depth - 1;
    play_effect(bounce_sound);
    if (done)
        for (burgurgular_hat_x* carrier : w.all<burgurgular_hat_x>())
            w.tweens().move_to(*carrier, done->x, done->bbox_top() - 4, 72, rt::Ease::InOutQuad);
    other.vspeed = -50 * k.stencyladjust;
    w.tweens().angle_to(other, -720, 30, rt::Ease::InOutCubic);
    other.alarm[burgurgular_hat::al_burst_hat] = 72;
    k.hspeed = 0;
    k.vspeed = 0;
    k.move_to_baby_position = true;
    k.baby_x_pos = k.x;
    if (done) {
        k.exit_camera_y = done->y;
        k.exit_camera_x = done->x + done->sprite_width() / 2 - 64;
    } else {
        k.exit_camera_x = k.x;
        k.exit_camera_y = k.y;
    }
    k.frame_exit();
    k.ending_jump(0);
}
const kibbet_contact contact_burgurgular_hat = kibbet_contact::with<burgurgular_hat>(&touch_burgurgular_hat);
} // namespace
