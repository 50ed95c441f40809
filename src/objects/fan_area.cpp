#include "objects/fan_area.h"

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
