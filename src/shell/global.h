#pragma once
// `global`: the one record of shared state that every entity reads and writes directly. The loading
// scene gives every field its default; the global controller loads and saves the saved ones.
#include "runtime/canvas.h"
#include "runtime/sprite.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Global {
    // Every field at its default; the platform mode and the units are named in shared/ and set in global.cpp.
    Global();

    // Run configuration (written by the loading scenes).
    bool mobile = true;
    int console_mode;
    bool ps5 = false;
    bool tablet = false;
    bool interpolate = true;
    double screen_width = 960;
    double screen_height = 540;
    double stencyladjust;
    double stepadjust;
    rt::FontId cutscene_font_white = rt::no_font;
    rt::FontId cutscene_font_blue = rt::no_font;
    rt::FontId cutscene_font_red = rt::no_font;
    rt::FontId cutscene_font_black = rt::no_font;
    rt::FontId cutscene_font_shadow = rt::no_font;
    rt::FontId cutscene_font_purple = rt::no_font;
    rt::FontId cutscene_font_mono = rt::no_font;
    rt::FontId font_tiny = rt::no_font;
    std::vector<double> no_stars_list;
    std::string current_game = "kibbet3";

    // Saved settings.
    bool sound_disabled = false;
    bool music_disabled = false;
    bool vibrate = true;
    bool direction_hint = true;
    bool custom_direction_hint = false;
    double custom_direction_hint_pos = 24;

    // Saved progress.
    double highest_level = 0;
    double last_stage_played = 0;
    bool hard_mode = false;
    std::vector<double> stars_list;
    std::vector<double> hard_list;
    std::vector<std::string> best_times; // 50 texts "MM:SS:HH", index = level number - 1
    std::vector<double> best_times_h;    // the same in hundredths; 0 = no time recorded

    // Modes, not saved.
    bool possum_mode = false;
    bool possum_mode_unlocked = false;
    bool timer_mode = false;

    // State of the level and the room in play.
    double camerax = 0;
    double cameray = 0;
    double camera_boundary_number = 1;
    bool camera_peek = false;
    bool checkpoint_passed = false;
    double checkpoint_camera = 1;
    bool star_collected = false;
    bool gameover = false;
    bool dead = false; // the earlier games' death flag; their titles clear it
    bool stage_clear = false;
    bool dialog_box_open = false;
    bool game_paused = false;
    std::string stage_type = "none";
    // `boss1_dialog_read` .. `boss15_dialog_read` by the boss's number (index 0 unused); a boss of this
    // game shares the flag of the earlier boss of its number. By name through dialog_read_flag().
    static constexpr int boss_flag_count = 16; // boss numbers 1 to 15 (shared/bosses.h)
    bool boss_dialog_read[boss_flag_count] = {};
    bool momato_dialog_read = false;
    bool dolphin_dialog_read = false;
    std::string current_level = "Level1"; // room to continue to after the possum-mode screen

    // Hand-over flags between rooms.
    bool start_overworld_music = false;
    bool wipe_in_left = false;
    bool wipe_in_right = false;
    bool overworld_entered_left = false;
    bool overworld_entered_right = false;
    bool map_enter_left = false;
    bool map_enter_right = false;

    // Console state.
    double playing_index = 0;
    bool keyboard_mode = false;
    bool mobile_controller = false;
    bool os_paused = false;
    bool game_error = false;
    bool controller_error = false;
    bool xbox_signed_in = false;
    long long active_user = 0; // 0 = none
    std::string display_name = "nothing";
    rt::SpriteId spr_gamerpicture = rt::no_sprite;

    // Every field to its default and the five lists made and filled, as the loading scenes start the game.
    void reset_defaults();
    // A dialog-read flag by its name: "boss1_dialog_read" .. "boss15_dialog_read", "momato_dialog_read",
    // "dolphin_dialog_read"; null for any other name.
    bool* dialog_read_flag(std::string_view name);
    // The names of the 17 dialog-read flags.
    static std::span<const std::string_view> dialog_read_flag_names();
    // The 17 dialog-read flags cleared (world map entry).
    void clear_dialog_read_flags();
    // The pad slot of the player as an index.
    int pad() const { return static_cast<int>(playing_index); }

    // Field by field (tests compare the shared state of two runs).
    bool operator==(const Global&) const = default;
};

extern Global global;

// Number of levels and stars of this game.
constexpr int level_count = 50;
constexpr int star_count = 43;
