/*
 * Cycles a barrel crane through load, ready and drop with alarms, while stopped blocks a drop from
 * the start of a load until the barrel hangs ready. User events and alarms lead to the same load
 * method, and the barrel reference marks the one being carried, which is kept under the crane at
 * each step. The travelling crane adds its own motion and a retreat that shuts out later commands.
 */
#include "bosses/k4_boss3_crane.h"

#include "bosses/boss_boundaries.h"
#include "runtime/names.h"
#include "runtime/tween.h"
#include "shared/speed_units.h"
#include "shell/global.h"

namespace {
const rt::SpriteName closed_sprite("k4_boss3_crane"), open_sprite("k4_boss3_crane_open");
const rt::SpriteName boss6_closed_sprite("boss6_crane"), boss6_open_sprite("boss6_crane_open");
constexpr double barrel_half_width = 29;
constexpr double retract_steps = 60;
} // namespace

RT_TYPE(k4_boss3_crane, barrel_crane) {
    t.sprite("k4_boss3_crane");
}
RT_TYPE(boss6_crane, barrel_crane) {
    t.sprite("boss6_crane");
}

void barrel_crane::on_create() {
    closed = rt::sprites().require(closed_sprite);
    open = rt::sprites().require(open_sprite);
}

double barrel_crane::barrel_x() const {
    return x + sprite_width() / 2 - barrel_half_width;
}

void barrel_crane::on_step() {
    // This writes x alone, so the y tween of a load goes on undisturbed; a drop clears the
    // reference, which ends the steering.
    if (boss6_barrel* b = barrel.get()) b->x = barrel_x();
}

void barrel_crane::on_user(int n) {
    if (ignores_commands()) return;
    if (n == ev_load_crane_barrel) load_crane_barrel();
    if (n == ev_drop_crane_barrel) drop_crane_barrel();
    if (n == ev_retract_crane) retract_crane();
}

void barrel_crane::on_alarm(int n) {
    switch (n) {
    case al_claw_closed:
        sprite_index = closed;
        break;
    case al_ready:
        stopped = false;
        on_ready();
        break;
    case al_removed:
        if (boss6_barrel* b = barrel.get()) b->destroy();
        destroy();
        break;
    case al_load:
        // A load timer set before a retreat can still run out, and this alarm does not pass
        // through the test in on_user.
        if (!ignores_commands()) load_crane_barrel();
        break;
    default:
        break;
    }
}

void barrel_crane::load_crane_barrel() {
    stopped = true;
    hspeed = 0;
    // It comes down from just above the view onto the claw.
    auto* b = rt::world().create<boss6_barrel>(barrel_x(), global.cameray - 64, depth - 1);
    rt::world().tweens().y_to(*b, y + 92, 18, rt::Ease::InOutQuad);
    barrel = b;
    // Just under the 18 frames the barrel takes to come down; a drop is allowed at 24, 6 frames
    // after it arrives.
    alarm[al_claw_closed] = 17.4;
    alarm[al_ready] = 24;
}

void barrel_crane::drop_crane_barrel() {
    boss6_barrel* b = barrel.get();
    if (stopped || !b) return;
    sprite_index = open;
    hspeed = 0;
    stopped = true;
    b->user_event(boss6_barrel::ev_release_barrel);
    barrel.reset();
    // With the 24 frames of loading added, the next drop is possible 144 frames after this one.
    alarm[al_load] = 120;
}

// --- the factory boss's crane ---------------------------------------------------------------------------

void k4_boss3_crane::on_create() {
    barrel_crane::on_create();
    load_crane_barrel();
}

// --- boss 6's crane ---------------------------------------------------------------------------------------

void boss6_crane::on_create() {
    closed = rt::sprites().require(boss6_closed_sprite);
    open = rt::sprites().require(boss6_open_sprite);
    rt::World& w = rt::world();
    if (const auto* m = w.first<boss_boundary_left>()) left_margin = m->x + 32;
    // Less the crane's own width, so its right edge turns at the marker: marker 700 and width 100
    // give 600.
    if (const auto* m = w.first<boss_boundary_right>()) right_margin = m->x - sprite_width();
}

void boss6_crane::on_step() {
    if (!stop) {
        if (right && x > right_margin) {
            x = right_margin;
            right = false;
            hspeed = -hspeed;
        } else if (!right && x < left_margin) {
            x = left_margin;
            right = true;
            hspeed = -hspeed;
        }
    }
    // Runs after the clamp, so the barrel takes the corrected x.
    barrel_crane::on_step();
}

void boss6_crane::on_ready() {
    hspeed = (right ? move_speed : -move_speed) * speed_unit;
}

// Up out of the view with whatever hangs on its claw; gone 60 frames later.
void boss6_crane::retract_crane() {
    stop = true;
    hspeed = 0;
    rt::World& w = rt::world();
    // The barrel below gets the same offset, length and easing, which keeps it on the claw all the
    // way up.
    w.tweens().move_by(*this, 0, -global.screen_height, retract_steps, rt::Ease::InOutQuad);
    if (boss6_barrel* b = barrel.get())
        w.tweens().move_by(*b, 0, -global.screen_height, retract_steps, rt::Ease::InOutQuad);
    alarm[al_removed] = retract_steps;
}
