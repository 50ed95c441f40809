#include "objects/platform1.h"

RT_TYPE(platform1, "platforms") {
    t.sprite("platform1");
}
RT_TYPE(platform1_left, "platforms") {
    t.sprite("platform1_left");
}
RT_TYPE(platform1_right, "platforms") {
    t.sprite("platform1_right");
}

void platform1_left::on_create() {
    rotator_object = false;
    set_path = false;
    tracker_x_speed = 0;
}
