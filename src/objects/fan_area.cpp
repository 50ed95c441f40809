#include "objects/fan_area.h"
#include "player/kibbet.h"

RT_TYPE(fan_area, rt::Entity) {
    t.sprite("fan_area");
    t.field("silent", &fan_area::silent, false);
}

void fan_area::on_create() {
    image_alpha = 0;
    alarm[0] = 6;
}

void fan_area::on_alarm(int n) {
    if (n != 0) return;
    if (fade) {
        image_alpha -= 0.05;
        if (image_alpha <= 0) {
            destroy();
            return;
        }
    } else if (image_alpha < 0.3) {
        image_alpha += 0.025;
    }
    alarm[0] = 6;
}

void fan_area::on_user(int n) {
    if (n == ev_fade_out) fade = true;
}

// --- the hero's contact: the step turns it into the lift ---------------------------------------------------

namespace {
// An updraft lifts only once it has faded in this far.
constexpr double fan_lift_alpha = 0.15;

void touch_fan_area(kibbet& k, rt::Entity& other) {
    if (other.image_alpha >= fan_lift_alpha) k.fan_check = true;
    if (k.exit_animation) {
        // At the goal any updraft carries the hero away.
        k.gravity_on = false;
        k.fly_up = true;
    }
}
const kibbet_contact contact_fan_area = kibbet_contact::with<fan_area>(&touch_fan_area);
} // namespace
