/*
 * Moves the charging enemies through strolling, noticing the hero, charging, skidding, stun and
 * death. The functions in `charger` work on an entity and its charger_fields, with a charger_kind
 * choosing between chasers and fleeing ones; charger_body forwards its events to them, and
 * k4_boss5_ride borrows single pieces. Alarms and collisions mostly set flags and looks, and step
 * turns these into motion. The shown sprite is state too: it decides facing and whether the charge
 * accelerates, so changing a look changes behaviour. create must run before step, as it fills the
 * speeds, the looks and the tile layer.
 */
#include "enemies/charger.h"

#include "objects/explosions.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/tween.h"
#include "shared/crate_kinds.h"
#include "shared/crates.h"
#include "shared/hazards.h"
#include "shared/quicksand_area.h"
#include "shared/sick_sundae.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/puff.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

RT_TYPE(heart, rt::Entity) {
    t.sprite("heart");
}

namespace {
const rt::SpriteName exclamation_right_sprite("exclamation_right");
const rt::SpriteName puff_sprite("puff"), puff_dirt_sprite("puff_dirt");
const rt::SoundName skid_sound("skid"), thud_sound("thud"), boss_hurt_sound("boss_hurt");
const rt::SpriteName button_block_open_sprite("button_block_open");

constexpr double su = speed_unit;
// Gives the change of speed for one step; callers add the result to hspeed or vspeed once a step.
double accel(double a) {
    return a * speed_unit * step_unit;
}
double sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}
// Takes x as the left edge of the sprite: x 100 and a width of 40 give 120. The width is that of
// the look being shown.
double centre(const rt::Entity& e) {
    return e.x + e.sprite_width() / 2;
}
double height(const rt::Entity& e) {
    return e.sprite_height();
}
bool showing(const rt::Entity& e, rt::SpriteId a, rt::SpriteId b) {
    return e.sprite_index == a || e.sprite_index == b;
}
// Anything but the three left looks counts as facing right, the dead looks included.
bool looks_left(const rt::Entity& e, const charger_looks& l) {
    return e.sprite_index == l.idle_left || e.sprite_index == l.run_left || e.sprite_index == l.wander_left;
}
// Null until look_around has stored a hero, so callers test it.
rt::Entity* hero(const charger_fields& f) {
    return f.dude.get();
}
// The mark over its head, replacing (and removing) an older one.
void raise_mark(rt::Entity& e, charger_fields& f, bool facing_right) {
    if (rt::Entity* old = f.exclamation.get()) old->destroy();
    auto* m = rt::world().create<exclamation>(centre(e) - 14, e.y - 28, 0);
    if (!facing_right) m->sprite_index = rt::sprites().require(exclamation_right_sprite);
    f.exclamation = m;
}
// The dirt kicked up by a turn taken faster than 5 speed units, and the skid heard on screen. "On screen"
// here and in the thud and the death is the last check's finding, which a fleeing one stops refreshing
// once it runs.
void skid_dust(rt::Entity& e, const charger_fields& f, double dx) {
    if (std::abs(e.hspeed) <= 5 * su) return;
    spawn_puff(centre(e) - 8, e.y + height(e) - 8, 0, puff_dirt_sprite, {dx, -32, 18, rt::Ease::OutQuad});
    if (f.on_screen) play_effect(skid_sound);
}

// The notice: the hero is close enough on an on-screen check.
void notice(rt::Entity& e, charger_fields& f, const charger_kind& k, const rt::Entity& dude) {
    f.charging = true;
    // With `wander` off, the stroll in step stops overwriting hspeed and leaves it to the charge.
    f.wander = f.wait = false;
    const bool hero_right = dude.x > centre(e);
    // A chaser faces the hero; a fleeing one faces away.
    const bool right = k.flees ? dude.x < centre(e) : hero_right;
    raise_mark(e, f, right);
    play_effect(*k.notice_sound);
    e.hspeed = 0;
    e.vspeed = -20 * su;
    e.show(right ? f.looks.idle_right : f.looks.idle_left);
    // For these 18 steps the idle look keeps the charge from accelerating, so it hops on the spot;
    // the run look shown by the alarm is what sets it moving. The mark goes 6 steps later.
    e.alarm[right ? charger::al_run_right : charger::al_run_left] = 18;
    e.alarm[charger::al_drop_mark] = 24;
}

void check(rt::Entity& e, charger_fields& f, const charger_kind& k) {
    // Must be read before look_around, which may store the hero. One first seen on this check is
    // therefore noticed on the next at the earliest, 6 steps later.
    const bool was_known = static_cast<bool>(f.dude);
    rt::Entity* dude = charger::look_around(e, f);
    if (f.dead && !f.on_screen) {
        e.destroy();
        return;
    }
    // The facing is read back from the look on each on-screen check; off screen the last answer
    // stands.
    if (f.on_screen) f.going_left = looks_left(e, f.looks);
    if (f.on_screen && was_known && dude && !f.dead && !f.charging) {
        charger::measure(e, f, *dude);
        // With y 300 and a height of 40 the hero's y must lie strictly between 236 and 404, and he
        // must be less than 200 px away sideways.
        if (dude->y > e.y - 64 && dude->y < e.y + height(e) + 64 && f.x_distance < 200)
            notice(e, f, k, *dude);
    }
    // A fleeing member stops looking once it runs.
    if (!k.flees || !f.charging) e.alarm[charger::al_check] = 6;
}

// A chaser's check: give up on a hero long out of reach, or skid round when he gets behind.
void turn_check(rt::Entity& e, charger_fields& f) {
    rt::Entity* dude = hero(f);
    if (f.dead || !f.charging || !dude) return;
    charger::measure(e, f, *dude);
    const bool in_reach = dude->y > e.y - 120 && dude->y < e.y + height(e) + 120 && f.x_distance < 300;
    if (f.can_give_up && !in_reach) {
        // The first five checks that find him out of reach raise give_up from 0 to 5 and the sixth
        // gives up. Clearing `charging` lets check notice him again.
        if (f.give_up >= 5) {
            f.charging = false;
            f.wander = true;
            e.hspeed = 0;
            f.give_up = 0;
        } else {
            ++f.give_up;
        }
        return;
    }
    if (f.going_left && dude->x > centre(e)) {
        f.going_left = f.face_left = false;
        skid_dust(e, f, 32);
        // slow_down makes step brake, and both it and the idle look hold off the charge. After 42
        // steps al_skid_end clears it and shows the run look for face_left, which is why face_left
        // is already turned here.
        f.slow_down = true;
        e.show(f.looks.idle_right);
        e.alarm[charger::al_skid_end] = 42;
    } else if (!f.going_left && dude->x < centre(e)) {
        f.going_left = f.face_left = true;
        skid_dust(e, f, -32);
        f.slow_down = true;
        e.show(f.looks.idle_left);
        e.alarm[charger::al_skid_end] = 42;
    }
}

// A fleeing member's check: when the hero comes within 200 px on the side it runs toward, it turns away.
void flee_check(rt::Entity& e, charger_fields& f, const charger_kind& k) {
    rt::Entity* dude = hero(f);
    // An idle look means that it is still hopping at the notice, skidding or stunned, and it must
    // not turn again before that ends.
    if (f.dead || !f.charging || !dude || showing(e, f.looks.idle_left, f.looks.idle_right)) return;
    if (charger::measure(e, f, *dude) >= 200) return;
    // Taken from the look here because check, which otherwise keeps going_left current, is no
    // longer re-armed for a running member of this kind.
    f.going_left = e.sprite_index == f.looks.run_left || e.sprite_index == f.looks.wander_left;
    bool turned = false;
    if (!f.going_left && dude->x > centre(e)) {
        f.going_left = f.face_left = true;
        skid_dust(e, f, 32);
        f.slow_down = true;
        e.show(f.looks.idle_right);
        e.alarm[charger::al_skid_end] = 12;
        turned = true;
    } else if (f.going_left && dude->x < centre(e)) {
        f.going_left = f.face_left = false;
        skid_dust(e, f, -32);
        f.slow_down = true;
        e.show(f.looks.idle_left);
        e.alarm[charger::al_skid_end] = 42;
        turned = true;
    }
    if (!turned) return;
    raise_mark(e, f, true);
    play_effect(*k.notice_sound);
    e.alarm[charger::al_drop_mark] = 24;
}

// The fling: once, up at -50 with the horizontal speed reversed.
void fling(rt::Entity& e, charger_fields& f) {
    if (f.dead) return;
    // From here on step only applies gravity and waits for the body to drop below the view, and
    // collision ignores what it touches.
    f.dead = true;
    e.depth = -1;
    e.hspeed = -e.hspeed;
    e.vspeed = -50 * su;
    if (f.on_screen) play_effect(boss_hurt_sound);
    // Chosen after the reversal, so the look follows the flight; a speed of 0 gives the right one.
    e.show(e.hspeed < 0 ? f.looks.dead_left : f.looks.dead_right);
}

// A wall met on the ground while charging: a thud when fast and on screen, a hop and a stun, and the
// rebound away from the wall.
void bounce_off(rt::Entity& e, charger_fields& f, const charger_kind& k, bool left) {
    if (f.on_ground) {
        // `left` is the side the wall is on. Testing `stunned` keeps a second contact during the
        // stun from repeating the shake and the thud.
        if (f.on_screen && !f.stunned && (left ? e.hspeed < -5 * su : e.hspeed > 5 * su)) {
            shake_camera(0.8);
            enemy::sided_rumble("Small Thud", e);
            play_effect(thud_sound);
            spawn_puff(left ? e.x - 8 : e.x + e.sprite_width() - 8, e.y + height(e) / 2 - 8, -1, puff_sprite);
        }
        e.vspeed = -30 * su;
        // The two flags end separately: step clears `bounce` on the next landing, which stops the
        // rebound, and al_stun_end clears `stunned`, which restarts the run.
        f.bounce = f.stunned = true;
        e.show(left ? f.looks.idle_left : f.looks.idle_right);
        e.alarm[charger::al_stun_end] = k.flees && left ? 6 : 12;
    }
    e.hspeed = (left ? 14 : -14) * su;
}

} // namespace

namespace charger {

void declare_collisions(std::vector<rt::TypeInfo* const*>& out) {
    // Replaces whatever `out` held. These are the types that collision below reacts to.
    out = {&rt::TypeTag<hazards>::info, &rt::TypeTag<huge_crate>::info, &rt::TypeTag<huge_fake_crate>::info,
           &rt::TypeTag<quicksand_area>::info};
}

void set_speeds(charger_fields& f) {
    f.walk_speed = 4 * su;
    // Hard mode raises the top charge speed from 18 to 27 speed units; walking and falling stay
    // the same.
    f.charge_speed = (global.hard_mode ? 18 * 1.5 : 18) * su;
    f.gravity_speed = 48 * su;
}

// Returns the hero known before this call, so a hero found now is stored but reported only by the
// next call. He is searched for only while the entity is on screen, and then kept.
rt::Entity* look_around(const rt::Entity& e, charger_fields& f) {
    f.on_screen = enemy::on_screen(e);
    rt::Entity* known = hero(f);
    if (f.on_screen && !f.dude)
        if (rt::Entity* k = current_hero()) f.dude = k;
    return known;
}

double measure(const rt::Entity& e, charger_fields& f, const rt::Entity& dude) {
    // Measured from the hero's x, not his middle, to the entity's centre: 100 against 160 gives
    // 60. The height difference plays no part.
    f.x_distance = std::abs(dude.x - centre(e));
    return f.x_distance;
}

void fall(rt::Entity& e, const charger_fields& f) {
    if (f.in_quicksand) {
        // Overwrites vspeed on every step, so sinking has a constant speed whatever the entity did
        // before.
        e.vspeed = 3 * su;
    } else if (global.stage_type == "Space") {
        // The pull is weaker here and the limit is halved, to 24 speed units with the value from
        // set_speeds.
        e.vspeed = std::min(e.vspeed + accel(0.9), f.gravity_speed / 2);
    } else {
        e.vspeed = std::min(e.vspeed + accel(2), f.gravity_speed);
    }
}

bool land_on_tiles(rt::Entity& e, charger_fields& f) {
    const rt::Layer* tiles = f.collision_tile_map_id;
    const auto floor_at = [&](double d) {
        const rt::Box b = e.box();
        return enemy::solid(tiles, b.left, b.bottom + d) || enemy::solid(tiles, b.right - 1, b.bottom + d);
    };
    // Rounded up so that a fractional fall cannot skip a row of pixels: at 2.3 the floor is sought
    // 3 px down, and if there is none at the feet yet, the entity moves down a pixel at a time, at
    // most 3, until there is.
    const int d = static_cast<int>(std::ceil(e.vspeed));
    if (!floor_at(d)) return false;
    if (d > 0 && !floor_at(0)) enemy::step_to_contact(e, 0, 1, d, [&] { return floor_at(0); });
    e.vspeed = 0;
    f.ground_check = true;
    return true;
}

rt::Entity* wall_at(const rt::Entity& e, double dx, double dy) {
    // The floor test and the sideways test both come through here, so an open button block is
    // treated the same in both.
    const rt::SpriteId open = rt::sprites().find(button_block_open_sprite);
    return rt::world().place<walls>(e, dx, dy,
                                    [open](const rt::Entity& w) { return w.sprite_index == open; });
}

bool land_on_walls(rt::Entity& e, charger_fields& f) {
    if (!wall_at(e, 0, e.vspeed)) return false;
    // The contact is sought in the direction of movement, up or down. At rest the sign is 0 and
    // the entity is not moved.
    const int s = static_cast<int>(sign(e.vspeed));
    if (s != 0)
        enemy::step_to_contact(e, 0, s, static_cast<int>(std::ceil(std::abs(e.vspeed))),
                               [&] { return wall_at(e, 0, 0) != nullptr; });
    e.vspeed = 0;
    f.ground_check = true;
    return true;
}

void touch_quicksand(const rt::Entity& e, charger_fields& f) {
    // Only takes note of the touch. The step that follows acts on it and clears it, so a charger
    // counts as in quicksand only as long as touches keep coming.
    f.quicksand_check = true;
    f.quicksand_y = e.y;
}

void create(rt::Entity& e, charger_fields& f, const charger_kind& k) {
    f.collision_tile_map_id = enemy::collision_layer();
    // Reads `wait`, so whoever wants a waiting charger must set it before create runs.
    f.wander = !f.wait;
    set_speeds(f);
    rt::SpriteTable& s = rt::sprites();
    // The values are matched by position, so their order has to be that of the fields in
    // charger_looks.
    f.looks = {s.require(*k.wander_left), s.require(*k.wander_right), s.require(*k.idle_left),
               s.require(*k.idle_right),  s.require(*k.run_left),     s.require(*k.run_right),
               s.require(*k.dead_left),   s.require(*k.dead_right)};
    e.show(f.wait || k.starts_idle ? f.looks.idle_left : f.looks.wander_left);
    e.alarm[al_check] = 6;
    e.alarm[al_turn_check] = 24;
    if (k.hearts) e.alarm[al_heart] = 18;
}

void step(rt::Entity& e, charger_fields& f, const charger_kind& k) {
    // 1, 2: gravity and the skid.
    fall(e, f);
    if (f.slow_down) {
        // The braking stops exactly at 0: once less than `a` is left, the max or min takes over
        // and the speed cannot swing to the other side.
        const double a = accel(0.4);
        e.hspeed = e.hspeed > 0 ? std::max(0.0, e.hspeed - a) : std::min(0.0, e.hspeed + a);
    }
    // 3: a body is gone once below the view; it falls through everything. One that left the room through a
    // gap in its floor is gone too.
    if (enemy::remove_if_out_of_room(e)) return;
    if (f.dead) {
        if (e.y > global.cameray + global.screen_height) e.destroy();
        return;
    }
    const rt::Layer* tiles = f.collision_tile_map_id;

    // 4: quicksand stops it for good.
    if (f.quicksand_check && !f.in_quicksand) {
        f.in_quicksand = true;
        const double py = f.quicksand_y - 8, w = e.sprite_width();
        for (const auto& [px, dx] :
             {std::pair{e.x + w / 2 - 8, 0.0}, {e.x - 8, -32.0}, {e.x + w - 8, 32.0}}) {
            puff* p =
                spawn_puff_on_layer(px, py, "Instances", puff_dirt_sprite, {dx, -32, 18, rt::Ease::OutBack});
            if (p) p->depth = 0;
        }
        e.hspeed = e.vspeed = 0;
        // As the limit of the charge, 0 holds a right run at min(0 + a, 0) = 0. Nothing in step
        // raises it again, so the charge stays off even after in_quicksand clears.
        f.charge_speed = 0;
    } else if (!f.quicksand_check) {
        f.in_quicksand = false;
    }
    f.quicksand_check = false;

    // 5: the stroll, turned by ledges and tile walls only.
    if (f.wander && !f.wait) {
        if (e.hspeed < 0) e.show(f.looks.wander_left);
        if (e.hspeed > 0) e.show(f.looks.wander_right);
        const rt::Box b = e.box();
        if (f.face_left) {
            // Two probes: 4 px in from the edge and 2 px below the feet for missing ground, and at
            // the edge 4 px above the feet for a tile wall. A turn made here already sets the
            // direction of the speed chosen below.
            if (!enemy::solid(tiles, b.left + 4, b.bottom + 2) || enemy::solid(tiles, b.left, b.bottom - 4)) {
                f.face_left = false;
                e.show(f.looks.wander_right);
            }
        } else if (!enemy::solid(tiles, b.right - 4, b.bottom + 2) ||
                   enemy::solid(tiles, b.right, b.bottom - 4)) {
            f.face_left = true;
            e.show(f.looks.wander_left);
        }
        if (f.face_left)
            e.hspeed = f.blocked_left ? 0 : -f.walk_speed;
        else
            e.hspeed = f.blocked_right ? 0 : f.walk_speed;
    }

    // 6: the charge accelerates toward its run look.
    if (f.charging && !f.stunned && !f.slow_down) {
        const double a = accel(0.6);
        // Only the two run looks accelerate. Any other look leaves hspeed alone, which is how the
        // hop at the notice and the rebound keep their speed.
        if (e.sprite_index == f.looks.run_right) e.hspeed = std::min(e.hspeed + a, f.charge_speed);
        if (e.sprite_index == f.looks.run_left) e.hspeed = std::max(e.hspeed - a, -f.charge_speed);
    }

    // 7: the ceiling.
    {
        const rt::Box b = e.box();
        // Probes both top corners where this step's move would take them. Clearing vspeed before
        // the floor tests makes these look at the spot where it is now.
        const double d = std::ceil(e.vspeed);
        if (enemy::solid(tiles, b.left, b.top + d) || enemy::solid(tiles, b.right - 1, b.top + d))
            e.vspeed = 0;
    }
    // 8 to 11: the floor, `walls`, a sundae underneath.
    const bool landed_on_tiles = land_on_tiles(e, f);
    const bool landed_on_walls = land_on_walls(e, f);
    const bool landed = landed_on_tiles || landed_on_walls;
    // A sundae underneath stops the fall but does not raise ground_check, so on_ground stays false
    // there and a wall met on top of it gives a rebound without the hop.
    if (e.vspeed != 0 && rt::world().place<sick_sundae>(e, 0, e.vspeed)) e.vspeed = 0;
    f.on_ground = f.ground_check;
    f.ground_check = false;

    // 12: what lies ahead.
    bool hit_left = false, hit_right = false;
    {
        const rt::Box b = e.box();
        // The leading side moved by one step: a right edge of 131 at speed 3 probes x 134. At rest
        // the left edge is used. The lower probe sits 2 px above the bottom so that the floor is
        // not taken for a wall.
        const double edge = (e.hspeed > 0 ? b.right : b.left) + e.hspeed;
        if (enemy::solid(tiles, edge, b.top) || enemy::solid(tiles, edge, b.bottom - 2))
            (e.hspeed > 0 ? hit_right : hit_left) = true;
    }
    const int sx = static_cast<int>(sign(e.hspeed));
    const int reach = static_cast<int>(std::ceil(std::abs(e.hspeed)));
    // Closes the gap a pixel at a time, then records the side. hspeed keeps its value because the
    // tests after this one and the reactions below still need it.
    const auto step_up_to = [&](const auto& blocked) {
        enemy::step_to_contact(e, sx, 0, sx == 0 ? 0 : reach, blocked);
        (e.hspeed < 0 ? hit_left : hit_right) = true;
    };
    if (wall_at(e, e.hspeed, 0)) step_up_to([&] { return wall_at(e, 0, 0) != nullptr; });
    if (rt::world().place<crates>(e, e.hspeed, 0))
        step_up_to([&] { return rt::world().place<crates>(e, 0, 0) != nullptr; });
    bool friend_left = false, friend_right = false;
    if (const rt::Entity* other = rt::world().place<sick_sundae>(e, e.hspeed, 0))
        (other->x < e.x ? friend_left : friend_right) = true;

    // 13: reactions.
    if (f.in_quicksand) return;
    // A wall met in the air just stops it. With vspeed 0, anything that is not strolling rebounds
    // instead.
    if (e.vspeed != 0) {
        if (hit_left || hit_right) e.hspeed = 0;
    } else if (!f.wander) {
        if (hit_left)
            bounce_off(e, f, k, true);
        else if (hit_right)
            bounce_off(e, f, k, false);
    } else if (hit_left || hit_right) {
        e.hspeed = 0; // a stroller stands at a wall that does not turn it, rather than walking into it
    }
    f.blocked_left_check = friend_left;
    f.blocked_right_check = !friend_left && friend_right;
    // The first contact with a sundae stops it whichever way it moves; while the contact lasts,
    // only speed toward the sundae is taken away, so it can still leave.
    if (f.blocked_left_check && !f.blocked_left) e.hspeed = 0;
    if (f.blocked_right_check && !f.blocked_right) e.hspeed = 0;
    f.blocked_left = f.blocked_left_check;
    f.blocked_right = f.blocked_right_check;
    if (f.blocked_left && e.hspeed < 0) e.hspeed = 0;
    if (f.blocked_right && e.hspeed > 0) e.hspeed = 0;
    // The vspeed test tells a real landing from the step in which bounce_off has just set the hop:
    // `landed` is true then as well, but vspeed is -30 units, so the rebound survives.
    if (landed && f.bounce && e.vspeed > -5 * su) {
        f.bounce = false;
        e.hspeed = 0;
    }
}

void end_step(rt::Entity& e, charger_fields& f, const charger_kind& k) {
    // Applies the block once more for a speed that was set outside step, as al_stun_end does.
    if (f.blocked_left && e.hspeed < 0) e.hspeed = 0;
    if (f.blocked_right && e.hspeed > 0) e.hspeed = 0;
    // Only a fleeing one carries its mark along; a chaser's stays where it was raised.
    if (k.flees && !f.dead)
        if (rt::Entity* m = f.exclamation.get()) {
            m->x = centre(e) - 14;
            m->y = e.y - 28;
        }
}

void alarm(rt::Entity& e, charger_fields& f, const charger_kind& k, int n) {
    switch (n) {
    case al_check:
        check(e, f, k);
        break;
    case al_run_right:
        // The alarm may have been set before a fling, and the dead look must not be replaced by a
        // run.
        if (!f.dead) e.show(f.looks.run_right);
        break;
    case al_run_left:
        if (!f.dead) e.show(f.looks.run_left);
        break;
    case al_drop_mark:
        if (rt::Entity* m = f.exclamation.get()) m->destroy();
        f.exclamation.reset();
        break;
    case al_turn_check:
        if (k.flees)
            flee_check(e, f, k);
        else
            turn_check(e, f);
        // Re-armed whatever the check decided, also before the charge begins, so the first turn
        // may come less than 24 steps after the notice.
        e.alarm[al_turn_check] = 24;
        break;
    case al_skid_end:
        f.slow_down = false;
        if (!f.dead) e.show(f.face_left ? f.looks.run_left : f.looks.run_right);
        break;
    case al_heart:
        if (!f.dead && f.charging) {
            // Keeps the start of the heart at least 10 px short of the right edge: a width of 40
            // gives offsets from 0 to 30. The max keeps the range from running backwards on
            // sprites narrower than 10 px.
            const int spread = std::max(0, static_cast<int>(e.sprite_width()) - 10);
            rt::world().create<heart>(e.x + rt::world().random().irandom_range(0, spread), e.y, -1);
        }
        e.alarm[al_heart] = 18;
        break;
    case al_stun_end: {
        if (f.dead) break;
        f.stunned = false;
        // A chaser runs on at the wall it hit; a fleeing one runs away from it.
        const bool left =
            k.flees ? e.sprite_index == f.looks.idle_right : e.sprite_index == f.looks.idle_left;
        e.show(left ? f.looks.run_left : f.looks.run_right);
        // In normal mode 20 units exceed the limit of 18, so the next accelerating step cuts the
        // speed to 18; in hard mode it builds on toward 27.
        e.hspeed = (left ? -20 : 20) * su;
        break;
    }
    default:
        break;
    }
}

void collision(rt::Entity& e, charger_fields& f, const charger_kind&, rt::Entity& other) {
    if (other.is<quicksand_area>()) {
        touch_quicksand(e, f);
        return;
    }
    // A body falls through everything; sundaes are no danger to chargers.
    if (f.dead || other.is<sick_sundae>()) return;
    // Tested before quicksand, so a huge crate flings a charger even while it is sinking.
    if (other.is<huge_crate>() || other.is<huge_fake_crate>()) {
        fling(e, f);
        return;
    }
    if (!other.is<hazards>()) return;
    // A sinking charger is removed at once by a hazard instead of being flung.
    if (f.in_quicksand) {
        if (f.on_screen) play_effect(boss_hurt_sound);
        e.destroy();
        return;
    }
    fling(e, f);
}

} // namespace charger

template <class Category> void charger_body<Category>::on_create() {
    // The object is passed twice, once as the entity and once as its charger_fields, since it is
    // both.
    charger::create(*this, *this, kind());
}
template <class Category> void charger_body<Category>::on_step() {
    charger::step(*this, *this, kind());
}
template <class Category> void charger_body<Category>::on_end_step() {
    charger::end_step(*this, *this, kind());
}
template <class Category> void charger_body<Category>::on_alarm(int n) {
    charger::alarm(*this, *this, kind(), n);
}
template <class Category> void charger_body<Category>::on_collision(rt::Entity& other) {
    charger::collision(*this, *this, kind(), other);
}
// The member definitions live in this source file, so a charger_body with another category needs
// its own line here or it will not link.
template class charger_body<hazards>;
template class charger_body<enemy_danger>;

// The heart rises 42 px in 18 steps, hangs still for another 18 and is then removed.
void heart::on_create() {
    rt::world().tweens().move_by(*this, 0, -42, 18, rt::Ease::OutQuad);
    alarm[al_remove] = 36;
}

void heart::on_alarm(int n) {
    if (n == al_remove) destroy();
}
