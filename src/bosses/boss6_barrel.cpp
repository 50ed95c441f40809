#include "bosses/boss6_barrel.h"

#include "objects/explosions.h"
#include "player/hero.h"
#include "runtime/canvas.h"
#include "shared/speed_units.h"

#include <algorithm>

namespace {
// The bosses that a falling barrel goes off against.
const rt::LateType boss6_type("boss6"), k4_boss3_type("k4_boss3");
constexpr double fall_cap = 48; // speed units
} // namespace

RT_TYPE(boss6_barrel, rt::Entity) {
    t.sprite("boss6_barrel");
}

void boss6_barrel::on_create() {
    triggers = {&hero_type()};
    for (const rt::LateType* t : {&boss6_type, &k4_boss3_type})
        if (const rt::TypeInfo* found = t->find()) triggers.push_back(found);
}

void boss6_barrel::on_step() {
    if (!can_fall) return;
    // A barrel that misses goes off at the bottom of the room, whatever the room's height.
    if (bbox_bottom() >= rt::world().room_height() - 1) {
        detonate_barrel();
        return;
    }
    // Full speed in its second frame of falling: a heavy barrel, not a light piece.
    vspeed = std::min(vspeed + 2 * step_unit * step_unit, fall_cap * speed_unit);
}

void boss6_barrel::on_end_step() {
    if (!can_fall) return;
    for (const rt::TypeInfo* t : triggers)
        if (place_meeting(0, 0, *t)) {
            detonate_barrel();
            return;
        }
}

void boss6_barrel::on_user(int n) {
    if (n == ev_release_barrel) can_fall = true;
    if (n == ev_detonate_barrel) detonate_barrel();
}

void boss6_barrel::detonate_barrel() {
    if (!can_fall) return;
    can_fall = false;
    vspeed = 0;
    flash_white = true;
    alarm[al_explode] = 6;
}

void boss6_barrel::on_alarm(int n) {
    if (n != al_explode) return;
    blast_effects(*this);
    destroy();
}

void boss6_barrel::on_draw(rt::Canvas& c) {
    if (!flash_white) {
        draw_self(c);
        return;
    }
    c.draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                             image_alpha);
}
