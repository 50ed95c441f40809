#include "frontend/pause_menu.h"

#include "level/stage_logic.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/shell.h"
#include "shell/start_up.h"
#include "shell/transitions.h"

#include <algorithm>

namespace {
const rt::SoundName select_sound("select");
const rt::SoundName ui_click_sound("ui_click");
} // namespace

RT_TYPE(pause_menu, rt::Entity) {}
RT_TYPE(pause_menu_inner, rt::Entity) {}
RT_TYPE(home_button, pause_menu_button) {
    t.sprite("pause_home");
}
RT_TYPE(restart_button, pause_menu_button) {
    t.sprite("pause_restart");
}
RT_TYPE(resume_button, pause_menu_button) {
    t.sprite("pause_resume");
}
RT_TYPE(rumble_button, pause_menu_button) {
    t.sprite("pause_rumble");
}
RT_TYPE(sound_button, pause_menu_button) {
    t.sprite("pause_sound");
}
RT_TYPE(music_button, pause_menu_button) {
    t.sprite("pause_music");
}
RT_TYPE(adjust_controls, rt::Entity) {
    t.sprite("adjust_controls");
}

namespace pausemenu {

std::string map_of_level(double n) {
    if (n >= 41) return "MapPit";
    if (n >= 31) return "MapSky";
    if (n >= 21) return "MapFactory";
    if (n >= 11) return "MapYard";
    return "MapGarden";
}

const std::vector<std::string>& lowered_themes() {
    static const std::vector<std::string> v = {"k4_ending_theme",  "k4_garden_theme", "k4_yard_theme",
                                               "k4_factory_theme", "k4_sky_theme",    "k4_pit_theme",
                                               "k4_boss_theme"};
    return v;
}

const std::vector<std::string>& all_themes() {
    static const std::vector<std::string> v = {"k4_title_theme",   "k4_menu_theme",   "k4_ending_theme",
                                               "k4_boss_theme",    "k4_garden_theme", "k4_yard_theme",
                                               "k4_factory_theme", "k4_sky_theme",    "k4_pit_theme"};
    return v;
}

} // namespace pausemenu

namespace {

rt::World& w() {
    return rt::world();
}

void set_gains(const std::vector<std::string>& names, double gain) {
    for (const std::string& n : names)
        w().audio().set_gain(n, gain);
}

void click() {
    if (!global.sound_disabled) w().audio().play(ui_click_sound);
}

void stop_pad_vibration() {
    w().input().set_vibration(global.pad(), 0, 0);
}

// A touch went down on the entity's box this frame.
bool touched(const rt::Entity& e) {
    rt::Box b = e.box();
    for (int i = 0; i < rt::touch_points; ++i)
        if (w().input().touch(i).pressed && b.contains(w().touch_room_x(i), w().touch_room_y(i))) return true;
    return false;
}

void draw_in_view(rt::Canvas& c, const rt::Entity& e) {
    if (e.sprite_index == rt::no_sprite) return;
    c.draw_sprite_ext(e.sprite_index, e.image_index, e.x - global.camerax, e.y - global.cameray,
                      e.image_xscale, e.image_yscale, e.image_angle, e.image_blend, e.image_alpha);
}

} // namespace

// --- the dim -------------------------------------------------------------------------------------------

void pause_menu::on_create() {
    dim_alpha = 0;
    w().tweens().field_to(*this, &pause_menu::dim_alpha, 0.86, 24, rt::Ease::InOutQuad);
    auto* panel = w().create<pause_menu_inner>(global.camerax + global.screen_width / 2, global.cameray - 126,
                                               depth - 1);
    w().tweens().y_to(*panel, global.cameray + global.screen_height / 2 - 56, 42, rt::Ease::OutBounce);
    inner = panel;
}

void pause_menu::on_end_step() {
    x = global.camerax - 5;
    y = global.cameray - 5;
}

void pause_menu::on_draw(rt::Canvas&) {}

// The dim goes over the frozen picture, so it is drawn in the view pass.
void pause_menu::on_draw_gui(rt::Canvas& c) {
    c.set_colour(rt::colour::black);
    c.set_alpha(dim_alpha);
    c.draw_rectangle(-5, -5, global.screen_width + 5, global.screen_height + 5);
    c.set_alpha(1);
}

// --- the panel -----------------------------------------------------------------------------------------

void pause_menu_inner::on_create() {
    can_press_buttons = false;
    in_position = false;
    button_pressed = false;
    alarm[0] = 6;
    list_selected = pausemenu::resume;
    stop_pad_vibration();

    const double d = depth - 1;
    list_buttons = {w().create<home_button>(x, y, d),   w().create<restart_button>(x, y, d),
                    w().create<resume_button>(x, y, d), w().create<rumble_button>(x, y, d),
                    w().create<sound_button>(x, y, d),  w().create<music_button>(x, y, d)};
    refresh_pictures();
    if (global.mobile)
        w().create<adjust_controls>(global.camerax + global.custom_direction_hint_pos,
                                    global.cameray + global.screen_height - 178, d);
    alarm[1] = 36;
    if (!global.mobile) on_user(pausemenu::ev_refresh_selection);
    if (!global.music_disabled) set_gains(pausemenu::lowered_themes(), 0.3);
    level_number = stage::level_number_of(w().room_name());
    place_buttons();
}

rt::Entity* pause_menu_inner::button_at(int index) const {
    if (index < 0 || index >= static_cast<int>(list_buttons.size())) return nullptr;
    return list_buttons[static_cast<std::size_t>(index)].get();
}

void pause_menu_inner::refresh_pictures() {
    auto set = [&](int i, bool on) {
        if (auto* b = static_cast<pause_menu_button*>(button_at(i))) {
            b->on = on;
            b->down = false;
        }
    };
    set(pausemenu::rumble, global.mobile ? global.direction_hint : global.vibrate);
    set(pausemenu::sound, !global.sound_disabled);
    set(pausemenu::music, !global.music_disabled);
}

void pause_menu_inner::place_buttons() {
    xc = x - sprite_width() / 2;
    static const double dx[6] = {-104, -4, 96, -62, 60, 118};
    static const double dy[6] = {32, 32, 32, 98, 98, 98};
    for (int i = 0; i < 6; ++i)
        if (rt::Entity* b = button_at(i)) {
            b->x = xc + dx[i];
            b->y = y + dy[i];
        }
}

void pause_menu_inner::on_step() {
    if (button_pressed || !can_press_buttons) return;
    const rt::Input& in = w().input();
    const int pad = global.pad();
    const bool swap = global.console_mode == 2;
    const rt::PadButton confirm = swap ? rt::PadButton::FaceRight : rt::PadButton::FaceDown;
    const rt::PadButton back = swap ? rt::PadButton::FaceDown : rt::PadButton::FaceRight;

    // Selection moves: from each button, where left, right, up and down lead.
    static const int moves[6][4] = {{0, 1, 0, 3}, {0, 2, 1, 3}, {1, 2, 2, 5},
                                    {3, 4, 0, 3}, {3, 5, 1, 4}, {4, 5, 2, 5}};
    int dir = -1;
    if (in.pad_pressed(pad, rt::PadButton::DpadLeft) || in.key_pressed(rt::Key::Left))
        dir = 0;
    else if (in.pad_pressed(pad, rt::PadButton::DpadRight) || in.key_pressed(rt::Key::Right))
        dir = 1;
    else if (in.pad_pressed(pad, rt::PadButton::DpadUp) || in.key_pressed(rt::Key::Up))
        dir = 2;
    else if (in.pad_pressed(pad, rt::PadButton::DpadDown) || in.key_pressed(rt::Key::Down))
        dir = 3;
    if (dir >= 0) {
        int to = moves[std::clamp(list_selected, 0, 5)][dir];
        if (to != list_selected) {
            list_selected = to;
            on_user(pausemenu::ev_refresh_selection);
        }
    }

    if (in.pad_pressed(pad, confirm) || in.key_pressed(rt::Key::Enter)) {
        on_user(pausemenu::ev_choose);
        return;
    }
    if (in.pad_pressed(pad, back) || in.pad_pressed(pad, rt::PadButton::Start) ||
        in.key_pressed(rt::Key::Escape)) {
        button_pressed = true;
        leave();
        return;
    }
    if (global.mobile)
        for (int i = 0; i < 6; ++i)
            if (rt::Entity* b = button_at(i); b && touched(*b)) {
                list_selected = i;
                choose(i);
                return;
            }
}

void pause_menu_inner::on_end_step() {
    place_buttons();
}

void pause_menu_inner::on_user(int n) {
    if (n == pausemenu::ev_choose)
        choose(list_selected);
    else if (n == pausemenu::ev_leave)
        leave();
    else if (n == pausemenu::ev_refresh_selection) {
        if (!global.sound_disabled) w().audio().play(select_sound);
        for (int i = 0; i < 6; ++i)
            if (auto* b = static_cast<pause_menu_button*>(button_at(i))) {
                b->selected = i == list_selected;
                b->image_xscale = b->image_yscale = b->selected ? 1.1 : 1.0;
                if (b->selected) w().tweens().scale_to(*b, 1, 1, 18, rt::Ease::OutBack, 6);
            }
    }
}

void pause_menu_inner::choose(int index) {
    stop_pad_vibration();
    if (button_pressed || !can_press_buttons) return;
    auto* b = static_cast<pause_menu_button*>(button_at(index));
    button_pressed = true;
    if (b) b->down = true;
    auto leave_level = [&](int cover_alarm, int room_alarm) {
        w().audio().stop_all();
        click();
        alarm[cover_alarm] = 12;
        alarm[room_alarm] = 138;
        // The cover and the room change run through these while the level stays frozen.
        w().activate_type(rt::type_of<transitions>());
        w().activate_type(rt::type_of<global_controller>());
        w().activate_type(rt::type_of<stage_logic>());
        for (stage_logic* s : w().all<stage_logic>())
            s->alarm[stage::alarm_release_pause] = 120;
    };
    switch (index) {
    case pausemenu::home:
        leave_level(11, 4);
        break;
    case pausemenu::restart:
        leave_level(3, 5);
        break;
    case pausemenu::resume:
        click();
        leave();
        break;
    case pausemenu::rumble:
        if (global.mobile)
            global.direction_hint = !global.direction_hint;
        else
            global.vibrate = !global.vibrate;
        click();
        request_save();
        alarm[6] = 12;
        break;
    case pausemenu::sound:
        global.sound_disabled = !global.sound_disabled;
        click();
        request_save();
        alarm[7] = 12;
        break;
    case pausemenu::music:
        click();
        global.music_disabled = !global.music_disabled;
        request_save();
        alarm[8] = 12;
        break;
    default:
        button_pressed = false;
        break;
    }
}

void pause_menu_inner::leave() {
    in_position = false;
    for (pause_menu* m : w().all<pause_menu>()) {
        m->dim_alpha = 0.86;
        w().tweens().field_to(*m, &pause_menu::dim_alpha, 0, 12, rt::Ease::InOutQuad, 18);
    }
    w().tweens().y_to(*this, global.cameray - 250, 42, rt::Ease::OutQuad);
    for (stage_logic* s : w().all<stage_logic>()) {
        s->alarm[stage::alarm_resume_from_pause] = stage::resume_frames;
        s->alarm[stage::alarm_close_pause_menu] = stage::resume_frames;
    }
    if (!global.music_disabled) set_gains(pausemenu::all_themes(), 1);
}

void pause_menu_inner::on_alarm(int n) {
    auto themes_for_room_change = [] { set_gains(pausemenu::all_themes(), global.music_disabled ? 0 : 1); };
    switch (n) {
    case 0:
        can_press_buttons = true;
        break;
    case 1:
        in_position = true;
        break;
    case 3:
        start_transition_out();
        break;
    case 11:
        start_spin_transition_out();
        break;
    case 4:
        themes_for_room_change();
        w().audio().stop_all();
        global.start_overworld_music = true;
        w().goto_room(pausemenu::map_of_level(global.last_stage_played));
        break;
    case 5:
        w().audio().stop_all();
        themes_for_room_change();
        w().restart_room();
        break;
    case 6:
    case 7:
    case 8:
        button_pressed = false;
        refresh_pictures();
        if (n == 7) ambiences_follow_sound_setting();
        if (n == 8) set_gains(pausemenu::all_themes(), global.music_disabled ? 0 : 0.3);
        break;
    default:
        break;
    }
}

void pause_menu_inner::on_draw(rt::Canvas&) {}

void pause_menu_inner::on_draw_gui(rt::Canvas& c) {
    // A plain panel behind the buttons and the level's name over it (stand-in art of the menu).
    const double tx = x - global.camerax, ty = y - global.cameray;
    const double centre = tx + 32;
    c.set_alpha(0.92);
    c.set_colour(rt::make_colour(0x2a, 0x23, 0x52));
    c.draw_rectangle(centre - 160, ty - 52, centre + 160, ty + 170);
    c.set_alpha(1);
    c.set_colour(rt::colour::white);
    c.draw_rectangle(centre - 160, ty - 52, centre + 160, ty + 170, true);
    const std::string title = level_number == 0 ? "PAUSED" : "LEVEL " + std::to_string(level_number);
    rt::FontId before = c.font();
    c.set_halign(rt::HAlign::Centre);
    c.set_font(dialog_font());
    c.set_colour(rt::colour::black);
    c.draw_text(centre, ty - 28, title);
    c.set_colour(rt::colour::white);
    c.draw_text(centre, ty - 30, title);
    c.set_halign(rt::HAlign::Left);
    c.set_font(before);
}

// --- buttons -------------------------------------------------------------------------------------------

void home_button::on_create() {
    picture = "pause_home";
}
void restart_button::on_create() {
    picture = "pause_restart";
}
void resume_button::on_create() {
    picture = "pause_resume";
}
void rumble_button::on_create() {
    picture = global.mobile ? "pause_hint" : "pause_rumble";
    toggle = true;
}
void sound_button::on_create() {
    picture = "pause_sound";
    toggle = true;
}
void music_button::on_create() {
    picture = "pause_music";
    toggle = true;
}

void pause_menu_button::on_draw(rt::Canvas&) {}

void pause_menu_button::on_draw_gui(rt::Canvas& c) {
    std::string name = picture;
    if (down)
        name += "_down";
    else if (toggle && !on)
        name += "_off";
    sprite_index = rt::sprites().require(name);
    draw_in_view(c, *this);
}

// --- the touch-split drag control (phone build) --------------------------------------------------------

void adjust_controls::on_create() {
    if (global.tablet) y = global.cameray + global.screen_height - 116;
}

void adjust_controls::on_step() {
    if (!global.direction_hint) return;
    if (!button_pressed && touched(*this)) {
        button_pressed = true;
        click();
        alarm[0] = 6;
    }
    if (!drag_mode) return;
    for (int i = 0; i < rt::touch_points; ++i) {
        if (!w().input().touch(i).held) continue;
        const double limit = global.camerax + global.screen_width / 2 - (global.tablet ? 200 : 300);
        x = std::clamp(w().touch_room_x(i), global.camerax, std::max(global.camerax, limit));
        global.custom_direction_hint = true;
        global.custom_direction_hint_pos = x - global.camerax;
        break;
    }
}

void adjust_controls::on_alarm(int n) {
    if (n == 0) drag_mode = true;
}

void adjust_controls::on_draw(rt::Canvas&) {}

void adjust_controls::on_draw_gui(rt::Canvas& c) {
    if (global.direction_hint) draw_in_view(c, *this);
}
