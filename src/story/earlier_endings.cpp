#include "story/earlier_endings.h"

#include "shell/global.h"
#include "story/earlier_parade.h"

RT_TYPE(ending_exit_baby_k2, rt::Entity) {}

void ending_exit_baby_k2::on_step() {
    if (!running) {
        story::prop_fall(*this);
        if (y + vspeed > ground_y) {
            y = ground_y;
            vspeed = 0;
            running = true;
            const bool left = x + sprite_width() / 2 < global.camerax + global.screen_width / 2;
            hspeed = (left ? -70 : 70) * global.stencyladjust;
        }
    }
    if (running && (x < 0 || x > global.camerax + global.screen_width)) destroy();
}
