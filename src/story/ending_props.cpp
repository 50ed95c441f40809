/*
 * Moves the scenery of the ending rooms: birds and fish that wrap around the room, props that wait
 * for the view to reach them, spinning barrels and boulders, and sea creatures that wander and
 * flee. The waiting props compare their height with the camera's and set a flag, so that their
 * motion starts once and goes on. Speeds are multiplied by one global factor. The sea creatures
 * steer by two alarms that set a velocity, which each step then slows and turns back at solid
 * tiles.
 */
#include "story/ending_props.h"

#include "hazards/boulders.h"
#include "level/critter_common.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "story/earlier_heroes.h"

#include <cmath>

RT_TYPE(ending_bird2, hover_prop) {
    t.sprite("ending_bird2");
}
RT_TYPE(ending_fish1, ending_fish) {
    t.sprite("ending_fish1");
}
RT_TYPE(ending_fish2, ending_fish) {
    t.sprite("ending_fish2");
}
RT_TYPE(ending_whale, hover_prop) {
    t.sprite("ending_whale");
}
RT_TYPE(ending_bubble, rt::Entity) {
    t.sprite("ending_bubble1");
}
RT_TYPE(ending_clouds_new, rt::Entity) {
    t.sprite("ending_clouds_new");
}
RT_TYPE(ending_beach_sky_k2, rt::Entity) {
    t.sprite("ending_beach_sky_k2");
}
RT_TYPE(ending_barrel, rt::Entity) {
    t.sprite("ending_barrel");
}
RT_TYPE(ending_boulder, ending_barrel) {
    t.sprite("boulder");
}
RT_TYPE(ending_angler, ending_sea_creature) {
    t.sprite("ending_angler_right");
}
RT_TYPE(ending_jelly1, ending_sea_creature) {
    t.sprite("ending_jelly1");
}

namespace {
const rt::SpriteName angler_left("ending_angler_left");
const rt::SpriteName angler_right("ending_angler_right");
const rt::SpriteName bubble_images[] = {rt::SpriteName("ending_bubble1"), rt::SpriteName("ending_bubble2"),
                                        rt::SpriteName("ending_bubble3"), rt::SpriteName("ending_bubble4")};

rt::World& w() {
    return rt::world();
}
double k() {
    return global.stencyladjust;
}

enum CreatureAlarm { al_wander = 0, al_flee = 1 };
constexpr double flee_distance = 90;
constexpr int flee_every = 12;

// One step of a speed toward 0 by 0.1, stopping there.
double slow_down(double v) {
    return std::fabs(v) <= 0.1 ? 0 : v - std::copysign(0.1, v);
}
} // namespace

// --- sky and sea ------------------------------------------------------------------------------------------

void ending_bird2::on_create() {
    hover_prop::on_create();
    hspeed = 7 * k();
}

void ending_bird2::on_step() {
    hover_prop::on_step();
    // The bird comes back 32 px outside the left edge, so that it flies in instead of appearing
    // inside the room.
    if (x > w().room_width()) x = -32;
}

void ending_fish::on_create() {
    hover_prop::on_create();
    const double s = w().random().irandom_range(9, 12) * k();
    // The direction comes from swims_left, and on_step wraps at the edge the fish is heading for.
    hspeed = swims_left() ? -s : s;
}

void ending_fish::on_step() {
    hover_prop::on_step();
    if (swims_left() && x < -32) x = w().room_width();
    if (!swims_left() && x > w().room_width()) x = -32;
}

void ending_whale::on_step() {
    hover_prop::on_step();
    // Heights grow downward, so this holds once the top of the view is less than 256 px below the
    // whale. With its lower edge at 1000, it sets off when the camera's y drops under 1256.
    if (!swimming && global.cameray < bbox_bottom() + 256) {
        swimming = true;
        hspeed = -18 * k();
    }
}

void ending_bubble::on_create() {
    sprite_index = rt::sprites().require(bubble_images[w().random().irandom_range(0, 3)]);
}

void ending_bubble::on_step() {
    // A new speed is drawn in every step, which makes the motion uneven. More than 32 px above the
    // view the bubble keeps the last speed it drew.
    if (y > global.cameray - 32) vspeed = w().random().irandom_range(1, 4) * k();
}

void ending_clouds_new::on_create() {
    image_alpha = 0.5;
}

void ending_clouds_new::on_step() {
    // The cloud waits until its y is above the lower edge of the view. The flag keeps it rising
    // even if the view moves away again.
    if (!rising && y < global.cameray + global.screen_height) {
        rising = true;
        vspeed = -3 * k();
    }
}

void ending_beach_sky_k2::on_create() {
    if (sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(sprite_index);
    // Stretches the sprite to cover the view with a little to spare. A sprite 97 px wide in a 960
    // px view gets a scale of 970 / 97 = 10. The lower bound of 1 prevents a division by zero.
    image_xscale = (global.screen_width + 10) / std::max(1, s.width);
    image_yscale = (global.screen_height + 32) / std::max(1, s.height);
}

void ending_beach_sky_k2::on_end_step() {
    x = global.camerax;
    // The sky keeps its place in the room until the top of the view is below it. From then on it
    // is fixed to the view, also when the view goes back up.
    if (!held && y < global.cameray) held = true;
    if (held) y = global.cameray;
}

void ending_barrel::on_create() {
    turning_speed = w().random().irandom_range(-50, 50);
}

void ending_barrel::on_step() {
    image_angle = image_angle + turning_speed * story::spin_factor;
}

void ending_boulder::on_create() {
    ending_barrel::on_create();
    highlight = w().create<boulder_highlight>(x, y, depth - 1);
    dents = w().create<boulder_dents>(x, y, depth - 2);
}

void ending_boulder::on_step() {
    ending_barrel::on_step();
    // The parts are entities of their own and have to be moved along with the boulder. Only the
    // dents take its angle, so the highlight stays upright while the boulder rolls.
    for (rt::Entity* part : {highlight.get(), dents.get()}) {
        if (!part) continue;
        part->x = x;
        part->y = y;
    }
    if (dents) dents->image_angle = image_angle;
}

// --- wander and flee --------------------------------------------------------------------------------------

void ending_sea_creature::on_create() {
    alarm[al_wander] = 60;
    alarm[al_flee] = flee_every;
}

void ending_sea_creature::on_alarm(int n) {
    if (n == al_wander) {
        // A creature still moving fast, for instance in flight, keeps its course; a new random
        // heading is given only when both speeds are under 5. The alarm is set again either way,
        // after 0.1 to 1 second.
        if (std::fabs(hspeed) < 5 && std::fabs(vspeed) < 5)
            motion_set(w().random().irandom_range(0, 360), 8 * k());
        alarm[al_wander] = rt::frames_of_seconds(w().random().irandom_range(10, 100) / 100.0);
    } else if (n == al_flee) {
        // On the sea map the creatures only wander: the check runs once there and finds nothing to do.
        if (w().room_name() == "MapSea") return;
        // The distance is measured between the two boxes, not their centres. The direction runs
        // from the hero to the creature, so it is driven straight away from him.
        if (const rt::Entity* hero = room_hero();
            hero && rt::box_distance(box(), hero->box()) <= flee_distance)
            motion_set(point_direction(hero->x, hero->y, x, y), 30 * k());
        alarm[al_flee] = flee_every;
    }
}

// The tile test uses the speed after slowing, and the heading is shown last so that a bounce is
// already reflected in the sprite. Each axis slows on its own, so a speed of (3, 1) becomes (2, 0)
// after ten steps and the path bends toward the faster axis.
void ending_sea_creature::on_step() {
    hspeed = slow_down(hspeed);
    vspeed = slow_down(vspeed);
    bounce_off_tiles();
    show_heading();
}

// Reverses a speed that would carry the creature into a solid tile of the "Collisions" layer.
void ending_sea_creature::bounce_off_tiles() {
    auto solid = [](double px, double py) { return w().tile_at_pixel("Collisions", px, py) != 0; };
    const double ahead_y = std::ceil(vspeed) + 1;
    if (vspeed > 0) {
        const double py = bbox_bottom() + ahead_y;
        if (solid(bbox_left(), py) || solid(bbox_right(), py)) vspeed = -vspeed;
    } else if (vspeed < 0) {
        const double py = bbox_top() + ahead_y;
        if (solid(bbox_left(), py) || solid(bbox_right(), py)) vspeed = -vspeed;
    }
    if (hspeed > 0) {
        const double px = bbox_right() + hspeed;
        if (solid(px, bbox_top()) || solid(px, bbox_bottom())) hspeed = -hspeed;
    } else if (hspeed < 0) {
        const double px = bbox_left() + hspeed;
        if (solid(px, bbox_top()) || solid(px, bbox_bottom())) hspeed = -hspeed;
    }
}

void ending_angler::show_heading() {
    // An angler without sideways speed faces right.
    sprite_index = rt::sprites().require(hspeed < 0 ? angler_left : angler_right);
}
