// Captures that take the hero out of the player's hands for a while: the barrel cannon (swallow, hold,
// shoot along the barrel), the tube network (node to node at 10 px a frame) and the big bubble (float up
// until it pops).
#include "objects/barrel_cannon.h"
#include "objects/big_bubble.h"
#include "objects/tubes.h"
#include "player/bubble_overlay.h"
#include "player/kibbet.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const kibbet_contact contact_cannon_sensor("cannon_sensor", &kibbet::touch_cannon_sensor);
const kibbet_contact contact_tube("tube", &kibbet::touch_tube);
const kibbet_contact contact_tube_exit("tube_exit", &kibbet::touch_tube_exit);
const kibbet_contact contact_big_bubble("big_bubble", &kibbet::touch_big_bubble);

barrel_cannon* cannon_of(const rt::Ref<rt::Entity>& ref) {
    rt::Entity* e = ref.get();
    return e ? e->as<barrel_cannon>() : nullptr;
}

// The squash of the barrel as it takes in or fires the hero.
void squash(barrel_cannon& c) {
    c.image_xscale = c.image_yscale = 1;
    rt::world().tweens().scale_to(c, 1.3, 0.8, 6, rt::Ease::InOutQuad);
}
} // namespace

// --- barrel cannon ---------------------------------------------------------------------------------------

void kibbet::touch_cannon_sensor(rt::Entity& other) {
    if (dead || global.gameover || exiting) return;
    cannon_sensor_check = true;
    auto* sensor = other.as<cannon_sensor>();
    if (!sensor || in_cannon || leaving_cannon || sensor->occupied) return;
    barrel_cannon* cannon = sensor->cannon.get();
    in_cannon = true;
    no_shoot = true;
    current_cannon = cannon;
    if (cannon && cannon->touch_to_start) cannon->user_event(barrel_cannon::ev_start_barrel_cannon);
    alarm[al_cannon_allow_shot] = cannon && cannon->flip_on_enter ? 12.6 : 12;
    cannonball = false;
    sensor->occupied = true;
    current_cannon_sensor = sensor;
    play_sound("enter_cannon");
    gravity_on = false;
    hspeed = 0;
    vspeed = 0;
    tween = rt::world().tweens().move_to(*this, sensor->x, sensor->y, 9, rt::Ease::InOutQuad);
    alarm[al_cannon_follow] = 9;
    if (!cannon) return;
    if (cannon->flip_on_enter)
        rt::world().tweens().angle_to(*cannon, cannon->image_angle - cannon->flip_distance, 12,
                                      rt::Ease::InOutCubic);
    squash(*cannon);
    alarm[al_cannon_squash_back] = 6;
}

void kibbet::squash_cannon_back() {
    if (barrel_cannon* c = cannon_of(current_cannon)) {
        c->image_xscale = 1.3;
        c->image_yscale = 0.8;
        rt::world().tweens().scale_to(*c, 1, 1, 6, rt::Ease::InOutQuad);
    }
    visible = false;
}

void kibbet::start_follow_cannon() {
    follow_cannon = true;
}
void kibbet::allow_cannon_shot() {
    no_shoot = false;
}

void kibbet::leave_cannon() {
    barrel_cannon* c = cannon_of(current_cannon);
    if (!c || leaving_cannon) return;
    leaving_cannon = true;
    c->can_turn = false;
    squash(*c);
    alarm[al_shoot_from_cannon] = 12;
}

void kibbet::shoot_from_cannon() {
    barrel_cannon* c = cannon_of(current_cannon);
    play_sound("cannon_shoot");
    rumble("Balloon");
    big_spring = true;
    if (c) c->user_event(barrel_cannon::ev_enable_barrel_turn);
    shake_camera(1.5);
    cannonball_timer = 18;
    can_double_jump = true;
    cannonball = true;
    in_cannon = false;
    follow_cannon = false;
    // Angle 0 points the barrel up; the hero leaves along its angle + 90 degrees.
    if (c) motion_set(c->image_angle + 90, 86 * stencyladjust);
    visible = true;
    if (c) c->alarm[barrel_cannon::al_squash_barrel_cannon] = 6;
    current_cannon.reset();
    gravity_on = false;
    if (rt::Entity* s = current_cannon_sensor.get())
        if (auto* sensor = s->as<cannon_sensor>()) sensor->occupied = false;
    current_cannon_sensor.reset();
}

void kibbet::phase_cannonball() {
    if (cannonball) {
        if (cannonball_timer <= 0) {
            cannonball = false;
        } else {
            if (cannonball_timer <= 13) gravity_on = true;
            --cannonball_timer;
            auto& r = rt::world().random();
            const int n = r.irandom_range(1, 3);
            for (int i = 0; i < n; ++i)
                spawn_puff(x - 8 + r.irandom_range(-8, 8), y - 8 + r.irandom_range(-8, 8), depth + 1,
                           "puff_small");
        }
    }
    if (follow_cannon) {
        if (barrel_cannon* c = cannon_of(current_cannon)) {
            x = c->x;
            y = c->y;
        }
    }
}

// --- tubes -----------------------------------------------------------------------------------------------

void kibbet::touch_tube(rt::Entity& other) {
    if (dead || global.gameover || exiting) return;
    tube_check = true;
    auto* node = other.as<tube>();
    if (!node) return;
    if (!in_tube && !tube_enter) {
        play_sound("suck");
        // Entered from the far side of a straight node, the whole trip runs backwards.
        if ((node->is<tube_up>() && y < node->y) || (node->is<tube_down>() && y > node->y) ||
            (node->is<tube_left>() && x < node->x) || (node->is<tube_right>() && x > node->x))
            tube_reverse = true;
        show(s_spin);
        hspeed = 0;
        vspeed = 0;
        tube_enter = true;
        gravity_on = false;
        in_cannon = true;
        tween = rt::world().tweens().move_to(*this, node->x, node->y - 4, 3, rt::Ease::InOutQuad);
        node->alarm[tube::al_enter_tube] = 6;
    } else if (in_tube && tube_node.get() != node) {
        show(s_spin);
        hspeed = 0;
        vspeed = 0;
        tube_node = node;
        tween = rt::world().tweens().move_to(*this, node->x, node->y - 4, 3, rt::Ease::InOutQuad);
        node->alarm[tube::al_steer_in_tube] = 6;
    }
}

void kibbet::touch_tube_exit(rt::Entity& other) {
    // A node touched in the previous frame keeps the hero in the tube.
    if (!in_tube || tube_check2) return;
    if (rt::Entity* n = tube_node.get(); n && n->is<tube>() && n->as<tube>()->straight()) {
        const rt::Box b = n->box();
        auto puffs = [](double px, double py, double dx1, double dy1, double dx2, double dy2, double dx3,
                        double dy3) {
            const double d[3][2] = {{dx1, dy1}, {dx2, dy2}, {dx3, dy3}};
            for (auto& m : d)
                spawn_puff(px, py, 0, "puff_small", PuffMove{m[0], m[1], 18, rt::Ease::OutBack});
        };
        const bool up = n->is<tube_up>(), down = n->is<tube_down>();
        const bool left = n->is<tube_left>(), right = n->is<tube_right>();
        // Puffs leave the end the hero came out of.
        if ((up && !tube_reverse) || (down && tube_reverse))
            puffs(n->x - 8, b.top - 8, 0, -32, -32, -32, 32, -32);
        else if ((down && !tube_reverse) || (up && tube_reverse))
            puffs(n->x - 8, b.bottom + 8, 0, 32, -32, 32, 32, 32);
        else if ((left && !tube_reverse) || (right && tube_reverse))
            puffs(b.right - 8, n->y - 8, -32, 0, -32, -32, -32, 32);
        else if ((right && !tube_reverse) || (left && tube_reverse))
            puffs(b.left, n->y - 8, 32, 0, 32, -32, 32, 32);
    }
    in_tube = false;
    tube_enter = false;
    in_cannon = false;
    tube_reverse = false;
    gravity_on = true;
    tube_node.reset();
    can_double_jump = true;
    y = other.y - 4;
    play_sound("tube_exit");
}

// --- big bubbles -----------------------------------------------------------------------------------------

void kibbet::touch_big_bubble(rt::Entity& other) {
    if (global.gameover || in_bubble) return;
    auto* b = other.as<big_bubble>();
    if (!b || !b->floating()) return;
    in_bubble = true;
    auto* o = rt::world().create<::bubble_overlay>(x, y, depth - 1);
    o->owner = this;
    bubble_overlay = o;
    can_double_jump = true;
    play_sound("bounce");
    other.destroy();
}

void kibbet::pop_bubble() {
    if (!in_bubble) return;
    if (rt::Entity* o = bubble_overlay.get()) {
        auto& r = rt::world().random();
        const int w = std::max(0, static_cast<int>(o->sprite_width()) - 10);
        const int h = std::max(0, static_cast<int>(o->sprite_height()) - 10);
        for (int i = 0; i < 5; ++i)
            spawn_bubble(o->x + r.irandom_range(0, w), o->y + r.irandom_range(0, h), depth - 1);
        o->destroy();
    }
    bubble_overlay.reset();
    in_bubble = false;
    play_sound("pop");
}

void kibbet::phase_bubble_tube_flags() {
    if (in_bubble) vspeed = -7 * stencyladjust;
    tube_check2 = tube_check;
    tube_check = false;
    // A hero just shot out may enter again only after a frame clear of every sensor.
    if (!cannon_sensor_check) leaving_cannon = false;
    cannon_sensor_check = false;
}
