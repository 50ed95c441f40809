/*
 * Moves a creature on two alarms: alarm 1 tries a random one-tile step and rearms itself, alarm 2
 * hands the end of that step to the subclass. Falling and removal run apart from them.
 */
#include "level/wanderer.h"

#include "level/mouse.h"
#include "shell/global.h"

void wanderer::on_create() {
    alarm[1] = 90;
}

void wanderer::stop_wander() {
    if (tween) rt::world().tweens().cancel(tween);
    tween = 0;
}

void wanderer::on_alarm(int n) {
    if (n == 1) {
        auto& rnd = rt::world().random();
        if (rnd.irandom_range(1, 4) != 1 && !fly && !moving) {
            moving = true;
            right = rnd.irandom_range(1, 2) == 1;
            // At distance 2 the random side is overruled to left, at -2 to right.
            if (distance >= 2) right = false;
            if (distance <= -2) right = true;
            show_walk();
            tween = rt::world().tweens().x_by(*this, right ? 32 : -32, 30, rt::Ease::OutQuad);
            distance += right ? 1 : -1;
            alarm[2] = 30;
        }
        alarm[1] = step_period();
    } else if (n == 2) {
        // Nothing here clears `moving`; until the subclass does, no further step starts.
        end_step_move();
    }
}

void wanderer::on_step() {
    // After a marker's hop the fall gathers speed (no step adjustment).
    if (fall) vspeed += 1 * global.stencyladjust;
    if (y < 0) destroy();
}

void wanderer::on_collision(rt::Entity& other) {
    if (other.is<mouse_fall>() && !fall) {
        fall = true;
        vspeed = -15 * global.stencyladjust;
    } else if (other.is<mouse_end>()) {
        destroy();
    }
}
