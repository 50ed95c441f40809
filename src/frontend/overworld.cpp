/*
 * Runs a world map room, from its reveal to its moving backdrop. The controller's on_create()
 * builds the frame strips, the star count and a cover, then leaves the theme and the reveal to
 * alarms. The camera publishes the view's top-left in global.camerax and global.cameray, and the
 * strips, the backdrop layers and the embers take their places from there. Cloud drift is counted
 * at the end of the frame and used by the next placing of the layers. Derived controllers change
 * the room through the virtual hooks, some of which on_create() calls itself, so roomname has to
 * be set before them.
 */
#include "frontend/overworld.h"

#include "frontend/light_frame.h"
#include "frontend/menu_common.h"
#include "frontend/older_maps.h"
#include "runtime/names.h"
#include "shared/worlds.h"
#include "shell/black_overlay.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(overworld_camera_k3, rt::Entity) {}
RT_TYPE(obdr_top, rt::Entity) {
    t.sprite("obdr_top");
}
RT_TYPE(obdr_bottom, obdr_top) {
    t.sprite("obdr_bottom");
}
RT_TYPE(star_count_star_k3, rt::Entity) {
    t.sprite("star_count_star");
}
RT_TYPE(overworld_k3, rt::Entity) {}

using menu::w;

namespace {
const rt::SoundName menu_theme("k4_menu_theme");
} // namespace

namespace overworld {

namespace {
// The position in worlds is also the order of the maps, which neighbour_map() relies on. -1 sends
// the callers on to the older maps.
int map_index(const std::string& room) {
    for (int i = 0; i < static_cast<int>(std::size(worlds)); ++i)
        if (room == worlds[i].map_room) return i;
    return -1;
}
} // namespace

std::string world_name(const std::string& room) {
    const int i = map_index(room);
    if (i >= 0) return worlds[i].map_title;
    const older_maps::Map* m = older_maps::map_named(room);
    return m ? m->world_name : "";
}

std::string neighbour_map(const std::string& room, int way) {
    const int i = map_index(room);
    if (i < 0) return older_maps::neighbour_map(room, way);
    // Tested before the table is read: way -1 from index 0, or +1 from the last entry, gives "".
    if (i + way < 0 || i + way >= static_cast<int>(std::size(worlds))) return "";
    return worlds[i + way].map_room;
}

} // namespace overworld

// --- camera ---------------------------------------------------------------------------------------------

void overworld_camera_k3::on_create() {
    publish();
}

void overworld_camera_k3::on_end_step() {
    publish();
    // The floor at 0 matters because publish() squares the value: below zero the shake would grow
    // again.
    shakeValue = std::max(0.0, shakeValue - 0.1);
}

void overworld_camera_k3::publish() {
    // A shake of shakeValue squared times 5 px, swinging each frame; no random numbers are used.
    const double amount = shakeValue * shakeValue * 5;
    const double phase = static_cast<double>(w().frame_number());
    // The published corner leaves the shake out; it is added to the view alone. At shakeValue 2
    // the swing is up to 20 px.
    global.camerax = x - global.screen_width / 2;
    global.cameray = y - global.screen_height / 2;
    // Different rates for x and y keep the two from swinging in step, and rounding keeps the shake
    // offset in whole pixels.
    w().view().x = global.camerax + std::round(amount * std::sin(phase * 2.1));
    w().view().y = global.cameray + std::round(amount * std::cos(phase * 2.7));
}

// --- frame pieces ---------------------------------------------------------------------------------------

void obdr_top::on_create() {
    // The creation position is read as an offset from the view, then replaced by a room position
    // in on_end_step().
    view_dx = x;
    view_dy = y;
    // The 200 px of extra width go with the creation offset of -100. The floor of 1 avoids a
    // division by zero for a sprite without width.
    image_xscale = (global.screen_width + 200) / std::max(1.0, sprite_width());
    // Placed at once, so that the strip does not stand at its raw offset until the first end step.
    on_end_step();
}

void obdr_top::on_end_step() {
    x = global.camerax + view_dx;
    y = global.cameray + view_dy;
}

void obdr_bottom::on_create() {
    obdr_top::on_create();
    image_yscale = 2;
}

void star_count_star_k3::on_draw_gui(rt::Canvas& c) {
    if (hide) return;
    light_frame* panel = w().first<light_frame>();
    if (!panel || !panel->can_move) return;
    // The filter belongs to the shared canvas, so its former state is put back for whatever is
    // drawn next.
    const bool before = c.linear_filter();
    c.set_linear_filter(menu::text_filter());
    c.draw_sprite(sprite_index, image_index, screen_x, screen_y);
    c.set_linear_filter(before);
}

// --- the controller -------------------------------------------------------------------------------------

void overworld_k3::on_create() {
    w().activate_all();
    draw_on_gui = true;
    hide_text = false;
    star_is_hidden = false;
    clouds_pos = 0;
    clouds_pacer = 0;
    depth = -5;
    // Needed before world_name() below and before the hooks at the end, which choose by the room.
    roomname = w().room_name();
    right_text = overworld::world_name(roomname);

    // The second test keeps later visits from saving again once the mode is unlocked.
    if (global.stars_list.size() >= static_cast<std::size_t>(star_count) && !global.possum_mode_unlocked) {
        global.possum_mode_unlocked = true;
        request_save();
    }
    // The request is used up here, so going from map to map does not start the theme again. The
    // pause menu's Home sets it before it changes room.
    if (global.start_overworld_music) {
        global.start_overworld_music = false;
        alarm[0] = 18;
    }

    const double sh = global.screen_height, sw = global.screen_width;
    top_border = w().create<obdr_top>(-100, global.mobile ? -12 : -50, -1);
    bottom_border = w().create<obdr_bottom>(-100, global.mobile ? sh - 86 : sh - 48, -1);

    stars_string = std::to_string(global.stars_list.size()) + "/" + std::to_string(star_count);
    star_count_star = w().create<star_count_star_k3>(0, 0, -5);
    if (global.mobile) {
        star_count_star->screen_x = 84;
        star_count_star->screen_y = 24;
    } else {
        // Right-aligned by the measured text. on_draw_gui() starts the text at sw - (30 + width),
        // so the icon's x is 36 px to its left.
        star_count_star->screen_x =
            sw - (66 + menu::text_width(w().canvas(), global.cutscene_font_white, stars_string));
        star_count_star->screen_y = 6;
    }

    // Entering from the right puts the view's left edge one screen before the room's end, ahead of
    // the ember placing that reads camerax.
    if (global.map_enter_right) global.camerax = w().room_width() - sw;

    // The wipe flags are cleared as they are used, so a later entry without one gets the block
    // reveal. The right wipe wins if both are set.
    if (global.wipe_in_right) {
        global.wipe_in_right = false;
        trans_in_type = 1;
        alarm[1] = 6;
    } else if (global.wipe_in_left) {
        global.wipe_in_left = false;
        trans_in_type = 2;
        alarm[1] = 6;
    } else {
        trans_in_type = 3;
        alarm[1] = 18;
    }
    // The cover hides the room until alarm 1 destroys it and starts the chosen reveal in the same
    // step.
    overlay = place_start_cover_at_depth(-7);

    clear_run_flags();
    start_weather();
}

void overworld_k3::clear_run_flags() {
    global.dead = false;
    global.clear_dialog_read_flags();
    global.checkpoint_passed = false;
    global.star_collected = false;
    global.dialog_box_open = false;
}

void overworld_k3::start_weather() {
    const double sh = global.screen_height, sw = global.screen_width;
    if (const WorldInfo* world = world_of_map(roomname); world && world->embers) {
        const double cx = global.camerax, cy = global.cameray;
        // The first embers are spread over a range two screens wide; later ones from alarm 6 start
        // 32 to 128 px above the view.
        spawn_embers(w().random().irandom_range(6, 9), cx - sw / 2, cx + 1.5 * sw, cy - sh / 2, cy + sh / 2);
        alarm[6] = 6;
    }
}

void overworld_k3::start_theme() {
    if (global.music_disabled) return;
    w().audio().loop(menu_theme);
    w().audio().set_gain(menu_theme, 1);
}

void overworld_k3::spawn_embers(int count, double x1, double x2, double y1, double y2) {
    for (int i = 0; i < count; ++i) {
        const double ex = w().random().irandom_range(static_cast<int>(x1), static_cast<int>(x2));
        const double ey = w().random().irandom_range(static_cast<int>(y1), static_cast<int>(y2));
        spawn_leaf(ex, ey, "Instances");
    }
}

void overworld_k3::on_alarm(int n) {
    switch (n) {
    case 0:
        start_theme();
        break;
    case 1:
        if (overlay) overlay->destroy();
        if (trans_in_type == 1)
            start_wipe_in_right();
        else if (trans_in_type == 2)
            start_wipe_in_left();
        else
            start_transition_in();
        break;
    case 6: {
        const double cx = global.camerax, cy = global.cameray;
        spawn_embers(w().random().irandom_range(0, 2), cx, cx + global.screen_width - 32, cy - 128, cy - 32);
        // The embers keep coming by this rearming. The first alarm is set in start_weather(), and
        // there just for worlds with embers.
        alarm[6] = 54;
        break;
    }
    default:
        break;
    }
}

void overworld_k3::on_step() {
    if (!star_count_star) return;
    // star_is_hidden remembers what was last passed on, so the icon is written to when hide_text
    // changes and not on each step.
    if (hide_text && !star_is_hidden) {
        star_is_hidden = true;
        star_count_star->hide = true;
    } else if (!hide_text && star_is_hidden) {
        star_is_hidden = false;
        star_count_star->hide = false;
    }
}

void overworld_k3::on_end_step() {
    place_layers();
}

void overworld_k3::place_layers() {
    auto place = [](const char* name, double lx, double ly) {
        if (rt::Layer* l = w().layer(name)) {
            l->data.x = lx;
            l->data.y = ly;
        }
    };
    // The map's backdrop moves as its world's levels move theirs.
    const WorldInfo* world = world_of_map(roomname);
    if (!world) return;
    const double c = global.camerax, r = global.cameray, o = clouds_pos;
    for (const ParallaxLayer& l : world->layers())
        place(l.layer, l.clouds ? c - o : l.x_factor * c + l.x_offset, l.y_factor * r + l.y_offset);
}

// The clouds drift a pixel every few frames.
int overworld_k3::cloud_every() const {
    // One pixel every pacing + 1 frames, as in the world's levels.
    const WorldInfo* world = world_of_map(roomname);
    // Pacing 2 gives a pixel every 3 frames. Pacing 0 means no drift, not a pixel per frame.
    return !world || world->clouds.pacing == 0 ? 0 : world->clouds.pacing + 1;
}

int overworld_k3::cloud_wrap() const {
    const WorldInfo* world = world_of_map(roomname);
    return world ? world->clouds.width : 0;
}

void overworld_k3::on_frame_end() {
    const int every = cloud_every(), wrap = cloud_wrap();
    if (every == 0) return;
    if (++clouds_pacer < every) return;
    clouds_pacer = 0;
    // The reset comes before the step, so with a wrap of 480 the offset runs 1 to 480 and then 1
    // again; 0 occurs at the start alone.
    if (clouds_pos >= wrap) clouds_pos = 0;
    ++clouds_pos;
}

bool overworld_k3::panel_can_move() const {
    light_frame* panel = w().first<light_frame>();
    return panel && panel->can_move;
}

void overworld_k3::on_draw_gui(rt::Canvas& c) {
    // The second game's maps return false from texts_need_panel() and so keep their texts while
    // the panel is locked.
    if (hide_text || (texts_need_panel() && !panel_can_move())) return;
    const double sw = global.screen_width;
    const rt::FontId font = global.cutscene_font_white;
    if (global.mobile) {
        menu::draw_text(c, font, 118, 30, stars_string);
        menu::draw_text(c, font, sw / 2, 30, right_text, rt::HAlign::Centre);
    } else {
        menu::draw_text(c, font, sw - (30 + menu::text_width(c, font, stars_string)), 12, stars_string);
        if (!global.timer_mode) menu::draw_text(c, font, sw / 2, 12, right_text, rt::HAlign::Centre);
    }
}
