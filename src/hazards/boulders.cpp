/*
 * Runs boulders from spawn to removal. A generator spawns one on its timer or on an event and
 * hands it its roll settings; the boulder then falls, rolls and tests for a landing in that order
 * each step, since the landing test reads the contact that the fall found. Its look lives in
 * separate picture entities that it moves and destroys itself. Zones remove, halt or splash
 * boulders through collisions, and a landing makes nearby stones hop by event.
 */
#include "hazards/boulders.h"

#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "shared/hazards.h"
#include "shared/platforms.h"
#include "shared/quicksand_area.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shared/worlds.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include "hazards/path_runner.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {
const rt::SpriteName boulder_possum_picture_sprite("boulder_possum_picture");
const rt::SpriteName button_block_open_sprite("button_block_open");
const rt::SpriteName puff_sprite("puff");
const rt::SpriteName puff_dirt_sprite("puff_dirt");
const rt::SpriteName puff_fire_sprite("puff_fire");
const rt::SpriteName puff_muck_sprite("puff_muck");
const rt::SpriteName puff_smoke2_sprite("puff_smoke2");
const rt::SoundName big_thud_sound("big_thud");
const rt::SoundName screech_sound("screech");
const rt::SoundName splash_sound("splash");
} // namespace

// Shared so that generator and boulder declare the same roll fields, with only the default
// ground_speed differing. A field added here must also be copied over in
// boulder_generator::on_user.
template <class T> static void roll_fields(rt::TypeBuilder<T>& t, double ground_speed) {
    t.field("ground_go_left", &T::ground_go_left, false);
    t.field("ground_go_right", &T::ground_go_right, false);
    t.field("ground_speed", &T::ground_speed, ground_speed);
    t.field("slow_speed", &T::slow_speed, 0.0);
    t.field("middle_bottom", &T::middle_bottom, false);
}

RT_TYPE(boulder_generator, rt::Entity) {
    t.sprite("boulder_generator");
    t.field("frequency", &boulder_generator::frequency, 6.0);
    t.field("on_trigger", &boulder_generator::on_trigger, false);
    roll_fields(t, 25.0);
}
RT_TYPE(boulder, hazards) {
    t.sprite("boulder");
    t.collides<quicksand_area>();
    roll_fields(t, 20.0);
}
RT_TYPE(boulder_image, rt::Entity) {
    t.sprite("boulder");
}
RT_TYPE(boulder_highlight, rt::Entity) {
    t.sprite("boulder_highlight");
}
RT_TYPE(boulder_dents, rt::Entity) {
    t.sprite("boulder_dents");
}
RT_TYPE(boulder_kill, rt::Entity) {
    t.sprite("boulder_zone");
    t.collides<boulder>();
}
RT_TYPE(boulder_stop, rt::Entity) {
    t.sprite("boulder_zone");
    t.collides<boulder>();
    t.field("left", &boulder_stop::left, false);
}
RT_TYPE(boulder_splash, rt::Entity) {
    t.sprite("boulder_splash");
    t.collides<boulder>();
}
RT_TYPE(bounce_stones, rt::Entity) {
    t.sprite("bounce_stones");
}
RT_TYPE(boulder_possums, rt::Entity) {
    t.sprite("boulder_possum1");
}

namespace {
double k() {
    return global.stencyladjust;
}
// Speed gained per step by falling boulders and possums: with both factors at 1 it is 2, so a fall
// from rest reaches the cap of 48 in 24 steps.
double fall_step() {
    return 2 * global.stencyladjust * global.stepadjust;
}
rt::Random& dice() {
    return rt::world().random();
}

enum : int { al_possum = 0, al_thud_again = 1, al_slowing = 2, al_sink_puffs = 5, al_smoke = 8 };

// Three puffs rising 32 px from a line: up-left from `left`, straight up from `middle`, up-right from
// `right`.
void rising_puffs(double left, double middle, double right, double y,
                  const std::string& sprite = puff_sprite) {
    fx::puff(left, y, -32, -32, sprite);
    fx::puff(middle, y, 0, -32, sprite);
    fx::puff(right, y, 32, -32, sprite);
}

// Steps of a pixel-by-pixel approach are bounded by the speed that met the obstacle.
int approach_limit(double v) {
    return static_cast<int>(std::ceil(std::fabs(v))) + 1;
}

bool shows_open_block(const rt::Entity& e) {
    const rt::SpriteId open = rt::sprites().find(button_block_open_sprite);
    return open != rt::no_sprite && e.sprite_index == open;
}
} // namespace

// --- the generator ----------------------------------------------------------------------------------------

void boulder_generator::on_create() {
    if (!on_trigger) user_event(ev_spawn_boulder);
    // Scales the field itself, so the later intervals are shortened too: 6 seconds become 5.4, or
    // 3.6 under the strong rule.
    if (global.hard_mode) frequency *= room_rules().strong_hard_boulder_generators ? 0.6 : 0.9;
    alarm[0] = rt::frames_of_seconds(frequency);
}

void boulder_generator::on_alarm(int n) {
    if (n != 0) return;
    if (!on_trigger) user_event(ev_spawn_boulder);
    alarm[0] = rt::frames_of_seconds(frequency);
}

void boulder_generator::on_user(int n) {
    if (n != ev_spawn_boulder) return;
    auto* b = rt::world().create<boulder>(x + 64, y + 64, depth);
    if (on_trigger) {
        // Thrown far faster than the fall cap of 48, which limits only downward speed. Losing 2
        // per step with both factors at 1, it rises for 70 steps unless something above stops it
        // first.
        b->vspeed = -140 * k();
        play_effect(screech_sound);
    }
    b->ground_go_left = ground_go_left;
    b->ground_go_right = ground_go_right;
    b->ground_speed = ground_speed;
    b->slow_speed = slow_speed;
    b->middle_bottom = middle_bottom;
}

// --- the boulder ------------------------------------------------------------------------------------------

void boulder::on_create() {
    gravity_speed = 48 * k();
    rt::World& w = rt::world();
    auto* pic = w.create<boulder_image>(x, y, depth);
    picture = pic;
    // In a possum ball room highlight and dents stay empty, so later code must test them before
    // use.
    if (room_rules().possum_ball_boulders) {
        pic->sprite_index = rt::sprites().require(boulder_possum_picture_sprite);
    } else {
        highlight = w.create<boulder_highlight>(x, y, depth - 1);
        dents = w.create<boulder_dents>(x, y, depth - 2);
    }
    alarm[al_smoke] = 3;
    alarm[al_possum] = 12;
    alarm[al_slowing] = 12;
    alarm[al_sink_puffs] = 18;
}

bool boulder::solid_at(double px, double py) const {
    return rt::world().tile_at_pixel("Collisions", px, py) != 0;
}

void boulder::fall() {
    rt::World& w = rt::world();
    // Gravity is added even at rest: that small speed makes the probes below meet the floor again
    // and renew ground_check, without which the boulder would count as airborne. The lower cap
    // bites at once: with k() at 1, a boulder sinking at 40 drops to 14.4 on the next step.
    vspeed = std::min(vspeed + fall_step(), sink ? 0.3 * gravity_speed : gravity_speed);

    // Floor tiles, met at either probe: settle onto them a pixel at a time. Outside the map is solid, so
    // the settle ends at the map's lower edge at the latest.
    const double pl = middle_bottom ? bbox_left() + 48 : bbox_left();
    const double pr = middle_bottom ? bbox_right() - 48 : bbox_right() - 1;
    const double ahead = bbox_bottom() + std::ceil(vspeed);
    if (solid_at(pl, ahead) || solid_at(pr, ahead)) {
        for (int guard = 0;
             guard < 4096 && !solid_at(pl, bbox_bottom() + 1) && !solid_at(pr, bbox_bottom() + 1); ++guard)
            y += 1;
        vspeed = 0;
        ground_check = true;
    }
    // Ceiling tiles.
    const double above = bbox_top() + std::ceil(vspeed);
    // Speed is dropped without closing the gap and without setting ground_check, so a throw that
    // meets a ceiling falls back from where it is.
    if (solid_at(bbox_left(), above) || solid_at(bbox_right() - 1, above)) vspeed = 0;

    // Walls, then one-way platforms: met either way, each stops it and counts as ground.
    for (const rt::TypeInfo* kind : {&rt::type_of<walls>(), &rt::type_of<platforms>()}) {
        if (vspeed == 0 || !w.place(*this, 0, vspeed, *kind)) continue;
        // Moves one pixel at a time until the next would overlap, so the boulder ends in contact;
        // a speed of 7.2 allows 9 tries.
        const double dir = vspeed > 0 ? 1 : -1;
        for (int i = approach_limit(vspeed); i > 0 && !w.place(*this, 0, dir, *kind); --i)
            y += dir;
        vspeed = 0;
        ground_check = true;
    }
}

void boulder::roll() {
    rt::World& w = rt::world();
    const double edge = hspeed > 0 ? bbox_right() : bbox_left();
    if (hspeed != 0 && solid_at(edge + hspeed, y)) hspeed = 0;
    // An open button block lets it through.
    const auto open_block = [](const rt::Entity& e) { return shows_open_block(e); };
    if (hspeed != 0 && w.place(*this, hspeed, 0, rt::type_of<walls>(), open_block)) {
        const double dir = hspeed > 0 ? 1 : -1;
        for (int i = approach_limit(hspeed);
             i > 0 && !w.place(*this, dir, 0, rt::type_of<walls>(), open_block); --i)
            x += dir;
        hspeed = 0;
    }
    // on_step turns the picture by this times 0.0574 degrees: rolling at 5 px gives 100, so 5.74
    // degrees, or one full turn in about 314 px. Without a roll the fall speed turns it instead.
    turning_speed = hspeed == 0 ? (vspeed == 0 ? 0 : 20 * vspeed) : 20 * hspeed;
}

// Runs on the first step with ground contact after a step without. The roll speed is set afresh
// here, left winning if both flags are set; with neither, hspeed stays as it was.
void boulder::land() {
    rt::World& w = rt::world();
    on_ground = true;
    if (ground_go_left)
        hspeed = -ground_speed * k();
    else if (ground_go_right)
        hspeed = ground_speed * k();

    const bool story = room_rules().quiet_boulders;
    if (!story && on_screen) fx::sided_rumble(*this, "Big Thud Left", "Big Thud Right");

    // The distance has to be written before the event, because the stone works out its hop from it
    // in on_user.
    for (bounce_stones* s : w.all<bounce_stones>())
        if (s->on_screen && s->y > bbox_top() && s->y < bbox_bottom() + 128) {
            s->distance = std::fabs(x - (s->x + 8));
            s->user_event(bounce_stones::ev_hop);
        }

    // A second landing within 18 frames still makes the stones hop but brings no thud, shake or
    // puffs; al_thud_again lifts the block.
    if (!no_puffs && on_screen) {
        no_puffs = true;
        alarm[al_thud_again] = 18;
        if (!story) shake_camera(1); // the story scene's own camera takes its shake from that scene
        play_effect(big_thud_sound);
        rising_puffs(bbox_left() - 8, x - 8, bbox_right() - 8, bbox_bottom() - 8);
    }
}

void boulder::on_step() {
    fall();
    roll();
    // Contact must be found anew each step, so ground_check is cleared after use while on_ground
    // remembers the step before; their difference marks a landing.
    if (ground_check && !on_ground) land();
    if (!ground_check && on_ground) on_ground = false;
    ground_check = false;

    if (rt::Entity* pic = picture.get()) {
        pic->image_angle -= turning_speed * 0.0574;
        pic->x = x;
        pic->y = y;
        if (rt::Entity* d = dents.get()) {
            d->x = x;
            d->y = y;
            d->image_angle = pic->image_angle;
        }
    }
    if (rt::Entity* h = highlight.get()) {
        h->x = x;
        h->y = y;
    }
    // Set last, so the landing above uses the value of the step before, and one in the boulder's
    // first step is silent.
    on_screen = path::in_view(x, y);
}

void boulder::on_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_smoke: {
        const int count = dice().irandom_range(1, 3);
        const double at = dice().irandom_range(0, 1) ? depth - 8 : depth + 1;
        for (int i = 0; i < count; ++i) {
            const int a = dice().irandom_range(-56, 56), b = dice().irandom_range(-56, 56);
            spawn_puff(x - 8 + a, y - 8 + b, at, puff_smoke2_sprite)->hspeed =
                k() * dice().irandom_range(-15, -5);
        }
        alarm[al_smoke] = 3;
        break;
    }
    case al_possum:
        if (room_rules().boulders_bring_possums)
            w.create<boulder_possums>(x + sprite_width() / 2 - 20, y + sprite_height() / 2 - 22, depth - 1);
        alarm[al_possum] = 12;
        break;
    case al_slowing:
        // A rolling boulder slows towards 1 px per frame the way it rolls.
        if (slow_speed > 0 && (ground_go_left || ground_go_right) && hspeed != 0) {
            const double dir = hspeed > 0 ? 1 : -1;
            // Holds at 1 in either direction: -5 with a slow_speed of 2 goes to -3, then to -1,
            // and stays there.
            hspeed = dir * std::max(1.0, std::fabs(hspeed) - slow_speed);
            // Lowered too, because land() sets hspeed from it and a later landing would otherwise
            // restore the full speed.
            ground_speed = std::max(1.0, ground_speed - slow_speed);
        }
        alarm[al_slowing] = 12;
        break;
    case al_sink_puffs:
        if (sink) {
            const std::string look =
                world_or_plain(global.stage_type).embers ? puff_fire_sprite : puff_dirt_sprite;
            rising_puffs(bbox_left(), bbox_left() + sprite_width() / 2 - 8, bbox_right() - 8, quicksand_y - 8,
                         look);
        }
        alarm[al_sink_puffs] = 18;
        break;
    case al_thud_again:
        no_puffs = false;
        break;
    default:
        break;
    }
}

void boulder::on_collision(rt::Entity& other) {
    // Only the first contact counts: this class never clears quicksand, so the roll is halted and
    // the surface height taken once.
    if (quicksand || !other.is<quicksand_area>()) return;
    quicksand = true;
    sink = true;
    hspeed = 0;
    quicksand_y = other.y;
}

void boulder::on_destroy() {
    for (rt::Ref<rt::Entity>* part : {&picture, &highlight, &dents})
        if (rt::Entity* e = part->get()) e->destroy();
}

// --- zones ------------------------------------------------------------------------------------------------

void boulder_kill::on_collision(rt::Entity& other) {
    if (other.is<boulder>()) other.destroy();
}

void boulder_stop::on_collision(rt::Entity& other) {
    auto* b = other.as<boulder>();
    if (!b) return;
    // With x at 200 the line is 264: when left is false, a boulder at 260 is halted and moved to
    // 264, while one at 270 passes.
    const double line = x + 64;
    if (left ? b->x < line : b->x > line) return;
    // The flags go too, or the next landing would start the roll again.
    b->ground_go_left = false;
    b->ground_go_right = false;
    b->hspeed = 0;
    b->x = line;
}

void boulder_splash::on_collision(rt::Entity& other) {
    if (other.is<boulder>()) boulder_check = true;
}

void boulder_splash::on_step() {
    on_screen = path::in_view(x, y);
    // Splashes on the first step of a contact only. on_boulder is set even off screen, so a
    // contact that began out of view makes no splash on scrolling in.
    if (boulder_check && !on_boulder) {
        on_boulder = true;
        if (on_screen) {
            play_effect(splash_sound);
            rising_puffs(bbox_left() - 8, x - 8, bbox_right() - 8, bbox_top() - 8, puff_muck_sprite);
        }
    } else if (!boulder_check) {
        on_boulder = false;
    }
    boulder_check = false;
}

// --- stones and possums -----------------------------------------------------------------------------------

void bounce_stones::on_create() {
    start_y = y;
}

void bounce_stones::on_step() {
    on_screen = path::in_view(x, y);
    // A hop ends only once the stone has passed below start_y; being exactly level, as at
    // take-off, changes nothing.
    if (y < start_y) {
        vspeed += k();
    } else if (y > start_y) {
        vspeed = 0;
        y = start_y;
        move = false;
    }
}

void bounce_stones::on_user(int n) {
    if (n != ev_hop || move || distance <= 0) return;
    move = true;
    // Nearer stones hop harder: with k() at 1, a distance of 100 gives 22 upwards, and from 280 on
    // it stays at 4.
    vspeed = -std::max(4.0, 32 - distance / 10) * k();
}

void boulder_possums::on_create() {
    static const rt::SpriteName looks[] = {
        rt::SpriteName("boulder_possum1"), rt::SpriteName("boulder_possum2"),
        rt::SpriteName("boulder_possum3"), rt::SpriteName("boulder_possum4"),
        rt::SpriteName("boulder_possum5"), rt::SpriteName("boulder_possum6"),
        rt::SpriteName("boulder_possum7"), rt::SpriteName("boulder_possum8")};
    sprite_index = rt::sprites().require(looks[dice().irandom_range(0, 7)]);
    motion_set(dice().irandom_range(0, 360), k() * dice().irandom_range(10, 60));
}

void boulder_possums::on_step() {
    vspeed = std::min(vspeed + fall_step(), 48 * k());
    // It tests for no floor, so gravity carries it out past the bottom whatever direction it
    // started in.
    if (y > rt::world().room_height()) destroy();
}
