/*
 * Moves the dads through their scenes by chained timers: an event or alarm sets an image and a
 * speed, then arms the next stage, while the step applies ground contact, gravity and spin. The
 * shared base reads the room's name at creation, so derived types call its `on_create` before they
 * test the room. The first dad replaces the wake with a longer one and signals the camera when his
 * ending walk stops. The later dads add a chain of frame counters that lifts them out, piles the
 * children up, sends them away and finally releases the burglar.
 */
#include "story/earlier_heroes.h"

#include "runtime/names.h"
#include "shared/rooms.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_baby.h"
#include "story/earlier_endings.h"

#include <cmath>
#include <deque>

RT_TYPE(cutscene_kibbet_k1, earlier_kibbet) {
    t.sprite("k1_dad_idle_right");
}
RT_TYPE(cutscene_kibbet_k2, earlier_kibbet_23) {
    t.sprite("k2_dad_idle_right");
}
RT_TYPE(cutscene_kibbet_k3, earlier_kibbet_23) {
    t.sprite("k3_dad_idle_right");
}

namespace {
const rt::LateType ending_camera_k1_type("ending_camera_k1");
const rt::SpriteName question_image("exclamation_question");
const rt::SpriteName sweat_image("puff_sweat");
const rt::SpriteName small_puff("puff_small");
const rt::SoundName voice_sound("kibbet_voice_o_high");
const rt::SoundName jump_sound("jump");
const rt::SoundName thud_sound("thud");
const rt::SoundName pop_sound("pop");

// The order must match `Pose`, since a pose's value is used as its place in this list.
const char* const pose_names[] = {"walk_right", "walk_left", "idle_right",  "idle_left", "jump_right",
                                  "fall_right", "fall_left", "sleep",       "look_up",   "struggle",
                                  "duck",       "emerge",    "under_ground"};
const char* const games[] = {"k1", "k2", "k3"};

// Every pose of every game's dad and possum, in the order game, look (dad, possum), pose.
std::deque<rt::SpriteName> make_pose_handles() {
    // A deque grows without moving the handles already in it.
    std::deque<rt::SpriteName> out;
    for (const char* g : games)
        for (const char* look : {"dad", "possum"})
            for (const char* p : pose_names)
                out.emplace_back((std::string(g) + "_" + look + "_" + p).c_str());
    return out;
}
const std::deque<rt::SpriteName> pose_handles = make_pose_handles();

double k() {
    return global.stencyladjust;
}

rt::World& w() {
    return rt::world();
}

enum EndingAlarm { al_ending_rise = 5 };
} // namespace

// --- what the three dads share -----------------------------------------------------------------------------

rt::SpriteId earlier_kibbet::pose(Pose p, bool possum) const {
    const std::string prefix = game_prefix();
    const int game = prefix == "k1" ? 0 : prefix == "k2" ? 1 : 2;
    // The second game's possum looking up, for example, is (1 * 2 + 1) * 13 + 8 = 47. A prefix
    // other than k1 or k2 counts as the third game.
    return rt::sprites().require(
        pose_handles[static_cast<std::size_t>((game * 2 + possum) * pose_count + p)]);
}

bool earlier_kibbet::snoozes_here() const {
    return room_rules().hero_snoozes;
}

void earlier_kibbet::on_create() {
    roomname = w().room_name();
    gravity_speed = 48 * k();
    if (snoozes_here()) {
        alarm[al_snooze] = 42;
        alarm[al_sweat] = 30;
    }
}

void earlier_kibbet::on_user(int n) {
    switch (n) {
    case story::ev_fall_asleep:
        sprite_index = pose(sleep);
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

void earlier_kibbet::on_alarm(int n) {
    switch (n) {
    // Snooze and sweat rearm themselves for as long as the actor lives, whatever it is doing.
    case al_snooze:
        snooze(pose(sleep));
        alarm[al_snooze] = 42;
        break;
    case al_sweat:
        sweat();
        alarm[al_sweat] = 30;
        break;
    case al_wake: // the second and third games' wake, after the mark: a hop, then the walk
        // The first alarm, 42 frames after the wake, makes the hop; the second, 24 later, starts
        // the walk and arms nothing more. Gravity has to come on with the hop, or he would keep
        // rising.
        if (++wake_stage == 1) {
            vspeed = -20 * k();
            no_gravity = false;
            on_ground = false;
            alarm[al_wake] = 24;
        } else {
            remove_mark();
            sprite_index = pose(walk_right);
            hspeed = 30 * k();
        }
        break;
    case al_unpuzzle:
        remove_mark();
        sprite_index = pose(walk_left);
        hspeed = -20 * k();
        break;
    default:
        break;
    }
}

void earlier_kibbet::sweat() {
    // No sweat while he stands still. When he moves, the drop flies off behind him: to the left
    // when he walks right.
    if (hspeed == 0) return;
    const double back = hspeed > 0 ? -16 : 16;
    spawn_puff(x - 4, bbox_top() - 4, 0, sweat_image, {back, -16, 18, rt::Ease::InOutQuad});
}

void earlier_kibbet::wake() {
    sprite_index = pose(idle_right);
    show_mark("");
    for (snooze_z* z : w().all<snooze_z>())
        z->destroy();
    play_effect(voice_sound);
    // The stages count up from 0, so a second wake has to start the count again.
    wake_stage = 0;
    alarm[al_wake] = 42;
}

void earlier_kibbet::puzzle() {
    sprite_index = pose(idle_right);
    no_gravity = false;
    show_mark(question_image);
    play_effect(voice_sound);
    vspeed = -20 * k();
    on_ground = false;
    alarm[al_unpuzzle] = 108;
}

void earlier_kibbet::landing_effects() {
    // Clearing `jumping` makes the thud and puffs happen once for a jump, not on every frame on
    // the ground.
    jumping = false;
    sprite_index = pose(walk_right);
    play_effect(thud_sound);
    for (double dx : {0.0, -32.0, 32.0})
        spawn_puff(x, bbox_bottom(), 0, small_puff, {dx, -32, 18});
}

void earlier_kibbet::on_step() {
    // `touch_ground()` stands first so that it runs every frame; behind `jumping` it would be
    // skipped whenever he is not in a jump.
    if (touch_ground() && jumping) landing_effects();
    if (!no_gravity) fall();
    if (turning_speed != 0) image_angle = image_angle + turning_speed * story::spin_factor;
}

// --- the first game's dad --------------------------------------------------------------------------------

void cutscene_kibbet_k1::on_create() {
    earlier_kibbet::on_create();
    no_gravity = false; // the first game's dad always falls
    if (roomname == "K1Ending") {
        ending = true;
        sprite_index = pose(walk_right, global.possum_mode);
        hspeed = 12 * k();
    }
}

void cutscene_kibbet_k1::on_step() {
    // The ending walk stops where the room's last screen and a half begins.
    if (ending && !ending_stopped && x + sprite_width() / 2 >= w().room_width() - 640) {
        // Set once, so the camera gets its event a single time. In a room 3200 wide the stop comes
        // when x plus half his width reaches 2560.
        ending_stopped = true;
        hspeed = 0;
        for (cutscene_baby* b : w().all<cutscene_baby>()) {
            b->hspeed = 0;
            b->stop = true;
        }
        if (const rt::TypeInfo* t = ending_camera_k1_type.find()) w().user_event_all(*t, 0);
        sprite_index = pose(look_up, global.possum_mode);
    }
    // The shared step goes before the cave test, so the image is chosen from this frame's contact
    // and speed.
    earlier_kibbet::on_step();
    // In the cave, airborne after a fall or a mushroom's bounce, it shows its rise or fall and keeps it.
    if (roomname == "CutsceneCave" && !on_ground && vspeed != 0) {
        if (global.possum_mode)
            sprite_index = vspeed > 0 ? pose(walk_right, true) : pose(jump_right, true);
        else
            sprite_index = vspeed > 0 ? pose(fall_right) : pose(jump_right);
    }
}

// The wake with a start: three hops turning about, then a run and a jump.
void cutscene_kibbet_k1::wake() {
    sprite_index = pose(idle_right);
    vspeed = -20 * k();
    on_ground = false;
    show_mark("");
    for (snooze_z* z : w().all<snooze_z>())
        z->destroy();
    play_effect(voice_sound);
    wake_stage = 0;
    // The first hop is immediate. The alarms then bring hops at 36 and 72 frames, the run at 108
    // and the jump at 120.
    alarm[al_wake] = 36;
}

void cutscene_kibbet_k1::on_alarm(int n) {
    if (n != al_wake) {
        earlier_kibbet::on_alarm(n);
        return;
    }
    switch (++wake_stage) {
    case 1:
    case 2:
        vspeed = -20 * k();
        on_ground = false;
        sprite_index = pose(wake_stage == 1 ? idle_left : idle_right);
        play_effect(voice_sound);
        alarm[al_wake] = 36;
        break;
    case 3:
        remove_mark();
        sprite_index = pose(walk_right);
        hspeed = 30 * k();
        alarm[al_wake] = 12;
        break;
    default:
        vspeed = -46 * k();
        on_ground = false;
        // The next landing plays the thud and puffs because of this flag. No alarm is armed, so
        // the wake ends here.
        jumping = true;
        play_effect(jump_sound);
        break;
    }
}

// --- the second and third games' dad --------------------------------------------------------------------

bool cutscene_kibbet_k2::grunce_roles() const {
    return global.possum_mode;
}

rt::SpriteId earlier_kibbet_23::role(Pose p) const {
    return pose(p, grunce_roles());
}

void earlier_kibbet_23::on_create() {
    earlier_kibbet::on_create();
    no_gravity = true;
    no_collide = roomname == "K2Ending" || roomname == "Ending";
    pile_cap = 12;
    pile_space_size = 28;
    // The pile timer ticks from creation, but drops nothing until `baby_pile_number` is set after
    // the duck.
    alarm[al_pile] = 12;
}

void earlier_kibbet_23::on_alarm(int n) {
    if (n == story::emerge_hero_alarm) {
        emerge();
        return;
    }
    if (n == al_pile) {
        if (baby_pile_number > 0) drop_next_child();
        alarm[al_pile] = 12;
        return;
    }
    earlier_kibbet::on_alarm(n);
}

void earlier_kibbet_23::emerge() {
    baby_list.clear();
    // The list fixes the order of the drop. It holds references, and a child that is gone by its
    // turn is skipped while its place in the pile still counts.
    for (cutscene_baby* b : w().all<cutscene_baby>())
        baby_list.emplace_back(b);
    pile_cap = 12;
    sprite_index = role(emerge_pose);
    w().tweens().y_by(*this, -64, 18, rt::Ease::OutBack);
    play_effect(pop_sound);
    // Matches the length of the rise above, so gravity and collisions return as it ends.
    et_1 = 18;
    et_2 = 150;
}

void earlier_kibbet_23::drop_next_child() {
    cutscene_baby* b = bp_count < static_cast<int>(baby_list.size()) ? baby_list[bp_count].get() : nullptr;
    if (b) {
        b->end_y = end_y;
        b->y = global.cameray - 64;
        b->vspeed = 30 * k();
        b->turning_speed = 0;
        w().move_to_layer(*b, "Instances2");
        if (b->sensor) w().move_to_layer(*b->sensor.get(), "Instances2");
        // With a cap of 12 and a spacing of 28, half is 168: the first row runs from x - 168 to x
        // + 168.
        const double half = pile_cap * pile_space_size / 2;
        b->x = pile_left ? x + half - pile_count * pile_space_size : x - half + pile_count * pile_space_size;
    }
    // Counts 0 to 12 each place a child, so a cap of 12 gives a row of 13. The next row is 24 px
    // higher, holds 11 and fills from the other side; the cap stops shrinking at 2.
    if (pile_count < pile_cap) {
        ++pile_count;
    } else {
        pile_cap = std::max(2, pile_cap - 2);
        end_y -= 24;
        pile_count = 0;
        pile_left = !pile_left;
    }
    --baby_pile_number;
    ++bp_count;
}

void earlier_kibbet_23::on_end_step() {
    // A counter at 0 is idle, and one that reaches 0 acts once and sets the next. The tests run in
    // sequence, so a counter set here loses its first count in the same frame: `et_3` runs out 83
    // frames after `et_2`, not 84.
    if (et_1 > 0 && --et_1 == 0) {
        no_gravity = no_collide = false;
        sprite_index = role(idle_left);
        w().move_to_layer(*this, "Instances");
    }
    if (et_2 > 0 && --et_2 == 0) {
        sprite_index = role(look_up);
        show_mark(question_image);
        play_effect(voice_sound);
        et_3 = 84;
    }
    if (et_3 > 0 && --et_3 == 0) {
        remove_mark();
        sprite_index = role(duck);
        // Measured after the change to the duck image, because the box and height are those of the
        // current image. It is the line of the first row.
        end_y = bbox_top() + sprite_height() - 24;
        baby_pile_number = static_cast<int>(baby_list.size());
        et_4 = 720;
    }
    // The children turn to leave once the last of the pile has dropped, however many there are.
    if (et_4 > 0 && --et_4 == 0) {
        if (baby_pile_number > 0) {
            // At one child every 12 frames, 720 frames are enough for about 60; beyond that,
            // setting 1 repeats the test each frame until the pile is done.
            et_4 = 1;
        } else {
            w().user_event_all<cutscene_baby>(baby_events::leave_pile);
            et_5 = 42;
        }
    }
    if (et_5 > 0 && --et_5 == 0) {
        sprite_index = role(walk_left);
        hspeed = -70 * k();
        if (!end_burg) end_burg = w().first<ending_burgurgular>();
        if (end_burg) {
            ending_burgurgular& b = *end_burg.get();
            b.turning_speed = 0;
            b.image_angle = 0;
            // Lets the burglar's own step apply gravity; until then it would hang at its new place
            // above the view.
            b.end_bit = true;
            b.x = global.camerax + global.screen_width / 2;
            b.y = global.cameray - 160;
        }
    }
}
