/*
 * Opens and closes a settings panel over the title. A tap on the corner button creates the dim,
 * the dim creates the panel and drops it in, and the panel creates its four parts and carries them
 * along. The title's settings_open flag is shared by all of them: it is set on opening and cleared
 * when the panel is torn down, and meanwhile the title takes no touch as a start. Toggles change
 * the setting at once, and alarms then bring the pictures and the playing audio into line.
 */
#include "frontend/settings_popup.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/shell.h"

RT_TYPE(settings_button, rt::Entity) {
    t.sprite("settings_button");
}
RT_TYPE(settings_menu, menu_dim) {}
RT_TYPE(settings_menu_inner, rt::Entity) {
    t.sprite("settings_panel");
}
RT_TYPE(settings_close_button, pause_menu_button) {
    t.sprite("settings_close");
}
RT_TYPE(settings_secret, rt::Entity) {
    t.sprite("settings_secret");
}

using menu::w;

namespace {
const rt::SpriteName settings_sound_picture("settings_sound");
const rt::SpriteName settings_music_picture("settings_music");
const rt::SpriteName settings_close_picture("settings_close");
const rt::SpriteName pictures_of_states[] = {
    rt::SpriteName("settings_sound_down"), rt::SpriteName("settings_sound_off"),
    rt::SpriteName("settings_music_down"), rt::SpriteName("settings_music_off"),
    rt::SpriteName("settings_close_down")};
const rt::SoundName unlock_sound("unlock");
const rt::SoundName screech_sound("screech");
} // namespace

namespace {
void set_title_settings_open(bool open) {
    for (title_k4* t : w().all<title_k4>())
        t->settings_open = open;
}
// Gives false in a room without a title.
bool title_settings_open() {
    title_k4* t = w().first<title_k4>();
    return t && t->settings_open;
}
} // namespace

// --- the corner button ----------------------------------------------------------------------------------

void settings_button::on_create() {
    hide = true;
    alarm[0] = 30;
}

void settings_button::on_alarm(int n) {
    if (n == 0) hide = false;
}

void settings_button::on_step() {
    if (hide || title_settings_open() || !menu::touched(*this)) return;
    menu::click();
    set_title_settings_open(true);
    hide = true;
    w().create<settings_menu>(global.camerax, global.cameray, depth - 1);
}

void settings_button::on_draw(rt::Canvas& c) {
    if (!hide) draw_self(c);
}

// --- the dim --------------------------------------------------------------------------------------------

void settings_menu::on_create() {
    fade_in();
    // The panel starts 284 above the view's top and comes to rest 142, half of that, above the
    // view's middle: in a view 540 high with cameray 0 it goes from y -284 to 128.
    auto* panel = w().create<settings_menu_inner>(global.camerax + global.screen_width / 2 - 149,
                                                  global.cameray - 284, depth - 1);
    w().tweens().y_to(*panel, global.cameray + global.screen_height / 2 - 142, 42, rt::Ease::OutBounce);
}

// --- the panel ------------------------------------------------------------------------------------------

void settings_menu_inner::on_create() {
    const double d = depth - 1;
    close_button = w().create<settings_close_button>(x, y, d);
    sound = w().create<sound_button>(x, y, d);
    music = w().create<music_button>(x, y, d);
    secret = w().create<settings_secret>(x, y, d);
    button_pressed = false;
    secret_count = 0;
    in_position = true;
    // The same toggles as the pause menu's, drawn about their middle.
    sound->on = !global.sound_disabled;
    music->on = !global.music_disabled;
    sound->set_picture(settings_sound_picture);
    music->set_picture(settings_music_picture);
    place_buttons();
}

// The offsets are from the panel's own position, and a part that no longer exists is skipped.
void settings_menu_inner::place_buttons() {
    if (close_button) close_button->x = x + 270, close_button->y = y - 8;
    if (sound) sound->x = x + 120, sound->y = y + 234;
    if (music) music->x = x + 178, music->y = y + 234;
    if (secret) secret->x = x + 76, secret->y = y + 30;
}

void settings_menu_inner::on_end_step() {
    // The tweens move only the panel. Without this the parts would stay above the view, where they
    // were created.
    place_buttons();
}

void settings_menu_inner::on_step() {
    // button_pressed lets one choice through at a time. A toggle's alarm clears it after 12
    // frames, but the close button leaves it set, so no toggle reacts while the panel slides out.
    if (!global.mobile || button_pressed) return;
    if (close_button && menu::touched(*close_button.get())) {
        button_pressed = true;
        close_button->down = true;
        menu::click();
        leave();
        return;
    }
    if (sound && menu::touched(*sound.get())) {
        button_pressed = true;
        sound->down = true;
        // The setting flips here and a save is requested, while the button's picture and the
        // ambiences follow in alarm 7.
        global.sound_disabled = !global.sound_disabled;
        menu::click();
        request_save();
        alarm[7] = 12;
        return;
    }
    if (music && menu::touched(*music.get())) {
        button_pressed = true;
        music->down = true;
        menu::click();
        global.music_disabled = !global.music_disabled;
        request_save();
        alarm[8] = 12;
        return;
    }
    // A tap here does not set button_pressed, so the next one counts without waiting for an alarm.
    if (secret && menu::touched(*secret.get())) tap_secret();
}

// The hidden target opens every level for this run and then unlocks possum mode. Nothing is saved by it;
// the opened levels are written with the next save.
void settings_menu_inner::tap_secret() {
    ++secret_count;
    // Testing for equality makes each reward come once per popup: the seventh tap opens the
    // levels, five more unlock the mode, and later taps do nothing. A newly opened panel counts
    // from 0 again.
    if (secret_count == settings::secret_levels_taps) {
        global.highest_level = level_count;
        play_effect(unlock_sound);
    } else if (secret_count == settings::secret_possum_taps) {
        global.possum_mode_unlocked = true;
        play_effect(screech_sound);
    }
}

void settings_menu_inner::on_alarm(int n) {
    switch (n) {
    case 7:
        button_pressed = false;
        if (sound) sound->down = false, sound->on = !global.sound_disabled;
        ambiences_follow_sound_setting();
        break;
    case 8:
        button_pressed = false;
        if (music) music->down = false, music->on = !global.music_disabled;
        // The music is silenced through its gain here; the tracks are not stopped.
        menu::set_gains(music_tracks(), global.music_disabled ? 0 : 1);
        break;
    // The end of leave(): the title takes touches again, the parts and the dim go, and the corner
    // button returns. The panel destroys itself last, after its references to the parts have been
    // used.
    case 1: {
        set_title_settings_open(false);
        rt::Entity* parts[] = {close_button.get(), sound.get(), music.get(), secret.get()};
        for (rt::Entity* e : parts)
            if (e) e->destroy();
        // The dims are destroyed from a copy of the list, so the loop does not walk a list that it
        // is changing.
        for (settings_menu* m : w().all<settings_menu>().to_vector())
            m->destroy();
        for (settings_button* b : w().all<settings_button>())
            b->hide = false;
        destroy();
        break;
    }
    default:
        break;
    }
}

void settings_menu_inner::on_user(int n) {
    if (n == settings::ev_close) leave();
}

void settings_menu_inner::leave() {
    in_position = false;
    for (settings_menu* m : w().all<settings_menu>())
        m->fade_out();
    w().tweens().y_to(*this, global.cameray - 284, 42, rt::Ease::OutQuad);
    // Slightly longer than the tween's 42, so the panel has left the view before everything is
    // destroyed.
    alarm[1] = 42.6;
}

void settings_menu_inner::on_draw(rt::Canvas& c) {
    draw_self(c);
}

void settings_close_button::on_create() {
    set_picture(settings_close_picture);
}
