// Collision of the hero with the "Collisions" tile layer, solid entities, one-way platforms and crates.
// The tests correct the velocity (and sometimes the position) before the frame's motion applies it.
// Tiles are full 32-px squares; there are no slopes.
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/crate_kinds.h"
#include "shared/crates.h"
#include "shared/moving_platform.h"
#include "shared/platforms.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
// Stops the hero at tiles and solid entities, lands him on platforms and lets him push crates. The
// vertical pass corrects vspeed and records a landing in platform_check and current_platform.
// update_platform_state turns that mark into the longer-lived on_platform, and
// update_side_collisions uses it last to carry the hero along, after walls and crates have settled
// hspeed. Contact marks are cleared by the method that reads them, while release delays bridge
// short gaps in contact. The vertical pass has to come before the platform update, or a landing
// counts a frame late.
const rt::SpriteName button_block_open_sprite("button_block_open");

// y - (y mod n), the remainder taking the sign of y.
double down_to(double v, double n) {
    // With n = 16, 70 gives 64, but -5 gives 0: below zero the result moves toward zero, not down.
    return v - std::fmod(v, n);
}

int sign_of(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Solid and one-way kinds built in later folders.
const rt::LateType falling_blocks_type("falling_blocks");
const rt::LateType platform1_type("platform1");
const rt::LateType platform1_left_type("platform1_left");
const rt::LateType platform1_right_type("platform1_right");
const rt::LateType danger_door_type("danger_door");
const rt::LateType upside_danger_door_type("upside_danger_door");
const rt::LateType burgurgular_done_type("burgurgular_done");
const rt::LateType boss2_dead_type("boss2_dead");
const rt::LateType boss7_dead_type("boss7_dead");

// An opened button block (kept where the room's rule keeps opened blocks) is passable from every side.
bool shows_open_block(const rt::Entity& e) {
    // The no_sprite test matters: if the sprite name is not found, an entity that has no sprite
    // would otherwise match and count as an open block.
    const rt::SpriteId open = rt::sprites().find(button_block_open_sprite);
    return open != rt::no_sprite && e.sprite_index == open;
}

// Steps of a pixel-by-pixel approach are bounded by the velocity that met the entity.
int approach_limit(double v) {
    // A speed of -7.3 allows 9 steps: 8 after rounding up, plus one. The bound ends the loop even
    // if whole-pixel steps fail to meet the entity found at the fractional offset.
    return static_cast<int>(std::ceil(std::fabs(v))) + 1;
}

} // namespace

// --- snaps ------------------------------------------------------------------------------------------------

void kibbet::snap_falling() {
    // Puts the box bottom at down_to(y, 16) + 31. With y = 100 and the bottom at 115, that is 96 +
    // 31 = 127, the last row above a tile starting at 128, so y becomes 112.
    y = down_to(y, 16) + 31 - (bbox_bottom() - y);
}
void kibbet::snap_rising() {
    // Puts the box top on the multiple of 16 found from y, keeping the distance between origin and
    // box top.
    y = down_to(y, 16) - (bbox_top() - y);
}
void kibbet::snap_left() {
    // Lines the box's left edge up with the hero's own tile column: x = 70 with the left edge at
    // 60 gives an edge at 64 and x = 74.
    x = down_to(x, 32) - (bbox_left() - x);
}
void kibbet::snap_right() {
    // The right edge goes to the last pixel of the hero's column: x = 70 with the edge at 80 gives
    // an edge at 95 and x = 85.
    x = down_to(x, 32) + 31 - (bbox_right() - x);
}
void kibbet::snap_vertical(double v) {
    // A speed of zero takes the rising snap.
    if (v > 0)
        snap_falling();
    else
        snap_rising();
}

// --- platforms ------------------------------------------------------------------------------------------

void kibbet::phase_forget_platform() {
    if (!current_platform) current_platform.reset();
}

// Each step reads vspeed afresh, so a stop made by one step changes what the following ones test.
// Reordering the steps therefore changes the result.
void kibbet::phase_vertical_collisions() {
    // Cleared ahead of the early return, so a dead, hurt or leaving hero does not keep last
    // frame's hit.
    ground_sensor_hit = false;
    if (dead || hurt || !has_entered || fly_off_screen) return;
    rt::World& w = rt::world();

    // The tile part of the ground sensor, before any correction.
    {
        const double v = vspeed;
        // Looks 16 px beyond the coming move: at vspeed 3.2 the point is 4 + 16 = 20 px under the
        // feet. It must run before the ground step, which can zero vspeed and shorten the reach.
        if (solid_at(x, bbox_bottom() + std::ceil(v) + 16)) ground_sensor_hit = true;
    }

    // 1. Ground tiles.
    {
        const double v = vspeed;
        // Rounding up lengthens a fall (3.2 becomes 4) and shortens a rise (-3.8 becomes -3).
        const double cv = std::ceil(v);
        const rt::Box b = box();
        const bool hit = (v > 0 && solid_at(b.left, b.bottom + cv)) || solid_at(b.right, b.bottom + cv) ||
                         solid_at(x, b.bottom + cv);
        if (hit) {
            if (!riding) {
                snap_vertical(v);
                vspeed = 0;
                ground_check = true;
            } else {
                // A mount settles exactly onto the surface; the room's bottom bounds the search.
                auto below_solid = [&] {
                    const rt::Box bb = box();
                    return solid_at(bb.left, bb.bottom + 1) || solid_at(bb.right, bb.bottom + 1) ||
                           solid_at(x, bb.bottom + 1);
                };
                while (!below_solid() && bbox_bottom() < w.room_height())
                    y += 1;
                // Tested again because the search can also end at the room's bottom; then nothing
                // is underfoot and the mount keeps its speed.
                if (below_solid()) {
                    vspeed = 0;
                    ground_check = true;
                }
            }
        }
    }

    // 2. Ceiling tiles.
    if (!(grunce_rules() && grunce_ceiling_test(vspeed))) {
        // grunce_ceiling_test returns true whether or not it hit, so this general test is skipped
        // entirely under the Grunce rules.
        const double v = vspeed;
        const double cv = std::ceil(v);
        const rt::Box b = box();
        if ((v < 0 && solid_at(b.left, b.top + cv)) || solid_at(b.right, b.top + cv)) {
            snap_vertical(v);
            vspeed = 0;
            ceiling_timer = 3;
        }
    }

    // 3. Solid entities above or below.
    {
        const rt::World::Skip passable = [](const rt::Entity& e) { return shows_open_block(e); };
        const double v = vspeed;
        if (rt::Entity* wall = w.place(*this, 0, v, rt::type_of<walls>(), passable)) {
            const int dir = sign_of(v);
            // With no direction there is nothing to approach. A Grunce hero who is not riding is
            // stopped where he is, without closing the gap.
            if (dir != 0 && !(grunce_rules() && !riding)) {
                // Moves one pixel at a time and stops when the next pixel would overlap, so the
                // hero ends up against the wall instead of inside it.
                for (int i = approach_limit(v);
                     i > 0 && !w.place(*this, 0, dir, rt::type_of<walls>(), passable); --i)
                    y += dir;
            }
            // Origins decide the side: a wall whose y is above the hero's is a ceiling. Under the
            // Grunce rules the timer also makes phase_alternate_ceiling reverse a rise and keeps
            // grunce_steering from giving upward speed.
            if (wall->y < y) {
                // A ceiling.
                ceiling_timer = 3;
                // A fall is kept here, so a hero already dropping away from a ceiling does not
                // hang under it.
                if (vspeed < 0) vspeed = 0;
            } else {
                vspeed = 0;
            }
            // Bumping the head also counts as a ground contact for this frame.
            ground_check = true;
        }
    }

    // 4. Crates and falling blocks overhead stop a rise (no snap).
    {
        // Lets the hero slip past a corner. With a half width of 16, reach is 10, and the rise
        // stops only while x is within 6 px of the crate's sides.
        const double reach = half_width() - 6;
        auto overhead = [&](const rt::TypeInfo& t) {
            rt::Entity* e = w.place(*this, 0, bbox_top() - y, t);
            if (!e || vspeed >= 0) return;
            const rt::Box eb = e->box();
            if (x > eb.left - reach + 4 && x < eb.right + reach - 4) vspeed = 0;
        };
        overhead(rt::type_of<crates>());
        overhead(*falling_blocks_type);
    }

    // 5. The entity part of the ground sensor: ground below the feet within 16 px.
    if (vspeed > 0) {
        const double bottom = bbox_bottom();
        for (const rt::TypeInfo* t :
             {&rt::type_of<platforms>(), &rt::type_of<crates>(), &rt::type_of<walls>()}) {
            // The origin must lie below the feet, so things merely overlapped from the side do not
            // count as ground.
            for (rt::Entity* e : w.place_all(*this, 0, vspeed + 16, *t))
                if (e->y > bottom) ground_sensor_hit = true;
        }
    }

    // 6. One-way platforms (crates among them), landed on from above.
    {
        const double v = vspeed;
        // The Grunce rules look 2 px further down for a platform.
        const double dy = grunce_rules() ? v + 2 : v;
        rt::Entity* cand = w.place(*this, 0, dy, rt::type_of<platforms>());
        if (!cand) cand = w.place(*this, 0, dy, rt::type_of<crates>());
        // Later matches replace earlier ones: platform1_right wins over platform1_left, then
        // platform1, then the general platforms, with crates as the fallback.
        if (rt::Entity* p = w.place(*this, 0, dy, *platform1_type)) cand = p;
        if (rt::Entity* p = w.place(*this, 0, dy, *platform1_left_type)) cand = p;
        if (rt::Entity* p = w.place(*this, 0, dy, *platform1_right_type)) cand = p;
        // Rising heroes pass through. The feet may be 8 px below the top when landing, and 13 px
        // once platform_threshold is 5: for a top at 200, down to 208 or 213.
        if (cand && v >= 0 && bbox_bottom() - (platform_threshold + 8) <= cand->bbox_top()) {
            bool refused = false;
            // A crate that is neither a floater nor no_push carries the hero only while it is on
            // the ground and not non_stick.
            if (const auto* c = cand->as<crate_base>())
                refused = !c->floater && !c->no_push && (!c->on_ground || c->non_stick);
            if (!refused) {
                // Nothing is snapped here; the carry at the end of update_side_collisions sets the
                // height.
                vspeed = 0;
                ground_check = true;
                platform_check = true;
                current_platform = cand;
                // The offset is taken at first contact and while moving. For a hero standing still
                // it stays fixed, so the platform takes him along instead of sliding away under
                // him.
                if (platform_release_delay == 0 || hspeed != 0) platform_pos_x = x - cand->x;
                platform_release_delay = 6;
                // Standing on a waiting raft or side-to-side platform starts it.
                if (cand->is<lr_platform>() || cand->is<raft>()) {
                    auto* mp = static_cast<moving_platform*>(cand);
                    if (mp->touch_to_start) {
                        // Clearing the flag makes this happen once; otherwise each frame of
                        // standing would set the alarm again and put off the start.
                        mp->touch_to_start = false;
                        mp->alarm[0] = rt::frames_of_seconds(mp->delay);
                    }
                }
            }
        }
    }
}

void kibbet::update_platform_state() {
    if (platform_check) {
        if (!on_platform) {
            on_platform = true;
            jump_hang = 0;
            jump_amnesty = 8;
            platform_threshold = 5;
        }
    } else if (on_platform && platform_release_delay == 0) {
        // Contact sets the delay to 6 and the same call lowers it to 5, so on_platform drops on
        // the sixth call in a row without contact.
        on_platform = false;
        platform_threshold = 0;
    }
    platform_check = false;
    if (platform_release_delay > 0) --platform_release_delay;

    // Reset first, so speed from a platform just left, or one with neither path nor rotator, does
    // not linger.
    platform_x_speed_offset = 0;
    if (on_platform)
        if (const rt::Entity* p = current_platform.get())
            if (const auto* mp = p->as<moving_platform>())
                if (mp->set_path || mp->rotator_object) platform_x_speed_offset = mp->tracker_x_speed;
}

// --- sideways ---------------------------------------------------------------------------------------------

void kibbet::update_side_collisions() {
    rt::World& w = rt::world();

    // Tiles.
    if (!dead && !entrance_tween && !fly_off_screen && has_entered) {
        if (riding) {
            // A rider stops 2 px short of side tiles; the flying ride crashes into them.
            bool crash = false;
            double h = hspeed;
            rt::Box b = box();
            if (solid_at(b.left - 2 + h, b.top) || solid_at(b.left - 2 + h, b.bottom)) {
                hspeed = 0;
                crash = true;
            }
            // Read again because a hit on the left has just zeroed hspeed; the right side is then
            // tested at rest.
            h = hspeed;
            if (solid_at(b.right + 2 + std::ceil(h), b.top) ||
                solid_at(b.right + 2 + std::ceil(h), b.bottom)) {
                hspeed = 0;
                crash = true;
            }
            if (crash && fly_burg) user_event(ev_kill_player);
        } else {
            // Only the lower 16 px of the box meet side tiles.
            double h = hspeed;
            rt::Box b = box();
            if (solid_at(b.left + h, b.bottom - 16) || solid_at(b.left + h, b.bottom)) {
                // Snaps only when moving into the tile; otherwise the hero just stops and keeps
                // his x.
                if (h < 0) snap_left();
                hspeed = 0;
            }
            h = hspeed;
            // The left snap may have moved the hero, so the old box would test the wrong place.
            b = box();
            if (solid_at(b.right + std::ceil(h), b.bottom - 16) || solid_at(b.right + h, b.bottom)) {
                if (h > 0) snap_right();
                hspeed = 0;
            }
        }
    }

    // Solid entities met sideways: approach pixel by pixel, then stop.
    auto side_solid = [&](const rt::TypeInfo* t, const rt::World::Skip& skip, bool leaves_platform,
                          bool crashes) {
        // find() may give no type, which is treated as no contact.
        if (!t || !w.place(*this, hspeed, 0, *t, skip)) return;
        const int dir = sign_of(hspeed);
        if (dir != 0)
            for (int i = approach_limit(hspeed); i > 0 && !w.place(*this, dir, 0, *t, skip); --i)
                x += dir;
        hspeed = 0;
        // Leaving the platform skips the carry below, which could pull the hero back into the
        // wall.
        if (leaves_platform) on_platform = false;
        if (crashes && fly_burg) user_event(ev_kill_player);
    };
    const rt::World::Skip passable = [](const rt::Entity& e) { return shows_open_block(e); };
    side_solid(&rt::type_of<walls>(), passable, true, true);
    side_solid(falling_blocks_type.find(), nullptr, false, true);
    side_solid(danger_door_type.find(), nullptr, true, true);
    side_solid(upside_danger_door_type.find(), nullptr, true, true);
    if (sprite_index != s_ride_left && sprite_index != s_ride_right)
        side_solid(burgurgular_done_type.find(), nullptr, false, false);
    side_solid(boss2_dead_type.find(), nullptr, false, false);
    side_solid(boss7_dead_type.find(), nullptr, false, false);

    // Crate pushing.
    const double hw = half_width();
    if (auto* c = static_cast<crate_base*>(w.place(*this, hspeed, 0, rt::type_of<crates>()))) {
        const rt::Box hb = box();
        const rt::Box cb = c->box();
        // Needs more than 4 px of vertical overlap, so standing on a crate or grazing its
        // underside is not pushing. For a crate from 100 to 132, the feet must be below 104 and
        // the head above 128.
        if (hb.bottom > cb.top + 4 && hb.top < cb.bottom - 4) {
            crate_check = true;
            crate_release_delay = 6;
            current_crate = c;
            // Pushed out of the crate to the side it is on.
            if (x > cb.left - (hw - 6) && x < c->x + hw) x = cb.left - (hw - 6);
            // Leaves the centre a half width less 6 px from the edge: with hw = 16 and the edge at
            // 132, x becomes 142.
            if (x < cb.right + (hw - 6) && x > c->x + hw) x = cb.right + (hw - 6);
            if ((hspeed < 0 && c->blocked_left) || (hspeed > 0 && c->blocked_right)) hspeed = 0;
        }
    } else {
        // pushing_crate can outlast this reset until the release delay ends, which is why the
        // crate is checked for null below.
        current_crate.reset();
    }
    if (crate_check) {
        if (!pushing_crate) {
            pushing_crate = true;
            run_speed = 0.6 * og_run_speed;
            // The clamp slows a hero who arrives at full speed; lowering run_speed alone would
            // leave his current hspeed as it is.
            hspeed = std::clamp(hspeed, -run_speed, run_speed);
        }
    } else if (pushing_crate && crate_release_delay == 0) {
        pushing_crate = false;
        run_speed = og_run_speed;
        stop_pad_vibration();
    }
    crate_check = false;
    if (crate_release_delay > 0) --crate_release_delay;
    if (pushing_crate)
        if (auto* c = current_crate ? current_crate->as<crate_base>() : nullptr) {
            // The crate takes the hero's speed unless it is blocked on that side. At hspeed 0
            // neither case holds, so the crate stops with him.
            const bool free = (hspeed < 0 && !c->blocked_left) || (hspeed > 0 && !c->blocked_right);
            c->hspeed = free ? hspeed : 0;
        }

    // Carried by the platform stood on.
    if (!jumping && !springing && on_platform)
        if (rt::Entity* p = current_platform.get()) {
            const auto* mp = p->as<moving_platform>();
            if (mp && mp->rotator_object) {
                // On a rotator, a held direction also suspends the carry in x, even while hspeed
                // is still 0.
                if (hspeed == 0 && !left_touch_is_down && !right_touch_is_down)
                    x = mp->rotate_actual_x + platform_pos_x;
                y = mp->rotate_actual_y - half_height() + 2;
            } else {
                // At rest, x follows the platform: with an offset of 12, a platform going from 200
                // to 203 takes the hero from 212 to 215. While he runs, the offset follows x
                // instead, so stopping does not jerk him back.
                if (hspeed == 0)
                    x = p->x + platform_pos_x;
                else
                    platform_pos_x = x - p->x;
                // Sinks the hero 2 px past the platform's y: for y = 300 and a half height of 20,
                // his y is 282.
                y = p->y - half_height() + 2;
            }
        }
}

// --- crate-pushing effects --------------------------------------------------------------------------------

void kibbet::crate_sweat_puff() {
    // Set again before the test, so the alarm keeps running between pushes.
    alarm[al_crate_sweat] = 30;
    if (!pushing_crate) return;
    const bool moving_right = hspeed > 0 || (hspeed == 0 && facing_right);
    // The sweat flies opposite to the push, 16 px back and up.
    puff* p = spawn_puff_on_layer(x - 4, bbox_top() - 4, "Instances", "puff_sweat",
                                  PuffMove{moving_right ? -16.0 : 16.0, -16, 18, rt::Ease::InOutQuad});
    if (p) p->depth = 0;
}

void kibbet::crate_footsteps() {
    alarm[al_crate_steps] = 12;
    if (!pushing_crate) return;
    if (on_ground && (left_touch_is_down || right_touch_is_down)) {
        step_1 = !step_1;
        play_effect(step_1 ? "crate_step_1" : "crate_step_2");
    }
    // The rumble depends on hspeed alone, while the step sounds need ground contact and a held
    // direction.
    if (hspeed < 0)
        rumble("Crate Left");
    else if (hspeed > 0)
        rumble("Crate Right");
}
