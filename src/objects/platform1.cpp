/*
 * Registers three platform types on the shared moving platform base, differing in sprite and in
 * one creation override.
 */
#include "objects/platform1.h"

RT_TYPE(platform1, moving_platform) {
    t.sprite("platform1");
}
RT_TYPE(platform1_left, moving_platform) {
    t.sprite("platform1_left");
}
RT_TYPE(platform1_right, moving_platform) {
    t.sprite("platform1_right");
}

void platform1_left::on_create() {
    rotator_object = false;
    set_path = false;
    tracker_x_speed = 0;
}
