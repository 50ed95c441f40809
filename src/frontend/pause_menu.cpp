/*
 * Builds and runs the menu of a paused level. The dim creates the panel; the panel creates the six
 * buttons, carries them along as it moves and handles selection and input for them. A press goes
 * through choose(), which locks the menu with button_pressed and leaves the later work to alarms:
 * the cover and room change, or the unlocking after a toggle. leave() slides the panel out and
 * sets the stage controller's alarms that end the pause. Buttons just pick a picture from the
 * flags the panel writes. On the phone a separate drag control stores its place in the global
 * settings.
 */
#include "frontend/pause_menu.h"

#include "frontend/menu_common.h"
#include "level/stage_logic.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "shell/button_glyphs.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/shell.h"
#include "shell/start_up.h"
#include "shell/transitions.h"

#include <algorithm>
#include <cmath>

RT_TYPE(pause_menu, menu_dim) {}
RT_TYPE(pause_menu_inner, rt::Entity) {
    // Read by the stage controller: no pause while a Home or Restart cover runs.
    t.field("leaving_for_room", &pause_menu_inner::leaving_for_room, false);
}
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

using menu::w;

namespace {
const rt::SoundName select_sound("select");
const rt::SpriteName panel_sprite("pause_panel");
const rt::SpriteName home_picture("pause_home");
const rt::SpriteName restart_picture("pause_restart");
const rt::SpriteName resume_picture("pause_resume");
const rt::SpriteName rumble_picture("pause_rumble");
const rt::SpriteName hint_picture("pause_hint");
const rt::SpriteName sound_picture("pause_sound");
const rt::SpriteName music_picture("pause_music");
// The pressed and switched-off pictures the buttons take (checked with the others).
const rt::SpriteName pictures_of_states[] = {
    rt::SpriteName("pause_home_down"),   rt::SpriteName("pause_restart_down"),
    rt::SpriteName("pause_resume_down"), rt::SpriteName("pause_rumble_down"),
    rt::SpriteName("pause_rumble_off"),  rt::SpriteName("pause_hint_down"),
    rt::SpriteName("pause_hint_off"),    rt::SpriteName("pause_sound_down"),
    rt::SpriteName("pause_sound_off"),   rt::SpriteName("pause_music_down"),
    rt::SpriteName("pause_music_off")};
const rt::SpriteName drag_small("adjust_controls_small");
const rt::SpriteName drag_down("adjust_controls_down");
const rt::SpriteName drag_slide("adjust_controls_slide");
} // namespace

namespace pausemenu {

double repeat_count() {
    // Counted in steps of the panel: 8 at a stepadjust of 1.
    return 8 * global.stepadjust;
}

std::string map_of_level(double n) {
    return menu::map_of_level(n);
}

std::string prompt_line() {
    const std::string ok = button_glyph(PromptButton::confirm), back = button_glyph(PromptButton::back);
    // Without a glyph for confirm the line is a single space, which also drops the hint for back.
    return ok.empty() ? " " : ok + " SELECT    " + back + " BACK";
}

} // namespace pausemenu

namespace {

// The phone draws its buttons plainly unless a pad is in use.
bool focus_shown() {
    return !global.mobile || global.mobile_controller;
}

} // namespace

// --- the dim -------------------------------------------------------------------------------------------

void pause_menu::on_create() {
    depth = pausemenu::dim_depth;
    fade_in();
    // The panel starts 126 px above the view, and the tween drops it to 56 px above the view's
    // middle in 42 frames.
    auto* panel = w().create<pause_menu_inner>(global.camerax + global.screen_width / 2, global.cameray - 126,
                                               pausemenu::panel_depth);
    w().tweens().y_to(*panel, global.cameray + global.screen_height / 2 - 56, 42, rt::Ease::OutBounce);
    inner = panel;
}

// --- the panel -----------------------------------------------------------------------------------------

void pause_menu_inner::on_create() {
    panel_image = rt::sprites().require(panel_sprite);
    can_press_buttons = false;
    in_position = false;
    button_pressed = false;
    left_is_down = right_is_down = up_is_down = down_is_down = false;
    press_timer = 0;
    // Input opens after 6 frames, while the panel is still falling. Alarm 1 sets in_position at 36
    // frames, which lets the prompt line appear.
    alarm[0] = 6;
    list_selected = pausemenu::resume;
    stop_pad_vibration();

    const double d = pausemenu::button_depth;
    // This order has to match the pausemenu indices and the tables in place_buttons() and
    // navigate(), because buttons are found by their position in this list.
    list_buttons = {w().create<home_button>(x, y, d),   w().create<restart_button>(x, y, d),
                    w().create<resume_button>(x, y, d), w().create<rumble_button>(x, y, d),
                    w().create<sound_button>(x, y, d),  w().create<music_button>(x, y, d)};
    for (int i = 0; i < 6; ++i)
        if (auto* b = static_cast<pause_menu_button*>(button_at(i))) {
            b->shade_unselected = focus_shown();
            b->show_focus = true;
        }
    refresh_pictures();
    if (global.mobile)
        w().create<adjust_controls>(global.camerax + global.custom_direction_hint_pos,
                                    global.cameray + global.screen_height - 178, d);
    alarm[1] = 36;
    // Skipped on the phone, so the select sound and the pop of the chosen button do not play there
    // as the menu opens.
    if (!global.mobile) refresh_selection();
    // The music plays on at 0.3 while the menu is up; leave() brings it back to 1.
    if (!global.music_disabled) menu::set_gains(menu::lowered_themes(), 0.3);
    level_number = stage::level_number_of(w().room_name());
    // Without this the buttons would sit together at the panel's own position until the first end
    // step.
    place_buttons();
}

rt::Entity* pause_menu_inner::button_at(int index) const {
    // An index outside the list gives null, which the callers test for before they use the button.
    if (index < 0 || index >= static_cast<int>(list_buttons.size())) return nullptr;
    return list_buttons[static_cast<std::size_t>(index)].get();
}

// The toggles' pictures are set from the settings. Sound and music are stored as "disabled", so
// they are inverted here, and the rumble button shows the direction hint on the phone. Clearing
// down also ends the pressed picture.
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
    xc = x - pausemenu::panel_image_width / 2;
    // The offsets follow the list order: three buttons in a row 32 px below the panel's y, three
    // more at 98 px.
    static const double dx[6] = {-104, -4, 96, -62, 60, 118};
    static const double dy[6] = {32, 32, 32, 98, 98, 98};
    for (int i = 0; i < 6; ++i)
        if (rt::Entity* b = button_at(i)) {
            b->x = xc + dx[i];
            b->y = y + dy[i];
        }
}

void pause_menu_inner::read_directions() {
    const rt::Input& in = w().input();
    const int pad = global.pad();
    const double sx = in.pad_axis(pad, rt::PadAxis::LeftH), sy = in.pad_axis(pad, rt::PadAxis::LeftV);
    bool* flag = nullptr;
    // One direction is taken per step, in the order left, right, up, down. A button or key counts
    // when newly pressed, but the stick counts for as long as it is beyond 0.2.
    if (in.pad_pressed(pad, rt::PadButton::DpadLeft) || sx < -0.2 || in.key_pressed(rt::Key::Left))
        flag = &left_is_down;
    else if (in.pad_pressed(pad, rt::PadButton::DpadRight) || sx > 0.2 || in.key_pressed(rt::Key::Right))
        flag = &right_is_down;
    else if (in.pad_pressed(pad, rt::PadButton::DpadUp) || sy < -0.2 || in.key_pressed(rt::Key::Up))
        flag = &up_is_down;
    else if (in.pad_pressed(pad, rt::PadButton::DpadDown) || sy > 0.2 || in.key_pressed(rt::Key::Down))
        flag = &down_is_down;
    if (!flag) return;
    *flag = true;
    // A timer of 0 means that no repeat is running, so the first press moves at once. A held stick
    // comes here on each step and would move each time without this test.
    if (press_timer == 0) {
        press_timer = 1;
        navigate();
    }
}

void pause_menu_inner::release_directions() {
    const rt::Input& in = w().input();
    const int pad = global.pad();
    const double sx = in.pad_axis(pad, rt::PadAxis::LeftH), sy = in.pad_axis(pad, rt::PadAxis::LeftV);
    auto held = [&](rt::PadButton b, rt::Key k) { return in.pad_held(pad, b) || in.key_held(k); };
    // A direction ends when the stick, the pad button and the key have all let go. The stick
    // limits mirror those in read_directions(), so exactly 0.2 counts as released.
    if (left_is_down && sx >= -0.2 && !held(rt::PadButton::DpadLeft, rt::Key::Left)) left_is_down = false;
    if (right_is_down && sx <= 0.2 && !held(rt::PadButton::DpadRight, rt::Key::Right)) right_is_down = false;
    if (up_is_down && sy >= -0.2 && !held(rt::PadButton::DpadUp, rt::Key::Up)) up_is_down = false;
    if (down_is_down && sy <= 0.2 && !held(rt::PadButton::DpadDown, rt::Key::Down)) down_is_down = false;
}

void pause_menu_inner::on_step() {
    const rt::Input& in = w().input();
    const int pad = global.pad();
    if (!button_pressed && can_press_buttons) {
        read_directions();
        if (in.pad_pressed(pad, menu::confirm_button()) || in.key_pressed(rt::Key::Enter))
            choose(list_selected);
    }
    // button_pressed is tested again because choose() above may have just set it; confirm and back
    // in one step then do not both act.
    if (!button_pressed && can_press_buttons &&
        (in.pad_pressed(pad, menu::back_button()) || in.pad_pressed(pad, rt::PadButton::Start) ||
         in.key_pressed(rt::Key::Escape))) {
        button_pressed = true;
        leave();
    }

    // A held direction repeats, also while the input is locked.
    const bool any = left_is_down || right_is_down || up_is_down || down_is_down;
    if (any) release_directions();
    // The flags are read afresh, since release_directions() may have cleared the last of them.
    if (left_is_down || right_is_down || up_is_down || down_is_down) {
        // At a count of 8, a press that moves the selection ends its step with the timer at 1, and
        // the move repeats eight steps later.
        if (press_timer >= pausemenu::repeat_count()) {
            press_timer = 0;
            navigate();
        } else {
            press_timer += 1;
        }
    } else {
        press_timer = 0;
    }

    if (global.mobile)
        for (int i = 0; i < 6; ++i)
            if (rt::Entity* b = button_at(i); b && menu::touched(*b)) {
                // A touch selects and chooses at once. The loop stops at the first button touched,
                // so two fingers cannot choose two buttons in one step.
                list_selected = i;
                choose(i);
                break;
            }
}

void pause_menu_inner::on_end_step() {
    // Done in the end step so that the buttons keep up with the panel while a tween moves it.
    place_buttons();
}

void pause_menu_inner::on_user(int n) {
    switch (n) {
    case pausemenu::ev_choose:
        choose(list_selected);
        break;
    case pausemenu::ev_leave:
        leave();
        break;
    case pausemenu::ev_refresh_selection:
        refresh_selection();
        break;
    case pausemenu::ev_navigate:
        navigate();
        break;
    default:
        break;
    }
}

void pause_menu_inner::refresh_selection() {
    // Restarting the count gives the new selection a full wait before a held direction moves on.
    press_timer = 0;
    play_effect(select_sound);
    for (int i = 0; i < 6; ++i)
        if (auto* b = static_cast<pause_menu_button*>(button_at(i))) {
            b->selected = i == list_selected;
            // The new selection jumps to 1.1 and shrinks back to 1 over 18 frames; the others
            // return to 1 directly.
            b->image_xscale = b->image_yscale = b->selected ? 1.1 : 1.0;
            if (b->selected) w().tweens().scale_to(*b, 1, 1, 18, rt::Ease::OutBack, 6);
        }
}

void pause_menu_inner::navigate() {
    // After a repeat the timer is 0, so a held stick calls this again on the next step. The
    // 6-frame lock swallows that second call.
    if (moving) return;
    moving = true;
    alarm[10] = 6;
    // From each button, where left, right, up and down lead.
    static const int moves[6][4] = {{0, 1, 0, 3}, {0, 2, 1, 3}, {1, 2, 2, 5},
                                    {3, 4, 0, 3}, {3, 5, 1, 4}, {4, 5, 2, 5}};
    const int dir = menu::first_held(left_is_down, right_is_down, up_is_down, down_is_down);
    if (dir < 0) return;
    // The columns are left, right, up and down. From entry 2, the resume button, down leads to 5,
    // the music button, while right leads to 2 itself and so ends below without a sound.
    const int to = moves[std::clamp(list_selected, 0, 5)][dir];
    if (to == list_selected) return;
    list_selected = to;
    refresh_selection();
}

void pause_menu_inner::choose(int index) {
    // Placed before the tests, so vibration stops even when the press is refused.
    stop_pad_vibration();
    if (button_pressed || !can_press_buttons) return;
    auto* b = static_cast<pause_menu_button*>(button_at(index));
    if (!b) return;
    // Locks the menu against further presses. The toggles unlock it by alarm 6, 7 or 8 after 12
    // frames; Home, Restart and Resume leave it locked.
    button_pressed = true;
    b->down = true;
    auto leave_level = [&](int cover_alarm, int room_alarm) {
        // stop_all() comes before the click, which it would otherwise cut off.
        w().audio().stop_all();
        menu::click();
        leaving_for_room = true;
        // The first alarm starts the cover and the second changes the room, so the cover's delay
        // has to be the shorter one.
        alarm[cover_alarm] = pausemenu::cover_after;
        alarm[room_alarm] = pausemenu::room_after;
        // The cover and the room change run through these while the level stays frozen.
        w().activate_type(rt::type_of<transitions>());
        w().activate_type(rt::type_of<global_controller>());
        w().activate_type(rt::type_of<stage_logic>());
        for (stage_logic* s : w().all<stage_logic>())
            s->alarm[stage::alarm_release_pause] = 120;
    };
    switch (index) {
    case pausemenu::home:
        // Home pairs the spinning cover of alarm 11 with the room change of alarm 4; Restart uses
        // alarm 3 for its cover and alarm 5 to restart the room.
        leave_level(11, 4);
        break;
    case pausemenu::restart:
        leave_level(3, 5);
        break;
    case pausemenu::resume:
        menu::click();
        leave();
        break;
    // This slot is shared: the phone switches the direction hint with it, other builds the pad's
    // vibration.
    case pausemenu::rumble:
        if (global.mobile)
            global.direction_hint = !global.direction_hint;
        else
            global.vibrate = !global.vibrate;
        menu::click();
        request_save();
        alarm[6] = 12;
        break;
    case pausemenu::sound:
        global.sound_disabled = !global.sound_disabled;
        menu::click();
        request_save();
        alarm[7] = 12;
        break;
    case pausemenu::music:
        menu::click();
        global.music_disabled = !global.music_disabled;
        request_save();
        alarm[8] = 12;
        break;
    default:
        break;
    }
}

void pause_menu_inner::leave() {
    // Takes the prompt line away at once, while the panel is still sliding out.
    in_position = false;
    for (pause_menu* m : w().all<pause_menu>())
        m->fade_out();
    w().tweens().y_to(*this, global.cameray - 250, 42, rt::Ease::OutQuad);
    // Both stage alarms get the same count, so the level resumes and the menu closes together.
    for (stage_logic* s : w().all<stage_logic>()) {
        s->alarm[stage::alarm_resume_from_pause] = stage::resume_frames;
        s->alarm[stage::alarm_close_pause_menu] = stage::resume_frames;
    }
    // With the music off the gains are left alone, since raising them to 1 would make it heard.
    if (!global.music_disabled) menu::set_gains(music_tracks(), 1);
}

void pause_menu_inner::on_alarm(int n) {
    // Undoes the lowering to 0.3 before a room change, so that the next room does not begin with
    // quiet music.
    auto themes_for_room_change = [] { menu::set_gains(music_tracks(), global.music_disabled ? 0 : 1); };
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
        // Asks the map's controller to start its theme; its on_create() reads the flag and clears
        // it.
        global.start_overworld_music = true;
        // An arena leads back to its title room; other levels lead to the map of the last stage
        // played.
        if (is_arena(w().room_name()))
            w().goto_room(title_after_arena(w().room_name()));
        else
            w().goto_room(menu::map_of_level(global.last_stage_played));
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
        // The menu is still open here, so music switched back on returns at the lowered 0.3 and
        // not at 1.
        if (n == 8) menu::set_gains(music_tracks(), global.music_disabled ? 0 : 0.3);
        break;
    case 10:
        moving = false;
        break;
    default:
        break;
    }
}

void pause_menu_inner::on_draw(rt::Canvas& c) {
    // The panel behind the buttons, centred over them, and the level's name on its header.
    const double centre = x + pausemenu::panel_image_width / 2;
    c.draw_sprite(panel_image, 0, centre, y);
    // Level number 0 stands for a room without a number and shows "PAUSED"; 7 shows "LEVEL 7".
    const std::string title = level_number == 0 ? "PAUSED" : "LEVEL " + std::to_string(level_number);
    // The black copy 2 px lower is drawn first, so that it lies under the white one as a shadow.
    menu::draw_text(c, dialog_font(), centre, y - 28, title, rt::HAlign::Centre, rt::colour::black);
    menu::draw_text(c, dialog_font(), centre, y - 30, title, rt::HAlign::Centre, rt::colour::white);

    if (!global.mobile && in_position) {
        menu::draw_text(c, global.cutscene_font_white, global.camerax + 30,
                        global.cameray + global.screen_height - 36, pausemenu::prompt_line());
    }
}

void pause_menu_inner::on_draw_gui(rt::Canvas&) {}

// --- buttons -------------------------------------------------------------------------------------------

void home_button::on_create() {
    set_picture(home_picture);
}
void restart_button::on_create() {
    set_picture(restart_picture);
}
void resume_button::on_create() {
    set_picture(resume_picture);
}
void rumble_button::on_create() {
    // toggle has to be set before set_picture(), which loads the "_off" picture just for toggles.
    // In the other order the switched-off state would look like the normal one.
    toggle = true;
    set_picture(global.mobile ? hint_picture : rumble_picture);
}
void sound_button::on_create() {
    toggle = true;
    set_picture(sound_picture);
}
void music_button::on_create() {
    toggle = true;
    set_picture(music_picture);
}

void pause_menu_button::set_picture(const std::string& base) {
    normal_ = rt::sprites().require(base);
    down_ = rt::sprites().require(base + "_down");
    // Plain buttons reuse the normal picture, so no "_off" sprite is asked for under their names.
    off_ = toggle ? rt::sprites().require(base + "_off") : normal_;
    show_picture();
}

void pause_menu_button::show_picture() {
    // The pressed picture wins over the switched-off one, so a toggle that is off still shows the
    // press.
    sprite_index = down ? down_ : (toggle && !on ? off_ : normal_);
}

void pause_menu_button::on_end_step() {
    // The panel writes down and on directly, so the picture is chosen again at each end step to
    // follow them.
    show_picture();
}

void pause_menu_button::on_draw(rt::Canvas& c) {
    // A button without the focus is drawn darker; the focused one keeps a ring for as long as it has it.
    const bool dim = shade_unselected && !selected;
    c.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                      dim ? rt::make_colour(0xa8, 0xa8, 0xb4) : image_blend, image_alpha);
    if (show_focus && selected) menu::draw_focus_ring(c, *this);
}

// --- the touch-split drag control (phone build) --------------------------------------------------------

void adjust_controls::on_create() {
    if (global.tablet) {
        sprite_index = rt::sprites().require(drag_small);
        // The tablet replaces the height the panel gave, 178 px above the view's bottom, with 116
        // px for its smaller picture.
        y = global.cameray + global.screen_height - 116;
    }
}

double adjust_controls::clamp_x(double touch_x) {
    const double low = global.camerax;
    const double high = global.camerax + global.screen_width / 2 - (global.tablet ? 200 : 300);
    // std::clamp needs low not to exceed high. On a phone screen 560 px wide the limit would be
    // 280 - 300 = -20, so the inner max lifts it to low.
    return std::clamp(touch_x, low, std::max(low, high));
}

void adjust_controls::on_step() {
    // With the hint switched off the control neither reacts nor is drawn, though it still exists.
    if (!global.direction_hint) return;
    rt::Input& in = w().input();
    const rt::Box b = box();
    for (int i = 0; i < rt::touch_points; ++i)
        if (in.touch(i).pressed && b.contains(w().touch_room_x(i), w().touch_room_y(i))) {
            // A newer touch on the control takes over the drag from an earlier finger.
            drag_touch = i;
            if (!button_pressed) {
                button_pressed = true;
                sprite_index = rt::sprites().require(drag_down);
                menu::click();
                alarm[0] = 6;
            }
        }
    if (drag_touch >= 0 && !in.touch(drag_touch).held) drag_touch = -1;
    // The first touch just arms the control. Dragging starts when alarm 0 sets drag_mode 6 frames
    // later, if the finger is still down.
    if (!drag_mode || drag_touch < 0) return;
    x = clamp_x(w().touch_room_x(drag_touch));
    global.custom_direction_hint = true;
    // Stored relative to the view, because the panel adds camerax again when it next creates the
    // control.
    global.custom_direction_hint_pos = x - global.camerax;
}

void adjust_controls::on_alarm(int n) {
    if (n != 0) return;
    sprite_index = rt::sprites().require(drag_slide);
    // Nothing here switches this off again, so later touches on the same control drag at once.
    drag_mode = true;
}

void adjust_controls::on_draw(rt::Canvas& c) {
    if (global.direction_hint) draw_self(c);
}
