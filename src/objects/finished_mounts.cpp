/*
 * Handles the mounts at a level's end: finished forms that act as springs, fallen forms that drop
 * out of view, and the hat that serves as the goal. Touching the hat freezes the hero, sends the
 * hat's carrier to the finished burglar and sets the hat's alarms. When the hat bursts, the
 * burglar gets his hatted look, talks, and walks off to the left, which completes the level.
 * Without a burglar the hat completes it itself. Subclasses that override the step or the alarm
 * pass the rest on to the common base, or the spring would stop working.
 */
#include "shared/finished_mounts.h"

#include "level/conversations.h"
#include "level/dialog_box.h"
#include "player/dummy_baby.h"
#include "player/hero.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/log.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName burgurgular_done_hat_sprite("burgurgular_done_hat");
const rt::SpriteName burgurgular_done_idle_hat_sprite("burgurgular_done_idle_hat");
const rt::SpriteName star_puff_sprite("puff_star");
// The first boss's debris, which the fallen burglars throw (built with the bosses).
const rt::LateType boss1_glasses_type("boss1_glasses");
const rt::LateType boss1_shoe_type("boss1_shoe");
const rt::LateType boss1_hat_type("boss1_hat");

// A debris piece thrown with a start speed, when its kind exists.
void throw_debris(const rt::LateType& kind, double x, double y, double depth, double vspeed, double hspeed) {
    const rt::TypeInfo* t = kind.find();
    if (!t) return;
    rt::Entity* e = rt::world().create(*t, x, y, depth);
    e->vspeed = vspeed;
    e->hspeed = hspeed;
}
const rt::SpriteName momato_done_left_sprite("momato_done_left");
const rt::SoundName bounce_sound("bounce");
const rt::SoundName star_get_sound("star_get");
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

// --- the spring of every finished form ---------------------------------------------------------------

void finished_mount::on_step() {
    // A hero falling onto the finished form is thrown up like by a spring; in the squash he is only stopped.
    for (rt::Entity* k : rt::world().all(hero_type())) {
        // A hero who is rising or standing still passes through untouched; only a downward speed
        // counts as landing on the form.
        if (k->vspeed <= 0 || !box().overlaps(k->box())) continue;
        k->vspeed = 0;
        // This comes after the speed is cleared, so during the squash a hero is stopped but not
        // thrown.
        if (springing) continue;
        springing = true;
        spring_hero(*k, -72 * global.stencyladjust);
        play_effect(bounce_sound);
        rumble("Spring");
        // An earlier bounce back may still be running, so the squash starts again from full size.
        image_xscale = image_yscale = 1;
        rt::world().tweens().scale_to(*this, 1.2, 0.8, 6, rt::Ease::InOutQuad);
        // Six frames, the length of the squash, so the bounce back begins where it ends.
        alarm[al_spring_back] = 6;
    }
}

void finished_mount::on_alarm(int n) {
    if (n != al_spring_back) return;
    rt::world().tweens().scale_to(*this, 1, 1, 18, rt::Ease::OutBounce);
    // Cleared as the 18-frame recovery starts, not when it ends, so the form can throw a hero
    // again while it is still wobbling.
    springing = false;
}

// --- the finished forms ------------------------------------------------------------------------------

void momato_done::on_create() {
    // Looked up once and kept, since on_step compares against it on every frame.
    left_ = rt::sprites().require(momato_done_left_sprite);
}

void momato_done::face_left() {
    facing_left = true;
    sprite_index = left_;
}

void momato_done::on_step() {
    // Once turned left he stays so, even if something else sets his sprite.
    if (facing_left && sprite_index != left_) sprite_index = left_;
    finished_mount::on_step();
}

void k4_fly_burgurgular_done::on_create() {
    alarm[al_hover] = 6;
}

void k4_fly_burgurgular_done::on_alarm(int n) {
    if (n == al_hover) {
        // The move takes 24 of the alarm's 30 frames, which leaves a pause of six at each end. The
        // direction flips each time, so two moves bring him back to the same height.
        rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
        up = !up;
        alarm[al_hover] = 30;
        return;
    }
    finished_mount::on_alarm(n);
}

void burgurgular_done::on_create() {
    idle_hat_ = rt::sprites().require(burgurgular_done_idle_hat_sprite);
    walk_hat_ = rt::sprites().require(burgurgular_done_hat_sprite);
    alarm[al_check_left_view] = 6;
}

void burgurgular_done::show_idle_with_hat() {
    sprite_index = idle_hat_;
}
bool burgurgular_done::walking_with_hat() const {
    // The sprite itself is the state: the walk counts as begun once send_mount_away has set it.
    return sprite_index == walk_hat_;
}

void burgurgular_done::on_alarm(int n) {
    if (n == al_open_dialog) {
        // open_hat_talk: the thank-you, once (none in possum mode: he walks off at once).
        if (global.possum_mode) {
            send_mount_away();
        } else if (!dialog_complete) {
            // Set before the box opens, so a second ring of this alarm cannot start the talk
            // again. Outside possum mode the walk then waits for the ev_send_mount_away event.
            dialog_complete = true;
            const Conversation c = read_conversation("burgurgular_done");
            dialog_box::open(*this, c.text, c.character_1, c.character_2);
        }
    } else if (n == al_check_left_view) {
        // Completes the level once, when he has walked out of the view on the left.
        if (!exit_time && walking_with_hat() && x < global.camerax - sprite_width()) {
            // The limit is a full sprite width past the edge: with the camera at 500 and a width
            // of 64 he must be left of 436. The flag keeps the event from being sent again by the
            // next check, six frames later.
            exit_time = true;
            if (kibbet* k = rt::world().first<kibbet>()) k->user_event(kibbet::ev_complete_level);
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
    walking_away = true;
    sprite_index = walk_hat_;
    hspeed = -40 * global.stencyladjust;
}

// --- the fallen forms --------------------------------------------------------------------------------

void fallen_mount::on_create() {
    const double k = global.stencyladjust;
    vspeed = -10 * k;
    // This is the top falling speed, not an acceleration; on_step adds to vspeed until it gets
    // there. With both adjust factors at 1, the climb from -10 to 22 in steps of 2 takes 16
    // frames.
    gravity_speed = 22 * k;
    alarm[al_start_blink] = 36;
    // The blink alarm runs from the start but changes nothing until al_start_blink sets flash
    // after 36 frames.
    alarm[al_blink] = 3;
    // Glasses and shoes fly off; the flying burglar loses his hat too.
    throw_debris(boss1_glasses_type, x + 10, y + 42, depth - 1, -90 * k, 0);
    // The vertical speed comes before the horizontal one. The two shoes part to the left and
    // right, one a depth step below the body's and one above.
    throw_debris(boss1_shoe_type, x + 12, y + 70, depth - 1, -50 * k, -10 * k);
    throw_debris(boss1_shoe_type, x + 46, y + 70, depth + 1, -50 * k, 10 * k);
    if (is<k4_fly_burgurgular_dead>())
        if (const rt::TypeInfo* t = boss1_hat_type.find()) {
            rt::Entity* hat = rt::world().create_on_layer(*t, x + 38, y + 16, "FrontTop");
            hat->vspeed = -90 * k;
        }
}

void fallen_mount::on_step() {
    vspeed = std::min(vspeed + 2 * global.stencyladjust * global.stepadjust, gravity_speed);
    // Goes once its top has passed the lower edge of the view.
    if (y > global.cameray + global.screen_height) destroy();
}

void fallen_mount::on_alarm(int n) {
    if (n == al_start_blink) {
        flash = true;
    } else if (n == al_blink) {
        if (flash) flash_on = !flash_on;
        alarm[al_blink] = 3;
    }
}

void fallen_mount::on_draw(rt::Canvas& c) {
    // flash_on hides the image, so a blinking mount is out of sight for three frames and shown for
    // three.
    if (!flash_on) draw_self(c);
}

// --- the hat -----------------------------------------------------------------------------------------

void burgurgular_hat::on_create() {
    // The carrier is a separate entity that can be tweened along the way to the burglar while the
    // hat keeps its own height and fall above it.
    hat_x = rt::world().create<burgurgular_hat_x>(x, y, depth);
}

void burgurgular_hat::on_destroy() {
    if (burgurgular_hat_x* carrier = hat_x.get()) carrier->destroy();
}

void burgurgular_hat::on_step() {
    burgurgular_hat_x* carrier = hat_x.get();
    if (!carrier) return;
    // Follows the carrier sideways even before go is set; only the fall below waits for it.
    x = carrier->x;
    if (!go) return;
    // Falls onto the carrier (a fixed 0.3 px per frame more each frame), then rests on it.
    if (y < carrier->y) {
        vspeed += 0.3;
    } else {
        vspeed = 0;
        // Takes back the last step's overshoot, so the hat sits exactly on the carrier, also while
        // that is still moving.
        y = carrier->y;
    }
}

void burgurgular_hat::on_alarm(int n) {
    auto& w = rt::world();
    if (n == al_set_hat_goal) {
        go = true;
        if (kibbet* k = w.first<kibbet>()) {
            auto* goal = w.create<dummy_baby>(k->x - 64, k->y, k->depth);
            goal->visible = false;
            k->baby = goal;
            k->dummy_baby = true;
        }
    } else if (n == al_burst_hat) {
        rumble("Star");
        flash_screen();
        play_effect(star_get_sound);
        const double h = sprite_height();
        const double moves[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
        for (const auto& m : moves)
            spawn_puff_on_layer(x + h / 2 - 8, y + h / 2 - 8, "Instances", star_puff_sprite,
                                PuffMove{m[0], m[1], 18, rt::Ease::OutBack})
                ->depth = 0;
        bool crowned = false;
        for (burgurgular_done* done : w.all<burgurgular_done>()) {
            done->show_idle_with_hat();
            // Leaves the burglar standing with his hat for 30 frames before the talk opens, or
            // before he walks off in possum mode.
            done->alarm[burgurgular_done::al_open_dialog] = 30;
            crowned = true;
        }
        // With no finished burglar to walk off with it, the hat ends the level itself.
        if (!crowned) {
            rt::debug_log(
                "burgurgular_hat: no burgurgular_done in the room; the level ends without his walk");
            if (kibbet* k = w.first<kibbet>()) k->user_event(kibbet::ev_complete_level);
        }
        // Takes the carrier along through on_destroy.
        destroy();
    }
}

// --- the hero's contact: the burglar's hat is the goal -----------------------------------------------

namespace {
void touch_burgurgular_hat(kibbet& k, rt::Entity& other) {
    // The contact can come again while the hero still overlaps the hat; without this check each
    // one would set the alarms back and the hat would not burst on time.
    if (k.has_hit_baby || k.exiting) return;
    auto& w = rt::world();
    // go is set only after six frames, so the upward kick given below lifts the hat freely before
    // its fall begins.
    other.alarm[burgurgular_hat::al_set_hat_goal] = 6;
    k.stop_level_timer_if_timed();
    global.stage_clear = true;
    k.has_hit_baby = true;
    k.exiting = true;
    k.left_touch_is_down = k.right_touch_is_down = false;
    burgurgular_done* done = w.first<burgurgular_done>();
    for (burgurgular_done* d : w.all<burgurgular_done>())
        d->depth = other.depth - 1;
    play_effect(bounce_sound);
    // The carrier's 72 frames match the burst alarm below, so the hat arrives above the burglar's
    // head as it bursts. With no burglar the carrier stays where it is and the hat drops back onto
    // it.
    if (done)
        for (burgurgular_hat_x* carrier : w.all<burgurgular_hat_x>())
            w.tweens().move_to(*carrier, done->x, done->bbox_top() - 4, 72, rt::Ease::InOutQuad);
    other.vspeed = -50 * k.stencyladjust;
    // Two full turns backwards, finished well before the burst.
    w.tweens().angle_to(other, -720, 30, rt::Ease::InOutCubic);
    other.alarm[burgurgular_hat::al_burst_hat] = 72;
    k.hspeed = 0;
    k.vspeed = 0;
    k.move_to_baby_position = true;
    // The place to move to is the hero's own x, so he stays where he touched the hat.
    k.baby_x_pos = k.x;
    if (done) {
        k.exit_camera_y = done->y;
        // Aims 64 px left of the burglar's middle: at x 400 and 64 px wide that is 368.
        k.exit_camera_x = done->x + done->sprite_width() / 2 - 64;
    } else {
        k.exit_camera_x = k.x;
        k.exit_camera_y = k.y;
    }
    // The last two calls come once the speeds, the flags and the exit camera point are all set.
    k.frame_exit();
    k.ending_jump(0);
}
const kibbet_contact contact_burgurgular_hat = kibbet_contact::with<burgurgular_hat>(&touch_burgurgular_hat);
} // namespace
