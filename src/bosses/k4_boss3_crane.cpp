#include "bosses/k4_boss3_crane.h"

#include "runtime/names.h"
#include "runtime/tween.h"
#include "shell/global.h"

namespace {
const rt::SpriteName closed_sprite("k4_boss3_crane"), open_sprite("k4_boss3_crane_open");
constexpr double barrel_half_width = 29;
} // namespace

RT_TYPE(k4_boss3_crane, rt::Entity) {
    t.sprite("k4_boss3_crane");
}

void k4_boss3_crane::on_create() {
    closed = rt::sprites().require(closed_sprite);
    open = rt::sprites().require(open_sprite);
    load_crane_barrel();
}

double k4_boss3_crane::barrel_x() const {
    return x + sprite_width() / 2 - barrel_half_width;
}

void k4_boss3_crane::on_step() {
    if (boss6_barrel* b = barrel.get()) b->x = barrel_x();
}

void k4_boss3_crane::on_user(int n) {
    if (n == ev_load_crane_barrel) load_crane_barrel();
    if (n == ev_drop_crane_barrel) drop_crane_barrel();
}

void k4_boss3_crane::on_alarm(int n) {
    switch (n) {
    case al_claw_closed:
        sprite_index = closed;
        break;
    case al_ready:
        stopped = false;
        break;
    case al_load:
        load_crane_barrel();
        break;
    default:
        break;
    }
}

void k4_boss3_crane::load_crane_barrel() {
    stopped = true;
    // It comes down from just above the view onto the claw.
    auto* b = rt::world().create<boss6_barrel>(barrel_x(), global.cameray - 64, depth - 1);
    rt::world().tweens().y_to(*b, y + 92, 18, rt::Ease::InOutQuad);
    barrel = b;
    alarm[al_claw_closed] = 17.4;
    alarm[al_ready] = 24;
}

void k4_boss3_crane::drop_crane_barrel() {
    boss6_barrel* b = barrel.get();
    if (stopped || !b) return;
    sprite_index = open;
    stopped = true;
    b->user_event(boss6_barrel::ev_release_barrel);
    barrel.reset();
    alarm[al_load] = 120;
}
