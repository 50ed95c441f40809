/*
 * Scales a sprite to overfill the view, centres it there each frame and takes it away by two
 * alarms in turn. on_create sizes before it centres, because the position is worked out from the
 * scaled size.
 */
#include "shell/black_overlay.h"

#include "runtime/world.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

RT_TYPE(black_overlay, rt::Entity) {
    t.sprite("black_overlay");
}

// x and y place the sprite's origin, so the scaled origin is added back: for a view 480 wide at
// camerax 0, a scaled width of 490 and an x origin of 0, x is 240 - 245 + 0 = -5.
void black_overlay::centre_on_view() {
    double w = sprite_width(), h = sprite_height();
    double ox = 0, oy = 0;
    if (sprite_index != rt::no_sprite) {
        const rt::Sprite& s = rt::sprites().get(sprite_index);
        ox = s.xorigin * image_xscale;
        oy = s.yorigin * image_yscale;
    }
    // The image's middle on the view's middle, whatever its origin.
    x = global.camerax + global.screen_width / 2 - w / 2 + ox;
    y = global.cameray + global.screen_height / 2 - h / 2 + oy;
}

void black_overlay::on_create() {
    // Reaches 5 px past every edge of the view.
    if (sprite_index != rt::no_sprite) {
        const rt::Sprite& s = rt::sprites().get(sprite_index);
        image_xscale = (global.screen_width + 10) / s.width;
        image_yscale = (global.screen_height + 10) / s.height;
    }
    centre_on_view();
    // With alarm 0 unset, alarm 1 is not set here either, and the cover stays until something else
    // destroys it.
    if (!room_rules().map_keeps_start_cover) alarm[0] = 24;
}

void black_overlay::on_step() {
    centre_on_view();
}

void black_overlay::on_alarm(int n) {
    if (n == 0) {
        start_transition_in();
        alarm[1] = 12;
    } else if (n == 1) {
        destroy();
    }
}

black_overlay* place_start_cover(const std::string& layer) {
    return rt::world().create_on_layer<black_overlay>(-5, -5, layer);
}

black_overlay* place_start_cover_at_depth(double depth) {
    return rt::world().create<black_overlay>(-5, -5, depth);
}
