/*
 * Runs a swarm whose flies chase wandering targets and part when a watched figure comes near. The
 * swarm creates the flies and each fly its own target; the targets hop at random and the flies
 * ease after them. Every 12 frames, outside the cool-down, the swarm compares the figure's place
 * with its own state and, on a change, writes each fly's direction and then raises its user event.
 * The fly moves by plain speed until its own alarm returns it to following.
 */
#include "level/flies.h"

#include "level/critter_common.h"
#include "player/hero.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "shell/global.h"

namespace {
const rt::LateType cutscene_kibbet_k2_type("cutscene_kibbet_k2"); // built with the story
} // namespace

RT_TYPE(fly_target, rt::Entity) {}
RT_TYPE(fly, rt::Entity) {
    t.sprite("fly");
}
RT_TYPE(flies, rt::Entity) {
    t.sprite("flies");
}

// --- fly_target --------------------------------------------------------------------------------------------

void fly_target::on_create() {
    start_x = x;
    start_y = y;
    auto& rnd = rt::world().random();
    const int d = static_cast<int>(max_distance);
    x = start_x + rnd.irandom_range(-d, d);
    y = start_y + rnd.irandom_range(-d, d);
    alarm[0] = 6;
}

void fly_target::on_alarm(int n) {
    if (n != 0) return;
    alarm[0] = 6;
    // The limit is tested before the hop, so a target at start_y - 48 may still rise 32 to start_y
    // - 80. Upward hops are then refused until it has come back down.
    const bool up_ok = !(y < start_y - max_distance);
    const bool down_ok = !(y > start_y + max_distance);
    const bool left_ok = !(x < start_x - max_distance);
    const bool right_ok = !(x > start_x + max_distance);
    auto& tw = rt::world().tweens();
    switch (rt::world().random().irandom_range(1, 4)) {
    case 1:
        if (up_ok) tw.y_by(*this, -distance, 6, rt::Ease::InOutQuad);
        break;
    case 2:
        if (down_ok) tw.y_by(*this, distance, 6, rt::Ease::InOutQuad);
        break;
    case 3:
        if (left_ok) tw.x_by(*this, -distance, 6, rt::Ease::InOutQuad);
        break;
    default:
        if (right_ok) tw.x_by(*this, distance, 6, rt::Ease::InOutQuad);
        break;
    }
}

// --- fly ---------------------------------------------------------------------------------------------------

void fly::on_create() {
    target = rt::world().create<fly_target>(x, y, depth - 1);
    follow = true;
    roomname = rt::world().room_name();
    // The room's look, then the world's: the Yard's fireflies win over a white-fly room.
    const std::string& world_name = global.stage_type;
    std::string look = "fly";
    if (world_name == "Temple") look = "fly_white"; // a world of the second game that no level sets
    if (const char* l = room_rules().fly_look) look = l;
    if (const char* l = world_or_plain(world_name).fly_look) look = l;
    critter_show(*this, look);
}

void fly::on_step() {
    if (const char* l = room_rules().fly_look_every_step) critter_show(*this, l);
    if (follow) {
        if (fly_target* t = target.get()) {
            // The target draws nothing: its image's centre is its position.
            x += (t->x - x) / 32;
            y += (t->y - y) / 32;
        }
    }
}

void fly::on_user(int n) {
    const double sa = global.stencyladjust;
    if (n == 0 && !scattered) { // scatter_fly
        scattered = true;
        follow = false;
        motion_set(scatter_direction, 15 * sa);
        // The target restarts from where the flight began, but start_x and start_y stay, so its
        // limits are still measured from its first spot.
        if (fly_target* t = target.get()) {
            t->x = x;
            t->y = y;
        }
        alarm[2] = 24;
    } else if (n == 1 && scattered) { // return_fly: back toward the swarm's centre
        scattered = false;
        follow = false;
        // The direction points outward from the centre, so the negative speed carries the fly
        // inward: at 0 degrees, right of the centre, it moves left.
        motion_set(scatter_direction, -6 * sa);
        if (fly_target* t = target.get()) {
            t->x = x;
            t->y = y;
        }
        alarm[3] = 42;
    }
}

void fly::on_alarm(int n) {
    if (n != 2 && n != 3) return;
    // The wider range lets the target wander near a fly that has flown off. After the first
    // scatter it is 512 or 256 and does not go back to 48.
    if (fly_target* t = target.get()) t->max_distance = n == 2 ? 512 : 256;
    follow = true;
    hspeed = 0;
    vspeed = 0;
}

// --- flies -------------------------------------------------------------------------------------------------

void flies::on_create() {
    // The centre of its own image.
    xc = x;
    yc = y;
    if (sprite_index != rt::no_sprite) {
        const rt::Sprite& s = rt::sprites().get(sprite_index);
        xc = x - s.xorigin * image_xscale + s.width * image_xscale / 2;
        yc = y - s.yorigin * image_yscale + s.height * image_yscale / 2;
    }
    for (int i = 0; i < 8; ++i)
        fly_list.emplace_back(rt::world().create<fly>(xc, yc, depth));
    alarm[0] = 12;
}

void flies::choose_watched_figure() {
    if (dude) return;
    if (room_rules().flies_watch_nobody) return;
    if (room_rules().flies_watch_k2_hero) {
        // If the figure is not found, dude stays null with no fallback to the hero, and a later
        // poll tries again.
        if (const rt::TypeInfo* t = cutscene_kibbet_k2_type.find()) dude = rt::world().all(*t).first();
        return;
    }
    dude = current_hero();
}

void flies::on_alarm(int n) {
    if (n == 1) {
        no_fly = false;
        return;
    }
    if (n != 0) return;
    // Re-armed before the early returns, so polling goes on through the cool-down and while there
    // is no figure.
    alarm[0] = 12;
    if (no_fly) return;
    choose_watched_figure();
    rt::Entity* d = dude.get();
    if (!d) return;
    // A square, not a circle: 99 px off on both axes counts as inside, though that is about 140 px
    // away.
    const bool inside = d->x > xc - 100 && d->x < xc + 100 && d->y > yc - 100 && d->y < yc + 100;
    if (fly_away != inside) send_flies(inside);
}

void flies::send_flies(bool scatter) {
    // Each fly leaves (or heads back) along the line from the swarm's centre; then a 60-frame cool-down.
    fly_away = scatter;
    no_fly = true;
    // 60 frames outlast the flies' own alarms of 24 and 42, so a flight ends before the next order
    // can come.
    alarm[1] = 60;
    for (auto& r : fly_list)
        if (fly* f = r.get()) {
            f->scatter_direction = point_direction(xc, yc, f->x, f->y);
            f->user_event(scatter ? 0 : 1);
        }
}
