#include "objects/tubes.h"

#include "player/kibbet.h"

RT_TYPE(tube, rt::Entity) {
    t.sprite("tube");
}
RT_TYPE(tube_right, tube) {
    t.sprite("tube_right");
}
RT_TYPE(tube_left, tube) {
    t.sprite("tube_left");
}
RT_TYPE(tube_up, tube) {
    t.sprite("tube_up");
}
RT_TYPE(tube_down, tube) {
    t.sprite("tube_down");
}
RT_TYPE(tube_right_down, tube) {
    t.sprite("tube_right_down");
}
RT_TYPE(tube_left_down, tube) {
    t.sprite("tube_left_down");
}
RT_TYPE(tube_left_up, tube) {
    t.sprite("tube_left_up");
}
RT_TYPE(tube_right_up, tube) {
    t.sprite("tube_right_up");
}
RT_TYPE(tube_down_right, tube) {
    t.sprite("tube_down_right");
}
RT_TYPE(tube_down_left, tube) {
    t.sprite("tube_down_left");
}
RT_TYPE(tube_up_left, tube) {
    t.sprite("tube_up_left");
}
RT_TYPE(tube_up_right, tube) {
    t.sprite("tube_up_right");
}
RT_TYPE(tube_exit, rt::Entity) {
    t.sprite("tube_exit");
}

void tube::on_alarm(int n) {
    kibbet* k = rt::world().first<kibbet>();
    if (!k) return;
    if (n == al_enter_tube) {
        k->in_tube = true;
    } else if (n == al_steer_in_tube) {
        const Way w = way();
        k->hspeed = (k->tube_reverse ? w.rx : w.fx) * tube_speed;
        k->vspeed = (k->tube_reverse ? w.ry : w.fy) * tube_speed;
    }
}
