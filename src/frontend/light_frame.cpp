/*
 * Runs one map's panel of ten level tiles: it builds them, moves the selection, and turns a choice
 * into a room change or a mode toggle. `on_step` reads input while `button_pressed` is clear; a
 * choice sets that flag, and the alarms carry the rest out, so each action is a short chain of
 * timed steps. Steps along the path go through `navigate_selection`, which hands over to
 * `start_world_switch` at either end. The next map learns from flags in `global` which side it was
 * entered from. `refresh_selection` keeps `level_number` and the tiles in line with
 * `list_selected`.
 */
#include "frontend/light_frame.h"

#include "frontend/menu_common.h"
#include "frontend/older_maps.h"
#include "runtime/names.h"
#include "shared/bosses.h"
#include "shared/console_modes.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>
#include <sstream>

RT_TYPE(light_frame, rt::Entity) {
    t.sprite("light_frame");
    t.field("starting_level", &light_frame::starting_level, 1.0);
    t.field("k1", &light_frame::k1, false);
    t.field("k2", &light_frame::k2, false);
    t.field("k3", &light_frame::k3, false);
}

using menu::w;

namespace {
const rt::SoundName crumble_sound("crumble");
const rt::SpriteName badge_cleared("completed_badge");
const rt::SpriteName badge_hard("completed_badge_hard");
const rt::SpriteName badge_star_art("star_badge");
const rt::SpriteName badge_no_star("star_badge_empty");
const rt::SpriteName home_pressed("small_home_button_pressed");
const rt::SpriteName timer_pressed("timer_pressed");
const rt::SpriteName prev_pressed("map_prev_button_pressed");
const rt::SpriteName next_pressed("map_next_button_pressed");
} // namespace

namespace panel {

// The path winds through two rows, 84 px apart: right to 1, down to 2, right to 4, up to 5, right
// to 7, down to 8, right to 9. `navigate_selection` relies on this shape for its up and down
// steps, so the two must change together.
const Slot slots[10] = {{0, 0},   {84, 0},  {84, 84}, {168, 84}, {252, 84},
                        {252, 0}, {336, 0}, {420, 0}, {420, 84}, {504, 84}};

namespace {

// Pads a single digit; longer numbers stay whole, so 100 hours or more widen the text.
std::string two_digits(long long v) {
    std::string s = std::to_string(v);
    return s.size() == 1 ? "0" + s : s;
}

// "MM:SS:HH" in hundredths; an entry that is not three numbers counts for nothing.
long long hundredths_of(const std::string& entry) {
    std::stringstream in(entry);
    std::string part;
    long long v[3] = {0, 0, 0};
    int n = 0;
    while (std::getline(in, part, ':')) {
        // A fourth part would write past `v`, and an empty one has no number to read.
        if (n == 3 || part.empty()) return 0;
        for (char ch : part)
            if (ch < '0' || ch > '9') return 0;
        // Nine digits are well within what `stoll` can hold, so a damaged entry can't make it
        // throw.
        if (part.size() > 9) return 0;
        v[n++] = std::stoll(part);
    }
    if (n != 3) return 0;
    return v[0] * 60 * 100 + v[1] * 100 + v[2];
}

} // namespace

std::string total_time_of(const std::vector<std::string>& best_times) {
    long long t = 0;
    for (const std::string& e : best_times)
        t += hundredths_of(e);
    // Whole divisions drop the remainder, and each line takes away what the larger units hold.
    // 366103 is 3661 seconds and 3 hundredths, so it becomes "01:01:01:03".
    const long long hours = t / 100 / 60 / 60;
    const long long minutes = t / 100 / 60 - hours * 60;
    const long long seconds = t / 100 - (t / 100 / 60) * 60;
    const long long hundredths = t - (t / 100) * 100;
    return two_digits(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds) + ":" +
           two_digits(hundredths);
}

std::string level_text(int level) {
    if (const BossInfo* b = boss_of_level(level)) return b->caption;
    return "LEVEL " + std::to_string(level);
}

Prompts prompts() {
    // Glyphs of confirm, back, the left face button and the top face button.
    std::string g = "()*&";
    // The store console has two sets, chosen by whether the keyboard is in use; with a pad it
    // shares the first one. A mode that matches none keeps the default above.
    if (global.console_mode == console_xbox ||
        (global.console_mode == console_store && !global.keyboard_mode))
        g = "{[]}";
    else if (global.console_mode == console_store)
        g = "$#^+";
    else if (global.console_mode == console_playstation)
        g = "`-~=";
    auto glyph = [&](int i) { return std::string(1, g[static_cast<std::size_t>(i)]) + " "; };
    return {glyph(0) + "START",           glyph(1) + "BACK",
            glyph(2) + "KIBBET MODE: ON", glyph(2) + "KIBBET MODE: OFF",
            glyph(3) + "TIMER: ON",       glyph(3) + "TIMER: OFF"};
}

} // namespace panel

namespace {

void show_hard_mode_layers(bool on) {
    for (const char* name : {"Rain1", "Rain2", "Smoke1", "Smoke2"})
        w().layer_set_visible(name, on);
}

} // namespace

// Null for an index outside the list. `list_selected` is -1 or 10 during a world switch, so
// callers have to expect it.
level_button* light_frame::tile(int index) const {
    if (index < 0 || index >= static_cast<int>(button_list.size())) return nullptr;
    return button_list[static_cast<std::size_t>(index)].get();
}

// --- creation -------------------------------------------------------------------------------------------

void light_frame::on_create() {
    depth = -3;
    art_cleared_ = rt::sprites().require(badge_cleared);
    art_hard_ = rt::sprites().require(badge_hard);
    art_star_ = rt::sprites().require(badge_star_art);
    art_no_star_ = rt::sprites().require(badge_no_star);
    show_hard_mode_layers(global.hard_mode);

    // Moves are refused until alarm 0, and `on_draw_gui` draws no text before then.
    can_move = false;
    alarm[0] = panel::ready_after;
    // Directions start as held, so one kept down from the room before isn't taken for a new press
    // by the comparison in `read_input`.
    left_is_down = right_is_down = up_is_down = down_is_down = true;

    badge_completed = w().create<completed_badge>(-200, 12, -3);
    badge_star = w().create<star_badge>(-200, 10, -3);
    icon_lb = w().create<lb_icon>(-200, 0, -3);

    const double pw = sprite_width(), ph = sprite_height();
    const bool has_prev = starting_level > 1;
    // The next map opens when all ten levels here are cleared: from `starting_level` 11 that takes
    // `highest_level` 20. A map that starts at 40 or later has no next one.
    const bool has_next = starting_level < 40 && global.highest_level >= starting_level + 9;
    if (global.mobile) {
        if (has_prev) button_prev = w().create<prev_button>(x - 64, y - 2, depth);
        if (has_next) button_next = w().create<next_button>(x + pw + 32, y - 2, depth);
        // The place given here is provisional; `on_end_step` pins the button to the view.
        button_home = w().create<small_home_button>(x, y, depth);
        button_time = w().create<time_button>(x, y, depth);
        const std::string& g = global.current_game;
        if (g == "kibbet1" || g == "kibbet2" || g == "kibbet3")
            button_wuzzo = w().create<wuzzo_button>(x, y, depth);
    } else {
        if (has_prev) w().create<prev_arrow>(x - 64, y + ph / 2, depth);
        if (has_next) w().create<next_arrow>(x + pw + 32, y + ph / 2, depth);
    }

    for (int i = 0; i < 10; ++i) {
        auto* b = w().create<level_button>(x + panel::slots[i].x, y + panel::slots[i].y, -4);
        // Set after the tile's `on_create` has run, which is why the tiles need the refresh
        // further down.
        b->level_number = starting_level + i;
        button_list.emplace_back(b);
    }

    // Coming from the left the selection starts on the first tile, from the right on the last, so
    // the player goes on in the same direction. Otherwise it is the last level played, or the
    // first tile if that level isn't on this map.
    list_selected = 0;
    if (global.overworld_entered_left)
        list_selected = 0;
    else if (global.overworld_entered_right)
        list_selected = 9;
    else
        for (int i = 0; i < 10; ++i)
            if (tile(i)->level_number == global.last_stage_played) list_selected = i;
    for (auto& b : button_list)
        b->refresh_level_button();

    const double cx = x + pw / 2, cy = y + ph / 2;
    const double sw = global.screen_width;
    if (global.overworld_entered_left) {
        // Starts one view width to the side it was entered from and slides in over 78 frames,
        // ending on the panel's middle.
        camera = w().create<overworld_camera_k3>(cx - sw, cy, 0);
        w().tweens().x_by(*camera.get(), sw, 78, rt::Ease::InOutQuad);
    } else if (global.overworld_entered_right) {
        camera = w().create<overworld_camera_k3>(cx + sw, cy, 0);
        w().tweens().x_by(*camera.get(), -sw, 78, rt::Ease::InOutQuad);
    } else {
        camera = w().create<overworld_camera_k3>(cx, cy, 0);
    }

    // `can_move` is still false, so this first selection makes no sound.
    refresh_selection();
    // Cleared after both the selection and the camera have used them; left set, they would make
    // the next map opened from a title slide in as well.
    global.overworld_entered_left = false;
    global.overworld_entered_right = false;

    total_time_string = panel::total_time_of(global.best_times);
    show_toggle_art();
    if (global.mobile && button_time) {
        time_total = w().create<total_time>(button_time->x + 56, button_time->y + 14, depth);
        time_total->total_time_string = total_time_string;
    }
    prompt = panel::prompts();
    // Pins the buttons now, so they aren't at their provisional place before the first end step.
    on_end_step();
}

void light_frame::show_toggle_art() {
    if (button_wuzzo) button_wuzzo->show_state(global.possum_mode);
    if (button_time) button_time->show_state(global.timer_mode);
}

// --- selection ------------------------------------------------------------------------------------------

bool light_frame::at_frontier() const {
    level_button* t = tile(list_selected);
    return t && t->level_number == global.highest_level + 1;
}

void light_frame::refresh_selection() {
    press_timer = 0;
    if (can_move) play_effect("pop");
    // Outside 0 to 9 no tile is highlighted, while `level_number` and `selected_level_button` keep
    // their last values.
    if (list_selected < 0 || list_selected > 9) {
        for (auto& b : button_list) {
            b->selected = false;
            b->image_xscale = b->image_yscale = 1;
        }
    } else {
        for (int i = 0; i < 10; ++i) {
            level_button* b = tile(i);
            b->selected = i == list_selected;
            if (b->selected) {
                // The new tile jumps to 1.1 and settles back to 1 over 18 frames; the others are
                // set straight to 1.
                b->image_xscale = b->image_yscale = 1.1;
                w().tweens().scale_to(*b, 1, 1, 18, rt::Ease::OutBack, 6);
                selected_level_button = b;
                // `start_level` and the texts go by this number, not by `list_selected`.
                level_number = b->level_number;
            } else {
                b->image_xscale = b->image_yscale = 1;
            }
        }
    }
    for (auto& b : button_list)
        b->refresh_level_button();
}

// Two locks space the steps out. `moving` is taken for 6 frames by each accepted call, even when
// the direction leads nowhere; `moving_2` is taken only by a direction that fits the tile. Both
// are released by alarms, so the early returns below leave nothing locked.
void light_frame::navigate_selection() {
    if (!can_move || moving) return;
    moving = true;
    alarm[1] = 6;

    const int dir = menu::first_held(left_is_down, right_is_down, up_is_down, down_is_down);
    const int t = list_selected;
    // Left and right work from every tile, up from 2, 4 and 8, and down from 1, 5 and 7, where the
    // path has a neighbour above or below.
    const bool qualifies = dir == 0 || dir == 1 || (dir == 2 && (t == 2 || t == 4 || t == 8)) ||
                           (dir == 3 && (t == 1 || t == 5 || t == 7));
    if (!qualifies || moving_2) return;
    moving_2 = true;
    alarm[2] = 1.8;
    press_timer = 0;

    level_button* here = tile(t);
    if (!here) return;
    const bool frontier = at_frontier();
    int to = t;
    switch (dir) {
    case 0:
        if (t == 0) {
            // Left from the first tile goes to the map before, except from level 1, which has
            // none.
            if (here->level_number != 1) start_world_switch(-1, false);
            return;
        }
        to = t - 1;
        break;
    case 1:
        // Tested before the end of the row, so the next map can't be entered from an uncleared
        // last level: on level 20 with `highest_level` 19 nothing happens, with 20 the switch
        // starts.
        if (frontier || here->level_number == level_count) return;
        if (t == 9) {
            start_world_switch(1, false);
            return;
        }
        to = t + 1;
        break;
    case 2: // up: back from 2 and 8, forward from 4
        // From 4, up goes forward along the path, so the frontier blocks it; from 2 and 8 it goes
        // back and is always open.
        if (t == 4 && frontier) return;
        to = t == 4 ? 5 : t - 1;
        break;
    // `qualifies` has left only direction 3 for this branch.
    default: // down: forward from 1 and 7, back from 5
        if (t != 5 && frontier) return;
        to = t == 5 ? 4 : t + 1;
        break;
    }
    list_selected = to;
    refresh_selection();
}

// --- choices --------------------------------------------------------------------------------------------

void light_frame::hide_controller_text() {
    hide_text = true;
    for (overworld_k3* o : w().all<overworld_k3>())
        o->hide_text = true;
}

// Takes `level_number` as it stands, set by the last selection or by a touched tile.
// `button_pressed` stays set until the room changes, so no second choice can come in between.
void light_frame::start_level() {
    button_pressed = true;
    if (selected_level_button)
        selected_level_button->pressed = true, selected_level_button->refresh_level_button();
    w().audio().stop_all();
    hide_controller_text();
    menu::click();
    // The second and third games' levels are rooms of their own, numbered on from 51 and from 101.
    const int offset = older_maps::level_room_offset(game_of_room(w().room_name()));
    // The tiles count from 1 in each game, and the offset leads to that game's rooms: with an
    // offset of 50, level 3 enters "Level53".
    pending_room_ = "Level" + std::to_string(level_number + offset);
    // First of a chain: after 12 frames alarm 5 starts the transition, and 72 frames later alarm 6
    // enters `pending_room_`.
    alarm[5] = 12;
}

void light_frame::go_home(bool touched_button) {
    button_pressed = true;
    if (touched_button && button_home) button_home->set_art(home_pressed);
    w().audio().stop_all();
    hide_controller_text();
    menu::click();
    // An earlier game's map leads back to that game's own title.
    pending_room_ = older_maps::title_of(game_of_room(w().room_name()));
    alarm[5] = 12;
}

// Input rests for 12 frames, until alarm 7 clears `button_pressed` and shows the new state's art.
// Until then a touched button keeps its pressed look.
void light_frame::toggle_possum(bool touched_button) {
    button_pressed = true;
    alarm[7] = 12;
    if (camera) camera->shakeValue = 1.2;
    play_effect(crumble_sound);
    if (global.possum_mode) {
        global.possum_mode = false;
    } else {
        global.possum_mode = true;
        // Possum mode shuts out the timer and hard mode. Leaving hard mode has to undo what it
        // shows and plays: the weather layers go, the map themes come back to full gain and the
        // hard theme is silenced.
        global.timer_mode = false;
        if (global.hard_mode) {
            global.hard_mode = false;
            show_hard_mode_layers(false);
            menu::set_gains({"k1_overworld_theme", "k2_overworld_theme", "k3_overworld_theme"}, 1);
            w().audio().set_gain("hard_theme", 0);
        }
    }
    if (touched_button && button_wuzzo) button_wuzzo->show_pressed();
}

void light_frame::toggle_timer(bool touched_button) {
    button_pressed = true;
    alarm[7] = 12;
    if (global.timer_mode) {
        global.timer_mode = false;
    } else {
        global.timer_mode = true;
        // The other half of the rule in `toggle_possum`: the timer and possum mode are never both
        // turned on.
        global.possum_mode = false;
    }
    menu::click();
    if (touched_button && button_time) button_time->set_art(timer_pressed);
    // Asked for after both flags have their new values, so the save doesn't get a half-changed
    // state.
    request_save();
}

// `way` is -1 for the map before and 1 for the next. `can_move` is cleared first, which also keeps
// `refresh_selection` silent and takes the text off the screen.
void light_frame::start_world_switch(int way, bool by_touch) {
    can_move = false;
    button_pressed = true;
    touch_switch_ = by_touch;
    switch_way_ = way;
    if (by_touch) {
        moving_2 = true; // and it stays so: no step while the switch runs
        menu::click();
        if (way < 0 && button_prev) button_prev->set_art(prev_pressed);
        if (way > 0 && button_next) button_next->set_art(next_pressed);
    } else {
        // One place off either end, so the refresh below takes the highlight off every tile. A
        // touched switch leaves the selection where it is.
        list_selected = way < 0 ? -1 : 10;
    }
    refresh_selection();
    if (camera) {
        // The camera's x is the middle of the view, so half a view from the room's edge is as far
        // as it goes: in a room 1600 wide with a 640 view, 320 or 1280.
        const double to = way < 0 ? global.screen_width / 2 : w().room_width() - global.screen_width / 2;
        w().tweens().x_to(*camera.get(), to, 90, rt::Ease::InOutQuad);
    }
    // The wipe starts at 30 and the room changes at 72, before the camera's 90 frames are over, so
    // the view is still moving when the map is left.
    alarm[3] = 30;
    alarm[4] = 72;
}

// --- input ----------------------------------------------------------------------------------------------

void light_frame::on_step() {
    if (!button_pressed) read_input();
}

void light_frame::read_input() {
    const rt::Input& in = w().input();
    const int pad = global.pad();
    using rt::Key;
    using rt::PadButton;

    // 1. Direction state of this frame and the new presses.
    const double sx = in.pad_axis(pad, rt::PadAxis::LeftH), sy = in.pad_axis(pad, rt::PadAxis::LeftV);
    // Right wins over left and down over up, so opposite directions held together count as one.
    // The stick has to pass 0.4 before it counts.
    const bool right = sx > 0.4 || in.pad_held(pad, PadButton::DpadRight) || in.key_held(Key::Right);
    const bool left =
        !right && (sx < -0.4 || in.pad_held(pad, PadButton::DpadLeft) || in.key_held(Key::Left));
    const bool down = sy > 0.4 || in.pad_held(pad, PadButton::DpadDown) || in.key_held(Key::Down);
    const bool up = !down && (sy < -0.4 || in.pad_held(pad, PadButton::DpadUp) || in.key_held(Key::Up));
    // Comparing with the last frame finds a new push of the stick, which has no pressed event of
    // its own. The pad and key presses are added so that a tap counts even while another device
    // holds the same direction.
    bool new_press = (right && !right_is_down) || (left && !left_is_down) || (down && !down_is_down) ||
                     (up && !up_is_down);
    for (PadButton b : {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown})
        new_press = new_press || in.pad_pressed(pad, b);
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down})
        new_press = new_press || in.key_pressed(k);
    // Stored before `navigate_selection` is called, because it reads the direction from these
    // fields.
    right_is_down = right;
    left_is_down = left;
    down_is_down = down;
    up_is_down = up;

    // 2. A new press steps at once.
    if (new_press && press_timer == 0) {
        press_timer = 1;
        navigate_selection();
    }
    if (button_pressed) return; // the step started a world switch

    // 3. Touches (phone build).
    bool touched_home = false, touched_time = false, touched_wuzzo = false, touched_prev = false,
         touched_next = false, touched_tile = false;
    if (global.mobile && in.any_touch_pressed()) {
        touched_home = button_home && menu::touched(*button_home.get());
        // The mode's condition is tested again here and for the possum button, since a button that
        // isn't drawn still exists and could be touched.
        touched_time =
            button_time && global.highest_level >= level_count && menu::touched(*button_time.get());
        touched_wuzzo = button_wuzzo && global.possum_mode_unlocked && menu::touched(*button_wuzzo.get());
        touched_prev = button_prev && menu::touched(*button_prev.get());
        touched_next = button_next && menu::touched(*button_next.get());
        for (auto& b : button_list)
            if (menu::touched(*b.get()) && b->level_number <= global.highest_level + 1) {
                touched_tile = true;
                // Changes the chosen level without moving `list_selected`, as the level starts in
                // this same frame.
                selected_level_button = b.get();
                level_number = b->level_number;
            }
    }

    // 4. The touched world buttons.
    if ((touched_prev || touched_next) && !moving_2) {
        start_world_switch(touched_prev ? -1 : 1, true);
        return;
    }

    // 5. The start; 6. else Home or one toggle. The first choice of a frame is the only one.
    if (in.pad_pressed(pad, menu::confirm_button()) || in.key_pressed(Key::Enter) || touched_tile) {
        start_level();
        return;
    }
    if (in.pad_pressed(pad, menu::back_button()) || in.key_pressed(Key::Escape) || touched_home) {
        go_home(touched_home);
        return;
    }
    const bool possum_keys =
        global.possum_mode_unlocked && (in.pad_pressed(pad, PadButton::FaceLeft) || in.key_pressed(Key::P));
    if (possum_keys || touched_wuzzo) {
        toggle_possum(touched_wuzzo);
        return;
    }
    const bool timer_keys = global.highest_level >= level_count &&
                            (in.pad_pressed(pad, PadButton::FaceUp) || in.key_pressed(Key::T));
    if (timer_keys || touched_time) {
        toggle_timer(touched_time);
        return;
    }

    // 7. A held direction repeats.
    if (right_is_down || left_is_down || up_is_down || down_is_down) {
        if (press_timer >= panel::repeat_after) {
            press_timer = 0;
            navigate_selection();
        } else {
            ++press_timer;
        }
    } else {
        press_timer = 0;
    }
}

// --- timed actions --------------------------------------------------------------------------------------

void light_frame::on_alarm(int n) {
    switch (n) {
    case 0:
        can_move = true;
        break;
    case 1:
        moving = false;
        break;
    case 2:
        // After a touched switch the lock set in `start_world_switch` must last, so an alarm still
        // running from an earlier step may not release it.
        if (!touch_switch_) moving_2 = false;
        break;
    case 3:
        // Going left means the next map is entered from its right side, and the other way round.
        // Its `on_create` reads these flags to place the selection and the camera.
        if (switch_way_ < 0) {
            global.wipe_in_left = true;
            global.overworld_entered_right = true;
            start_wipe_out_left();
        } else {
            global.wipe_in_right = true;
            global.overworld_entered_left = true;
            start_wipe_out_right();
        }
        refresh_selection();
        break;
    case 4: {
        const std::string next = overworld::neighbour_map(w().room_name(), switch_way_);
        // An empty name means there is no neighbour on that side, and the room stays.
        if (!next.empty()) w().goto_room(next);
        break;
    }
    case 5:
        start_transition_out();
        alarm[6] = 72;
        break;
    case 6:
        w().goto_room(pending_room_);
        break;
    case 7:
        button_pressed = false;
        show_toggle_art();
        break;
    default:
        break;
    }
}

// --- placing and drawing --------------------------------------------------------------------------------

void light_frame::on_begin_step() {
    if (!badge_completed || !badge_star) return;
    const bool cleared = level_number <= global.highest_level;
    if (can_move && !global.mobile && cleared && !hide_text) {
        const double tw =
            menu::text_width(w().canvas(), global.cutscene_font_white, panel::level_text(level_number));
        badge_completed->xpos = 38 + tw;
        badge_completed->sprite_index =
            tiles::in_list(global.hard_list, level_number) ? art_hard_ : art_cleared_;
        const bool no_star = tiles::in_list(global.no_stars_list, level_number);
        // A level in `no_stars_list` shows no star badge at all, as opposed to the empty star of
        // one not yet taken.
        badge_star->xpos = no_star ? -200 : 68 + tw;
        badge_star->sprite_index = tiles::in_list(global.stars_list, level_number) ? art_star_ : art_no_star_;
    } else {
        badge_completed->xpos = -200;
        badge_star->xpos = -200;
    }
    if (icon_lb) icon_lb->xpos = -200;
}

// Worked out again each frame from the camera, so the buttons stay in the view's corners while it
// slides.
void light_frame::on_end_step() {
    prompt = panel::prompts(); // the device last used may have changed
    const double cx = global.camerax, cy = global.cameray, sw = global.screen_width,
                 sh = global.screen_height;
    if (button_home) button_home->x = cx + 18, button_home->y = cy + 18;
    if (button_time) button_time->x = cx + 18, button_time->y = cy + sh - 68;
    if (button_wuzzo) button_wuzzo->x = cx + sw - 202, button_wuzzo->y = cy + sh - 68;
    // Comes after the timer button has been placed, since it is set beside it.
    if (time_total && button_time) time_total->x = button_time->x + 56, time_total->y = button_time->y + 14;
}

void light_frame::on_draw(rt::Canvas& c) {
    draw_self(c);
}

void light_frame::on_draw_gui(rt::Canvas& c) {
    if (global.mobile || !can_move) return;
    const rt::FontId font = global.cutscene_font_white;
    const double sw = global.screen_width, sh = global.screen_height;
    if (hide_text) return;
    const std::string level = panel::level_text(level_number);
    menu::draw_text(c, font, 30, 12, level);

    const double line = sh - 36;
    // Needed twice: to end the start prompt 30 px from the right edge, and to place the timer
    // prompt to its left.
    const int start_w = menu::text_width(c, font, prompt.start);
    menu::draw_text(c, font, sw - 30 - start_w, line, prompt.start);
    menu::draw_text(c, font, 30, line, prompt.back);
    if (global.possum_mode_unlocked)
        menu::draw_text(c, font, 60 + menu::text_width(c, font, prompt.back), line,
                        global.possum_mode ? prompt.possum_on : prompt.possum_off);
    // The place is measured with the "on" text for both states, so the prompt's left edge stays
    // put when toggled. With a view of 640, a start prompt of 80 and a timer text of 100 it begins
    // at 640 - 240 = 400.
    if (global.highest_level >= level_count)
        menu::draw_text(c, font, sw - (30 + start_w + 30 + menu::text_width(c, font, prompt.timer_on)), line,
                        global.timer_mode ? prompt.timer_on : prompt.timer_off);

    if (global.timer_mode) panel::draw_time_line(c, level_number, total_time_string);
}

void panel::draw_time_line(rt::Canvas& c, int level, const std::string& total) {
    const rt::FontId font = global.cutscene_font_white;
    const int slot = level - 1;
    // A level without an entry shows "10:00:00".
    const std::string best = slot >= 0 && slot < static_cast<int>(global.best_times.size())
                                 ? global.best_times[static_cast<std::size_t>(slot)]
                                 : std::string("10:00:00");
    // Measures both texts together and adds the 30 px gap between them, so the pair is centred as
    // one: a width of 300 in a view of 640 starts at 170.
    const double width = menu::text_width(c, font, "%" + best + total + "TOTAL:") + 30;
    const double left = global.screen_width / 2 - width / 2;
    menu::draw_text(c, font, left, 12, "%" + best);
    menu::draw_text(c, font, left + menu::text_width(c, font, "%" + best) + 30, 12, "TOTAL:" + total);
}
