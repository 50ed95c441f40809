// The states that the hero's contacts with level objects raise (quicksand, conveyors, updrafts, climbing
// strips and hooks; the contacts live in the objects' files): the contacts only raise flags and the step
// turns them into states, so a state lasts exactly as long as the contact. Also the end step's followers: the
// mount, the bubble, the hook the hero hangs from and the alternate hero's companion.
#include "player/kibbet.h"
#include "shared/climbables.h"
#include "shared/vine_hook.h"
#include "shell/effects.h"
#include "shell/global.h"

#include <algorithm>

// Whether the hero's box moved by (dx, dy) meets a solid tile. Tiles are 32 px squares, so probing every
// 16 px along and across the box finds any.
static bool box_meets_solid(const kibbet& k, double dx, double dy) {
    const rt::Box b = k.box(dx, dy);
    for (int py = b.top;; py = std::min(py + 16, b.bottom)) {
        for (int px = b.left;; px = std::min(px + 16, b.right)) {
            if (k.solid_at(px, py)) return true;
            if (px >= b.right) break;
        }
        if (py >= b.bottom) break;
    }
    return false;
}

void kibbet::grab_hook(rt::Entity& other) {
    if (dead || hurt) return;
    // The hook just let go of stays out of reach until the drop ends; any other hook can be taken.
    if (climb_drop && last_hook.get() == &other) return;
    last_hook = &other;
    climb_drop = false;
    climb_drop_timer = 0;
    climbing_actor = &other;
    climbing_check = true;
    on_hook = true;
}

void kibbet::update_contact_states() {
    // Quicksand.
    if (in_quicksand) hspeed = 0;
    if (quicksand_check) {
        if (!in_quicksand && !quicksand_immune) {
            in_quicksand = true;
            hspeed = 0;
        }
    } else if (in_quicksand) {
        in_quicksand = false;
        can_double_jump = true;
    }
    if (vspeed > 0) quicksand_immune = false;
    quicksand_check = false;

    // Conveyors.
    on_conveyor_left = conveyor_left_check;
    on_conveyor_right = conveyor_right_check;
    conveyor_speed_offset = on_conveyor_left ? -run_speed : (on_conveyor_right ? run_speed : 0.0);
    conveyor_left_check = conveyor_right_check = false;

    // Updrafts (the lift itself replaces gravity).
    on_fan = fan_check;
    fan_check = false;

    // Climbing.
    if (climbing_check) {
        if (!climbing && !climb_drop) {
            climbing = true;
            can_double_jump = true;
            can_release_climb = false;
            jump_amnesty = 12;
            alarm[al_climb_release] = 6;
            hspeed = 0;
            vspeed = 0;
            if (rt::Entity* thing = climbing_actor.get())
                climbing_y = thing->y + (on_hook ? 56 : 6) + half_height();
        }
    } else {
        climbing = false;
    }
    climbing_check = false;
    if (climbing) {
        // Settles at the climbing height: rising 1 px, dropping up to 4 px a frame, never into the ground.
        double to = y;
        if (y > climbing_y)
            to = std::max(climbing_y, y - 1);
        else if (y < climbing_y)
            to = std::min(climbing_y, y + 4);
        if (!box_meets_solid(*this, 0, to - y)) y = to;
    }
}

void kibbet::leave_quicksand() {
    const double px = x - 8, py = quicksand_y - 8;
    spawn_puff(px, py, 0, "puff_dirt");
    spawn_puff(px, py, 0, "puff_dirt", PuffMove{-16, 0, 18, rt::Ease::OutBack});
    spawn_puff(px, py, 0, "puff_dirt", PuffMove{16, 0, 18, rt::Ease::OutBack});
    in_quicksand = false;
    quicksand_immune = true;
    quicksand_immune_timer = 2;
}

void kibbet::release_climb() {
    if (!can_release_climb) return; // too early: the jump rises but the climb goes on
    if (on_hook) {
        drop_from_hook();
        return;
    }
    climbing = false;
    climb_drop = true;
    climb_drop_timer = global.stage_type == "Sea" ? 36 : 24;
    left_hook = false;
}

void kibbet::drop_from_hook() {
    climbing = false;
    climb_drop = true;
    climb_drop_timer = 36;
    on_hook = false;
    left_hook = true;
}

void kibbet::allow_climb_release() {
    can_release_climb = true;
}

void kibbet::phase_climb_quicksand_timers() {
    if (climb_drop_timer > 0 && --climb_drop_timer == 0) climb_drop = false;
    if (quicksand_immune_timer > 0 && --quicksand_immune_timer == 0) quicksand_immune = false;
    if (ride_eject) hspeed = 0;
}

// Hanging from a hook: a fixed point under it, travelling with it. Ground that the hero's feet drag over
// lifts him (up to 16 px); ground any deeper in the way knocks him off the hook, and he stays where he was.
static void hang_from_hook(kibbet& k) {
    constexpr int most_lift = 16;
    rt::Entity* h = k.last_hook.get();
    if (!h) return;
    bool moves_vertically = false;
    rt::Entity* tracker = nullptr;
    if (auto* hk = h->as<hook>())
        tracker = hk->speed_tracker.get();
    else if (auto* vh = h->as<vine_hook>())
        tracker = vh->speed_tracker.get();
    if (tracker) moves_vertically = tracker->vspeed != 0;
    const double hang_y = h->y + 56 + 21;
    const double to_x = h->x + 16;
    const double to_y = moves_vertically || h->is<vine_hook>() ? hang_y : double(k.y);
    int lift = 0;
    while (lift <= most_lift && box_meets_solid(k, to_x - k.x, to_y - lift - k.y))
        ++lift;
    if (lift > most_lift) {
        k.drop_from_hook();
        return;
    }
    k.climbing_y = hang_y;
    k.x = to_x;
    k.y = to_y - lift;
}

void kibbet::end_step_followers() {
    // The mount rides under the hero.
    if (riding && !hurt) {
        if (rt::Entity* m = burgurgular.get()) {
            if (fly_burg) {
                m->x = x + 15;
                m->y = y + half_height() - 22;
            } else {
                m->x = x;
                m->y = y + half_height();
            }
        }
    }
    // The bubble is centred on the hero.
    if (rt::Entity* o = bubble_overlay.get()) {
        o->x = x - o->sprite_width() / 2;
        o->y = y - o->sprite_height() / 2;
    }
    if (climbing) {
        if (on_hook) hang_from_hook(*this);
        climbing_actor.reset();
    }
    // The alternate hero's image companion follows the hero.
    if (rt::Entity* g = grunce_sprite.get()) {
        g->x = x;
        g->y = y - 2;
        g->sprite_index = sprite_index;
        g->image_index = image_index;
        g->depth = depth;
    }
}
