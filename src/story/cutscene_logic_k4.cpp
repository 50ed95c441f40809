#include "story/cutscene_logic_k4.h"

#include "frontend/menu_common.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(letterbox, rt::Entity) {
    t.sprite("letterbox");
}
RT_TYPE(cutscene_title_left, cutscene_title_banner) {
    t.sprite("cutscene_title_left");
}
RT_TYPE(cutscene_title_right, cutscene_title_banner) {
    t.sprite("cutscene_title_right");
}
RT_TYPE(cutscene_camera, rt::Entity) {}
RT_TYPE(cutscene_floaty_point, rt::Entity) {}
RT_TYPE(cutscene_logic_k4, rt::Entity) {}

namespace {
const rt::SoundName pop_sound("pop");
// The five worlds' banner pairs.
const rt::SpriteName banner_images[] = {
    rt::SpriteName("cutscene_title_left_garden"),  rt::SpriteName("cutscene_title_right_garden"),
    rt::SpriteName("cutscene_title_left_yard"),    rt::SpriteName("cutscene_title_right_yard"),
    rt::SpriteName("cutscene_title_left_factory"), rt::SpriteName("cutscene_title_right_factory"),
    rt::SpriteName("cutscene_title_left_sky"),     rt::SpriteName("cutscene_title_right_sky"),
    rt::SpriteName("cutscene_title_left_pit"),     rt::SpriteName("cutscene_title_right_pit"),
};

constexpr story::SceneRoom scene_rooms[] = {
    {"CutsceneK4Intro", "", "", "", "CutsceneGarden"},
    {"CutsceneGarden", "WORLD 1", "DISFALANTA RUINS", "garden", "Level1"},
    {"CutsceneYard", "WORLD 2", "FERRUBEJO YARD", "yard", "Level11"},
    {"CutsceneFactory", "WORLD 3", "KORODITA FACTORY", "factory", "Level21"},
    {"CutsceneSky", "WORLD 4", "SENFINA SKY", "sky", "Level31"},
    {"CutscenePit", "WORLD 5", "BRULADO PIT", "pit", "Level41"},
};

enum Alarm { al_open = 0, al_accept = 1, al_arm = 2, al_banners = 3, al_close = 4, al_leave = 5 };

rt::World& w() {
    return rt::world();
}

rt::SpriteId banner_image(const std::string& side, const std::string& world) {
    for (const rt::SpriteName& s : banner_images)
        if (s.name() == "cutscene_title_" + side + "_" + world) return rt::sprites().require(s);
    return rt::no_sprite;
}
} // namespace

namespace story {

const SceneRoom* scene_room(const std::string& room) {
    for (const SceneRoom& r : scene_rooms)
        if (room == r.room) return &r;
    return nullptr;
}

std::string skip_prompt() {
    if (global.mobile) return "TAP TO SKIP";
    switch (global.console_mode) {
    case 0:
        return "{ SKIP";
    case 1:
        return "` SKIP";
    case 2:
        return "( SKIP";
    case 4:
        return global.keyboard_mode ? "$ SKIP" : "{ SKIP";
    default:
        return "";
    }
}

int text_width_in(rt::FontId font, const std::string& text) {
    rt::Canvas& c = w().canvas();
    const rt::FontId before = c.font();
    c.set_font(font);
    const int width = c.text_width(text);
    c.set_font(before);
    return width;
}

void place_story_view(double cx, double cy, double width, double height, double& shakeValue, double power) {
    const double shake = shakeValue * shakeValue * power;
    if (shake > 0) {
        cx += w().random().random_range(-shake, shake);
        cy += w().random().random_range(-shake, shake);
    }
    global.camerax = cx - width / 2;
    global.cameray = cy - height / 2;
    w().view().x = global.camerax;
    w().view().y = global.cameray;
    if (shakeValue > 0) shakeValue = std::max(0.0, shakeValue - 0.1);
}

} // namespace story

// --- the bars and banners -------------------------------------------------------------------------------

void letterbox::on_create() {
    if (sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(sprite_index);
    image_xscale = (global.screen_width + 10) / std::max(1, s.width);
    image_yscale = (global.screen_height / 2 + 5) / std::max(1, s.height);
}

void letterbox::on_end_step() {
    x = global.camerax;
}

void cutscene_title_banner::on_draw(rt::Canvas& c) {
    draw_self(c);
    const double width = story::text_width_in(global.cutscene_font_black, text);
    menu::draw_text(c, global.cutscene_font_black, std::round(text_left(width)), std::round(y.value()), text);
}

double cutscene_title_left::text_left(double text_width) const {
    return x + sprite_width() - (text_width + 14);
}

double cutscene_title_right::text_left(double) const {
    return x + 14;
}

// --- the camera and the bob point ------------------------------------------------------------------------

void cutscene_camera::on_create() {
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    shakePower = 5;
    shakeValue = 0;
    start_x = x;
    start_y = y;
    story::place_story_view(x, y, camera_width, camera_height, shakeValue, shakePower);
}

void cutscene_camera::on_step() {
    story::place_story_view(start_x, start_y, camera_width, camera_height, shakeValue, shakePower);
}

void cutscene_floaty_point::on_create() {
    up = false;
    hover_distance = w().random().irandom_range(32, 64);
    go_speed = w().random().irandom_range(40, 100) / 100.0;
    alarm[0] = 1;
}

void cutscene_floaty_point::on_alarm(int n) {
    if (n != 0) return;
    w().tweens().y_by(*this, up ? -hover_distance : hover_distance, rt::frames_of_seconds(go_speed),
                      rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = rt::frames_of_seconds(go_speed + 0.1);
}

// --- the controller --------------------------------------------------------------------------------------

void cutscene_logic_k4::on_create() {
    depth = -4;
    roomname = w().room_name();
    if (const story::SceneRoom* r = story::scene_room(roomname)) {
        left_text = r->left_text;
        right_text = r->right_text;
        world_art = r->world;
        next_room = r->next_room;
    }
    no_skip = true;
    button_pressed = can_skip = finished = false;

    camera =
        w().create_on_layer<cutscene_camera>(w().room_width() / 2.0, w().room_height() / 2.0, "Instances");
    const double h = global.screen_height;
    top_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray - 5, "FrontTop");
    bottom_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray + h / 2, "FrontTop");
    skip_text_mid_y = h - 48;
    alarm[al_open] = story::bars_open_at;
    alarm[al_accept] = story::skip_open_at;
    if (!left_text.empty()) alarm[al_banners] = story::banners_at;
}

void cutscene_logic_k4::on_alarm(int n) {
    const double travel = story::bar_travel * global.screen_height;
    switch (n) {
    case al_open:
        if (top_letterbox)
            w().tweens().y_by(*top_letterbox.get(), -travel, story::bar_move_frames, rt::Ease::OutBack);
        if (bottom_letterbox)
            w().tweens().y_by(*bottom_letterbox.get(), travel, story::bar_move_frames, rt::Ease::OutBack);
        break;
    case al_accept:
        no_skip = false;
        break;
    case al_arm:
        button_pressed = false;
        can_skip = true;
        break;
    case al_banners:
        create_banners();
        break;
    case al_close: {
        if (top_letterbox)
            w().tweens().y_by(*top_letterbox.get(), travel, story::bar_move_frames, rt::Ease::InQuad);
        if (bottom_letterbox)
            w().tweens().y_by(*bottom_letterbox.get(), -travel, story::bar_move_frames, rt::Ease::InQuad);
        auto slide_out = [](cutscene_title_banner& b, double dir) {
            const double width = story::text_width_in(global.cutscene_font_black, b.text);
            w().tweens().x_by(b, dir * (width + 42), story::bar_move_frames, rt::Ease::OutQuad);
        };
        if (title_left) slide_out(*title_left.get(), -1);
        if (title_right) slide_out(*title_right.get(), 1);
        alarm[al_leave] = story::room_after_close;
        break;
    }
    case al_leave:
        if (!next_room.empty()) w().goto_room(next_room);
        break;
    default:
        break;
    }
}

void cutscene_logic_k4::create_banners() {
    const double h = global.screen_height;
    const double half_band = story::band * h / 2 - 11;
    title_left = w().create<cutscene_title_left>(global.camerax - 398, global.cameray + half_band, 0);
    title_left->text = left_text;
    if (rt::SpriteId s = banner_image("left", world_art); s != rt::no_sprite) title_left->sprite_index = s;
    const double lw = story::text_width_in(global.cutscene_font_black, left_text);
    w().tweens().x_by(*title_left.get(), lw + 42, story::bar_move_frames, rt::Ease::OutQuad);

    const double bar_y =
        bottom_letterbox ? bottom_letterbox->y.value() : global.cameray + (1 - story::band) * h;
    title_right =
        w().create<cutscene_title_right>(global.camerax + global.screen_width, bar_y + half_band, 0);
    title_right->text = right_text;
    if (rt::SpriteId s = banner_image("right", world_art); s != rt::no_sprite) title_right->sprite_index = s;
    const double rw = story::text_width_in(global.cutscene_font_black, right_text);
    w().tweens().x_by(*title_right.get(), -(rw + 42), story::bar_move_frames, rt::Ease::OutQuad);
}

void cutscene_logic_k4::on_user(int n) {
    if (n == story::ev_finish_cutscene) finish_cutscene();
    if (n == story::ev_press_skip) press_skip();
}

void cutscene_logic_k4::finish_cutscene() {
    if (finished) return;
    finished = true;
    alarm[al_close] = story::close_after_finish;
}

void cutscene_logic_k4::press_skip() {
    if (no_skip || button_pressed) return;
    if (!can_skip) {
        button_pressed = true;
        alarm[al_arm] = story::skip_arm_frames;
        return;
    }
    button_pressed = true;
    play_effect(pop_sound);
    finish_cutscene();
}

void cutscene_logic_k4::read_inputs() {
    const rt::Input& in = w().input();
    // The player's own pad: on a console the one that took the title's start.
    const bool tap = global.mobile && in.touch(0).pressed;
    if (tap || in.pad_pressed(global.pad(), menu::confirm_button()) || in.key_pressed(rt::Key::Enter))
        press_skip();
}

void cutscene_logic_k4::on_step() {
    read_inputs();
    if (room_rules().intro_backdrop) {
        if (rt::Layer* l = w().layer("Background")) {
            l->data.x = 0.6 * global.camerax;
            l->data.y = global.cameray;
        }
    }
}

void cutscene_logic_k4::on_draw(rt::Canvas& c) {
    if (!can_skip || button_pressed) return;
    const std::string prompt = story::skip_prompt();
    if (prompt.empty()) return;
    menu::draw_text(c, global.cutscene_font_white, global.camerax + 42, global.cameray + skip_text_mid_y - 12,
                    prompt);
}
