/*
 * Plays the figures of story scenes through user events, alarms and a step routine. An event sets
 * a hero's image and speed and arms an alarm for what follows, while each step settles ground
 * contact before gravity. In the ending the flyer leads: on reaching its stop it halts every
 * Momato and later sends the camera its rise event. Momato bounces on a fixed height instead of
 * testing for ground, and carries its rider along at the end step.
 */
#include "story/cutscene_actors.h"

#include "frontend/menu_common.h"
#include "objects/fan_area.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/ending_k4.h"
#include "story/intro_flyburg_hover.h"

#include <cmath>

RT_TYPE(cutscene_kibbet_k4, story_hero) {
    t.field("kj", &cutscene_kibbet_k4::kj, false);
    t.sprite("kibbet_idle_right");
}
RT_TYPE(cutscene_flyburg, rt::Entity) {
    t.sprite("cutscene_flyburg");
}
RT_TYPE(cutscene_momato_kibbet, rt::Entity) {}
RT_TYPE(cutscene_momato_k4, rt::Entity) {
    t.sprite("cutscene_momato_k4");
}

namespace {
const rt::LateType exclamation_type("exclamation");

const rt::SpriteName dad_sleep("kibbet_sleep");
const rt::SpriteName dad_idle_right("kibbet_idle_right");
const rt::SpriteName dad_walk_right("kibbet_walk_right");
const rt::SpriteName dad_walk_left("kibbet_walk_left");
const rt::SpriteName son_idle_right("kj_idle_right");
const rt::SpriteName son_walk_right("kj_walk_right");
const rt::SpriteName son_float("kj_float");
const rt::SpriteName son_ride_momato("kj_ride_momato");
const rt::SpriteName question_image("exclamation_question");
const rt::SpriteName flyburg_dad_fly("flyburg_dad_fly");
const rt::SpriteName flyburg_dad_idle("flyburg_dad_idle");
const rt::SpriteName smoke_image("puff_smoke2");
const rt::SoundName snore_sound("snore");
const rt::SoundName voice_sound("kibbet_voice_o_high");
const rt::SoundName bounce_sound("bounce");

// Scales a gain in speed per step. With stencyladjust at 0.1749993 and stepadjust at 1, g(2) is
// about 0.35, so a fall needs 24 steps to reach the limit of 8.4.
double g(double a) {
    return a * global.stencyladjust * global.stepadjust;
}

rt::World& w() {
    return rt::world();
}

enum KibbetAlarm { al_snooze = 0, al_walk = 1, al_unpuzzle = 2 };
} // namespace

// --- the dad and the son --------------------------------------------------------------------------------

void cutscene_kibbet_k4::on_create() {
    roomname = w().room_name();
    // The hero stays at the height where the scene put it until wake() or puzzle() turns gravity
    // on.
    no_gravity = true;
    gravity_speed = 48 * global.stencyladjust;
    if (room_rules().hero_snoozes) alarm[al_snooze] = 42;
}

void cutscene_kibbet_k4::on_user(int n) {
    switch (n) {
    case story::ev_fall_asleep:
        // This must be the same sprite that on_alarm() hands to snooze(), or the sleeper shows no
        // marks. The event arms no alarm itself: marks appear only where on_create() started the
        // snooze alarm.
        sprite_index = rt::sprites().require(dad_sleep);
        sleep = true;
        break;
    case story::ev_wake:
        wake();
        break;
    case story::ev_puzzled:
        puzzle();
        break;
    default:
        break;
    }
}

void story_hero::show_mark(const std::string& image) {
    remove_mark();
    const rt::TypeInfo* t = exclamation_type.find();
    if (!t) return; // the mark's type is not in this build: the actor goes on without it
    // The place comes from the box of the current sprite and is not updated here afterwards, so
    // callers set their sprite before they call.
    rt::Entity* e = w().create_on_layer(*t, x - 14, bbox_top() - 48, "Instances");
    if (!image.empty()) e->sprite_index = rt::sprites().require(image);
    exclamation = e;
}

void story_hero::remove_mark() {
    if (exclamation) exclamation->destroy();
    // Clearing the reference lets remove_mark() be called again with no mark shown.
    exclamation.reset();
}

void cutscene_kibbet_k4::wake() {
    sleep = false;
    sprite_index = rt::sprites().require(kj ? son_idle_right : dad_idle_right);
    show_mark("");
    // A small jump: gravity, switched on in the next line, brings the hero back down before or
    // while the walk alarm runs.
    vspeed = -20 * global.stencyladjust;
    no_gravity = false;
    on_ground = false;
    // Removes the snooze marks of every sleeper in the world, not only this hero's.
    for (snooze_z* z : w().all<snooze_z>())
        z->destroy();
    play_effect(voice_sound);
    alarm[al_walk] = 66;
}

void cutscene_kibbet_k4::puzzle() {
    sprite_index = rt::sprites().require(kj ? son_idle_right : dad_idle_right);
    no_gravity = false;
    show_mark(question_image);
    play_effect(voice_sound);
    vspeed = -20 * global.stencyladjust;
    on_ground = false;
    // What follows depends on the hero: when this alarm ends, the son goes through wake() with a
    // second jump and then walks right, while the dad walks off to the left at once.
    alarm[al_unpuzzle] = 108;
}

void cutscene_kibbet_k4::on_alarm(int n) {
    switch (n) {
    case al_snooze:
        snooze(rt::sprites().require(dad_sleep));
        // Runs on even while the hero is awake. snooze() does nothing under another sprite, so
        // marks resume by themselves once the sleep sprite is back.
        alarm[al_snooze] = 42;
        break;
    case al_walk:
        remove_mark();
        sprite_index = rt::sprites().require(kj ? son_walk_right : dad_walk_right);
        hspeed = 30 * global.stencyladjust;
        break;
    case al_unpuzzle:
        remove_mark();
        if (kj) {
            wake();
        } else {
            sprite_index = rt::sprites().require(dad_walk_left);
            hspeed = -20 * global.stencyladjust;
        }
        break;
    default:
        break;
    }
}

void story_hero::snooze(rt::SpriteId sleep_sprite) {
    if (sprite_index != sleep_sprite) return;
    spawn_snooze_z(x + sprite_width() / 2 - 24, bbox_top(), -4);
    if (!snore) play_effect(snore_sound);
    // Flipped only when a mark was made, so the alternation of sound and silence is not disturbed
    // by time spent awake.
    snore = !snore;
}

bool story_hero::touch_ground() {
    bool landed = false;
    if (!no_collide) {
        // The probe follows the vertical speed. Falling at 5.2 it looks 7 px below the box;
        // jumping at -3.5 it looks 2 px above the box bottom, which keeps the floor just left from
        // stopping the jump.
        const double below = bbox_bottom() + std::ceil(vspeed) + 1;
        if (w().tile_at_pixel("Collisions", bbox_left(), below) != 0 ||
            w().tile_at_pixel("Collisions", bbox_right(), below) != 0) {
            if (vspeed > 0) {
                // Moves the hero so that the box bottom lands on the last pixel row above a 16 px
                // tile line. With y = 100 that row is 96 + 31 = 127; a box bottom at 125 therefore
                // moves y by 2.
                y += std::floor(y / 16) * 16 + 31 - bbox_bottom();
                landed = true;
            }
            vspeed = 0;
            ground_check = true;
        }
        // Skipped after a tile contact, which has already set the speed to 0.
        if (vspeed != 0 && place_meeting<walls>(0, vspeed)) {
            const double dir = vspeed > 0 ? 1 : -1;
            // Closes the gap pixel by pixel until the wall is directly next to the hero, since
            // moving by the full speed would run into it. The limit of 64 keeps the loop finite.
            for (int i = 0; i < 64 && !place_meeting<walls>(0, dir); ++i)
                y += dir;
            landed = landed || dir > 0;
            vspeed = 0;
            ground_check = true;
        }
    }
    // ground_check gathers the contacts of this step. It is handed over and then cleared, so
    // ground lost is noticed in the next step.
    on_ground = ground_check;
    ground_check = false;
    return landed;
}

void story_hero::fall() {
    if (!on_ground)
        vspeed = std::min(vspeed + g(2), gravity_speed);
    else
        vspeed = 0;
}

void cutscene_kibbet_k4::on_step() {
    // Contact comes first because fall() reads the on_ground value set here; in the other order it
    // would act on the previous step's finding.
    touch_ground();
    if (!no_gravity) fall();
    if (place_meeting<fan_area>(0, 0)) {
        // Set again in each step inside the fan area. Gravity stays off after leaving it, so the
        // rise goes on until a contact stops it.
        vspeed = -20;
        no_gravity = true;
        sprite_index = rt::sprites().require(son_float);
    }
}

// --- the flying burglar ---------------------------------------------------------------------------------

void cutscene_flyburg::on_create() {
    start_y = y;
    hov = w().create<intro_flyburg_hover>(0, 0, 0);
    alarm[0] = 3;
    if (room_rules().ending_flight) {
        hspeed = 3;
        sprite_index = rt::sprites().require(flyburg_dad_fly);
    }
}

void cutscene_flyburg::on_step() {
    // The hover entity was created at 0, so its y serves as an offset from the starting height.
    if (hov) y = start_y + hov->y;
    // In the ending it stops at the end of the room, halts the Momato and, 300 frames on, starts the rise.
    if (!stopped && x > flyer_stop_x && room_rules().ending_flight) {
        // Lets the stop run once, although x stays beyond the limit in all later steps.
        stopped = true;
        hspeed = 0;
        for (cutscene_momato_k4* m : w().all<cutscene_momato_k4>()) {
            m->hspeed = 0;
            // Clearing the speed alone would leave Momato bouncing on the spot; this flag makes it
            // settle on its ground line.
            m->stop = true;
        }
        sprite_index = rt::sprites().require(flyburg_dad_idle);
        alarm[1] = 300;
    }
}

void cutscene_flyburg::on_alarm(int n) {
    if (n == 1) w().user_event_all<ending_camera_k4>(endings::ev_start_ending_rise);
    if (n != 0) return;
    rt::Random& r = w().random();
    const int count = r.irandom_range(1, 3);
    // Drawn once per group, so all one to three puffs lie on the same side of the flyer in depth.
    const double puff_depth = depth + (r.irandom(1) ? 1 : -1);
    for (int i = 0; i < count; ++i) {
        puff* p = spawn_puff(x - 42 + r.irandom_range(-10, 10), y + 42 + r.irandom_range(-10, 10), puff_depth,
                             smoke_image);
        // The speed is always to the left, so the smoke trails behind a flight to the right.
        p->hspeed = r.irandom_range(-15, -5) * global.stencyladjust;
    }
    alarm[0] = 3;
}

// --- Momato -----------------------------------------------------------------------------------------------

void cutscene_momato_k4::on_create() {
    gravity_speed = 48 * global.stencyladjust;
    jump_speed = 79 * global.stencyladjust;
    ground_y = 546;
    if (room_rules().ending_flight) {
        auto* rider = w().create<cutscene_momato_kibbet>(x, y, depth + 1);
        rider->sprite_index = rt::sprites().require(son_ride_momato);
        dad = rider;
        hspeed = 3;
        ground_y = 1888;
    }
}

void cutscene_momato_k4::on_step() {
    if (y > ground_y) {
        if (stop) {
            y = ground_y;
            vspeed = 0;
        } else if (!springing) {
            // Blocks a second bounce while Momato is still below the line; alarm 0 clears it.
            springing = true;
            // Turns the fall into a jump but keeps a faster rise. With the header's default
            // speeds, a fall at 8.4 becomes a rise at about 13.8.
            vspeed = std::min(vspeed, -jump_speed);
            w().tweens().scale_to(*this, 1.2, 0.8, 6, rt::Ease::InOutQuad);
            if (bounce_heard()) play_effect(bounce_sound);
            alarm[0] = 6;
        }
    }
    // A stopped Momato above its line still falls back onto it (and stays there), so a bounce cut off on
    // the way up never carries its rider out of the view.
    if (y <= ground_y && (!stop || y < ground_y || vspeed < 0))
        vspeed = std::min(vspeed + g(1.7), gravity_speed);
}

bool cutscene_momato_k4::bounce_heard() const {
    // Only the horizontal place counts; a bounce above or below the view is still heard.
    return x > global.camerax && x < global.camerax + global.screen_width;
}

void cutscene_momato_k4::on_alarm(int n) {
    if (n != 0) return;
    // Sets the squashed scale exactly before the tween back to 1, whatever the first tween had
    // reached.
    image_xscale = 1.2;
    image_yscale = 0.8;
    w().tweens().scale_to(*this, 1, 1, 18, rt::Ease::OutBounce);
    springing = false;
}

void cutscene_momato_k4::on_end_step() {
    if (dad) {
        // Done at the end step, after Momato's own step, so that the rider is placed from its
        // latest position.
        dad->x = x;
        dad->y = y - dad->sprite_height() / 2;
    }
}
