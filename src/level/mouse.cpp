/*
 * Adds flight, splashing and a mutant look to the wanderer's walk. Each step checks for the hero,
 * then for rising water, then swaps images, and hands over to wanderer::on_step last. `fly` and
 * `splash` are latches that nothing in these methods clears.
 */
#include "level/mouse.h"

#include "level/critter_common.h"
#include "shared/hurt_area.h"
#include "shared/rooms.h"
#include "shell/shell.h"

namespace {
const rt::LateType rising_water_type("rising_water"); // built with the hazards
} // namespace

RT_TYPE(mouse_fall, rt::Entity) {
    t.sprite("mouse_fall");
}
RT_TYPE(mouse_end, rt::Entity) {
    t.sprite("mouse_end");
}
RT_TYPE(mouse, wanderer) {
    t.sprite("mouse_idle_left");
    t.field("no_fear", &mouse::no_fear, false);
    t.collides("mouse_fall");
    t.collides("mouse_end");
    t.collides("hurt_area");
}

namespace {
constexpr double run_speed = 2.61;
const char* const roles[] = {"walk_left", "walk_right", "idle_left", "idle_right"};
} // namespace

void mouse::show(const std::string& role) {
    critter_show(*this, (mutant ? "mouse_mutant_" : "mouse_") + role);
}

void mouse::on_create() {
    wanderer::on_create();
    if (rt::world().random().irandom_range(1, 2) == 1) {
        right = true;
        show("idle_right");
    }
}

void mouse::show_walk() {
    show(right ? "walk_right" : "walk_left");
}

void mouse::end_step_move() {
    if (fly) return; // a running mouse keeps its run
    show(right ? "idle_right" : "idle_left");
    moving = false;
}

void mouse::make_splash() {
    if (splash) return;
    splash = true;
    play_effect("splash");
    three_puffs_up(x + 1, bbox_bottom() - 8, "puff_slime");
}

void mouse::on_step() {
    if (!room_rules().fearless_mice && !fly && !no_fear) {
        auto gap = hero_gap(*this);
        if (gap && *gap < 90) {
            fly = true;
            stop_wander();
            play_effect("mouse_squeak");
            // A gap with a value is taken to mean there is a hero, so hero_x() is dereferenced
            // untested. With the mouse at 200 and the hero at 240 it runs left at -2.61; at equal
            // x it runs right.
            if (*hero_x() > x) {
                show("walk_left");
                hspeed = -run_speed;
            } else {
                show("walk_right");
                hspeed = run_speed;
            }
        }
    }
    // Rising water has no handler for critters: the mouse treats it as a liquid surface.
    if (!splash) {
        if (const rt::TypeInfo* water = rising_water_type.find())
            if (rt::world().place(*this, 0, 0, *water)) make_splash();
    }
    if (mutant) {
        // `mutant` can be set while an ordinary image is showing, so that image is traded for its
        // twin here. The twin no longer matches, so the swap is not repeated each step.
        for (const char* role : roles) {
            const rt::SpriteId ordinary = rt::sprites().find(std::string("mouse_") + role);
            if (ordinary != rt::no_sprite && sprite_index == ordinary) show(role);
        }
    }
    wanderer::on_step();
}

void mouse::on_collision(rt::Entity& other) {
    // A hurt area is handled here alone and not passed on; the two markers go to the wanderer.
    if (other.is<hurt_area>())
        make_splash();
    else
        wanderer::on_collision(other);
}
