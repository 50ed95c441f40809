/*
 * Places the sibling at a level's goal, picks its look and words from the level number and possum
 * mode, and takes part in ending the level. touch_baby() sends the hero to the goal, an alarm
 * opens the dialog, and a user event for its end starts a factory exit, a sky exit or the hero's
 * level completion. Meanwhile the sibling falls onto walls, or is pushed upward once a fan has
 * caught it.
 */
#include "shared/baby.h"

#include "level/dialog_box.h"
#include "level/level_exit.h"
#include "level/stage_logic.h"
#include "player/hints.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/hurt_area.h"
#include "shared/pause_button.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/global.h"

#include <cmath>
#include <cstdlib>

namespace {
const rt::SpriteName button_block_open_sprite("button_block_open");
} // namespace

RT_TYPE(baby, rt::Entity) {
    t.sprite("baby1_left");
    t.field("talk_first", &baby::talk_first, true);
    t.field("left", &baby::left, true);
    t.field("dialog_text", &baby::dialog_text, std::string("DEFAULT"));
    t.field("alt_dialog_text", &baby::alt_dialog_text, std::string());
    // The one type registered here, so on_collision() needs no look at what it met.
    t.collides("fan_area");
}

namespace goal {

int baby_type_for(int n, bool possum_mode) {
    switch (n) {
    case 50:
        return possum_mode ? 18 : 17;
    case 26:
        return 14;
    case 8:
        return 6;
    case 4:
        return 16;
    default:
        break;
    }
    // Other levels go by their last digit: 13 and 18 both give 3, 37 gives 2 and 20 gives 5.
    int d = std::abs(n) % 10;
    if (d == 0) return 5;
    return d <= 5 ? d : d - 5;
}

bool baby_type_raised(int type) {
    return type == 14 || type == 16 || type == 17 || type == 18;
}

std::string baby_speaker_key(int type) {
    // Types 17 and 18 speak under the heroes' keys. baby_type_for() picks 18 in possum mode, where
    // the hero is "kibbet", and 17 otherwise, so the two speakers of level 50 stay different.
    if (type == 17) return "kibbet";
    if (type == 18) return "kj";
    return "baby" + std::to_string(type);
}

std::string hero_speaker_key(bool possum_mode) {
    return possum_mode ? "kibbet" : "kj";
}

std::string baby_sprite_name(int type, bool left) {
    return "baby" + std::to_string(type) + (left ? "_left" : "_right");
}

namespace {
void replace_all(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not itself replaced. from
    // must not be empty, as it would match without end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
} // namespace

// "Dad, it is KJ" becomes "KJ, it is Dad". A dialog text must not hold 333 or 444 of its own, as
// they would be taken for placeholders.
std::string possum_reword(std::string text) {
    // Six passes in this order swap "Dad" and "KJ" through placeholders.
    replace_all(text, "Dad", "444");
    replace_all(text, "KJ", "333");
    // Has to follow the pass above: a KJ made from DAD any earlier would end up as Dad.
    replace_all(text, "DAD", "KJ");
    replace_all(text, "dad", "son");
    replace_all(text, "333", "Dad");
    replace_all(text, "444", "KJ");
    return text;
}

} // namespace goal

void baby::on_create() {
    const int level = stage::level_number_of(rt::world().room_name());
    baby_type_number = goal::baby_type_for(level, global.possum_mode);
    if (goal::baby_type_raised(baby_type_number)) y -= 30;
    sprite_index = rt::sprites().require(goal::baby_sprite_name(baby_type_number, left));
    if (global.possum_mode) {
        if (!alt_dialog_text.empty())
            dialog_text = alt_dialog_text;
        else
            dialog_text = goal::possum_reword(dialog_text);
    }
    gravity_speed = 48 * global.stencyladjust;
}

void baby::on_alarm(int n) {
    if (n == goal::alarm_open_goal_dialog) open_goal_dialog();
}

void baby::on_user(int n) {
    if (n == goal::ev_finish_goal_dialog) finish_goal_dialog();
}

void baby::open_goal_dialog() {
    if (dialog_complete) return;
    dialog_complete = true;
    const std::string me = goal::baby_speaker_key(baby_type_number);
    const std::string hero = goal::hero_speaker_key(global.possum_mode);
    if (talk_first)
        dialog_box::open(*this, dialog_text, me, hero);
    else
        dialog_box::open(*this, dialog_text, hero, me);
}

void baby::finish_goal_dialog() {
    if (room_rules().goal_talk_starts_factory_exit)
        rt::world().user_event_all<factory_exit>(exits::ev_start_exit);
    else if (room_rules().goal_talk_starts_sky_exit)
        rt::world().user_event_all<sky_exit>(exits::ev_start_exit);
    else
        rt::world().user_event_all<kibbet>(kibbet::ev_complete_level);
}

// An updraft lifts the sibling for good (the fan of the factory exit).
void baby::on_collision(rt::Entity&) {
    fly_up = true;
}

void baby::on_step() {
    if (fly_up) vspeed -= 0.2;
    if (gravity_on) gravity_step();
}

void baby::gravity_step() {
    vspeed = std::min(vspeed + 2 * global.stencyladjust * global.stepadjust, gravity_speed);
    const rt::SpriteId open_block = rt::sprites().find(button_block_open_sprite);
    // An opened button block lets the sibling through; the tile layer is not tested.
    auto solid = [&](double dy) {
        // The function given here names the walls to pass over. Without the no_sprite test, a
        // missing image would make a wall that has no sprite count as open.
        return rt::world().place(*this, 0, dy, rt::type_of<walls>(), [&](const rt::Entity& e) {
            return open_block != rt::no_sprite && e.sprite_index == open_block;
        });
    };
    // At speed 3.4 with the wall 2 px below, the loop takes two steps of one pixel and then
    // solid(1) ends it.
    if (vspeed > 0 && solid(vspeed)) {
        // Settle onto it one pixel at a time; bounded by the distance of this frame.
        for (int i = 0; i <= static_cast<int>(std::ceil(vspeed)) && !solid(1); ++i)
            y += 1;
        vspeed = 0;
        on_ground = true;
    }
}

void baby::on_draw(rt::Canvas& c) {
    if (!hide) draw_self(c);
}

// --- the hero's contact: reaching the goal ---------------------------------------------------------------

namespace {
void touch_baby(kibbet& k, rt::Entity& other) {
    if (global.gameover || k.has_hit_baby || k.exiting) return;
    if (global.mobile) {
        for (pause_button* p : rt::world().all<pause_button>())
            p->hide = true;
        if (direction_hint_display* h = k.direction_hint.get()) h->hide = true;
    }
    k.stop_level_timer_if_timed();
    // to_vector() copies the list first, since destroying entities while walking a live list could
    // upset the walk.
    if (room_rules().goal_removes_hurt_areas)
        for (hurt_area* h : rt::world().all<hurt_area>().to_vector())
            h->destroy();
    // as<baby>() gets no null test because this contact is registered for baby.
    k.head_for_goal(other, other.x + other.sprite_width() / 2, other.as<baby>()->left);
    k.frame_exit();
    k.ending_jump(0);
}
const kibbet_contact contact_baby = kibbet_contact::with<baby>(&touch_baby);
} // namespace
