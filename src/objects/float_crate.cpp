/*
 * Keeps the bob on a separate `float_crate_offset` and lets the crate chase its rest height plus
 * that bob, so the bob goes on while the crate pauses under the hero. The chair is a bobber itself
 * and is moved directly.
 */
#include "objects/float_crate.h"

#include "player/hero.h"
#include "shared/platforms.h"
#include "shared/rooms.h"

namespace {
const rt::LateType boss13_water_type("boss13_water");
}

RT_TYPE(float_crate_offset, bobber) {}
RT_TYPE(floating_chair_l, bobber) {
    t.sprite("floating_chair_l");
}
RT_TYPE(float_crate, platforms) {
    t.sprite("float_crate");
    t.field("has_spring", &float_crate::has_spring, false);
    t.field("non_stick", &float_crate::non_stick, false);
    t.field("can_make_noise", &float_crate::can_make_noise, false);
    t.field("stay_above_start_y", &float_crate::stay_above_start_y, false);
}

void bobber::on_create() {
    alarm[al_bob] = 1;
}

void bobber::on_alarm(int n) {
    if (n != al_bob) return;
    // Starts from the current y, which works because the 24-frame move ends before the next alarm
    // at 30; +4 and -4 then cancel without drift.
    rt::world().tweens().move_to(*this, x, y + (down ? 4 : -4), 24, rt::Ease::InOutQuad);
    down = !down;
    alarm[al_bob] = 30;
}

double floating_rest_y(double start_y, const rt::Ref<rt::Entity>& offset) {
    const rt::Entity* o = offset.get();
    const double bob = o ? o->y.value() : 0;
    if (room_rules().crates_ride_boss13_water) {
        const rt::TypeInfo* water_type = boss13_water_type.find();
        if (const rt::Entity* water = water_type ? rt::world().all(*water_type).first() : nullptr)
            return water->y - 14 + bob;
    }
    return start_y + bob;
}

void float_crate::on_create() {
    start_y = y;
    // At (0, 0), so that its y is the bob alone: start 200 and offset y 3 give a rest of 203.
    offset = rt::world().create<float_crate_offset>(0, 0, depth);
}

void float_crate::on_step() {
    const rt::Entity* k = current_hero();
    // Tests the box raised 6 px, to catch a hero who rests on top without overlapping the crate.
    sink = k && box(0, -6).overlaps(k->box());
    target_y = floating_rest_y(start_y, offset);
    if (water_moving) {
        y = target_y;
    } else if (!sink && y != target_y) {
        y = y < target_y ? y + 1 : y - 1;
    }
}
