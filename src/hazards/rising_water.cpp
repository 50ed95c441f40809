#include "hazards/rising_water.h"

#include "shared/rooms.h"
#include "shell/global.h"

RT_TYPE(rising_water, rising_water_base) {
    t.sprite("rising_water");
    path::declare_fields(t);
}
RT_TYPE(rising_water_bottom, rising_water_base) {
    t.sprite("rising_water_bottom");
    path::declare_fields(t);
}

// The reference path run once, at the same pace in hard mode, with the sided thud at an impact.
PathOptions rising_water_base::path_options() const {
    PathOptions o;
    o.hard_factor = 1;
    o.repeat = PathOptions::Repeat::Once;
    o.impact_rumble = true;
    o.start_event = true;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    return o;
}

void rising_water_base::on_create() {
    // The last pit level's flood: forty tiles, one a step, slow, waiting for its trigger.
    if (room_rules().rising_water_long_path) {
        path_string = "U1";
        for (int i = 1; i < 40; ++i)
            path_string += "|U1";
        move_speed = 3.5;
        touch_to_start = true;
        ease = false;
    }
    path_entity::on_create();
}

// The body spans the room and one screen and a tile below its top.
void rising_water_bottom::on_create() {
    rising_water_base::on_create();
    const double w = sprite_width(), h = sprite_height();
    if (w > 0) image_xscale = rt::world().room_width() / w;
    if (h > 0) image_yscale = (global.screen_height + 32) / h;
}
