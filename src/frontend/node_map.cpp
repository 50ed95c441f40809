/*
 * Runs the node maps: a walker moves along numbered nodes, stops at level nodes, passes through
 * the plain ones and leaves for a neighbouring map at either end of the path. okibbet takes the
 * input, picks the next node by number and tweens to it; its step notices the arrival and decides
 * whether to stop, go on or leave. overworld_k1 builds the frame, the opening transition, the
 * music and the snow. The two share hide_text, and maps hand over to each other through the
 * one-shot map_enter and wipe_in flags in global. The camera follows the walker and publishes the
 * view position that the frame pieces read.
 */
#include "frontend/node_map.h"

#include "frontend/light_frame.h"
#include "frontend/menu_common.h"
#include "frontend/older_maps.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shell/black_overlay.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/transitions.h"

#include <algorithm>
#include <cmath>

RT_TYPE(overworld_nodes, rt::Entity) {
    t.field("node_number", &overworld_nodes::node_number, 0.0);
    t.field("first", &overworld_nodes::first, false);
    t.field("last", &overworld_nodes::last, false);
    t.field("level", &overworld_nodes::level, 0.0);
}
RT_TYPE(olnode, overworld_nodes) {
    t.sprite("olnode");
}
RT_TYPE(onode, overworld_nodes) {
    t.sprite("onode");
}
RT_TYPE(ofire, rt::Entity) {
    t.sprite("ofire_hidden");
}
RT_TYPE(okibbet_sprite, rt::Entity) {
    t.sprite("okibbet_down");
}
RT_TYPE(opossum_sprite, okibbet_sprite) {
    t.sprite("opossum_down");
}
RT_TYPE(overworld_camera_k1, rt::Entity) {}
RT_TYPE(k1_frame_piece, rt::Entity) {}
RT_TYPE(k1_obdr_top, k1_frame_piece) {
    t.sprite("k1_obdr_top");
}
RT_TYPE(k1_obdr_bottom, k1_obdr_top) {
    t.sprite("k1_obdr_bottom");
}
RT_TYPE(obdr_left, k1_frame_piece) {
    t.sprite("obdr_left");
}
RT_TYPE(obdr_right, obdr_left) {
    t.sprite("obdr_right");
}
RT_TYPE(obdr_corner_top_left, k1_frame_piece) {
    t.sprite("obdr_corner");
}
RT_TYPE(obdr_corner_top_right, k1_frame_piece) {
    t.sprite("obdr_corner");
}
RT_TYPE(obdr_corner_bottom_left, k1_frame_piece) {
    t.sprite("obdr_corner");
}
RT_TYPE(obdr_corner_bottom_right, k1_frame_piece) {
    t.sprite("obdr_corner");
}
RT_TYPE(star_count_star_k1, star_count_star_k3) {
    t.sprite("star_count_star_k1");
}
RT_TYPE(okibbet, rt::Entity) {
    t.sprite("okibbet");
}
RT_TYPE(overworld_k1, rt::Entity) {}

using menu::w;

namespace {
const rt::SoundName world_theme("k1_overworld_theme");
const rt::SoundName hard_theme("hard_theme");
const rt::SoundName crumble_sound("crumble");
const rt::SoundName thunder_sound("thunder");
const rt::SpriteName fire_burning("ofire");
const rt::SpriteName badge_cleared("completed_badge");
const rt::SpriteName badge_hard("completed_badge_hard");
const rt::SpriteName badge_star_art("star_badge");
const rt::SpriteName badge_no_star("star_badge_empty");
const rt::SpriteName hero_facings[4] = {rt::SpriteName("okibbet_up"), rt::SpriteName("okibbet_down"),
                                        rt::SpriteName("okibbet_left"), rt::SpriteName("okibbet_right")};
const rt::SpriteName possum_facings[4] = {rt::SpriteName("opossum_up"), rt::SpriteName("opossum_down"),
                                          rt::SpriteName("opossum_left"), rt::SpriteName("opossum_right")};
const rt::SpriteName puff_art("puff_small");

struct NodeMap {
    const char* room;
    const char* open_art; // null: the node's own art
    const char* closed_art;
};
// The node art of the first game's five node maps.
const NodeMap maps[] = {
    {"MapForest", nullptr, "olnode_closed"},
    {"MapBeach", "olnode_white", "olnode_white_closed"},
    {"MapSnow", nullptr, "olnode_closed"},
    {"MapCave", "olnode_brown", "olnode_brown_closed"},
    {"MapCastle", "olnode_grey", "olnode_grey_closed"},
};
// Returns null for a room that is not one of the five node maps, which olnode and world_name both
// use as their test.
const NodeMap* map_named(const std::string& room) {
    for (const NodeMap& m : maps)
        if (room == m.room) return &m;
    return nullptr;
}

// Frames from a start or back to the cover, and from the cover to the room change.
constexpr int cover_after = 12;
constexpr int room_after_cover = 72;
// Used without a cover: leave_for_map arms the room alarm directly, because the wipe it starts
// hides the change.
constexpr int map_switch_after = 42;

void show_hard_layers(bool on) {
    for (const char* name : {"Rain1", "Rain2", "Smoke1", "Smoke2"})
        w().layer_set_visible(name, on);
}

// The lists hold doubles, so the level is converted before the search; whole level numbers compare
// exactly.
bool listed(const std::vector<double>& list, int level) {
    return std::find(list.begin(), list.end(), static_cast<double>(level)) != list.end();
}

// The direction from (x1, y1) to (x2, y2) on one line.
std::string direction_to(double x1, double y1, double x2, double y2) {
    // Equal x is tested first and exactly. Nodes that differ in both x and y count as Left or
    // Right, and two equal points give "Down".
    if (x1 == x2) return y2 < y1 ? "Up" : "Down";
    return x2 < x1 ? "Left" : "Right";
}
} // namespace

namespace node_map {

std::string neighbour_map(const std::string& room, int way) {
    return older_maps::neighbour_map(room, way);
}

// Rooms outside the node map table give an empty name, even if older_maps knows them.
std::string world_name(const std::string& room) {
    const older_maps::Map* m = map_named(room) ? older_maps::map_named(room) : nullptr;
    return m ? m->world_name : "";
}

std::string level_text(int level) {
    switch (level) {
    case 10:
        return "BURGURGULAR";
    case 20:
        return "HOTDOG";
    case 30:
        return "SHARON";
    case 40:
        return "THE ICECREAM";
    case 50:
        return "LORD DURNAK";
    default:
        return "LEVEL " + std::to_string(level);
    }
}

} // namespace node_map

// --- nodes and fire -------------------------------------------------------------------------------------

void olnode::on_create() {
    // okibbet::on_create reads this flag when it looks for the node of the last played level.
    level_node = true;
    const NodeMap* m = map_named(w().room_name());
    if (!m) return;
    // The level after the highest cleared one is open: with highest_level 7, level 8 keeps its
    // open art and 9 is closed. Level 0 is never shown closed.
    const bool closed = level != 0 && level > global.highest_level + 1;
    const char* art = closed ? m->closed_art : m->open_art;
    if (art) sprite_index = rt::sprites().find(art);
}

void onode::on_create() {
    level_node = false;
}

void ofire::on_step() {
    static const rt::SpriteName hidden("ofire_hidden");
    // Chosen anew each step, so the fires appear or vanish as soon as hard mode is toggled on the
    // map.
    show(rt::sprites().require(global.hard_mode ? fire_burning : hidden));
}

void okibbet_sprite::on_draw(rt::Canvas& c) {
    if (flash_white)
        c.draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                 image_alpha);
    else
        draw_self(c);
}

// --- camera ---------------------------------------------------------------------------------------------

void overworld_camera_k1::aim() {
    if (follow) target_x = follow->x, target_y = follow->y;
    const double sw = global.screen_width, sh = global.screen_height;
    // Keeps the view inside the room: with a 960 wide screen and a 1600 wide room the target stays
    // from 480 to 1120. In a room narrower than the screen the outer min wins, so the target is
    // the room width less half the screen.
    target_x = std::min(std::max(target_x, sw / 2), w().room_width() - sw / 2);
    target_y = std::min(std::max(target_y, sh / 2), w().room_height() - sh / 2);
}

// The camera's position is the middle of the view, so (480, 270) publishes the corner (0, 0).
// Whatever follows the view reads global.camerax and cameray, which makes this the step that must
// come after each move.
void overworld_camera_k1::publish() {
    global.camerax = x - 480;
    global.cameray = y - 270;
    w().view().x = global.camerax;
    w().view().y = global.cameray;
}

// Jumps straight to the target with no easing. The walker calls it a second time once follow is
// set, since the first run at creation has nobody to follow.
void overworld_camera_k1::on_create() {
    aim();
    x = target_x;
    y = target_y;
    publish();
}

void overworld_camera_k1::on_end_step() {
    aim();
    // The shake goes with the square of shakeValue, so it fades quickly at first: 1.2 gives 1.44
    // times shakePower, 0.6 only 0.36 times. Losing 0.1 a frame, a shake from 1.2 lasts about 12
    // frames.
    const double s = shakeValue * shakeValue * shakePower;
    double ox = 0, oy = 0;
    if (s > 0) ox = (w().random().random(2 * s) - s), oy = (w().random().random(2 * s) - s);
    // Covers a sixteenth of the remaining distance each frame, 10 px when 160 px away. The shake
    // offset goes into the position itself, and the easing pulls it back on later frames.
    x += (target_x - x) / 16 + ox;
    y += (target_y - y) / 16 + oy;
    publish();
    if (shakeValue > 0) shakeValue -= 0.1;
}

// --- frame pieces ---------------------------------------------------------------------------------------

void k1_frame_piece::on_create() {
    // The creation position is taken as an offset from the view's corner, so frame pieces are
    // created with screen positions, not room positions.
    view_dx = x;
    view_dy = y;
    on_end_step();
}

void k1_frame_piece::on_end_step() {
    x = global.camerax + view_dx;
    y = global.cameray + view_dy;
}

// The scale is worked out from the sprite's width before the base places the piece; a 32 px wide
// sprite on a 960 px screen gets 964 / 32 = 30.125. The max avoids dividing by zero when there is
// no width. k1_obdr_bottom inherits this.
void k1_obdr_top::on_create() {
    image_xscale = (global.screen_width + 4) / std::max(1.0, sprite_width());
    k1_frame_piece::on_create();
}

void obdr_left::on_create() {
    image_yscale = global.screen_height / std::max(1.0, sprite_height());
    k1_frame_piece::on_create();
}

void star_count_star_k1::on_draw_gui(rt::Canvas& c) {
    if (!hide) c.draw_sprite(sprite_index, image_index, screen_x, screen_y);
}

// --- the walker -----------------------------------------------------------------------------------------

overworld_nodes* okibbet::node_numbered(int n) const {
    // A node's number is its place on the path, so numbers must be unique and consecutive: the
    // first match is returned, and a gap gives null, which stops the walk there.
    for (overworld_nodes* o : w().all<overworld_nodes>())
        if (static_cast<int>(o->node_number) == n) return o;
    return nullptr;
}

overworld_nodes* okibbet::node_at(double px, double py) const {
    // The comparison is exact, so a walker placed even a fraction of a pixel off its node finds
    // none.
    for (overworld_nodes* o : w().all<overworld_nodes>())
        if (o->x == px && o->y == py) return o;
    return nullptr;
}

// A node on or beyond the room's right edge is the exit to the next map; its x alone decides this,
// not a flag.
bool okibbet::at_right_end(const overworld_nodes& n) const {
    return n.x >= w().room_width();
}

void okibbet::set_facings(bool possum) {
    const rt::SpriteName* set = possum ? possum_facings : hero_facings;
    // The order up, down, left, right must match both facing arrays. Only the stored sprites
    // change here; the figure shows them at the next show call.
    up_sprite = rt::sprites().require(set[0]);
    down_sprite = rt::sprites().require(set[1]);
    left_sprite = rt::sprites().require(set[2]);
    right_sprite = rt::sprites().require(set[3]);
}

void okibbet::on_create() {
    show_hard_layers(global.hard_mode);
    depth = -3;

    // Coming back from the next map, the walker starts on the right exit node. map_enter_right
    // stays set, unlike map_enter_left below, because arrive() needs it to tell walking in from
    // walking out.
    if (global.map_enter_right) {
        at_start_pos = true;
        for (overworld_nodes* o : w().all<overworld_nodes>())
            if (at_right_end(*o)) current_node = o;
        if (current_node) x = current_node->x, y = current_node->y;
    } else if (global.map_enter_left) {
        at_start_pos = true;
        global.map_enter_left = false;
        current_node = node_at(x, y);
    } else {
        // Returning from a level puts the walker on that level's node. With no last stage, or none
        // on this map, the node under the walker's placed position is used.
        if (global.last_stage_played != 0)
            for (overworld_nodes* o : w().all<overworld_nodes>())
                if (o->level_node && o->level == global.last_stage_played) {
                    current_node = o;
                    x = o->x, y = o->y;
                    on_level_node = true;
                }
        if (!current_node) current_node = node_at(x, y);
    }
    if (current_node) current_node_number = static_cast<int>(current_node->node_number);

    start_x = x;
    start_y = y;
    // Seconds for each 32 px of path; on_user turns it into frames.
    movement_speed = 0.1;

    camera = w().create<overworld_camera_k1>(x, y, -3);
    camera->follow = this;
    camera->on_create(); // aim at the walker now that it is followed

    // The badges wait off screen at x -200 until on_draw_gui gives them a place.
    completed_badge = w().create<::completed_badge>(-200, 12, -3);
    star_badge = w().create<::star_badge>(-200, 10, -3);
    lb_icon = w().create<::lb_icon>(-200, 0, -3);

    set_facings(global.possum_mode);
    if (global.possum_mode)
        sprite = w().create_on_layer<opossum_sprite>(x, y, "Instances");
    else
        sprite = w().create_on_layer<okibbet_sprite>(x, y, "Instances");
    sprite->show(down_sprite);

    // The walk in from a map's edge may begin after 24 frames, but choices wait until 54, so
    // entering a map is already under way before input counts.
    alarm[al_can_enter] = 24;
    alarm[al_can_move] = 54;

    total_time_string = panel::total_time_of(global.best_times);

    // A lower depth draws in front, so the figure ends one below the lowest level node. From depth
    // 0 with nodes at 0 and -3 it goes to -1, then to -4.
    for (overworld_nodes* o : w().all<olnode>())
        if (o->depth <= sprite->depth) sprite->depth = o->depth - 1;
}

void okibbet::on_alarm(int n) {
    switch (n) {
    case al_can_enter:
        can_enter = true;
        break;
    case al_can_move:
        can_move = true;
        break;
    case al_cover:
        start_transition_out();
        alarm[al_room] = room_after_cover;
        break;
    case al_room:
        w().goto_room(pending_room_);
        break;
    case al_possum: {
        // The four puffs start from one point and fly to the corners: i % 2 picks left or right, i
        // < 2 picks up. The mode changes in the same frame, behind the puffs and the end of the
        // white flash.
        const double h = sprite_height();
        for (int i = 0; i < 4; ++i) {
            PuffMove move{i % 2 ? 32.0 : -32.0, i < 2 ? -32.0 : 32.0, 18, rt::Ease::OutBack};
            spawn_puff_on_layer(x + h / 2 - 8, y + h / 2 - 8, "Instances", puff_art.name(), move);
        }
        global.possum_mode = !global.possum_mode;
        set_facings(global.possum_mode);
        if (sprite) {
            sprite->flash_white = false;
            sprite->show(left_sprite);
        }
        // Only now does input come back: 12 frames of flash and these 6 make 18 from the button
        // press.
        alarm[al_choice_ends] = 6;
        break;
    }
    case al_choice_ends:
        button_pressed = false;
        break;
    default:
        break;
    }
}

void okibbet::on_step() {
    // Input counts only while standing on a level node. It is read before the arrival test, so a
    // walk begun here already has its new target in current_node when the position is compared
    // below.
    if (!button_pressed && can_move && on_level_node && current_node) take_input();
    if (sprite) sprite->x = x, sprite->y = y - 12;

    // Arrival is an exact match with the target node, so the walking tween has to end precisely on
    // the node's position.
    if (current_node && x == current_node->x && y == current_node->y) {
        arrive();
    } else if (x == start_x && y == start_y) {
        on_node = true;
    } else {
        on_node = false;
        on_level_node = false;
    }

    // A plain node does not stop the walker: it goes on in the direction it came. On entering a
    // map neither flag is set, so the walker stands until arrive() starts the walk.
    if (on_node && !on_level_node) {
        if (moving_forward)
            user_event(0);
        else if (moving_backward)
            user_event(1);
    }
}

void okibbet::arrive() {
    on_node = true;
    current_node_number = static_cast<int>(current_node->node_number);
    overworld_nodes& n = *current_node.get();
    if (n.level_node) {
        // The directions come from the neighbours' positions, so the key to press follows the
        // shape of the path. A missing neighbour leaves the old direction in place, and
        // take_input's first and last checks guard that case.
        if (overworld_nodes* next = node_numbered(current_node_number + 1))
            forward_direction = direction_to(n.x, n.y, next->x, next->y);
        if (overworld_nodes* prev = node_numbered(current_node_number - 1))
            back_direction = direction_to(n.x, n.y, prev->x, prev->y);
        // The figure turns to face the player on arriving; standing on, it keeps its facing (the
        // possum toggle leaves it facing left).
        if (!on_level_node && sprite) sprite->show(down_sprite);
        on_level_node = true;
    } else if (at_right_end(n)) {
        // leave_for_map sets button_pressed, so this test keeps the steps that follow from
        // starting the departure again while the walker stands on the exit. MapCastle has no
        // departure to the right.
        if (button_pressed || !can_enter || w().room_name() == "MapCastle") return;
        // The walker was placed here by on_create and has to walk in. Clearing both flags makes
        // the next visit to this node a departure.
        if (global.map_enter_right && at_start_pos) {
            global.map_enter_right = false;
            at_start_pos = false;
            user_event(1);
        } else {
            leave_for_map(1);
        }
    } else if (n.first) {
        if (button_pressed || !can_enter) return;
        // The same at the left end: the first time, the walker sets off into the map, and a later
        // return to this node leaves for the previous one.
        if (at_start_pos) {
            at_start_pos = false;
            user_event(0);
        } else {
            leave_for_map(-1);
        }
    } else {
        on_level_node = false;
    }
}

// Each choice returns at once, so one frame starts at most one of them and none together with a
// walk. The order of the tests decides which wins when several buttons go down together. The
// caller has checked that current_node is set.
void okibbet::take_input() {
    rt::Input& in = w().input();
    const int pad = global.pad();
    const bool swap = global.console_mode == console_switch;
    const rt::PadButton face1 = rt::PadButton::FaceDown, face2 = rt::PadButton::FaceRight;
    if (in.pad_pressed(pad, swap ? face2 : face1) || in.key_pressed(rt::Key::Enter)) {
        start_choice_room("Level" + std::to_string(static_cast<int>(current_node->level)));
        return;
    }
    if (in.pad_pressed(pad, swap ? face1 : face2) || in.pad_pressed(pad, rt::PadButton::Start) ||
        in.key_pressed(rt::Key::Escape)) {
        start_choice_room("K1Title");
        return;
    }
    if (global.possum_mode_unlocked &&
        (in.pad_pressed(pad, rt::PadButton::FaceLeft) || in.key_pressed(rt::Key::P))) {
        toggle_possum();
        return;
    }
    if (global.highest_level >= 50 &&
        (in.pad_pressed(pad, rt::PadButton::FaceUp) || in.key_pressed(rt::Key::T))) {
        toggle_timer();
        return;
    }
    if (global.console_mode == console_xbox && in.pad_pressed(pad, rt::PadButton::ShoulderL)) {
        toggle_hard_mode();
        return;
    }

    const overworld_nodes& n = *current_node.get();
    // Only a cleared level lets the walker go on: with highest_level 7 it may leave level 7 for 8,
    // but not 8 for 9. Level 50 ends the path.
    const bool forward_ok = !n.last && n.level < global.highest_level + 1 && n.level < 50;
    const bool back_ok = !n.first && n.level > 1;
    const double h = in.pad_axis(pad, rt::PadAxis::LeftH), v = in.pad_axis(pad, rt::PadAxis::LeftV);
    // The stick counts for as long as it is past 0.2, so holding it carries the walker on from one
    // level node to the next. Any string other than the three tested is taken as Right.
    auto pressed = [&](const std::string& d) {
        if (d == "Up")
            return in.key_pressed(rt::Key::Up) || in.pad_pressed(pad, rt::PadButton::DpadUp) || v < -0.2;
        if (d == "Down")
            return in.key_pressed(rt::Key::Down) || in.pad_pressed(pad, rt::PadButton::DpadDown) || v > 0.2;
        if (d == "Left")
            return in.key_pressed(rt::Key::Left) || in.pad_pressed(pad, rt::PadButton::DpadLeft) || h < -0.2;
        return in.key_pressed(rt::Key::Right) || in.pad_pressed(pad, rt::PadButton::DpadRight) || h > 0.2;
    };
    if (forward_ok && pressed(forward_direction)) user_event(0);
    if (back_ok && pressed(back_direction)) user_event(1);
}

void okibbet::on_user(int n) {
    if (n != 0 && n != 1) return;
    const bool forward = n == 0;
    // current_node_number changes only in arrive(), so a repeated call during the same walk finds
    // the same target. Without a neighbour nothing is changed.
    overworld_nodes* to = node_numbered(current_node_number + (forward ? 1 : -1));
    if (!to) return;
    moving_forward = forward;
    moving_backward = !forward;
    // The walk leaves the level node at once: no input until the next one is reached.
    on_level_node = false;
    current_node = to;
    const std::string d = direction_to(x, y, to->x, to->y);
    if (sprite)
        sprite->show(d == "Up"     ? up_sprite
                     : d == "Down" ? down_sprite
                     : d == "Left" ? left_sprite
                                   : right_sprite);
    // The length in 32 px units: 96 px is 3, which at speed 0.1 gives 0.1 * 3 * 60 = 18 frames.
    // The pace is therefore the same however far apart the nodes are.
    const double dist = std::hypot(to->x - x, to->y - y) / 32;
    w().tweens().move_to(*this, to->x, to->y, movement_speed * dist * 60, rt::Ease::Linear);
}

void okibbet::hide_everything() {
    hide_text = true;
    for (overworld_k1* o : w().all<overworld_k1>())
        o->hide_text = true;
}

// button_pressed is not cleared on this path, so no second choice can follow. Sounds are stopped
// before the click, or the click would be cut off too. The room changes after 12 + 72 = 84 frames.
void okibbet::start_choice_room(const std::string& room) {
    button_pressed = true;
    w().audio().stop_all();
    hide_everything();
    menu::click();
    pending_room_ = room;
    alarm[al_cover] = cover_after;
}

// Leaves the music playing, unlike a start or back. Going right sets the flags for the next map to
// be entered from its left end with a wipe from the right; going left sets the mirror pair.
void okibbet::leave_for_map(int way) {
    on_level_node = false;
    button_pressed = true;
    hide_everything();
    if (way > 0) {
        global.wipe_in_right = true;
        start_wipe_out_left();
        global.map_enter_left = true;
    } else {
        global.wipe_in_left = true;
        start_wipe_out_right();
        global.map_enter_right = true;
    }
    pending_room_ = node_map::neighbour_map(w().room_name(), way);
    alarm[al_room] = map_switch_after;
}

// Only starts the flash and the shake; the mode itself changes in the al_possum alarm 12 frames
// later, while the figure is white.
void okibbet::toggle_possum() {
    button_pressed = true;
    if (sprite) sprite->flash_white = true;
    if (camera) camera->shakeValue = 1.2;
    play_effect(crumble_sound.name());
    alarm[al_possum] = 12;
}

void okibbet::toggle_timer() {
    button_pressed = true;
    global.timer_mode = !global.timer_mode;
    menu::click();
    request_save();
    alarm[al_choice_ends] = 12;
}

void okibbet::toggle_hard_mode() {
    button_pressed = true;
    if (camera) camera->shakeValue = 1.2;
    global.hard_mode = !global.hard_mode;
    show_hard_layers(global.hard_mode);
    // Both themes play all the time and only their gains are swapped, so the music changes without
    // restarting. This must agree with the gains set when the music begins.
    w().audio().set_gain(world_theme, global.hard_mode ? 0 : 1);
    w().audio().set_gain(hard_theme, global.hard_mode ? 1 : 0);
    play_effect(thunder_sound.name());
    flash_screen();
    alarm[al_choice_ends] = 6;
}

void okibbet::on_draw(rt::Canvas& c) {
    draw_self(c);
}

// The level line, its badges and prompts, in screen positions (the view's top-left plus them).
void okibbet::on_draw_gui(rt::Canvas& c) {
    // While walking no level text or prompts are drawn, and the badges, entities of their own,
    // have to be moved off screen by hand.
    const bool standing = on_level_node && current_node;
    if (!standing) {
        if (completed_badge) completed_badge->xpos = -200;
        if (star_badge) star_badge->xpos = -200;
        if (lb_icon) lb_icon->xpos = -200;
        return;
    }
    level_number = static_cast<int>(current_node->level);
    level_text = node_map::level_text(level_number);
    const rt::FontId white = global.cutscene_font_white;
    const double sw = global.screen_width, line = global.screen_height - 36;
    const bool xbox = global.console_mode == console_xbox;
    const char* start = xbox ? "{ START" : "` START";
    const char* back = xbox ? "[ BACK" : "- BACK";
    const char* possum = xbox ? "] POSSUM MODE" : "~ POSSUM MODE";
    const char* timer = xbox ? "} TIMER" : "= TIMER";
    // Measured even when the text is hidden, because the badge positions below depend on it.
    const int text_w = menu::text_width(c, white, level_text);
    if (!hide_text) {
        menu::draw_text(c, white, 30, 12, level_text);
        const int start_w = menu::text_width(c, white, start), back_w = menu::text_width(c, white, back);
        menu::draw_text(c, white, sw - (30 + start_w), line, start);
        menu::draw_text(c, white, 30, line, back);
        double hard_w = 0;
        if (xbox) {
            if (lb_icon) lb_icon->xpos = 60 + back_w;
            const char* hard = global.hard_mode ? " HARD MODE: ON" : " HARD MODE: OFF";
            const rt::FontId font = global.hard_mode ? global.cutscene_font_red : white;
            menu::draw_text(c, font, 108 + back_w, line, hard);
            // The width the hard mode prompt takes up, by which the possum prompt moves right.
            // With back_w 80 and a 200 px text, the text runs from 188 to 388, hard_w is 278 and
            // the possum prompt starts at 418, a gap of 30.
            hard_w = 48 + menu::text_width(c, font, hard) + 30;
        } else if (lb_icon) {
            lb_icon->xpos = -200;
        }
        if (global.possum_mode_unlocked) menu::draw_text(c, white, 60 + hard_w + back_w, line, possum);
        if (global.highest_level >= 50)
            menu::draw_text(c, white, sw - (30 + start_w + 30 + menu::text_width(c, white, timer)), line,
                            timer);
    } else if (lb_icon) {
        lb_icon->xpos = -200;
    }

    const bool cleared = level_number <= global.highest_level;
    if (completed_badge) {
        // The level text starts at 30, so the badge stands 8 px after its end and the star 30 px
        // further on: a 120 px text puts them at 158 and 188.
        completed_badge->xpos = cleared && !hide_text ? 38 + text_w : -200;
        completed_badge->sprite_index =
            rt::sprites().require(listed(global.hard_list, level_number) ? badge_hard : badge_cleared);
    }
    // The star badge stands beside a cleared level's name; an open level not yet cleared shows none.
    if (star_badge) {
        // Levels in no_stars_list show no star badge even when cleared; for the others the picture
        // tells whether the star was collected.
        const bool hidden = listed(global.no_stars_list, level_number) || hide_text || !cleared;
        star_badge->xpos = hidden ? -200 : 68 + text_w;
        star_badge->sprite_index =
            rt::sprites().require(listed(global.stars_list, level_number) ? badge_star_art : badge_no_star);
    }

    if (global.timer_mode && !hide_text) panel::draw_time_line(c, level_number, total_time_string);
}

// --- the controller -------------------------------------------------------------------------------------

void overworld_k1::on_create() {
    hide_text = false;
    star_is_hidden = false;
    depth = -5;
    roomname = w().room_name();
    right_text = node_map::world_name(roomname);

    // The reward is given on the first map visit with enough stars. Testing the unlocked flag
    // keeps later visits from saving again.
    if (global.stars_list.size() >= static_cast<std::size_t>(star_count) && !global.possum_mode_unlocked) {
        global.possum_mode_unlocked = true;
        request_save();
    }
    // The flag is cleared as it is used, so moving between maps does not start the themes a second
    // time.
    if (global.start_overworld_music) {
        global.start_overworld_music = false;
        alarm[0] = 18;
    }
    make_frame();
    stars_string = std::to_string(global.stars_list.size()) + "/" + std::to_string(star_count);
    star_count_star = w().create<star_count_star_k1>(0, 0, -5);
    // The count's text ends 30 px from the right edge, so 66 plus its width puts the star 36 px
    // left of the text.
    star_count_star->screen_x =
        global.screen_width - (66 + menu::text_width(w().canvas(), global.cutscene_font_white, stars_string));
    star_count_star->screen_y = 6;

    // The walker is at the far right then, so the view is set there before the snow below is
    // spread around it.
    if (global.map_enter_right) global.camerax = w().room_width() - global.screen_width;

    // The overlay hides the map until alarm 1 removes it and starts the matching opening. The wipe
    // flags are used up here, so the next entry without a wipe gets the ordinary transition.
    if (global.wipe_in_right || global.wipe_in_left) {
        trans_in_type = global.wipe_in_right ? 1 : 2;
        global.wipe_in_right = global.wipe_in_left = false;
        overlay = w().create<wipe_overlay>(-5, -5, -7);
        alarm[1] = 6;
    } else {
        trans_in_type = 3;
        overlay = place_start_cover_at_depth(-7);
        alarm[1] = 18;
    }

    global.dead = false;
    for (int b = 1; b <= 5; ++b)
        global.boss_dialog_read[b] = false;
    global.overworld_entered_left = false;
    global.overworld_entered_right = false;
    global.checkpoint_passed = false;
    global.star_collected = false;
    global.dialog_box_open = false;

    if (roomname == "MapSnow") {
        const double cx = global.camerax, cy = global.cameray, sw = global.screen_width,
                     sh = global.screen_height;
        // The first flakes are spread over twice the screen's width, half a screen beyond each
        // side, so that snow is already falling when the map opens.
        for (int i = 0; i < 16; ++i)
            spawn_snow_flake(cx - sw / 2 + w().random().random(2 * sw), cy - sh / 2 + w().random().random(sh),
                             "FrontInstances");
        alarm[3] = 18;
    }
}

void overworld_k1::make_frame() {
    const double sw = global.screen_width, sh = global.screen_height;
    // Positions are screen offsets, which each piece keeps as its distance from the view. The
    // corners are one depth in front of the edges to cover the joins.
    w().create<k1_obdr_top>(0, -2, -1);
    w().create<k1_obdr_bottom>(0, sh - 48, -1);
    w().create<obdr_left>(-2, 0, -1);
    w().create<obdr_right>(sw - 32, 0, -1);
    w().create<obdr_corner_top_left>(-2, 0, -2);
    w().create<obdr_corner_top_right>(sw - 32, 0, -2);
    w().create<obdr_corner_bottom_left>(-2, sh - 48, -2);
    w().create<obdr_corner_bottom_right>(sw - 32, sh - 48, -2);
}

void overworld_k1::on_alarm(int n) {
    switch (n) {
    case 0:
        w().audio().loop(world_theme);
        w().audio().loop(hard_theme);
        w().audio().set_gain(world_theme, global.hard_mode ? 0 : 1);
        w().audio().set_gain(hard_theme, global.hard_mode ? 1 : 0);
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
    case 3: {
        const double cx = global.camerax, cy = global.cameray, sw = global.screen_width,
                     sh = global.screen_height;
        const int count = w().random().irandom_range(4, 9);
        // Later flakes start at least 16 px above the view, so none pops up in sight. The alarm
        // then sets itself again, giving 4 to 9 new flakes every 42 frames.
        for (int i = 0; i < count; ++i)
            spawn_snow_flake(cx - sw / 2 + w().random().random(2 * sw), cy - 16 - w().random().random(sh),
                             "FrontInstances");
        alarm[3] = 42;
        break;
    }
    default:
        break;
    }
}

void overworld_k1::on_step() {
    // hide_text may be set by the walker at any time; the change is passed on to the star once,
    // when it differs from the last state seen.
    if (star_count_star && hide_text != star_is_hidden) {
        star_is_hidden = hide_text;
        star_count_star->hide = hide_text;
    }
    place_background();
}

void overworld_k1::place_background() {
    rt::Layer* l = w().layer("Background");
    if (!l) return;
    if (roomname == "MapSnow") {
        l->data.y = global.cameray;
        // The snow background drifts sideways on its own and stays level with the view.
        l->data.x += 2 * global.stencyladjust;
    } else if (roomname == "MapCastle") {
        // Moving with 0.6 of the camera makes the castle's background look further away: at
        // camerax 500 it stands at 300, so on screen it has shifted by 200 only.
        l->data.x = global.camerax * 0.6;
        l->data.y = global.cameray * 0.6;
    }
}

void overworld_k1::on_draw_gui(rt::Canvas& c) {
    if (hide_text) return;
    const rt::FontId font = global.cutscene_font_white;
    const double sw = global.screen_width;
    menu::draw_text(c, font, sw - (30 + menu::text_width(c, font, stars_string)), 12, stars_string);
    // The world's name gives up the middle of the top line in timer mode, where the walker draws
    // the times.
    if (!global.timer_mode) menu::draw_text(c, font, sw / 2, 12, right_text, rt::HAlign::Centre);
}
