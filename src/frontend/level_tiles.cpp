/*
 * Shows the player's progress on small map entities, taking it from `global` and never changing it
 * there. A tile picks its art from its level number and flags, and on its first refresh adds its
 * time display and, on the phone, its badges. The owner sets fields such as `level_number` or
 * `selected` after creation and must then call the refresh, since nothing polls them. Arrows and
 * the phone's cleared badge share one alarm-driven bob, the desktop badges draw in view space, and
 * the toggles recheck each step whether they may be shown.
 */
#include "frontend/level_tiles.h"

#include "frontend/menu_common.h"
#include "runtime/names.h"
#include "shared/bosses.h"
#include "shell/global.h"
#include "shell/start_up.h"

#include <algorithm>

RT_TYPE(level_button, rt::Entity) {
    t.sprite("level_tile");
}
RT_TYPE(timer_wrap, rt::Entity) {
    t.sprite("timer_wrap");
}
RT_TYPE(total_time, rt::Entity) {
    t.sprite("total_time");
}
RT_TYPE(completed_badge, screen_badge) {
    t.sprite("completed_badge");
}
RT_TYPE(star_badge, screen_badge) {
    t.sprite("star_badge");
}
RT_TYPE(lb_icon, rt::Entity) {
    t.sprite("lb_icon");
}
RT_TYPE(mob_completed_badge, bobbing) {
    t.sprite("mob_completed_badge");
}
RT_TYPE(prev_arrow, bobbing) {
    t.sprite("map_prev_arrow");
}
RT_TYPE(next_arrow, bobbing) {
    t.sprite("map_next_arrow");
}
RT_TYPE(mob_star_badge, rt::Entity) {
    t.sprite("mob_star_badge");
}
RT_TYPE(mob_star_badge_empty, rt::Entity) {
    t.sprite("mob_star_badge_empty");
}
RT_TYPE(prev_button, map_button) {
    t.sprite("map_prev_button");
}
RT_TYPE(next_button, map_button) {
    t.sprite("map_next_button");
}
RT_TYPE(small_home_button, map_button) {
    t.sprite("small_home_button");
}
RT_TYPE(time_button, map_button) {
    t.sprite("timer_off");
}
RT_TYPE(wuzzo_button, map_button) {
    t.sprite("wuzzo_off");
}

using menu::w;

namespace {
// The first index is 1 for a boss tile, the second is what `art_index` returns. Both rows share
// the locked art, so a locked boss looks like a locked level.
const rt::SpriteName tile_arts[2][4] = {
    {rt::SpriteName("level_tile_locked"), rt::SpriteName("level_tile"),
     rt::SpriteName("level_tile_highlighted"), rt::SpriteName("level_tile_pressed")},
    {rt::SpriteName("level_tile_locked"), rt::SpriteName("boss_tile"),
     rt::SpriteName("boss_tile_highlighted"), rt::SpriteName("boss_tile_pressed")}};
const rt::SpriteName timer_on_art("timer_on");
const rt::SpriteName timer_off_art("timer_off");
const rt::SpriteName wuzzo_arts[] = {
    rt::SpriteName("wuzzo_on"),  rt::SpriteName("wuzzo_off"),  rt::SpriteName("wuzzo_pressed"),
    rt::SpriteName("grunce_on"), rt::SpriteName("grunce_off"), rt::SpriteName("grunce_pressed"),
    rt::SpriteName("possum_on"), rt::SpriteName("possum_off"), rt::SpriteName("possum_pressed")};
// A name that matches none of the three tests counts as "pressed".
int art_index(const std::string& art) {
    if (art == "locked") return 0;
    if (art == "plain") return 1;
    if (art == "highlighted") return 2;
    return 3;
}
} // namespace

namespace tiles {

bool is_boss_level(int level) {
    return boss_of_level(level) != nullptr;
}

// Compares for equality, which holds for whole level numbers stored as doubles.
bool in_list(const std::vector<double>& list, double level) {
    return std::find(list.begin(), list.end(), level) != list.end();
}

} // namespace tiles

// --- the tile -------------------------------------------------------------------------------------------

void level_button::on_create() {
    for (int boss = 0; boss < 2; ++boss)
        for (int a = 0; a < 4; ++a)
            arts_[boss][a] = rt::sprites().require(tile_arts[boss][a]);
    // From the slot's corner to the art's middle.
    x += sprite_width() / 2 - 2;
    y += sprite_height() / 2 - 2;
}

void level_button::on_user(int n) {
    if (n == tiles::ev_refresh_level_button) refresh_level_button();
}

// The order decides: locked wins over pressed, pressed over highlighted. The first uncleared level
// is open too: with `highest_level` 12, level 13 can be played and 14 is locked. A phone without a
// controller shows no highlight, since levels are touched there.
std::string level_button::art() const {
    if (level_number > global.highest_level + 1) return "locked";
    if (pressed) return "pressed";
    const bool highlight = selected && !(global.mobile && !global.mobile_controller);
    return highlight ? "highlighted" : "plain";
}

void level_button::refresh_level_button() {
    // Worked out here and not in `on_create`, because the owner sets `level_number` after the tile
    // has been created.
    boss_level = tiles::is_boss_level(level_number);
    sprite_index = arts_[boss_level ? 1 : 0][art_index(art())];

    const bool open = level_number <= global.highest_level + 1;
    // `badges_done` keeps later refreshes, which come with every move of the selection, from
    // stacking up new badges. A level in `stars_list` gets the full star, one in `no_stars_list`
    // gets none, and the rest get the empty star. The open but uncleared level has no cleared
    // badge.
    if (global.mobile && open && !badges_done) {
        badges_done = true;
        if (level_number <= global.highest_level) w().create<mob_completed_badge>(x + 12, y - 44, -6);
        if (tiles::in_list(global.stars_list, level_number))
            w().create<mob_star_badge>(x - 12, y - 44, -6);
        else if (!tiles::in_list(global.no_stars_list, level_number))
            w().create<mob_star_badge_empty>(x - 12, y - 44, -6);
    }
    // Made once, for locked tiles too. With a tile 80 px wide it sits at x - 50, y + 0.
    if (!timer) {
        const double tw = sprite_width();
        timer = w().create<timer_wrap>(x - (10 + tw / 2), y + 40 - tw / 2, depth - 1);
        // The number must be set before the time is looked up, or the display would take the time
        // of its default level 1.
        timer->level_number = level_number;
        timer->show_best_time();
    }
}

void level_button::on_draw(rt::Canvas& c) {
    draw_self(c);
    const std::string a = art();
    if (boss_level || a == "locked") return;
    const std::string number = std::to_string(level_number);
    const double scale = 2;
    const double width = menu::text_width(c, dialog_font(), number) * scale;
    double nx = x - width / 2;
    // The number 19 is moved 4 px left of the measured middle.
    if (level_number == 19) nx -= 4;
    // The number drops by 8 px with the pressed art, so it seems to go down with the tile.
    const double ny = y - sprite_height() / 2 + (a == "pressed" ? 28 : 20);
    const rt::FontId before = c.font();
    c.set_font(dialog_font());
    c.set_halign(rt::HAlign::Left);
    c.set_colour(rt::make_colour(0x2a, 0x1a, 0x10));
    c.draw_text_transformed(nx + 2, ny + 2, number, scale, scale, 0);
    c.set_colour(rt::colour::white);
    c.draw_text_transformed(nx, ny, number, scale, scale, 0);
    c.set_font(before);
}

// --- best times -----------------------------------------------------------------------------------------

void timer_wrap::on_user(int n) {
    if (n == tiles::ev_show_best_time) show_best_time();
}

void timer_wrap::show_best_time() {
    // Level 1 is entry 0. A level without an entry keeps the text it has, at first "00:00:00".
    const int slot = level_number - 1;
    if (slot >= 0 && slot < static_cast<int>(global.best_times.size()))
        time = global.best_times[static_cast<std::size_t>(slot)];
}

void timer_wrap::on_draw(rt::Canvas& c) {
    if (!global.timer_mode || !global.mobile) return;
    draw_self(c);
    menu::draw_text(c, global.font_tiny, x + 12, y + 2, time);
}

void total_time::on_draw(rt::Canvas& c) {
    if (!global.timer_mode) return;
    draw_self(c);
    menu::draw_text(c, global.cutscene_font_white, x + 24, y, total_time_string);
}

// --- screen badges --------------------------------------------------------------------------------------

void screen_badge::on_create() {
    xpos = x;
    ypos = y;
}

// `xpos` and `ypos` are the real place; x and y are overwritten with them each frame, so a badge
// must be moved through the former.
void screen_badge::on_end_step() {
    x = xpos;
    y = ypos;
}

void screen_badge::on_draw_gui(rt::Canvas& c) {
    // -200 or less means hidden, so an owner hides a badge by its place alone. The filter is put
    // back afterwards for whatever is drawn next.
    if (sprite_index == rt::no_sprite || xpos <= -200) return;
    const bool before = c.linear_filter();
    c.set_linear_filter(menu::text_filter());
    c.draw_sprite(sprite_index, image_index, xpos, ypos);
    c.set_linear_filter(before);
}

// Follows the camera, so the glyph keeps its place in the view, 36 px above the bottom edge.
void lb_icon::on_end_step() {
    x = global.camerax + xpos;
    y = global.cameray + global.screen_height - 36;
}

// --- bobbing --------------------------------------------------------------------------------------------

void bobbing::start_bob(double first_after, double dx, double dy, double frames, double every) {
    bob_dx_ = dx;
    bob_dy_ = dy;
    bob_frames_ = frames;
    bob_every_ = every;
    up = true;
    alarm[0] = first_after;
}

// Each leg undoes the one before, so the entity doesn't drift: `next_arrow` goes 16 px right,
// rests 6 frames, goes 16 px back and rests again. `frames` should not exceed `every`, or a leg
// would start while the last still runs. Alarm 0 belongs to the bob.
void bobbing::on_alarm(int n) {
    if (n != 0) return;
    const double k = up ? 1 : -1;
    w().tweens().move_by(*this, bob_dx_ * k, bob_dy_ * k, bob_frames_, rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = bob_every_;
}

void mob_completed_badge::on_create() {
    start_bob(6, 0, 4);
}
void next_arrow::on_create() {
    start_bob(1, 16, 0);
}
void prev_arrow::on_create() {
    start_bob(1, -16, 0);
}

// --- buttons --------------------------------------------------------------------------------------------

void map_button::set_art(const std::string& name) {
    sprite_index = rt::sprites().require(name);
}

// Hides the picture only. The entity remains, so whoever tests touches must check the same
// condition.
void map_button::on_draw(rt::Canvas& c) {
    if (shown) draw_self(c);
}

void time_button::show_state(bool on) {
    set_art(on ? timer_on_art : timer_off_art);
}

void time_button::on_step() {
    shown = global.highest_level >= level_count;
}

std::string wuzzo_button::art_set() {
    if (global.current_game == "kibbet2") return "grunce";
    if (global.current_game == "kibbet1") return "possum";
    return "wuzzo";
}

// While the mode is locked the button keeps its type's sprite, which isn't drawn.
void wuzzo_button::on_create() {
    if (global.possum_mode_unlocked) show_state(false);
    shown = global.possum_mode_unlocked;
}

// Joins the set and the state into a sprite name, such as "possum_on" when `current_game` is
// "kibbet1".
void wuzzo_button::show_state(bool on) {
    set_art(art_set() + (on ? "_on" : "_off"));
}

void wuzzo_button::show_pressed() {
    set_art(art_set() + "_pressed");
}

void wuzzo_button::on_step() {
    shown = global.possum_mode_unlocked;
}
