/*
 * Lets the hero board a mount, ride it and leave it at the ride's end. Two contacts work on the
 * same touch: the mount's `on_collision` drops its arrow, while `touch_mount` glides the hero over
 * and sets the mount's seating alarm, which ends in `seat_rider`. The talking mounts also run
 * `greet` in their steps, which leads through the start-ride event and a 12-frame alarm to their
 * go-ahead flag. Subclasses with alarms of their own pass the rest to `mount_base::on_alarm`,
 * without which nobody would be seated.
 */
#include "shared/mounts.h"

#include "hazards/timer_block_kill.h"
#include "level/conversations.h"
#include "level/dialog_box.h"
#include "player/hero.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName burgurgular_idle_sprite("burgurgular_idle");
const rt::SpriteName burgurgular_walk_right_sprite("burgurgular_walk_right");
const rt::SpriteName k4_fly_burgurgular_fly_right_sprite("k4_fly_burgurgular_fly_right");
const rt::SpriteName k4_fly_burgurgular_idle_left_sprite("k4_fly_burgurgular_idle_left");
const rt::SpriteName momato_left_sprite("momato_left");
const rt::SpriteName momato_right_sprite("momato_right");
const rt::SpriteName smoke2_puff_sprite("puff_smoke2");
const rt::SoundName big_step_1_sound("big_step_1");
const rt::SoundName big_step_2_sound("big_step_2");
} // namespace

RT_TYPE(in_arrow, rt::Entity) {
    t.sprite("in_arrow");
}
RT_TYPE(burgurgular, mount_base) {
    t.sprite("burgurgular_idle");
    t.collides("kibbet");
    t.collides("hazards");
}
RT_TYPE(momato, mount_base) {
    t.sprite("momato_right");
    t.collides("kibbet");
    t.field("talk", &momato::talk, true);
    t.field("start_left", &momato::start_left, true);
    t.field("talk_first", &momato::talk_first, true);
    t.field("dialog_text", &momato::dialog_text, std::string("hello|hello"));
    t.field("alt_dialog_text", &momato::alt_dialog_text, std::string(""));
}
RT_TYPE(k4_fly_burgurgular, mount_base) {
    t.sprite("k4_fly_burgurgular_fly_right");
    t.collides("kibbet");
    t.field("talk_first", &k4_fly_burgurgular::talk_first, true);
    t.field("dialog_text", &k4_fly_burgurgular::dialog_text, std::string(""));
    t.field("alt_dialog_text", &k4_fly_burgurgular::alt_dialog_text, std::string(""));
    t.collides("hazards");
}
RT_TYPE(ride_end, rt::Entity) {
    t.sprite("ride_end");
}

// --- the arrow ---------------------------------------------------------------------------------------

void in_arrow::on_create() {
    alarm[0] = 1;
}

void in_arrow::on_alarm(int n) {
    if (n != 0) return;
    rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = 30;
}

// --- every mount -------------------------------------------------------------------------------------

void mount_base::on_create() {
    in_arrow = rt::world().create<::in_arrow>(x - 20, y - (sprite_height() + 10), depth);
}

void mount_base::on_alarm(int n) {
    kibbet* rider = rt::world().first<kibbet>();
    if (n == al_seat_rider && rider) {
        seat_rider(*rider);
        // Seating turned the rider's ground puffs off; this brings them back 18 frames later, or
        // 30 after the touch that set the seating alarm.
        alarm[al_clear_ground_puffs] = 18;
    } else if (n == al_clear_ground_puffs && rider) {
        rider->no_ground_puffs = false;
    }
}

// Runs when the 12-frame boarding move is over. Overrides call this first and pick their own look
// afterwards, since it shows `s_ride` and would overwrite theirs.
void mount_base::seat_rider(kibbet& rider) {
    rider.tween = 0;
    rider.riding = true;
    rider.on_ground = true;
    rider.x = x;
    rider.y = y - 58;
    rider.show(rider.s_ride);
    // The ride's collision shape holds from this frame's floor test on, so the seated pair stands on the
    // floor at once instead of sinking by the speed gathered during the boarding move.
    rider.phase_collision_shape();
    rider.no_ground_puffs = true;
}

void mount_base::on_collision(rt::Entity& other) {
    if (other.is<kibbet>()) {
        // Contact can repeat while the two overlap, so the flag keeps `meet_hero` to one call; the
        // flying burglar would otherwise start another sound loop each time.
        if (!met_hero) {
            met_hero = true;
            meet_hero();
        }
        return;
    }
    // Momato has no hazard contact: only the burglar kinds register one.
    if (!other.is<hazards>()) return;
    kibbet* rider = rt::world().first<kibbet>();
    // A hazard that hits a mount without a rider does nothing; with one, the hit counts against
    // the hero.
    if (!rider || !rider->riding) return;
    kill_hero_by(*rider, other);
}

void mount_base::meet_hero() {
    if (rt::Entity* a = in_arrow.get()) a->destroy();
    in_arrow.reset();
}

// Runs each step in two stages, the later one first: entering the box sets `ready_to_talk`, and
// the next step acts on it. The hero must be on the ground both to enter and to start the
// dialogue, but a greeting already read leads to the ride even in mid-air. `has_entered` isn't
// cleared here, so a mount greets once. The box is strict: with `box_dx` 300, a hero 300 px away
// is still outside.
void mount_base::greet(kibbet* hero, double box_dx, double box_dy, const char* key, bool talk_first,
                       bool greeting_over, const std::string& text) {
    if (!hero) return;
    if (ready_to_talk && !greeting_over) {
        if (global.momato_dialog_read || !may_talk()) {
            // Greeted on an earlier try (or never to talk): straight to the ride.
            ready_to_talk = false;
            user_event(ev_start_ride_after_dialog);
        } else if (hero->on_ground) {
            ready_to_talk = false;
            greeting_opens();
            if (!dialog_complete) {
                dialog_complete = true;
                const char* hero_key = global.possum_mode ? "kibbet" : "kj";
                // The last two arguments are the speakers in order; `talk_first` puts the mount's
                // key ahead of the hero's.
                dialog_box::open(*this, text, talk_first ? key : hero_key, talk_first ? hero_key : key);
            }
        }
    }
    if (!has_entered && !go && hero->on_ground && std::abs(hero->x - x) < box_dx &&
        std::abs(hero->y - y) < box_dy) {
        has_entered = true;
        ready_to_talk = true;
    }
}

void mount_base::start_ride_after_dialog(int alarm_number) {
    alarm[alarm_number] = 12;
}

// --- the walking burglar -----------------------------------------------------------------------------

void burgurgular::on_create() {
    mount_base::on_create();
    // Kept because `on_step` compares it with the shown sprite each step to tell whether he is
    // walking.
    walk_right_ = rt::sprites().require(burgurgular_walk_right_sprite);
}

void burgurgular::show_walk_right() {
    sprite_index = walk_right_;
}
void burgurgular::show_idle() {
    sprite_index = rt::sprites().require(burgurgular_idle_sprite);
}

void burgurgular::seat_rider(kibbet& rider) {
    mount_base::seat_rider(rider);
    show_walk_right();
}

void burgurgular::on_step() {
    // A heavy footstep at each half of the walk, with its thud, while sound is on and he is right of the
    // view's left edge (with sound off the thuds stay away too).
    if (sprite_index != walk_right_ || global.sound_disabled || x <= global.camerax) return;
    auto& audio = rt::world().audio();
    audio.set_gain(big_step_1_sound, 1);
    audio.set_gain(big_step_2_sound, 1);
    const double f = image_index;
    // The image index can stay in one range for several steps, so `step_played` allows one thud
    // per range. From 0 to 3 the first step sounds, from 3 to 6 the flag clears, from 6 to 9 the
    // second sounds, and from 9 on it clears for the next cycle.
    if (!step_played && f >= 0 && f < 3) {
        play_effect(big_step_1_sound);
        rumble("Small Thud");
        step_played = true;
    } else if (!step_played && f >= 6 && f < 9) {
        play_effect(big_step_2_sound);
        rumble("Small Thud");
        step_played = true;
    } else if (step_played && (f >= 9 || (f >= 3 && f < 6))) {
        step_played = false;
    }
}

// --- Momato ------------------------------------------------------------------------------------------

void momato::on_create() {
    mount_base::on_create();
    left_ = rt::sprites().require(momato_left_sprite);
    right_ = rt::sprites().require(momato_right_sprite);
    if (global.possum_mode && !alt_dialog_text.empty()) dialog_text = alt_dialog_text;
    if (start_left) show_left();
}

void momato::show_right() {
    sprite_index = right_;
}
void momato::show_left() {
    sprite_index = left_;
}
bool momato::showing_left() const {
    return sprite_index == left_;
}

void momato::seat_rider(kibbet& rider) {
    mount_base::seat_rider(rider);
    rider.show(rider.s_ride_right);
}

void momato::on_step() {
    greet(rt::world().first<kibbet>(), 300, 64, "momato", talk_first, go, dialog_text);
}

void momato::on_user(int n) {
    if (n == ev_start_ride_after_dialog) start_ride_after_dialog(al_greeting_over);
}

void momato::on_alarm(int n) {
    if (n == al_end_mount_squash) {
        // end_mount_squash: spring back from the rider's bounce.
        image_xscale = 1.2;
        image_yscale = 0.8;
        rt::world().tweens().scale_to(*this, 1, 1, 18, rt::Ease::OutBounce);
        springing = false;
        return;
    }
    if (n == al_greeting_over) {
        go = true;
        // One flag serves both talking mounts: once either greeting is over, `greet` skips the
        // dialogue for the other too while it stays set.
        global.momato_dialog_read = true;
        return;
    }
    mount_base::on_alarm(n);
}

// --- the flying burglar ------------------------------------------------------------------------------

void k4_fly_burgurgular::on_create() {
    mount_base::on_create();
    // The flying burglar meets the hero and offers a ride; a room that gives no words takes his own.
    if (dialog_text.empty()) dialog_text = read_conversation("k4_fly_burgurgular").text;
    // Comes after the default, so in possum mode the alternative text wins over both the room's
    // words and his own.
    if (global.possum_mode && !alt_dialog_text.empty()) dialog_text = alt_dialog_text;
    alarm[al_hover] = 6;
}

void k4_fly_burgurgular::show_fly_right() {
    sprite_index = rt::sprites().require(k4_fly_burgurgular_fly_right_sprite);
}
void k4_fly_burgurgular::show_idle_left() {
    sprite_index = rt::sprites().require(k4_fly_burgurgular_idle_left_sprite);
}

void k4_fly_burgurgular::seat_rider(kibbet& rider) {
    mount_base::seat_rider(rider);
    show_fly_right();
}

void k4_fly_burgurgular::meet_hero() {
    mount_base::meet_hero();
    // Ends the hover, whose alarm then returns without rearming.
    go = true;
    loop_effect(flyburg_sound);
}

void k4_fly_burgurgular::on_step() {
    kibbet* k = rt::world().first<kibbet>();
    // Here `go` marks the first touch, so a second flag, `go2`, says that the greeting is over;
    // Momato uses `go` for that.
    greet(k, 400, 400, "burgurgular", talk_first, go2, dialog_text);
}

void k4_fly_burgurgular::greeting_opens() {
    // The hero stops to listen, standing.
    kibbet* k = rt::world().first<kibbet>();
    if (!k) return;
    k->hspeed = 0;
    // Only a walking look is changed, to the idle one facing the same way; other looks stay.
    if (k->sprite_index == k->s_walk_left) k->show(k->s_idle_left);
    if (k->sprite_index == k->s_walk_right) k->show(k->s_idle_right);
}

void k4_fly_burgurgular::on_user(int n) {
    if (n == ev_flap_flying_mount)
        flap_flying_mount();
    else if (n == ev_start_ride_after_dialog)
        start_ride_after_dialog(al_greeting_over);
}

// Gives a burst at once and then one every 3 frames until the 12-frame alarm clears `puffs`.
// Despite its name, that alarm leaves the mount's scale alone here. A new flap restarts both
// timers.
void k4_fly_burgurgular::flap_flying_mount() {
    puffs = true;
    flap_puffs();
    alarm[al_flap_puffs] = 3;
    alarm[al_end_mount_squash] = 12;
}

void k4_fly_burgurgular::on_alarm(int n) {
    switch (n) {
    case al_hover:
        // Hovers, 8 px down and up again, until the hero first touches it.
        if (go) return;
        rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
        up = !up;
        alarm[al_hover] = 30;
        return;
    case al_end_mount_squash:
        puffs = false;
        return;
    case al_flap_puffs:
        // Puffs before asking, so a burst already timed still comes after `puffs` is cleared.
        flap_puffs();
        if (puffs) alarm[al_flap_puffs] = 3;
        return;
    case al_greeting_over:
        go2 = true;
        global.momato_dialog_read = true;
        return;
    default:
        mount_base::on_alarm(n);
    }
}

void k4_fly_burgurgular::flap_puffs() {
    // One to three smoke puffs from the rocket shoes, drifting left, in front of it or behind.
    auto& r = rt::world().random();
    const int count = r.irandom_range(1, 3);
    // Drawn once per burst, so all its puffs lie on the same side.
    const double side = r.irandom_range(0, 1) ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        puff* p = spawn_puff(x - 42 + r.irandom_range(-10, 10), y + 32 + r.irandom_range(-10, 10),
                             depth + side, smoke2_puff_sprite);
        p->hspeed = r.irandom_range(-15, -5) * global.stencyladjust;
    }
}

// --- the hero's contacts: boarding a mount, and the ride's end ---------------------------------------

namespace {
void touch_mount(kibbet& k, rt::Entity& other) {
    // Contact can repeat during the 12-frame move; `get_on_burg` keeps it from starting the move
    // again.
    if (k.riding || k.ride_ended || k.get_on_burg) return;
    double tx = other.x;
    // A sprite 80 px high gives a spot 66 px above the mount's y; the flying burglar replaces both
    // coordinates with fixed offsets.
    double ty = other.y - (other.sprite_height() - 14);
    if (other.is<burgurgular>()) {
        k.riding_look_offset = k.riding_look_target = 0;
        k.burgy = true;
    } else if (other.is<momato>()) {
        if (global.gameover) return;
        // Momato's ride would be spoiled by the deadly timer-block parts: they go.
        for (timer_block_kill* t : rt::world().all<timer_block_kill>().to_vector())
            t->destroy();
    } else if (other.is<k4_fly_burgurgular>()) {
        k.riding_look_offset = 0;
        k.riding_look_target = 150;
        k.burgy = true;
        k.fly_burg = true;
        tx = other.x - 8;
        ty = other.y - 68;
    } else {
        return;
    }
    k.get_on_burg = true;
    k.hspeed = 0;
    k.vspeed = 0;
    k.burgurgular = &other;
    k.on_ground = true;
    k.tween = 1;
    k.tween = rt::world().tweens().move_to(k, tx, ty, 12, rt::Ease::InOutQuad);
    // Must match the move's 12 frames: sooner, and `seat_rider` would place a hero who is still
    // being moved; later, and he would hang there unseated.
    other.alarm[mount_base::al_seat_rider] = 12;
}

void touch_ride_end(kibbet& k, rt::Entity&) {
    // Needs a ride under way; `ride_eject`, set below, keeps a lasting contact from ending it
    // twice.
    if (!k.riding || k.ride_eject || k.ride_ended) return;
    k.riding_look_target = 0;
    k.ride_eject = true;
    k.hspeed = 0;
    // Null if the mount is gone; then, as with Momato, no look changes.
    rt::Entity* mount = k.burgurgular.get();
    if (auto* fly = mount ? mount->as<k4_fly_burgurgular>() : nullptr)
        fly->show_idle_left();
    else if (auto* walker = mount ? mount->as<burgurgular>() : nullptr)
        walker->show_idle();
}

// Each constant pairs one type with its handler; the three mounts share `touch_mount`, which tells
// them apart itself.
const kibbet_contact contact_burgurgular = kibbet_contact::with<burgurgular>(&touch_mount);
const kibbet_contact contact_momato = kibbet_contact::with<momato>(&touch_mount);
const kibbet_contact contact_fly_burgurgular = kibbet_contact::with<k4_fly_burgurgular>(&touch_mount);
const kibbet_contact contact_ride_end = kibbet_contact::with<ride_end>(&touch_ride_end);
} // namespace
