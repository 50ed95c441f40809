/*
 * Runs the endings of the second and third games as entities driven by alarms and height
 * thresholds. A controller lays the backdrops, makes its camera, prepares hero and children, and
 * then keeps the clock for theme, fades and credits. The camera moves itself, and its y decides
 * when it stops, when birds fly and when the dad falls in or surfaces. Each step it refreshes the
 * view in `global.camerax` and `global.cameray`, which the backdrops, birds and stars read.
 * Derived cameras and birds call their base method, since the base keeps the view, the flights and
 * the bob point going.
 */
#include "story/later_endings.h"

#include "runtime/names.h"
#include "shared/sibling_sprites.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_endings.h"
#include "story/earlier_heroes.h"
#include "story/ending_k4.h"

#include <cmath>

RT_TYPE(ending_bg_1, ending_bg) {
    t.sprite("ending_bg_1");
}
RT_TYPE(ending_bg_2, ending_bg) {
    t.sprite("ending_bg_2");
}
RT_TYPE(ending_bg_3, ending_bg) {
    t.sprite("ending_bg_3");
}
RT_TYPE(ending_bg_4, ending_bg) {
    t.sprite("ending_bg_4");
}
RT_TYPE(ending_bg_5, ending_bg) {
    t.sprite("ending_bg_5");
}
RT_TYPE(ending_bg_6, ending_bg) {
    t.sprite("ending_bg_6");
}
RT_TYPE(ending_bg_7, ending_bg) {
    t.sprite("ending_bg_7");
}
RT_TYPE(ending_bg_8, ending_bg) {
    t.sprite("ending_bg_8");
}
RT_TYPE(ending_water, rt::Entity) {
    t.sprite("ending_water");
}
RT_TYPE(ending_clouds_new_2, rt::Entity) {
    t.sprite("ending_clouds_new_2");
}
RT_TYPE(ending_bird, hover_prop) {
    t.sprite("ending_bird");
}
RT_TYPE(ending_exit_kibbet, rt::Entity) {
    t.sprite("k3_dad_idle_left");
}
RT_TYPE(ending_exit_baby, rt::Entity) {
    t.field("type", &ending_exit_baby::type, 1.0);
    t.field("left", &ending_exit_baby::left, true);
    t.field("delay", &ending_exit_baby::delay, 0.0);
}
RT_TYPE(ending_camera_k2, earlier_ending_camera) {
    t.field("shakeValue", &ending_camera_k2::shakeValue, 0.0);
}
RT_TYPE(ending_camera_k3, earlier_ending_camera) {
    t.field("shakeValue", &ending_camera_k3::shakeValue, 0.0);
}
RT_TYPE(k2_ending, earlier_ending) {}
RT_TYPE(k3_ending, earlier_ending) {}

namespace {
const rt::SoundName theme_k2("ending_theme_k2");
const rt::SoundName theme_k3("ending_theme_k3");
const rt::SoundName thud_sound("thud");
const rt::SoundName splash_sound("splash");
const rt::SoundName voice_sound("kibbet_voice_o_high");
const rt::SpriteName exit_look_up("k3_dad_look_up");
const rt::SpriteName mark_image("exclamation");
const rt::SpriteName dirt_puff("puff_dirt");
const rt::SpriteName small_puff("puff_small");

rt::World& w() {
    return rt::world();
}
double k() {
    return global.stencyladjust;
}

enum ControllerAlarm { al_theme = 0, al_fade = 1, al_credits = 2, al_check = 6 };
enum CameraAlarm { al_move = 0, al_birds = 1, al_helicopter = 3, al_rise_again = 4 };
enum ExitAlarm { al_surface = 1, al_unmark = 2 };

// Three puffs from (x0, y) and the two edges, 32 px up, up-left and up-right.
void puffs_up(double x_mid, double x_left, double x_right, double y, const std::string& image) {
    spawn_puff(x_mid, y, 0, image, {0, -32, 18, rt::Ease::OutBack});
    spawn_puff(x_left, y, 0, image, {-32, -32, 18, rt::Ease::OutBack});
    spawn_puff(x_right, y, 0, image, {32, -32, 18, rt::Ease::OutBack});
}

// The image's origin moves to its centre: the children of the endings turn about their middle.
void centre_origin(rt::SpriteId id) {
    // The sprite is shared, so the new origin holds for everything that shows this image, not for
    // one child. The halves are whole pixels: a width of 33 puts the origin at 16.
    rt::Sprite& s = rt::sprites().get_mutable(id);
    s.xorigin = s.width / 2;
    s.yorigin = s.height / 2;
}

// The dad of the second or third game's ending.
earlier_kibbet_23* ending_hero() {
    if (auto* k2 = w().first<cutscene_kibbet_k2>()) return k2;
    return w().first<cutscene_kibbet_k3>();
}

// The water line of the third ending: the water's top, or the room's top without one.
double water_y() {
    const rt::Entity* water = w().first<ending_water>();
    return water ? water->y.value() : 0;
}
} // namespace

// The first matching rule wins. The special children ignore `right` and `cycle` and face right;
// `possum` counts in the second game only. Child 12 of the second game gets colour 13 with
// `set_colour`; in possum mode, with cycle colour 2, the same child gets colour 8 and an image
// without `_jump`, such as `baby8_left`.
endings::ChildLook endings::child_look(bool third_game, bool possum, int number, int cycle, bool right) {
    const std::string side = right ? "_right" : "_left";
    auto jump = [](int c, const std::string& s) { return "baby" + std::to_string(c) + "_jump" + s; };
    const bool k2_specials = !third_game && !possum;
    if ((k2_specials && number == 12) || (third_game && number == 23)) return {13, true, jump(13, "_right")};
    if ((k2_specials && number == 22) || (third_game && number == 32)) return {14, false, jump(14, "_right")};
    if ((k2_specials && number == 33) || (third_game && number == 3333))
        return {12, false, jump(12, "_right")};
    if (!third_game && possum) return {cycle + 6, false, "baby" + std::to_string(cycle + 6) + side};
    return {cycle, false, jump(cycle, side)};
}

// --- the props --------------------------------------------------------------------------------------------

void ending_bg::on_create() {
    if (sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(sprite_index);
    // Scaled from the image's own size, so that any image fills the view, with 10 px to spare
    // across and 32 px down to make up for the 2 px shift in `on_end_step`. `std::max` keeps an
    // empty image from dividing by zero.
    image_xscale = (global.screen_width + 10) / std::max(1, s.width);
    image_yscale = (global.screen_height + 32) / std::max(1, s.height);
}

// Every backdrop keeps to the view, so that each one the fades reveal covers it as the first does.
void ending_bg::on_end_step() {
    x = global.camerax - 2;
    y = global.cameray - 2;
}

void hover_prop::on_create() {
    point = w().create<cutscene_floaty_point>(x, y, depth);
}

void hover_prop::on_step() {
    if (point) y = point->y;
}

void ending_bird::on_create() {
    hover_prop::on_create();
    hspeed = -10 * k();
}

void ending_bird::on_step() {
    hover_prop::on_step();
    if (x < -32) {
        // The point is an entity of its own, made for this bird, so it has to be removed with it
        // or it would go on bobbing unseen.
        if (point) point->destroy();
        destroy();
    }
}

void ending_exit_kibbet::on_alarm(int n) {
    if (n == al_surface) {
        mark = w().create_on_layer(rt::type_of<end_letter>(), x - 14, bbox_top() - 48, "Instances");
        mark->sprite_index = rt::sprites().require(mark_image);
        sprite_index = rt::sprites().require(exit_look_up);
        play_effect(voice_sound);
        alarm[al_unmark] = 60;
    } else if (n == al_unmark) {
        if (mark) mark->destroy();
    }
}

void ending_exit_baby::on_create() {
    sprite_index =
        rt::sprites().require("baby" + std::to_string(static_cast<int>(type)) + (left ? "_left" : "_right"));
}

void ending_exit_baby::on_user(int n) {
    // Event 0 comes from the camera once it has reached the surface. The 0.1 keeps the alarm above
    // zero for a child without a delay: 0 gives 6 frames, half a second gives 36.
    if (n == 0) alarm[al_surface] = (0.1 + delay) * 60;
}

void ending_exit_baby::on_alarm(int n) {
    if (n != al_surface) return;
    w().tweens().y_by(*this, -50, 18, rt::Ease::OutBounce);
    play_effect(splash_sound);
    const double wy = water_y() + 4;
    puffs_up(x - 8, bbox_left() - 8, bbox_right() - 8, wy, small_puff);
}

// --- the cameras ------------------------------------------------------------------------------------------

void earlier_ending_camera::on_create() {
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    rest_x = x;
    rest_y = y;
    // The base only arms this alarm; the derived camera's `on_alarm` answers it by setting the
    // speed.
    alarm[al_move] = 19.2;
    alarm[al_birds] = 6;
    story::place_story_view(x, y, camera_width, camera_height, shakeValue, shakePower);
}

void earlier_ending_camera::on_step() {
    // The rest position follows the camera only while nothing shakes. During a shake it is frozen,
    // because x and y below are read back from the shaken view and the offsets would add up to a
    // drift. Movement is therefore lost while a shake lasts, which does not matter to
    // `ending_camera_k2`, as it has stopped before the landing shakes it.
    if (shakeValue == 0) {
        rest_x = x;
        rest_y = y;
    }
    double shake = shakeValue; // place_story_view shakes the view about the rest position and decays it
    story::place_story_view(rest_x, rest_y, camera_width, camera_height, shake, shakePower);
    x = global.camerax + camera_width / 2;
    y = global.cameray + camera_height / 2;
    shakeValue = shake;
    // Two flights of four birds on the way down or up.
    if (!first_flight && y > 8320) {
        first_flight = true;
        bird_count = 4;
    }
    if (!second_flight && y > 9020) {
        second_flight = true;
        bird_count = 4;
    }
}

void earlier_ending_camera::on_alarm(int n) {
    if (n != al_birds) return;
    // One bird leaves per tick. A count of 4 picks offset 0 and a count of 1 picks offset 3, so a
    // flight is out after four ticks; a count above 4 would index before the table.
    if (bird_count > 0) {
        static const double offsets[4][2] = {{0, 0}, {32, 32}, {64, -32}, {96, 0}};
        const double* o = offsets[4 - bird_count];
        --bird_count;
        w().create_on_layer<ending_bird>(global.camerax + global.screen_width + o[0],
                                         global.cameray + global.screen_height + o[1], "Instances");
    }
    // Re-armed even with no flight under way, because `on_step` only sets `bird_count` and relies
    // on this tick to find it.
    alarm[al_birds] = 6;
}

void ending_camera_k2::on_alarm(int n) {
    if (n == al_move) vspeed = 12 * k();
    earlier_ending_camera::on_alarm(n);
}

void ending_camera_k2::on_step() {
    earlier_ending_camera::on_step();
    auto* hero = ending_hero();
    // The flag makes this happen once: the standing camera stays past this height, and without it
    // the hero would be put back above the view every step and not reach the ground.
    if (!stopped && y > 9760) {
        stopped = true;
        vspeed = 0;
        for (ending_clouds_new_2* c : w().all<ending_clouds_new_2>())
            c->vspeed = -6 * k();
        if (hero) {
            hero->y = global.cameray - 64;
            hero->vspeed = 30 * k();
        }
    }
    // He falls up to 30 units a step and passes the line between two frames, so he is set back
    // onto it before the thud. His own alarm brings him out 60 frames later.
    if (hero && !hero_landed && hero->y > 9872) {
        hero_landed = true;
        hero->image_angle = 0;
        hero->turning_speed = 0;
        hero->y = 9872;
        hero->vspeed = 0;
        play_effect(thud_sound);
        shakeValue = 1;
        hero->sprite_index = hero->pose(earlier_kibbet::under_ground, global.possum_mode);
        puffs_up(hero->x - 8, hero->x - 8, hero->x - 8, hero->y - 8, dirt_puff);
        hero->alarm[story::emerge_hero_alarm] = 60;
    }
}

void ending_camera_k3::on_create() {
    earlier_ending_camera::on_create();
    const rt::Entity* water = w().first<ending_water>();
    // The centre at which the view's bottom edge meets the water's bottom: with that at 600 and a
    // 540 px view, 600 - 270 = 330. Without water, its bottom counts as 0.
    end_target = (water ? water->bbox_bottom() : 0) - global.screen_height / 2;
}

void ending_camera_k3::on_alarm(int n) {
    // Up is negative. The first alarm starts the climb to the surface, the other the second climb
    // to the helicopter, 300 frames after that was made.
    if (n == al_move || n == al_rise_again) vspeed = -12 * k();
    if (n == al_helicopter) {
        auto* h = w().create<helicopter>(816, -520, 0);
        w().tweens().y_to(*h, water_y() - 600, 156, rt::Ease::OutQuad);
        h->alarm[2] = 156;
        heli = h;
        if (auto* e = w().first<ending_exit_kibbet>()) e->alarm[al_surface] = 6;
        alarm[al_rise_again] = 300;
    }
    earlier_ending_camera::on_alarm(n);
}

void ending_camera_k3::on_step() {
    earlier_ending_camera::on_step();
    // The camera climbs, so it passes the target from below. The stop brings out the dad at once,
    // sets the children off on their own delays and leaves 300 frames until the helicopter.
    if (!stopped && y < end_target) {
        stopped = true;
        vspeed = 0;
        const double wy = water_y() + 4;
        if (auto* e = w().first<ending_exit_kibbet>()) {
            w().tweens().y_by(*e, -56, 18, rt::Ease::OutBounce);
            puffs_up(e->x - 8, e->bbox_left() - 8, e->bbox_right() - 8, wy, small_puff);
        }
        play_effect(splash_sound);
        w().user_event_all<ending_exit_baby>(0);
        alarm[al_helicopter] = 300;
    }
    // Cannot happen before the second climb has a helicopter to reach, as the alarm sets `heli`.
    // The view's bottom edge ends about 230 px below the helicopter's y: with that at -400 and a
    // 540 px view, the centre stops past -440 and the edge lies near -170.
    if (heli && !stopped_under && y < heli->y + 230 - global.screen_height / 2) {
        stopped_under = true;
        vspeed = 0;
        heli->alarm[3] = 30;
    }
}

// While deep, the frame is drawn again through a slow wave.
void ending_camera_k3::on_draw_gui(rt::Canvas& c) {
    if (y <= 2592) return;
    rt::WaveParams p;
    p.time = w().frame_number() * 1000.0 / 60;
    p.speed = 0.003;
    p.amplitude = 3;
    p.offset = global.cameray / global.screen_height;
    p.filtered = smooth_scaling(); // the sea is redrawn with texture filtering where the display smooths
    c.apply_wave(p);
}

// --- the controllers --------------------------------------------------------------------------------------

void earlier_ending::on_create() {
    global.current_game = third_game() ? "kibbet3" : "kibbet2";
    // The backdrops, eighth first; backdrop k lies k - 1 depth units behind the first.
    static const rt::TypeInfo* const types[endings::backdrop_count] = {
        &rt::type_of<ending_bg_1>(), &rt::type_of<ending_bg_2>(), &rt::type_of<ending_bg_3>(),
        &rt::type_of<ending_bg_4>(), &rt::type_of<ending_bg_5>(), &rt::type_of<ending_bg_6>(),
        &rt::type_of<ending_bg_7>(), &rt::type_of<ending_bg_8>()};
    backdrops.assign(endings::backdrop_count, {});
    for (int i = endings::backdrop_count - 1; i >= 0; --i) {
        rt::Entity* b = w().create_on_layer(*types[i], x - 2, y - 2, "EndingBG");
        if (third_game()) // the sea's own backdrops
            b->sprite_index = rt::sprites().require("ending_sea_bg_" + std::to_string(i + 1));
        backdrops[static_cast<std::size_t>(i)] = b;
    }
    // The depths are set by hand, so they do not hang on the order of creation; the fades need
    // each backdrop in front of the next one they uncover.
    const double front = backdrops[0]->depth;
    for (int i = 1; i < endings::backdrop_count; ++i)
        backdrops[static_cast<std::size_t>(i)]->depth = front + i;
    alarm[al_theme] = endings::theme_at;
    alarm[al_fade] = fade_period() * 60;
    alarm[al_credits] = endings::credits_at;
    alarm[al_check] = endings::credit_check_every;
    rt::Entity* hero = ending_hero();
    make_camera(hero ? hero->x.value() : global.screen_width / 2);
    if (hero) adjust_hero(*hero);
    colour_children();
    fill_credits();
    w().create<ending_hover_a>(0, 0, 0);
    w().create<ending_hover_b>(0, 0, 0);
    if (third_game()) request_save();
}

void earlier_ending::colour_children() {
    // Called before the loop, because `centre_origin` changes the origins of shared sprites.
    remember_sibling_origins();
    for (cutscene_baby* b : w().all<cutscene_baby>()) {
        ++child_number;
        // Runs 1, 2, 3, 4, 5, 1 and so on from a start of 0. Special children use up a turn too:
        // child 12 has cycle colour 2 and child 13 goes on with 3.
        colour_cycle = colour_cycle % 5 + 1;
        const bool right = w().random().irandom_range(0, 1) == 1;
        const endings::ChildLook look =
            endings::child_look(third_game(), global.possum_mode, child_number, colour_cycle, right);
        b->colour = look.colour;
        if (look.set_colour) b->set_colour = true;
        b->sprite_index = rt::sprites().require(look.image);
        centre_origin(b->sprite_index);
        if (b->sensor) b->sensor->sprite_index = b->sprite_index;
    }
}

void earlier_ending::on_step() {
    // The layer moves by 0.6 of the view's travel, so on screen the stars pass at 0.4 of its
    // speed: a view top at 1000 puts the layer at 600.
    if (rt::Layer* stars = w().layer("Stars")) stars->data.y = 0.6 * global.cameray;
}

void earlier_ending::on_alarm(int n) {
    switch (n) {
    case al_theme:
        if (!global.music_disabled) w().audio().play(theme());
        break;
    case al_fade:
        // Each fade lasts one period, so the next backdrop starts to go as the last one has gone.
        // The second game has eight fades of 9 seconds, the first after 9 seconds; the third has
        // seven of 8 seconds, which leaves the eighth backdrop standing. The alarm lapses once the
        // count is reached.
        if (fade_count < fades()) {
            ++fade_count;
            if (rt::Entity* b = backdrops[static_cast<std::size_t>(fade_count - 1)].get()) {
                b->image_alpha = 1;
                w().tweens().fade_to(*b, 0, fade_period() * 60, rt::Ease::InOutQuad);
            }
            alarm[al_fade] = fade_period() * 60;
        }
        break;
    case al_credits:
        can_show_credits = true;
        text_y = global.screen_height / 2;
        break;
    case al_check:
        credit_check();
        alarm[al_check] = endings::credit_check_every;
        break;
    default:
        break;
    }
}

// A pair waits until no letter of the last one is left on screen below the view's top.
void earlier_ending::credit_check() {
    if (!can_show_credits || pair_index >= static_cast<int>(credits.size())) return;
    for (const area_clear_letter* l : w().all<area_clear_letter>())
        if (l->y > 0) return;
    name_letter_count = title_letter_count = 0;
    user_event(endings::ev_next_pair);
}

void earlier_ending::on_user(int n) {
    if (n == endings::ev_next_pair) next_pair();
}

void earlier_ending::next_pair() {
    // The two lists pair up by index and only the length of `credits` is tested, so
    // `credits_titles` must be at least as long.
    place_line(credits[static_cast<std::size_t>(pair_index)], false);
    const std::string title = credits_titles[static_cast<std::size_t>(pair_index)];
    ++pair_index;
    place_line(title, true);
}

// One letter per character, each sliding up from the bottom middle to its place in the centred line,
// 6 frames after the one before it; they bob in turn with the two sources.
void earlier_ending::place_line(const std::string& line, bool title) {
    const rt::FontId font = title ? global.cutscene_font_white : global.cutscene_font_blue;
    // The whole width is needed before the first letter can be placed: widths 10 and 14 on a 960
    // px screen put the letters at 480 - 12 = 468 and at 478.
    double total = 0;
    for (char ch : line)
        total += story::text_width_in(font, std::string(1, ch));
    const double rest = text_y + 3 - (title ? 32 : 0);
    // References to the line's own counter and flag, so name and title keep separate bobs. The
    // counter is the loop variable and ends at the number of letters.
    int& count = title ? title_letter_count : name_letter_count;
    bool& flag = title ? title_float_up : name_float_up;
    double before = 0;
    for (count = 0; count < static_cast<int>(line.size()); ++count) {
        const std::string ch(1, line[static_cast<std::size_t>(count)]);
        auto* l = w().create_on_layer<area_clear_letter>(global.screen_width / 2 - 8,
                                                         global.screen_height + 3, "Text");
        l->letter = ch;
        l->white = title;
        l->target_pos = global.screen_width / 2 - total / 2 + before;
        l->origin_y = rest;
        l->delay = count * 6.0;
        // Every second letter gets `up`. The flag is not reset between pairs, so after a name of
        // odd length the next name starts with the other phase; titles do the same.
        if (flag) {
            flag = false;
            l->up = true;
        } else {
            flag = true;
        }
        w().tweens().move_to(*l, l->target_pos, rest, 24, rt::Ease::InOutQuad, l->delay);
        before += story::text_width_in(font, ch);
    }
}

void k2_ending::make_camera(double hero_x) {
    camera = w().create<ending_camera_k2>(hero_x, global.screen_height / 2, 0);
}

void k2_ending::adjust_hero(rt::Entity& hero) {
    auto& dad = static_cast<earlier_kibbet_23&>(hero);
    if (!global.possum_mode) dad.sprite_index = dad.pose(earlier_kibbet::fall_left);
    dad.turning_speed = 40;
}

void k2_ending::fill_credits() {
    credits_titles = {"A GAME BY", "THANKS", "THANKS", "THANKS", "THANKS",
                      "THANKS",    "THANKS", "THANKS", "THANKS"};
    credits = {"MARLO QUENBY",  "TESSA WIMBLE", "ODRIC FENN",   "PIPPA LORNE", "HUGO BRASK",
               "NELL ASHWORTH", "IVO CARRADE",  "BRYNN OSTLER", "...YOU!"};
}

const std::string& k2_ending::theme() const {
    return theme_k2;
}

void k3_ending::make_camera(double hero_x) {
    camera = w().create<ending_camera_k3>(hero_x, w().room_height() - global.screen_height / 2, 0);
}

void k3_ending::adjust_hero(rt::Entity& hero) {
    static_cast<earlier_kibbet_23&>(hero).turning_speed = 40;
}

void k3_ending::fill_credits() {
    credits_titles = {"CREATED BY", "COOLEST DUDE", "COOLEST BABY", "SPECIAL THANKS", "THANKS",
                      "THANKS",     "THANKS",       "THANKS",       "THANKS",         "THANKS"};
    credits = {"MARLO QUENBY",  "TESSA WIMBLE", "ODRIC FENN",   "PIPPA LORNE",   "HUGO BRASK",
               "NELL ASHWORTH", "IVO CARRADE",  "BRYNN OSTLER", "SAFFI DUNMORE", "...YOU!"};
}

const std::string& k3_ending::theme() const {
    return theme_k3;
}
