/*
 * Moves the view after the hero or a peek point and keeps it near the box spanned by the active
 * zone's markers. Creation looks up the markers of all four zones once and snaps onto the hero.
 * From then on each step picks the box, eases real_x and real_y toward the target of the previous
 * step, adds shake to get x and y, and only then computes the next target. While global.gameover
 * is set, easing and targeting stop. The contact handlers at the end change the zone and the
 * hero's riding look target, not the camera's position.
 */
#include "player/camera.h"

#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

RT_TYPE(camera0_boundary, camera_marker) {
    t.sprite("camera_boundary");
}
RT_TYPE(camera1_boundary, camera_marker) {
    t.sprite("camera_boundary");
    t.field("mobile_adjust", &camera1_boundary::mobile_adjust, 0.0);
}
RT_TYPE(camera2_boundary, camera_marker) {
    t.sprite("camera_boundary");
}
RT_TYPE(camera3_boundary, camera_marker) {
    t.sprite("camera_boundary");
}
RT_TYPE(camera_swap, camera_marker) {
    t.sprite("camera_trigger");
    t.field("camera_number", &camera_swap::camera_number, 2.0);
}
RT_TYPE(camera_look_up, camera_swap) {
    t.sprite("camera_trigger");
    t.field("camera_number", &camera_swap::camera_number, 2.0);
    t.field("amount", &camera_look_up::amount, -100.0);
}
RT_TYPE(camera_look_down, camera_swap) {
    t.sprite("camera_trigger");
    t.field("camera_number", &camera_swap::camera_number, 2.0);
}
RT_TYPE(camera_look_normal, camera_marker) {
    t.sprite("camera_trigger");
}
RT_TYPE(camera_peek_point, rt::Entity) {}
RT_TYPE(camera, rt::Entity) {}

void camera1_boundary::on_create() {
    // A mobile_adjust of 2 lowers the marker 64 px; zero or negative values leave it in place.
    if (global.mobile && mobile_adjust > 0) y += mobile_adjust * 32;
}

// --- the peek point --------------------------------------------------------------------------------------

void camera_peek_point::on_create() {
    global.camera_peek = true;
    target_x = target_y = 0;
    lookahead = 0;
}

void camera_peek_point::on_user(int n) {
    if (n != 0) return;
    rt::world().tweens().move_to(*this, target_x, target_y, 60, rt::Ease::InOutQuad);
    // The outward glide takes 60 of these 156 frames, which leaves a hold of 96 at the target.
    alarm[0] = 156;
}

void camera_peek_point::on_alarm(int n) {
    if (n == 0) {
        if (const kibbet* hero = rt::world().first<kibbet>())
            rt::world().tweens().move_to(*this, hero->x, hero->y, 60, rt::Ease::InOutQuad);
        // Set even when no hero is found, so the peek still ends; 63 frames let the 60-frame glide
        // finish before the flag drops.
        alarm[1] = 63;
    } else if (n == 1) {
        global.camera_peek = false;
        destroy();
    }
}

// --- the camera ------------------------------------------------------------------------------------------

namespace {

// The hero that created this camera: the one still without a camera (it is being created).
kibbet* creating_hero() {
    kibbet* found = nullptr;
    // Relies on the hero's camera_target still being unset while its camera is created. If several
    // heroes lack one, the last in the list wins; if none does, the result is null.
    for (kibbet* k : rt::world().all<kibbet>())
        if (!k->camera_target) found = k;
    return found;
}

// The extreme markers of one zone, among its own markers only; ties keep the first one found.
template <class Marker> camera::ZoneMarkers find_zone() {
    camera::ZoneMarkers z;
    const rt::Entity *top = nullptr, *bottom = nullptr, *left = nullptr, *right = nullptr;
    // One marker may serve several sides. The four pointers are set together, so testing top alone
    // later tells whether the zone has markers.
    for (Marker* m : rt::world().all<Marker>()) {
        if (!top || m->y < top->y) top = m;
        if (!bottom || m->y > bottom->y) bottom = m;
        if (!left || m->x < left->x) left = m;
        if (!right || m->x > right->x) right = m;
    }
    z.top = const_cast<rt::Entity*>(top);
    z.bottom = const_cast<rt::Entity*>(bottom);
    z.left = const_cast<rt::Entity*>(left);
    z.right = const_cast<rt::Entity*>(right);
    return z;
}

} // namespace

bool camera::limits(double& left, double& right, double& top, double& bottom) const {
    const rt::Entity *l = camera_left.get(), *r = camera_right.get(), *t = camera_top.get(),
                     *b = camera_bottom.get();
    // One missing marker is enough to drop the whole box. All four outputs are filled on either
    // path, so callers can ignore the result.
    if (!l || !r || !t || !b) {
        // No markers for this box: the room's edges bound the view.
        const rt::World& w = rt::world();
        left = 0;
        top = 0;
        right = w.room_width();
        bottom = w.room_height();
        return false;
    }
    left = l->x + 16;
    right = r->x + 16;
    top = t->y + 16;
    bottom = b->y + 16;
    return true;
}

void camera::on_create() {
    rt::World& w = rt::world();
    // 1.
    camera_number = static_cast<int>(global.camera_boundary_number);
    exit_camera = false;
    exit_camera_x = exit_camera_y = 0;
    long_shake = false;
    // 2.
    zones[0] = find_zone<camera0_boundary>();
    zones[1] = find_zone<camera1_boundary>();
    zones[2] = find_zone<camera2_boundary>();
    zones[3] = find_zone<camera3_boundary>();
    // 3. Zone 1's box at first, whatever the zone; the first step switches to the active one.
    kibbet* hero = creating_hero();
    follow = hero;
    player = hero;
    camera_top = zones[1].top;
    camera_bottom = zones[1].bottom;
    camera_left = zones[1].left;
    camera_right = zones[1].right;
    // 4.
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    w.view().width = static_cast<int>(camera_width);
    w.view().height = static_cast<int>(camera_height);
    // 5. Snap onto the hero.
    const double W = camera_width, H = camera_height;
    double left, right, top, bottom;
    limits(left, right, top, bottom);
    const double px = hero ? hero->x : x, py = hero ? hero->y : y;
    const double ph = hero ? hero->hspeed : 0;
    // Keeping the centre half a screen inside each limit keeps the view's edges in the box: with W
    // 960 and limits 16 and 2016 it stays within 496 to 1536.
    xTo = std::max(std::min(px + 20 * ph, right - W / 2), left + W / 2);
    yTo = std::max(std::min(py, bottom - H / 2), top + H / 2);
    x = real_x = xTo;
    y = real_y = yTo;
    // 6.
    shakePower = 5;
    shakeValue = 0;
    w.view().x = x - W / 2;
    w.view().y = y - H / 2;
    publish();
}

void camera::on_step() {
    rt::World& w = rt::world();
    const double W = camera_width, H = camera_height;
    kibbet* hero = player.get();

    // 1. What to follow.
    rt::Entity* peek = global.camera_peek ? w.first<camera_peek_point>() : nullptr;
    follow = peek ? peek : static_cast<rt::Entity*>(hero);

    if (!global.gameover) {
        // a. The active box. A zone without markers keeps the box in use.
        if (camera_number >= 0 && camera_number <= 3 &&
            zones[static_cast<std::size_t>(camera_number)].found()) {
            const ZoneMarkers& z = zones[static_cast<std::size_t>(camera_number)];
            camera_top = z.top;
            camera_bottom = z.bottom;
            camera_left = z.left;
            camera_right = z.right;
        }
        // b. A zone narrower than the screen is widened by moving its side markers apart.
        if (rt::Entity* l = camera_left.get())
            if (rt::Entity* r = camera_right.get()) {
                const double span = r->x - l->x;
                // Without this the left and right clamps below would cross. Two markers 800 px
                // apart on a 960 px screen each move out by 80 px, and they keep the new
                // positions, so later steps leave them alone.
                if (span < global.screen_width) {
                    const double half = std::ceil((global.screen_width - span) / 2);
                    r->x += half;
                    l->x -= half;
                }
            }
        // c.
        if (long_shake) shakeValue = 0.8;
        // Must come after the long_shake line, so that an open dialog wins and stops the shaking.
        if (global.dialog_box_open) shakeValue = 0;
        // d.
        const double a = shakeValue * shakeValue * shakePower;
        // e. Ease toward the target found in the previous frame.
        real_x += (xTo - real_x) / 8;
        // Vertical easing is half as fast: a gap of 80 px closes by 5 px in this step, against 10
        // px sideways.
        real_y += (yTo - real_y) / 16;
        // f.
        x = real_x + w.random().random_range(-a, a);
        // Shake goes into x and y only; real_x and real_y stay free of it, so the random offsets
        // never build up. With shakePower 5, a shakeValue of 2 gives up to 2 * 2 * 5 = 20 px each
        // way.
        y = real_y + w.random().random_range(-a, a);
        // g. The new target.
        if (exit_camera) {
            xTo = exit_camera_x;
            // The exit view is bounded by the room, not by the zone's markers: in a 2000 px room
            // with W 960 the centre stays within 480 to 1520.
            if (xTo < W / 2)
                xTo = W / 2;
            else if (xTo > w.room_width() - W / 2)
                xTo = w.room_width() - W / 2;
            yTo = exit_camera_y;
            if (yTo < H / 2)
                yTo = H / 2;
            else if (yTo > w.room_height() - H / 2)
                yTo = w.room_height() - H / 2;
        } else if (rt::Entity* f = follow.get()) {
            double left, right, top, bottom;
            limits(left, right, top, bottom);
            const double offset = hero ? hero->riding_look_offset : 0;
            double yoffset = 0;
            if (hero && hero->in_bubble)
                yoffset = 80;
            else if (hero && hero->riding && !hero->fly_burg)
                yoffset = 80 + hero->riding_look_y_offset;
            double look = 0;
            if (const auto* k = f->as<kibbet>())
                look = k->lookahead;
            else if (const auto* p = f->as<camera_peek_point>())
                look = p->lookahead;
            // The offset and the look-ahead count twice where no limit applies.
            xTo = std::min(f->x + 4 * f->hspeed * global.stencyladjust + offset, right - W / 2);
            // A hero standing at 1000 with an offset of 30 and no limit near gives 1030 above and
            // 1060 here. The left limit is applied last, so it wins over the right one.
            xTo = std::max(xTo + offset, left + W / 2);
            yTo = std::min(f->y + look, bottom - H / 2);
            yTo = std::max(yTo + look, top + H / 2);
            // Added after both clamps, so the limits do not cut this offset.
            yTo += yoffset;
        }
        // h.
        w.view().x = x - W / 2;
        w.view().y = y - H / 2;
    } else {
        // Over: the view stands still; only the shake moves what is published.
        const double a = shakeValue * shakeValue * shakePower;
        x = real_x + w.random().random_range(-a, a);
        y = real_y + w.random().random_range(-a, a);
    }
    publish();
    if (shakeValue > 0) shakeValue -= 0.1;
}

void camera::publish() {
    // Takes x and y with the shake included and writes just these two globals; the world's view is
    // set separately, by on_create and by on_step while the game is not over.
    global.camerax = x - camera_width / 2;
    global.cameray = y - camera_height / 2;
}

void camera::on_draw(rt::Canvas&) {} // the camera itself draws nothing

// --- the hero's contacts: zone triggers and look offsets -----------------------------------------------

namespace {
bool camera_triggers_off(const kibbet& k) {
    return k.dead || global.gameover || k.exiting;
}
void touch_camera_swap(kibbet& k, rt::Entity& other) {
    if (camera_triggers_off(k)) return;
    k.set_camera_zone(static_cast<int>(static_cast<camera_swap&>(other).camera_number));
}
void touch_camera_look_up(kibbet& k, rt::Entity& other) {
    if (camera_triggers_off(k)) return;
    k.riding_look_y_target = static_cast<camera_look_up&>(other).amount;
}
void touch_camera_look_normal(kibbet& k, rt::Entity&) {
    if (camera_triggers_off(k)) return;
    k.riding_look_y_target = 0;
}
const kibbet_contact contact_camera_swap = kibbet_contact::with<camera_swap>(&touch_camera_swap);
const kibbet_contact contact_camera_look_up = kibbet_contact::with<camera_look_up>(&touch_camera_look_up);
const kibbet_contact contact_camera_look_normal =
    kibbet_contact::with<camera_look_normal>(&touch_camera_look_normal);
} // namespace

void shake_camera(double strength) {
    // Unless the game is over, the next step replaces this with 0.8 under long_shake, or with 0
    // while a dialog is open.
    for (camera* c : rt::world().all<camera>())
        c->shakeValue = strength;
}
