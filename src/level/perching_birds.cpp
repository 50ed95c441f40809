/*
 * Drives the birds through one base class: pecking with random pauses until the hero comes close,
 * then a climb off the top of the room. `wait` marks a running pause, and `fly` ends the pecking
 * for good, after which only the y test is left.
 */
#include "level/perching_birds.h"

#include "level/critter_common.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(bird_1, perching_bird) {
    t.sprite("bird_1_peck_left");
}
RT_TYPE(bird_2, perching_bird) {
    t.sprite("bird_2_peck_left");
}
RT_TYPE(crow, perching_bird) {
    t.sprite("crow_peck_left");
}
RT_TYPE(gull, perching_bird) {
    t.sprite("gull_peck_left");
}
RT_TYPE(toucan, perching_bird) {
    t.sprite("toucan_peck_left");
}

namespace {
constexpr double flight_speed = 2.61;
}

void perching_bird::on_create() {
    image_speed = peck_speed();
    if (rt::world().random().irandom_range(1, 2) == 1) critter_show(*this, art() + "_peck_right");
}

void perching_bird::on_alarm(int n) {
    // A pause alarm may still be pending at take-off; ignoring it keeps the flight's image speed
    // of 0.4.
    if (n != 0 || fly) return;
    // Frame 1, because on frame 0 the next step would start another pause.
    image_index = 1;
    image_speed = peck_speed();
    wait = false;
}

void perching_bird::on_step() {
    if (!fly) {
        // A pause at the start of every peck, the first one included.
        if (std::lround(image_index) == 0 && !wait) {
            image_speed = 0;
            wait = true;
            alarm[0] = rt::world().random().irandom_range(20, 100);
        }
        auto gap = hero_gap(*this);
        if (gap && *gap < notice_gap()) {
            fly = true;
            vspeed = -flight_speed;
            play_effect(call());
            // Away from the hero's side.
            if (*hero_x() > x) {
                critter_show(*this, art() + "_fly_left");
                hspeed = -flight_speed;
            } else {
                critter_show(*this, art() + "_fly_right");
                hspeed = flight_speed;
            }
            image_speed = 0.4;
        }
    }
    // At 2.61 px a step, a bird perched at y 261 is gone after about 100 steps.
    if (y < 0) destroy();
}
