#include "objects/big_fires.h"

#include "shell/global.h"

RT_TYPE(big_fire, side_fire) {
    t.sprite("big_fire");
    path::declare_fields(t);
}
RT_TYPE(big_fire_bottom, side_fire_left) {
    t.sprite("big_fire_bottom");
    path::declare_fields(t);
}
RT_TYPE(big_fire_smoke, side_fire_smoke) {
    t.sprite("big_fire_smoke");
    path::declare_fields(t);
}

// The side fire's options but two-digit counts ("R150" is 15 tiles) and x 0.9 in hard mode.
PathOptions big_fire_path() {
    PathOptions o = side_fire_path();
    o.count_width = 2;
    o.hard_factor = 0.9;
    return o;
}

// 480 px wide and a tile more than the view high, whatever size it was placed at.
void big_fire_bottom::on_create() {
    path_entity::on_create();
    const double w = sprite_width(), h = sprite_height();
    if (w > 0) image_xscale = 480 / w;
    if (h > 0) image_yscale = (global.screen_height + 32) / h;
}

// It breathes in height: 1 to 0.8 and back, a breath every 30 frames.
void big_fire_smoke::on_alarm(int n) {
    path_entity::on_alarm(n);
    if (n != al_pulse) return;
    alarm[al_pulse] = 30;
    image_yscale = in ? 1 : 0.8;
    rt::world().tweens().scale_to(*this, 1, in ? 0.8 : 1, 27, rt::Ease::InOutQuad);
    in = !in;
}
