/*
 * Runs a ride made of four cooperating entities, with the mover holding references to the other
 * three. Two chains run side by side: nearness leads through alarms to a greeting and ends by
 * setting go, while the first touch on the platform arms the alarm that runs the single path step.
 * In the end step the mover places its picture with the bob added, then the platform from the
 * picture. The picture's look also decides whether swim puffs and sounds are made.
 */
#include "hazards/dolphin.h"

#include "hazards/mechanism_fx.h"
#include "hazards/path_runner.h"
#include "level/dialog_box.h"
#include "player/grunce_sprite.h"
#include "player/kibbet.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName dolphin_left_sprite("dolphin_left"), dolphin_swim_sprite("dolphin_swim"),
    dolphin_right_sprite("dolphin_right");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SoundName dolphin_swim_sound("dolphin_swim");
} // namespace

RT_TYPE(the_dolphin, rt::Entity) {
    t.sprite("the_dolphin");
    t.collides<rocket_stop>();
    path::declare_fields(t);
    // declare_fields has already declared this field with a default of false; it is repeated here
    // with true because the dolphin waits for its rider.
    t.field("touch_to_start", &path_mover::touch_to_start, true);
    t.field("dialog_text", &the_dolphin::dialog_text, std::string("hello my friend|hello my buddy"));
}
RT_TYPE(the_dolphin_image, rt::Entity) {
    t.sprite("dolphin_left");
}
RT_TYPE(the_dolphin_y, rt::Entity) {}
RT_TYPE(the_dolphin_platform, moving_platform) {
    t.sprite("the_dolphin_platform");
    t.collides<kibbet>();
    t.collides<grunce_sprite>();
}
RT_TYPE(rocket_stop, rt::Entity) {
    t.sprite("rocket_stop");
}

namespace {
// One long straight stretch: the first step only, three-digit counts ("R150" is 150 tiles), a thud's
// rumble by side, started by nothing but the platform.
PathOptions swim_options() {
    PathOptions o;
    o.count_width = 3;
    o.repeat = PathOptions::Repeat::SingleStep;
    o.impact_rumble = true;
    o.standing_start = false;
    o.touch_start = false;
    return o;
}

// al_first_step has to equal the alarm in the path options, which is 0 by default. The two zeros
// below belong to other entities' alarms, so they don't clash with it.
enum : int { al_first_step = 0, al_swim_effects = 2, al_talk = 6, al_greeted = 8 };
constexpr int al_bob = 0, al_behind_hero = 0;
} // namespace

// --- the mover
// ----------------------------------------------------------------------------------------------

void the_dolphin::on_create() {
    // The runner's creation, without scheduling a step: only the platform starts the swim.
    const PathOptions o = swim_options();
    // move_speed is seconds per tile, so a smaller value is faster: at 0.2 a path of "R150" takes
    // 1800 frames, and in hard mode 0.15 makes it 1350.
    path::apply_hard_mode(*this, o);
    // This makes the dolphin its own tracker, so it must come before a real tracker is attached or
    // it would overwrite that reference.
    path::reset_state(*this, *this);
    delay += 0.1;
    if (path::usable(*this)) path::attach_speed_tracker(*this, *this);
    path::set_tracker_depth(*this, -2);
    rt::World& w = rt::world();
    dolph_y = w.create<the_dolphin_y>(0, 0, depth);
    dolphimage = w.create<the_dolphin_image>(x, y, depth);
    auto* p = w.create<the_dolphin_platform>(x, y, depth);
    p->parent = this;
    platform = p;
    alarm[al_swim_effects] = 18;
}

void the_dolphin::on_step() {
    path::copy_tracker(*this);
    kibbet* k = rt::world().first<kibbet>();
    dude = k;
    // ready_to_talk stays set while the hero is in the air, so the greeting waits for his landing
    // instead of being lost.
    if (ready_to_talk && !go && k && k->on_ground) {
        ready_to_talk = false;
        if (!dialog_complete) {
            dialog_complete = true;
            if (!global.possum_mode && !global.dolphin_dialog_read)
                dialog_box::open(*this, dialog_text, "kibbet", "boss15");
            else
                alarm[al_greeted] = 6;
        }
    }
    // has_entered makes this happen once. The dolphin's own position must be in view and the boxes
    // less than 200 px apart: 199 counts, 200 doesn't.
    if (!has_entered && !go && k && path::in_view(x, y) && rt::box_distance(box(), k->box()) < 200) {
        has_entered = true;
        alarm[al_talk] = 6;
    }
}

void the_dolphin::on_end_step() {
    the_dolphin_image* img = dolphimage.get();
    if (!img) return;
    const the_dolphin_y* bob = dolph_y.get();
    img->x = x;
    // The bobber is created at y 0, so its y is used directly as an offset. With the dolphin at y
    // 300 and a bob of 5, the picture is at 305 and the platform at 319.
    img->y = y + (bob ? bob->y.value() : 0);
    if (the_dolphin_platform* p = platform.get()) {
        p->x = x + (img->look == the_dolphin_image::Look::left ? 17 : 27);
        p->y = img->y + 14;
    }
}

void the_dolphin::on_alarm(int n) {
    switch (n) {
    case al_first_step:
        path::run_step(*this, *this, swim_options());
        break;
    case al_swim_effects:
        if (const the_dolphin_image* img = dolphimage.get();
            img && img->look == the_dolphin_image::Look::swim) {
            fx::puff(bbox_left() - 20, bbox_top() + sprite_height() / 2 - 8, -16, -24, puff_small_sprite);
            if (path::in_view(x, y)) play_effect(dolphin_swim_sound);
        }
        // Armed again whatever the look, so the effects begin by themselves once the dolphin
        // swims.
        alarm[al_swim_effects] = 12;
        break;
    case al_talk:
        ready_to_talk = true;
        break;
    case al_greeted:
        go = true;
        global.dolphin_dialog_read = true;
        break;
    default:
        break;
    }
}

// No movement starts here. The picture turns and, 12 frames later, go is set, which in this code
// only ends the greeting checks.
void the_dolphin::on_user(int n) {
    if (n != ev_start_ride_after_dialog) return;
    if (the_dolphin_image* img = dolphimage.get()) img->set_look(the_dolphin_image::Look::right);
    alarm[al_greeted] = 12;
}

// Only the look changes at a marker, which also ends the puffs and the swim sound. The tween that
// moves the dolphin is left alone.
void the_dolphin::on_collision(rt::Entity& other) {
    if (!other.is<rocket_stop>()) return;
    if (the_dolphin_image* img = dolphimage.get()) img->set_look(the_dolphin_image::Look::right);
}

// --- its picture, bob and back ----------------------------------------------------------------------------

void the_dolphin_image::set_look(Look l) {
    look = l;
    // The enum value is the index, so the order of Look and the order in which on_create fills
    // look_ids must match.
    sprite_index = look_ids[static_cast<int>(l)];
}

void the_dolphin_image::on_create() {
    look_ids[0] = rt::sprites().require(dolphin_left_sprite);
    look_ids[1] = rt::sprites().require(dolphin_swim_sprite);
    look_ids[2] = rt::sprites().require(dolphin_right_sprite);
    set_look(Look::left);
    alarm[al_behind_hero] = 6;
}

void the_dolphin_image::on_alarm(int n) {
    // Drawn over the hero who rides it.
    if (n == al_behind_hero)
        if (const kibbet* k = rt::world().first<kibbet>()) depth = k->depth - 1;
}

void the_dolphin_y::on_create() {
    alarm[al_bob] = 1;
}

void the_dolphin_y::on_alarm(int n) {
    if (n != al_bob) return;
    // up starts false, so the first move goes from 0 to 8. Each tween takes 36 of the 42 frames
    // between alarms, leaving 6 at rest at either end.
    rt::world().tweens().y_to(*this, up ? 0 : hover_distance, 36, rt::Ease::InOutQuad);
    up = !up;
    alarm[al_bob] = 42;
}

void the_dolphin_platform::on_create() {
    set_path = true;
    rotator_object = false;
    tracker_x_speed = 0;
    depth = -2;
}

void the_dolphin_platform::on_collision(rt::Entity& other) {
    // Contact can be reported again while the hero stands here. Without this latch each report
    // would set the alarm anew and put off the departure.
    if (started || !(other.is<kibbet>() || other.is<grunce_sprite>())) return;
    started = true;
    the_dolphin* d = parent.get();
    if (!d) return;
    d->touch_to_start = false;
    // Set directly, without the runner's minimum of one frame. The 0.1 s added at creation keeps
    // it above 0 for a delay of 0, which gives 6 frames.
    d->alarm[al_first_step] = rt::frames_of_seconds(d->delay);
    if (the_dolphin_image* img = d->dolphimage.get()) img->set_look(the_dolphin_image::Look::swim);
}
