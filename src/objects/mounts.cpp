#include "shared/mounts.h"

#include "hazards/timer_block_kill.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/categories.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName burgurgular_idle_sprite("burgurgular_idle");
const rt::SpriteName burgurgular_walk_right_sprite("burgurgular_walk_right");
const rt::SpriteName k4_fly_burgurgular_fly_right_sprite("k4_fly_burgurgular_fly_right");
const rt::SpriteName k4_fly_burgurgular_idle_left_sprite("k4_fly_burgurgular_idle_left");
const rt::SpriteName momato_left_sprite("momato_left");
const rt::SpriteName momato_right_sprite("momato_right");
constexpr int al_flap_puffs = 6;
} // namespace

// The flying burglar meets the hero and offers a ride; he speaks first.
const char* const k4_fly_burgurgular::greeting =
    "Well, look who it is! Little KJ, all alone out here.|"
    "You again! Did you take my family?|"
    "Me? No, no. I only borrow cookies. Families are far too heavy.|"
    "Then why are you wearing a jet pack?|"
    "A gentleman burglar travels in style. Also, it was on sale.|"
    "My brothers and sisters are lost somewhere up ahead.|"
    "Up ahead is a long way down. Lots of holes, if you ask me.|"
    "Can you fly me over them?|"
    "For you? Nearly free of charge. One cookie.|"
    "Deal. Now let's go!|"
    "Hop on and hold tight. I steer like a shopping cart!";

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
    t.field("dialog_text", &k4_fly_burgurgular::dialog_text, std::string(k4_fly_burgurgular::greeting));
    t.field("alt_dialog_text", &k4_fly_burgurgular::alt_dialog_text, std::string(""));
    t.collides("hazards");
}
RT_TYPE(ride_end, rt::Entity) {
    t.sprite("ride_end");
}

void mount_base::on_alarm(int n) {
    kibbet* rider = rt::world().first<kibbet>();
    if (n == al_seat_rider && rider) {
        seat_rider(*rider);
        alarm[al_clear_ground_puffs] = 18;
    } else if (n == al_clear_ground_puffs && rider) {
        rider->no_ground_puffs = false;
    }
}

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
        if (!met_hero) {
            met_hero = true;
            meet_hero();
        }
        return;
    }
    // Momato has no hazard contact: only the burglar kinds register one.
    if (!other.is<hazards>()) return;
    kibbet* rider = rt::world().first<kibbet>();
    if (!rider || !rider->riding) return;
    rider->left_was_hit = other.x < rider->x;
    rider->user_event(kibbet::ev_kill_player);
}

void mount_base::meet_hero() {
    if (rt::Entity* a = in_arrow.get()) a->destroy();
}

void burgurgular::show_walk_right() {
    sprite_index = rt::sprites().require(burgurgular_walk_right_sprite);
}
void burgurgular::show_idle() {
    sprite_index = rt::sprites().require(burgurgular_idle_sprite);
}

void burgurgular::seat_rider(kibbet& rider) {
    mount_base::seat_rider(rider);
    show_walk_right();
}

void momato::on_create() {
    if (global.possum_mode && !alt_dialog_text.empty()) dialog_text = alt_dialog_text;
    if (start_left) show_left();
}

void momato::show_right() {
    sprite_index = rt::sprites().require(momato_right_sprite);
}
void momato::show_left() {
    sprite_index = rt::sprites().require(momato_left_sprite);
}
bool momato::showing_left() const {
    return sprite_index == rt::sprites().find(momato_left_sprite);
}

void momato::seat_rider(kibbet& rider) {
    mount_base::seat_rider(rider);
    rider.show(rider.s_ride_right);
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
    mount_base::on_alarm(n);
}

void k4_fly_burgurgular::on_create() {
    if (global.possum_mode && !alt_dialog_text.empty()) dialog_text = alt_dialog_text;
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
    go = true;
    loop_effect(flyburg_sound);
}

void k4_fly_burgurgular::on_user(int n) {
    if (n == ev_flap_flying_mount) flap_flying_mount();
}

void k4_fly_burgurgular::flap_flying_mount() {
    flap_puffs();
    flap_puffs_left = 4; // every 3 frames for the next 12
    alarm[al_flap_puffs] = 3;
}

void k4_fly_burgurgular::on_alarm(int n) {
    if (n == al_flap_puffs) {
        if (flap_puffs_left > 0) {
            --flap_puffs_left;
            flap_puffs();
            if (flap_puffs_left > 0) alarm[al_flap_puffs] = 3;
        }
        return;
    }
    mount_base::on_alarm(n);
}

void k4_fly_burgurgular::flap_puffs() {
    auto& r = rt::world().random();
    const int count = r.irandom_range(1, 3);
    for (int i = 0; i < count; ++i) {
        puff* p = spawn_puff(x - 42 + r.irandom_range(-10, 10), y + 32 + r.irandom_range(-10, 10), depth + 1,
                             "puff_small");
        p->hspeed = -r.irandom_range(5, 15) * global.stencyladjust;
    }
}

// --- the hero's contacts: boarding a mount, and the ride's end --------------------------------------------

namespace {
void touch_mount(kibbet& k, rt::Entity& other) {
    if (k.riding || k.ride_ended || k.get_on_burg) return;
    double tx = other.x;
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
    other.alarm[mount_base::al_seat_rider] = 12;
}

void touch_ride_end(kibbet& k, rt::Entity&) {
    if (!k.riding || k.ride_eject || k.ride_ended) return;
    k.riding_look_target = 0;
    k.ride_eject = true;
    k.hspeed = 0;
    rt::Entity* mount = k.burgurgular.get();
    if (auto* fly = mount ? mount->as<k4_fly_burgurgular>() : nullptr)
        fly->show_idle_left();
    else if (auto* walker = mount ? mount->as<burgurgular>() : nullptr)
        walker->show_idle();
}

const kibbet_contact contact_burgurgular = kibbet_contact::with<burgurgular>(&touch_mount);
const kibbet_contact contact_momato = kibbet_contact::with<momato>(&touch_mount);
const kibbet_contact contact_fly_burgurgular = kibbet_contact::with<k4_fly_burgurgular>(&touch_mount);
const kibbet_contact contact_ride_end = kibbet_contact::with<ride_end>(&touch_ride_end);
} // namespace
