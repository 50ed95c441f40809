/*
 * Carries a boss from the hero's arrival to its defeat through flags that are tested on each step
 * and alarms that move it on. The path runs from entry_test() to talk(), then through user event 0
 * and an alarm to start_fight(), which sets go. After that take_hit() spends the health and hands
 * over to the boss's hooks. Walkers add a chain of ground steps that communicate through
 * ground_check, hurt, fall and no_gravity, so their order matters. The free functions at the end
 * serve corpses as well as bosses.
 */
#include "bosses/boss_frame.h"

#include "bosses/boss_button.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "level/conversations.h"
#include "level/dialog_box.h"
#include "level/key.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/hero.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shared/button_block.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SoundName boss_hurt_sound("boss_hurt"), big_thud_sound("big_thud"),
    boss_voice_high_sound("boss_voice_a_high");
const rt::SpriteName button_block_open_sprite("button_block_open");

constexpr double entry_wait = 42;   // steps from the entry to the talk
constexpr double fight_delay = 12;  // steps from start_boss_fight to the fight
constexpr double flash_steps = 12;  // a hit's white flash
constexpr double amnesty_steps = 4; // a walker's grace before it leaves the ground
} // namespace

// An override must call this with the boss already standing at its floor height, because
// starting_y is taken from y here and the walker code measures against it for the rest of the
// fight.
void boss_frame::on_create() {
    tiles = enemy::collision_layer();
    boss_health = global.hard_mode ? settings.hard_health : settings.health;
    starting_y = y;
    open_block_id = rt::sprites().find(button_block_open_sprite);
    if (settings.walker) alarm[al_ground_amnesty] = 0.6;
}

// --- names by game ----------------------------------------------------------------------------------------

const BossInfo& boss_frame::info() const {
    const BossInfo* b = boss_of(settings.game, settings.number);
    // A game and number without a row fall back to the table's first boss, so the theme, speaker
    // and read flag then come from that one.
    return b ? *b : all_bosses()[0];
}

bool& boss_frame::dialog_read() const {
    return global.boss_dialog_read[info().number];
}

std::string boss_frame::speaker_key() const {
    return info().type;
}

std::string boss_frame::theme() const {
    return info().theme;
}

std::string boss_frame::dialog_text() const {
    return read_conversation(speaker_key()).text;
}

std::string boss_frame::possum_dialog_text() const {
    return read_conversation(speaker_key(), "possum").text;
}

// Possum mode decides first. The first game always gives the screech, the second and third give it
// only with possum_screech and otherwise an empty talk, and the fourth keeps words. talk() repeats
// the empty case in its skip test, so the two must change together.
BossTalk boss_frame::conversation() const {
    const bool possum = global.possum_mode;
    switch (settings.game) {
    case BossGame::first:
        // The father's visit gets the screech exchange instead of words.
        if (possum) return {possum_dialog_text(), "baby6", speaker_key()};
        return {dialog_text(), "kibbet", speaker_key()};
    case BossGame::second:
    case BossGame::third:
        if (possum && settings.possum_screech) return {possum_dialog_text(), "baby6", speaker_key()};
        if (possum) return {};
        return {dialog_text(), "kibbet", speaker_key()};
    case BossGame::fourth:
        break;
    }
    if (possum) return {possum_dialog_text(), "kibbet", speaker_key()};
    return {dialog_text(), "kj", speaker_key()};
}

// --- entry, talk and the fight's start ----------------------------------------------------------------

void boss_frame::take_dude() {
    if (!dude) dude = rt::world().first<kibbet>();
}

// For a boss at y 400 the hero must stand on ground with y above 336. With entry_x_test and the
// boss at x 500, his x must also exceed 144. has_entered makes this a single event, even if he
// leaves again.
void boss_frame::entry_test() {
    const kibbet* k = dude ? dude->as<kibbet>() : nullptr;
    if (has_entered || go || !k) return;
    if (!(k->y > y - 64 && k->on_ground)) return;
    if (settings.entry_x_test && !(k->x > x - 356)) return;
    has_entered = true;
    if (settings.entry_no_wait)
        ready_to_talk = true;
    else
        alarm[settings.entry_alarm] = entry_wait;
}

// ready_to_talk stays set while the hero is in the air, so the talk is tried again on each step
// until he stands. Skipping the talk needs no hero on the ground and goes straight to the event
// that the dialog box would otherwise send.
void boss_frame::talk() {
    if (!ready_to_talk) return;
    const bool skip_talk =
        dialog_read() || (global.possum_mode && !settings.possum_screech &&
                          (settings.game == BossGame::second || settings.game == BossGame::third));
    if (skip_talk) {
        // Cleared before the event, or each following step would send it again and push the
        // fight's alarm back.
        ready_to_talk = false;
        user_event(ev_start_boss_fight);
        return;
    }
    const kibbet* k = dude ? dude->as<kibbet>() : nullptr;
    if (!k || !k->on_ground) return;
    if (settings.strict_talk && (k->sprite_index == k->s_ground_left || k->sprite_index == k->s_ground_right))
        return;
    ready_to_talk = false;
    if (dialog_complete) return;
    dialog_complete = true;
    rt::world().audio().stop_all();
    const BossTalk t = conversation();
    dialog_box::open(*this, t.text, t.speaker_1, t.speaker_2);
}

void boss_frame::frame_step() {
    take_dude();
    entry_test();
    talk();
}

void boss_frame::on_user(int n) {
    if (n == ev_start_boss_fight) alarm[al_fight_start] = fight_delay;
}

// The read flag is set here and not when the talk opens, so a talk that never led to a fight is
// held again. Once it is set, talk() skips the words on later visits.
void boss_frame::start_fight() {
    go = true;
    dialog_read() = true;
    rt::world().audio().stop_all();
    rt::world().audio().loop(theme());
    on_fight_start();
}

// These tests run before the walker's and the boss's own alarms, so a number named in the settings
// is taken from both. A walker with flash_alarm 2, for example, would never get its walking image
// back after a right turn.
bool boss_frame::frame_alarm(int n) {
    if (n == settings.entry_alarm) {
        ready_to_talk = true;
        return true;
    }
    if (n == al_fight_start) {
        start_fight();
        return true;
    }
    if (n == settings.flash_alarm) {
        flash_white = false;
        return true;
    }
    return false;
}

void boss_frame::on_step() {
    frame_step();
    if (settings.walker) walker_step();
}

void boss_frame::on_alarm(int n) {
    if (frame_alarm(n)) return;
    if (settings.walker && walker_alarm(n)) return;
    boss_alarm(n);
}

// --- hits -----------------------------------------------------------------------------------------------

void boss_frame::flash() {
    flash_white = true;
    alarm[settings.flash_alarm] = flash_steps;
}

void boss_frame::sided_rumble(const std::string& name) const {
    enemy::sided_rumble(name, *this);
}

// hurt is set first and blocks more hits until something clears it: walker_settle() does so for a
// walker, and any other boss must do it itself. With 3 health, two hits call hurt_reaction() and
// the third calls defeat(). The last hit returns true as well and leaves hurt set.
bool boss_frame::take_hit() {
    if (hurt || dead || hit_guarded()) return false;
    hurt = true;
    play_effect(boss_hurt_sound);
    flash();
    boss_health -= 1;
    // The shake comes before the defeat, whose own shake is the one that stays.
    if (settings.hit_shake > 0) shake_camera(settings.hit_shake);
    if (settings.hit_rumble) sided_rumble("Big Thud");
    if (boss_health <= 0)
        defeat();
    else
        hurt_reaction();
    return true;
}

void boss_frame::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// Contact counts only between the fight's start and the defeat, so the hero can stand beside a
// boss that is still talking.
void boss_frame::touch_hero(kibbet& k, rt::Entity& other) {
    const auto* boss = other.as<boss_frame>();
    if (!boss || !boss->go || boss->dead) return;
    if (!hurtbox_meets(k, other)) return;
    kill_hero_by(k, other);
}

// --- the walker's ground ----------------------------------------------------------------------------------

void boss_frame::walker_ground_probe() {
    const rt::Box b = box();
    // The probe looks as far down as the next move goes. While the walker rises, vspeed is
    // negative and the probe lies above its feet: at -6 it tests 6 px higher. A hurt walker thrown
    // upward is therefore not taken as landed at once.
    const double reach = std::ceil(vspeed);
    if (enemy::solid(tiles, b.left, b.bottom + reach) || enemy::solid(tiles, b.right, b.bottom + reach)) {
        ground_check = true;
        ground_amnesty = amnesty_steps;
    }
}

// Walls hold a living walker only at or above its floor line; below it, in a pit, they are
// ignored. A dead one lands at any height. Blocks showing the open image never count, which is
// what lets a walker fall through a hole.
void boss_frame::walker_land_on_walls() {
    if (!(dead || y <= starting_y) || vspeed <= 0) return;
    rt::World& w = rt::world();
    const auto passable = [this](const rt::Entity& e) {
        return open_block_id != rt::no_sprite && e.sprite_index == open_block_id;
    };
    const rt::TypeInfo& wall = rt::type_of<walls>();
    if (!w.place(*this, 0, vspeed, wall, passable)) return;
    // The limit covers the whole move plus one pixel: a vspeed of 2.5 allows 4 steps of 1 px.
    const int limit = static_cast<int>(std::ceil(vspeed)) + 1;
    enemy::step_to_contact(*this, 0, 1, limit,
                           [&] { return w.place(*this, 0, 0, wall, passable) != nullptr; });
    vspeed = 0;
    ground_check = true;
}

void boss_frame::landing_puffs() const {
    ::landing_puffs(*this);
}

// Box edges are inclusive, hence the + 1. For a box from 100 to 163 the puffs start at x 100, 124
// and 148, which spaces three 16 px puffs evenly across it.
void landing_puffs(const rt::Entity& e) {
    const rt::Box b = e.box();
    const double py = b.bottom + 1 - 8, mid = (b.left + b.right + 1) / 2.0 - 8;
    fx::puff(b.left, py, 0, -32);
    fx::puff(mid, py, -32, -32);
    fx::puff(b.right + 1 - 16, py, 32, -32);
}

// Uses up the ground_check that the probe and the wall landing have set. Landing while hurt ends
// both the hurt and the fall and re-enables the buttons. A dead walker whose hurt is still set
// passes through here too, so on_recover() has to handle both cases.
void boss_frame::walker_settle() {
    if (ground_check) {
        if (hurt) {
            fall = hurt = false;
            disable_boss_buttons(false);
            const rt::SpriteId walk = face_left ? walker_pics.walk_left : walker_pics.walk_right;
            if (walk != rt::no_sprite) sprite_index = walk;
            play_effect(big_thud_sound);
            sided_rumble("Big Thud");
            shake_camera(1);
            landing_puffs();
            on_recover();
        }
        if (!on_ground) {
            on_ground = true;
            vspeed = 0;
        }
    } else if (on_ground && ground_amnesty <= 0) {
        on_ground = false;
    }
    // Cleared on every step, so ground must be found afresh each time.
    ground_check = false;
}

// There is no pull unless fall is set, so a knock-back that relies on this to come down must set
// it. no_gravity suspends the pull while the walker hangs over a hole.
void boss_frame::walker_gravity() {
    if (fall && !no_gravity) vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_speed);
}

void boss_frame::walker_floor_line() {
    if (!fall && !hurt && !dead && y < starting_y) y = starting_y;
}

// The wall test looks 4 px above the feet on the leading side, so the floor itself does not count
// as a wall. A turn takes effect in the same step, since hspeed is set from face_left afterwards.
void boss_frame::walker_walk() {
    if (!go) return;
    if (fall || hurt || dead) {
        hspeed = 0;
        return;
    }
    const rt::Box b = box();
    if (face_left && enemy::solid(tiles, b.left, b.bottom - 4)) {
        face_left = false;
        if (walker_pics.turn_right != rt::no_sprite) sprite_index = walker_pics.turn_right;
        alarm[al_turned_right] = 4.8;
    } else if (!face_left && enemy::solid(tiles, b.right, b.bottom - 4)) {
        face_left = true;
        if (walker_pics.turn_left != rt::no_sprite) sprite_index = walker_pics.turn_left;
        alarm[al_turned_left] = 4.8;
    }
    hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
}

void boss_frame::walker_holes() {
    if (!go || !settings.holes) return;
    rt::World& w = rt::world();
    for (button_block* b : w.all<button_block>())
        if (b->boss_hole_sensor && b->sprite_index == b->open_id) drop_into_hole(b->x, boss_voice_high_sound);
    // Coming back up hurt, the holes close under it, so it lands on them.
    if (hurt && y < starting_y)
        for (button_block* b : w.all<button_block>().to_vector())
            b->user_event(button_block::ev_reset_button_block);
}

// With the hole at 320, an x of 319.2 snaps onto it and 318.5 does not. The window is 2 px wide,
// so a walker moving further than that in one step could pass over it.
void boss_frame::drop_into_hole(double hole_x, const std::string& voice) {
    if (std::abs(hole_x - x) > 1) return;
    x = hole_x;
    hspeed = 0;
    disable_boss_buttons(true);
    // Holes are tested on every step, so without this return the hanging walker would keep
    // restarting its alarms and never drop.
    if (fall) return;
    vspeed = 0;
    const rt::SpriteId pic = face_left ? walker_pics.fall_left : walker_pics.fall_right;
    if (pic != rt::no_sprite) sprite_index = pic;
    fall = no_gravity = true;
    alarm[al_fall_image] = 24;
    alarm[al_drop] = 30;
    play_effect(voice);
}

// The probe and the wall landing must precede settle, which reads and clears their result. Holes
// come last because drop_into_hole() sets hspeed to 0, which walker_walk() would otherwise
// overwrite in the same step.
void boss_frame::walker_step() {
    walker_ground_probe();
    walker_land_on_walls();
    walker_settle();
    walker_gravity();
    walker_floor_line();
    walker_walk();
    walker_holes();
}

bool boss_frame::walker_alarm(int n) {
    switch (n) {
    case al_ground_amnesty:
        if (!on_ground) ground_amnesty = std::max(0.0, ground_amnesty - 1);
        alarm[al_ground_amnesty] = 0.6;
        return true;
    case al_turned_right:
        if (walker_pics.walk_right != rt::no_sprite) sprite_index = walker_pics.walk_right;
        return true;
    case al_turned_left:
        if (walker_pics.walk_left != rt::no_sprite) sprite_index = walker_pics.walk_left;
        return true;
    case al_fall_image: {
        const rt::SpriteId pic = face_left ? walker_pics.fall2_left : walker_pics.fall2_right;
        if (pic != rt::no_sprite) sprite_index = pic;
        return true;
    }
    case al_drop:
        no_gravity = false;
        vspeed = 100 * speed_unit;
        return true;
    default:
        return false;
    }
}

// --- defeat -----------------------------------------------------------------------------------------------

void boss_frame::drop_rising_key(double key_number) const {
    const rt::Box b = box();
    const double cx = (b.left + b.right + 1) / 2.0, cy = (b.top + b.bottom + 1) / 2.0;
    drop_rising_key_at(cx - 16, cy - 16, key_number);
}

void drop_rising_key_at(double kx, double ky, double key_number) {
    auto* k = rt::world().create_on_layer<key>(kx, ky, "Instances");
    k->key_number = key_number;
    // Hovering stays off while the tween moves the key, so that only one of them drives its
    // position. The alarm turns it on 3 steps after the 36-step rise has ended.
    k->hover_movement = false;
    rt::world().tweens().move_by(*k, 0, -128, 36, rt::Ease::OutBack);
    k->alarm[1] = 39; // start_key_hover
}

void boss_frame::stop_theme() const {
    rt::world().audio().stop(theme());
}

void sink_boss_buttons() {
    // The loop runs over a copy of the list, so buttons entering or leaving the live one cannot
    // upset it.
    for (boss_button* b : rt::world().all<boss_button>().to_vector())
        b->sink();
}

void disable_boss_buttons(bool on) {
    for (boss_button* b : rt::world().all<boss_button>())
        b->disable = on;
}
