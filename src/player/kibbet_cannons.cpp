// Captures that take the hero out of the player's hands for a while: the barrel cannon (swallow, hold,
// shoot along the barrel), the tube network (node to node at 10 px a frame) and the big bubble (float up
// until it pops).
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/barrel_cannon.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SoundName cannon_shoot_sound("cannon_shoot");
const rt::SoundName pop_sound("pop");
barrel_cannon* cannon_of(const rt::Ref<rt::Entity>& ref) {
    rt::Entity* e = ref.get();
    return e ? e->as<barrel_cannon>() : nullptr;
}
} // namespace

// --- barrel cannon ---------------------------------------------------------------------------------------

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
    c->squash();
    alarm[al_shoot_from_cannon] = 12;
}

void kibbet::shoot_from_cannon() {
    barrel_cannon* c = cannon_of(current_cannon);
    play_effect(cannon_shoot_sound);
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

// --- big bubbles -----------------------------------------------------------------------------------------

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
    play_effect(pop_sound);
}

void kibbet::phase_bubble_tube_flags() {
    if (in_bubble) vspeed = -7 * stencyladjust;
    tube_check2 = tube_check;
    tube_check = false;
    // A hero just shot out may enter again only after a frame clear of every sensor.
    if (!cannon_sensor_check) leaving_cannon = false;
    cannon_sensor_check = false;
}
