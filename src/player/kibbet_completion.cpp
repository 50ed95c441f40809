// The end of a level: touching the goal, the walk to the spot beside it, the level-complete event (star,
// highest level, hard-mode clear, save), the celebration dance with its clock, the exit stars, the choice
// of the next room, and the hand-over to the exit burglar of the second game.
#include "player/camera.h"
#include "player/dummy_baby.h"
#include "player/exit_star.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/baby.h"
#include "shared/level_exit_burgurgular.h"
#include "shared/rooms.h"
#include "shared/stage_events.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
const rt::SpriteName baby6_right_sprite("baby6_right");
const rt::SoundName explosion_sound("explosion");
const rt::SoundName jump_sound("jump");
// Dance marks on the clock (which grows by 0.01 x stepadjust a frame) and the move made at each.
constexpr double dance_marks[6] = {0.5, 1.0, 1.5, 2.0, 2.5, 4.4};

} // namespace

// The room that follows a completed level (by the digits of its name): a new world starts with its story
// scene, except in possum mode; the last level leads to the ending.
static std::string next_room_after_level(int level, bool possum_mode) {
    const int next = level + 1;
    const WorldInfo& world = world_of_level(next);
    if (!possum_mode && next > 1 && next == world.first_level) return world.story_room;
    if (next == level_count + 1) return "K4Ending";
    return "Level" + std::to_string(next);
}

// --- goal contacts ---------------------------------------------------------------------------------------

// What every goal contact shares once it has stored the goal: stop, walk, frame the goal, jump.
void kibbet::head_for_goal(rt::Entity& goal, double centre, bool goal_faces_left) {
    global.stage_clear = true;
    has_hit_baby = true;
    exiting = true;
    left_touch_is_down = right_touch_is_down = false;
    baby = &goal;
    hspeed = 0;
    vspeed = 0;
    move_to_baby_position = true;
    exit_camera_y = y;
    if (goal_faces_left) {
        baby_x_pos = centre - 64;
        exit_camera_x = centre - 32;
    } else {
        const bool type6_right = goal.sprite_index == rt::sprites().find(baby6_right_sprite);
        baby_x_pos = centre + (type6_right ? 96 : 64);
        exit_camera_x = centre + 32;
    }
}

void kibbet::stop_level_timer_if_timed() {
    if (!global.timer_mode) return;
    if (rt::Entity* s = rt::world().all(*stage::logic_type).first())
        s->user_event(stage::ev_stop_level_timer);
}

void kibbet::frame_exit() {
    if (camera* c = camera_target.get()) {
        c->exit_camera = true;
        c->exit_camera_x = exit_camera_x;
        c->exit_camera_y = exit_camera_y;
    }
}

// A jump of the ending (the greeting at the goal, the dance's hops): off the ground and any platform,
// with the given apex hang.
void kibbet::ending_jump(int hang) {
    vspeed = -jump_speed;
    jump_amnesty = 0;
    jump_hang = hang;
    jumping = true;
    on_platform = false;
    current_platform.reset();
    jump_touch_timer = 0;
    play_effect(jump_sound);
}

// --- the walk and the level's completion ---------------------------------------------------------------

void kibbet::phase_walk_to_goal() {
    rt::Entity* goal = baby.get();
    if (exit_go || !move_to_baby_position || !goal) return;
    const bool grounded = on_ground || on_platform;
    const double speed = grounded ? run_speed : run_speed + 2 * stencyladjust;
    if (baby_x_pos > x + 4) {
        hspeed = speed;
    } else if (baby_x_pos < x - 4) {
        hspeed = -speed;
    } else {
        hspeed = 0;
        if (on_ground && !exit_animation) {
            jumping = false;
            on_platform = false;
            move_to_baby_position = false;
            exit_animation = true;
            goal->alarm[0] = 36; // open_goal_dialog
            facing_right = goal->x > x;
            show(facing_right ? s_idle_right : s_idle_left);
        }
    }
}

void kibbet::complete_level() {
    global.momato_dialog_read = false;
    global.dolphin_dialog_read = false;
    if (exit_go) return;
    auto& w = rt::world();
    current_platform.reset();
    on_platform = false;
    exit_go = true;
    w.audio().stop_all();
    if (global.star_collected || star_collected) {
        global.star_collected = false;
        if (rt::Entity* s = w.all(*stage::logic_type).first()) s->user_event(stage::ev_record_star);
    }
    // Progress counts only this game's levels: the earlier games' rooms (above 50) would put values in
    // the save that its load refuses, and the player's whole progress would fall back to nothing.
    const bool own_level = level_number >= 1 && level_number <= level_count;
    if (own_level && level_number > global.highest_level) global.highest_level = level_number;
    if (own_level && global.hard_mode &&
        std::find(global.hard_list.begin(), global.hard_list.end(), level_number) == global.hard_list.end())
        global.hard_list.push_back(level_number);
    request_save();
    if (exit_burg) {
        global.checkpoint_passed = false;
        w.goto_room(global.possum_mode ? "Level61" : "CutsceneMeadow");
        return;
    }
    if (rt::Entity* goal = baby.get()) {
        exit_origin_y = std::floor(bbox_top() - 1.0);
        baby_exit_origin_y = goal->y;
        if (!dummy_baby)
            if (auto* b = goal->as<::baby>()) baby_type_number = b->baby_type_number;
        baby_dance_right = goal->x > x;
    }
    // Without a goal the hero dances alone; the next room follows all the same.
    baby_dance_go = true;
}

// --- the dance -------------------------------------------------------------------------------------------

// The goal of the dance when it takes part (not the hidden dummy goal).
static rt::Entity* dancing_goal(kibbet& k) {
    if (k.dummy_baby) return nullptr;
    return k.baby.get();
}

// The goal's dance image ("jump" or "crouch") facing the hero, where it has one.
static void goal_image(kibbet& k, rt::Entity& goal, const char* pose) {
    if (global.possum_mode && global.current_game == "kibbet2") return;
    if (!goal.is<baby>()) return;
    const std::string side = k.baby_dance_right ? "_left" : "_right";
    goal.sprite_index =
        rt::sprites().require("baby" + std::to_string(k.baby_type_number) + "_" + pose + side);
    goal.image_index = 0;
}

void kibbet::phase_goal_fall() {
    if (!exit_animation || exit_origin_y == 0 || fly_off_screen) return;
    const double k = stencyladjust;
    // The hero rests where its box top lay when the level was completed.
    const double rest = std::floor(bbox_top() - 1.0);
    if (rest < exit_origin_y) {
        vspeed = std::min(vspeed + 2 * k, 48 * k);
    } else if (vspeed > 0) {
        hspeed = 0;
        vspeed = 0;
        y += exit_origin_y - rest;
    }
    if (rt::Entity* goal = dancing_goal(*this)) {
        if (goal->y < baby_exit_origin_y) {
            goal->vspeed = std::min(vspeed + 2 * k, 48 * k);
        } else if (goal->vspeed > 0) {
            goal->hspeed = 0;
            goal->vspeed = 0;
            goal->y = baby_exit_origin_y;
        }
    }
}

void kibbet::phase_dance() {
    if (!baby_dance_go) return;
    baby_dance_timer += 0.01 * stepadjust;
    const double k = stencyladjust;
    const double toward = baby_dance_right ? 1 : -1;
    rt::Entity* goal = dancing_goal(*this);
    for (int move = 1; move <= 6; ++move) {
        if (baby_dance_timer < dance_marks[move - 1] || baby_dance_steps >= move) continue;
        baby_dance_steps = move;
        switch (move) {
        case 1:
        case 2:
        case 3: {
            const bool flip = move == 2;
            // Hops 1 and 3 go toward the goal, the flip away from it; the goal mirrors the hero.
            const double dir = flip ? -toward : toward;
            if (flip)
                show(baby_dance_right ? s_flip_right : s_flip_left);
            else
                show(baby_dance_right ? s_jump_right : s_jump_left);
            ending_jump(6);
            hspeed = 5 * k * dir;
            if (goal) {
                goal_image(*this, *goal, "jump");
                goal->hspeed = -5 * k * dir;
                goal->vspeed = -jump_speed;
            }
            if (flip) {
                start_transition_out();
                depth = -8;
                if (goal) goal->depth = -9;
            }
            rumble("Small Thud");
            break;
        }
        case 4:
            hspeed = 0;
            show(sprite_index == s_idle_left ? s_ground_left : s_ground_right);
            if (goal) {
                goal->hspeed = 0;
                goal_image(*this, *goal, "crouch");
            }
            rumble("Small Thud");
            break;
        case 5: {
            show(sprite_index == s_ground_left ? s_jump_left : s_jump_right);
            fly_off_screen = true;
            vspeed = -14;
            if (goal) {
                goal_image(*this, *goal, "jump");
                goal->vspeed = -14;
            }
            alarm[al_exit_stars] = 2.4;
            const bool screech = global.possum_mode &&
                                 (global.current_game == "kibbet3000" || global.current_game == "kibbet1");
            play_effect(screech ? "screech" : "exit");
            rumble("Exit");
            break;
        }
        case 6: {
            global.checkpoint_passed = false;
            const std::string& room = rt::world().room_name();
            const std::string next = is_arena(room)
                                         ? title_after_arena(room)
                                         : next_room_after_level(rt::digits_of(room), global.possum_mode);
            if (show_possum_message) {
                global.current_level = next;
                rt::world().goto_room("PossumMessage");
            } else {
                rt::world().goto_room(next);
            }
            break;
        }
        }
    }
}

void kibbet::throw_exit_star() {
    if (!fly_off_screen) return;
    alarm[al_exit_stars] = 2.4;
    direction_rn = direction_rn % 3 + 1;
    static constexpr double directions[4] = {0, 225, 315, 270};
    auto* s = rt::world().create_on_layer<exit_star>(x - 16, y - 16, "FrontTop");
    s->depth = -8;
    s->motion_set(directions[direction_rn], 7);
}

void kibbet::phase_fan_lift() {
    if (fly_up) vspeed -= 0.2;
}

// --- the exit burglar ------------------------------------------------------------------------------------

void kibbet::board_exit_burgurgular() {
    rt::Entity* goal = baby.get();
    auto* burg = goal ? goal->as<exit_burgurgular>() : nullptr;
    if (!burg) return;
    burg->show_idle_right();
    burg->alarm[exits::burg_alarm_hop] = 18;
}

void kibbet::phase_exit_burglar() {
    if (!exit_burg) return;
    rt::Entity* goal = baby.get();
    auto* burg = goal ? goal->as<exit_burgurgular>() : nullptr;
    if (!burg) return;
    if (vspeed > 4 * stencyladjust && burg->showing_walk_right()) burg->show_jump();
    if (!exitburg_smashed && burg->exitburg_wall_x > 0 && bbox_right() > burg->exitburg_wall_x) {
        exitburg_smashed = true;
        play_effect(explosion_sound);
        shake_camera(1.5);
        burg->user_event(exits::burg_ev_break_exit_wall);
    }
}
