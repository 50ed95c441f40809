/*
 * Runs a boss made of a head and six trailing segments, with the hits counted by the head alone.
 * Each part is moved through two undrawn carriers, one for height and one for the sideways mirror,
 * and copies their coordinates in its end step. A barrel that touches any part, or lands in the
 * catch zone, is reported to the head, which takes the hit or asks the other side's generators for
 * a replacement. On defeat the head leaves a corpse, has each segment do the same and removes
 * itself; contacts that look up the head then do nothing.
 */
#include "bosses/boss14.h"

#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/crate_kinds.h"
#include "shared/games.h"
#include "shared/hurt_area.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName sleep_pic("boss14_sleep"), left_pic("boss14_left"), right_pic("boss14_right"),
    hurt_left_pic("boss14_hurt_left"), hurt_right_pic("boss14_hurt_right");
const std::array<rt::SpriteName, 3> body_pics{rt::SpriteName("boss14_body1"), rt::SpriteName("boss14_body2"),
                                              rt::SpriteName("boss14_body3")};
const std::array<rt::SpriteName, 3> body_hurt_pics{rt::SpriteName("boss14_body1_hurt"),
                                                   rt::SpriteName("boss14_body2_hurt"),
                                                   rt::SpriteName("boss14_body3_hurt")};
const std::array<rt::SpriteName, 3> gib_pics{rt::SpriteName("boss14_gibs"), rt::SpriteName("boss14_gibs2"),
                                             rt::SpriteName("boss14_gibs3")};
const rt::SoundName snore_sound("snore"), big_thud_sound("big_thud"), screech_sound("boss14_screech");

constexpr double segment_gap = 72;  // px between two parts of the chain
// Twice segment_gap, because a part n places from the middle must travel n gaps to reach it and n
// more beyond. Change the two together, or the mirrored chain is spaced wrongly.
constexpr double mirror_step = 144; // px per place from the middle part
// Shorter than the 600 steps between mirrors, so one crossing is over before the next begins.
constexpr double mirror_frames = 240;
constexpr double speed_up = 0.03; // seconds per tile taken off every part at a hit

BossSettings boss14_settings() {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 14;
    s.health = s.hard_health = 5;
    // The frame's flash alarm shares its number with al_flash_all, which lets on_alarm end the
    // segments' flash together with the head's.
    s.flash_alarm = boss14::al_flash_all;
    s.hit_rumble = true;
    return s;
}

// Touching any part of a fighting chain kills the hero, as the head does.
void touch_segment(kibbet& k, rt::Entity& other) {
    // Segments hold no fight state of their own, so the head's go and dead decide. With no head,
    // or before the fight, a touch is harmless.
    if (boss14* head = rt::world().first<boss14>()) {
        if (!head->go || head->dead || !hurtbox_meets(k, other)) return;
        kill_hero_by(k, other);
    }
}

const kibbet_contact contact_boss14 = kibbet_contact::with<boss14>(&boss_frame::touch_hero);
const kibbet_contact contact_body = kibbet_contact::with<boss14_body>(&touch_segment);
} // namespace

RT_TYPE(boss14_tweener, rt::Entity) {}
RT_TYPE(boss14, boss_frame) {
    t.sprite("boss14_sleep");
    t.collides<big_crate>();
    t.field("path_string", &boss14::path_string, std::string("U6|D6"));
    t.field("move_speed", &boss14::move_speed, 0.44);
    // Applies to the head only: on_create gives the segments i * 0.1 instead, so a value other
    // than 0 here shifts the head out of the even wave.
    t.field("delay", &boss14::delay, 0.0);
    t.field("ease", &boss14::ease, true);
    t.field("touch_to_start", &boss14::touch_to_start, false);
}
RT_TYPE(boss14_body, rt::Entity) {
    t.sprite("boss14_body1");
    t.collides<big_crate>();
}
RT_TYPE(boss14_crate_generator, rt::Entity) {
    t.sprite("boss14_crate_generator");
    t.field("left", &boss14_crate_generator::left, false);
}
RT_TYPE(boss14_crate_destroy, rt::Entity) {
    t.sprite("boss14_crate_destroy");
    t.collides<big_crate>();
}
RT_TYPE(boss14_gibs, boss_splash_gib) {
    t.sprite("boss14_gibs");
    t.collides<hurt_area>();
}
RT_TYPE(boss14_dead, k3_boss_corpse) {
    t.sprite("boss14_hurt_left");
}
RT_TYPE(boss14_body_dead, boss14_dead) {
    t.sprite("boss14_body1_hurt");
}

// --- the chain's parts ------------------------------------------------------------------------------------

PathOptions boss14_link::options() {
    PathOptions o;
    o.count_width = 2;
    o.repeat = PathOptions::Repeat::Loop;
    o.touch_start = o.standing_start = false;
    // Goes with follow(), which both kinds of part call from their end step.
    o.copy_in_end_step = true;
    // Must stay the alarm that boss_alarm and the segment's on_alarm pass to path_step, or the
    // path stops after being started.
    o.alarm = al_path;
    return o;
}

// Called once the part stands in its place, since the carriers start from its position and
// follow() will pull the part to them. Separate carriers let the mirror tween x while the path is
// still moving y.
void boss14_link::make_carriers(rt::Entity& self) {
    rt::World& w = rt::world();
    tweener = w.create<boss14_tweener>(self.x, self.y, self.depth);
    xtweener = w.create<boss14_tweener>(self.x, self.y, self.depth);
    path::attach_speed_tracker(self, *this);
    path::set_tracker_depth(*this, -2);
}

// Overwrites the part's x and y, so code that wants to move a part has to move its carriers. If a
// carrier is gone, that axis keeps its last value.
void boss14_link::follow(rt::Entity& self) {
    path::copy_tracker_speed(*this);
    if (const boss14_tweener* t = xtweener.get()) self.x = t->x;
    if (const boss14_tweener* t = tweener.get()) self.y = t->y;
}

void boss14_link::start(rt::Entity& self) {
    // The added 0.1 stays in the field and later times the segment's corpse too. With the default
    // delay the head starts after 0.1 s, or 6 steps, and the last segment after 0.7 s, or 42.
    delay += 0.1;
    path::start_after(self, options(), delay);
    self.alarm[al_mirror] = turn_delay * 60;
}

// The path runner moves the rise-and-sink carrier; the next step stays this part's own alarm.
void boss14_link::path_step(rt::Entity& self) {
    boss14_tweener* t = tweener.get();
    if (!t) return;
    path::run_step(*t, *this, options());
    // The runner leaves the wait for the next step on the carrier, which has no alarm handler to
    // continue the path. Moving it to the part brings control back here, and clearing the
    // carrier's copy leaves one timer running.
    self.alarm[al_path] = t->alarm[al_path];
    t->alarm[al_path] = 0;
}

// Each part reflects itself about place 4 without consulting the others. With the head on the
// left, part 1 moves 144 * 3 = 432 px right, part 7 moves 432 px left and part 4 stays. The next
// turn reverses the signs, so all parts must keep the same `left`.
void boss14_link::mirror(rt::Entity& self) {
    if (boss14_tweener* t = xtweener.get())
        rt::world().tweens().x_by(*t, mirror_step * (left ? 4 - number : number - 4), mirror_frames,
                                  rt::Ease::InOutQuad);
    left = !left;
    self.alarm[al_mirror] = turn_delay * 60;
}

// --- the head ---------------------------------------------------------------------------------------------

boss14::boss14() : boss_frame(boss14_settings()) {}

void boss14::on_create() {
    boss_frame::on_create();
    path::apply_hard_mode(*this, options());
    path::reset_state(*this, *this);
    number = 1;
    rt::World& w = rt::world();
    // The array has six slots, so length must not exceed 6; mirror() also counts on seven parts in
    // all, with number 4 in the middle.
    for (int i = 1; i <= length; ++i) {
        auto* s = w.create<boss14_body>(x + segment_gap * i, y, depth);
        // Copied after apply_hard_mode has run on the head, so the segments take over the values
        // it leaves there.
        s->path_string = path_string;
        s->delay = i * 0.1;
        s->move_speed = move_speed;
        s->number = i + 1;
        s->turn_delay = turn_delay;
        s->set_kind(i % 3 == 0 ? 1 : i % 3 + 1); // second, third, first kind in turn
        segments[static_cast<std::size_t>(i - 1)] = s;
    }
    make_carriers(*this);
    sprite_index = rt::sprites().require(sleep_pic);
    alarm[al_sleep] = 42;
}

void boss14::on_step() {
    frame_step();
}

void boss14::on_end_step() {
    follow(*this);
}

rt::SpriteId boss14::facing(bool hurt_picture) const {
    if (hurt_picture) return rt::sprites().require(left ? hurt_left_pic : hurt_right_pic);
    return rt::sprites().require(left ? left_pic : right_pic);
}

void boss14::on_alarm(int n) {
    // The entry alarm also wakes the head.
    if (n == settings.entry_alarm) {
        sprite_index = facing(false);
        image_index = 0;
    }
    // The frame's own handler still runs afterwards for the head; this only adds the segments.
    if (n == settings.flash_alarm) flash_segments(false);
    boss_frame::on_alarm(n);
}

void boss14::boss_alarm(int n) {
    switch (n) {
    case al_path:
        path_step(*this);
        break;
    case al_mirror:
        mirror(*this);
        // mirror() has just flipped `left`, so the head turns as the crossing starts, keeping its
        // hurt picture if it is hurt.
        sprite_index = facing(hurt);
        break;
    case al_hurt_end:
        hurt = false;
        sprite_index = facing(false);
        for (auto& r : segments)
            if (boss14_body* s = r.get()) s->show_hurt(false);
        break;
    case al_sleep:
        alarm[al_sleep] = 42;
        // The alarm is already set again, so it keeps ticking through the fight, but symbols and
        // snores come only with the sleep picture.
        if (sprite_index != rt::sprites().require(sleep_pic)) break;
        spawn_snooze_z(x + sprite_width() / 2 - 12, y, -4);
        // The flag flips at each symbol, heard or not, so the snore sounds at every second one, 84
        // steps apart.
        if (!snore && enemy::on_screen(*this)) play_effect(snore_sound);
        snore = !snore;
        break;
    default:
        break;
    }
}

void boss14::on_fight_start() {
    start(*this);
    for (auto& r : segments)
        if (boss14_body* s = r.get()) s->start(*s);
    // The fight's first barrel: nothing else would ask for one before a hit or a miss.
    request_barrel();
}

void boss14::flash_segments(bool on) {
    for (auto& r : segments)
        if (boss14_body* s = r.get()) s->flash_white = on;
}

void boss14::on_collision(rt::Entity& other) {
    if (!other.is<big_crate>() || dead) return;
    other.destroy();
    barrel_hit();
}

void boss14::barrel_hit() {
    if (dead) return;
    // A hurt chain takes no hit, but the barrel it burst still calls for the next one.
    if (hurt) {
        request_barrel();
        return;
    }
    if (take_hit()) {
        // For these 120 steps `hurt` makes barrel_hit turn further barrels into requests, so they
        // cost no health.
        alarm[al_hurt_end] = 120;
        flash_segments(true);
    }
}

void boss14::hurt_reaction() {
    shake_camera(2.6);
    // Seconds per tile, so less is faster: from 0.44 to 0.41, the twelve tiles up and down take
    // 4.92 s instead of 5.28 s. The head and segments lose the same amount to stay in step.
    move_speed -= speed_up;
    for (auto& r : segments)
        if (boss14_body* s = r.get()) {
            s->move_speed -= speed_up;
            s->show_hurt(true);
        }
    request_barrel();
    sprite_index = facing(true);
    play_effect(big_thud_sound);
    play_effect(screech_sound);
    sided_rumble("Big Thud");
}

void boss14::defeat() {
    dead = true;
    stop_theme();
    sink_boss_buttons();
    rt::World& w = rt::world();
    auto* c = w.create<boss14_dead>(x, y, depth);
    c->sprite_index = facing(true);
    c->image_xscale = 1;
    // The head bursts first, at 60 steps; the segments' corpses add their own delays to that
    // second.
    c->alarm[k4_boss_corpse::al_burst] = 60;
    for (auto& r : segments)
        if (boss14_body* s = r.get()) s->user_event(boss14_body::ev_break);
    play_effect(big_thud_sound);
    play_effect(screech_sound);
    destroy();
    shake_camera(2.6);
}

// crate_left starts false, so the first barrel comes from the left and the sides then alternate.
// The turn passes on even if that side has no generator, in which case no barrel drops.
void boss14::request_barrel() {
    const bool side = !crate_left;
    crate_left = side;
    for (boss14_crate_generator* g : rt::world().all<boss14_crate_generator>())
        if (g->left == side) g->alarm[0] = 6;
}

// --- a segment --------------------------------------------------------------------------------------------

void boss14_body::on_create() {
    // These values hold only until the head's on_create assigns its own path and speed.
    path_string = "0";
    move_speed = 0.5;
    path::apply_hard_mode(*this, options());
    path::reset_state(*this, *this);
    make_carriers(*this);
}

// Takes 1 to 3 only, as k - 1 indexes the three-picture tables.
void boss14_body::set_kind(int k) {
    kind = k;
    normal = rt::sprites().require(body_pics[static_cast<std::size_t>(k - 1)]);
    hurt_picture = rt::sprites().require(body_hurt_pics[static_cast<std::size_t>(k - 1)]);
    sprite_index = normal;
}

void boss14_body::show_hurt(bool on) {
    sprite_index = on ? hurt_picture : normal;
}

void boss14_body::on_end_step() {
    follow(*this);
}

void boss14_body::on_alarm(int n) {
    if (n == al_path)
        path_step(*this);
    else if (n == al_mirror)
        mirror(*this);
}

void boss14_body::on_user(int n) {
    if (n != ev_break) return;
    auto* c = rt::world().create<boss14_body_dead>(x, y, depth);
    c->kind = kind;
    c->sprite_index = hurt_picture;
    c->delay = delay;
    // The delay includes the 0.1 from start(), so the first segment bursts after (1 + 0.2) * 60 =
    // 72 steps and the last after 102, 6 steps apart.
    c->alarm[k4_boss_corpse::al_burst] = rt::whole_frames((1 + delay) * 60);
    destroy();
}

void boss14_body::on_collision(rt::Entity& other) {
    if (!other.is<big_crate>()) return;
    boss14* head = rt::world().first<boss14>();
    // Tested before the barrel is destroyed, so a barrel that meets a segment without a living
    // head stays whole.
    if (!head || head->dead) return;
    other.destroy();
    head->barrel_hit();
}

void boss14_body::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the arena's pieces -----------------------------------------------------------------------------------

void boss14_crate_generator::on_alarm(int n) {
    if (n != 0) return;
    auto* c = rt::world().create<big_crate>(x, y, depth);
    c->boss14_barrel = true;
}

void boss14_crate_destroy::on_collision(rt::Entity& other) {
    if (!other.is<big_crate>()) return;
    other.destroy();
    // The barrel goes in any case, but only a living head calls for another, which ends the supply
    // after defeat.
    if (boss14* head = rt::world().first<boss14>(); head && !head->dead) head->request_barrel();
}

// --- the corpses ------------------------------------------------------------------------------------------

const rt::TypeInfo& boss14_dead::gib_type() const {
    return rt::type_of<boss14_gibs>();
}

void boss14_dead::key_point(double& kx, double& ky) const {
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_height() / 2 - 16;
}

void boss14_dead::gib_point(double& gx, double& gy) {
    rt::Random& r = rt::world().random();
    gx = x + r.irandom_range(0, 60);
    gy = y + r.irandom_range(0, 40);
}

namespace {
// The pieces just thrown are the ones not marked yet.
void mark_boss14_gibs(int kind) {
    for (boss14_gibs* g : rt::world().all<boss14_gibs>()) {
        if (g->marked) continue;
        g->marked = true;
        g->sprite_index = rt::sprites().require(gib_pics[static_cast<std::size_t>(kind - 1)]);
    }
}
} // namespace

void boss14_dead::burst_extras() {
    mark_boss14_gibs(1);
}

// Does not call the inherited on_create; the burst alarm, kind and picture are filled in by
// boss14_body::on_user right after creation.
void boss14_body_dead::on_create() {
    flash_white = true;
    alarm[al_flash] = 6;
}

void boss14_body_dead::burst_extras() {
    mark_boss14_gibs(kind);
}
