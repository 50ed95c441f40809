/*
 * Switches fans on and off and runs the updraft zone that each running fan creates above itself. A
 * toggle, from the fan's own timer or from outside, arrives as a user event that makes a zone or
 * tells the current one to fade. The zone's repeating alarm moves its alpha, and that alpha
 * decides in the hero's contact whether he is lifted. The contact only sets flags on the hero.
 */
#include "objects/fan_area.h"

#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName fan_sound("fan");
} // namespace

RT_TYPE(fan_area, rt::Entity) {
    t.sprite("fan_area");
    t.field("silent", &fan_area::silent, false);
}

// Shared by both fan types. silent is left out because only the plain fan reads it from the level.
template <class T> static void fan_fields(rt::TypeBuilder<T>& t) {
    t.field("fan_on", &fan::fan_on, true);
    t.field("button_number", &fan::button_number, 0.0);
    t.field("toggle", &fan::toggle, false);
    t.field("toggle_time", &fan::toggle_time, 2.0);
    t.field("delay", &fan::delay, 0.0);
    t.field("boss", &fan::boss, false);
}
RT_TYPE(fan, rt::Entity) {
    t.sprite("fan");
    fan_fields(t);
    t.field("silent", &fan::silent, false);
}
RT_TYPE(fan2, fan) {
    t.sprite("fan");
    fan_fields(t);
}

// --- the zone ------------------------------------------------------------------------------------------

void fan_area::on_create() {
    image_alpha = 0;
    fade = false;
    sound_playing = false;
    alarm[0] = 6;
}

void fan_area::on_step() {
    if (silent) return;
    // x is tested as a single point, while y has 48 px to spare at the top: with the camera at
    // 100, a zone at 60 still counts, as 108 > 100.
    const bool in_view = x > global.camerax && x < global.camerax + global.screen_width &&
                         y + 48 > global.cameray && y < global.cameray + global.screen_height;
    if (in_view && !sound_playing) {
        // Set whatever loop_effect returns, so the loop is requested once per entry into view and
        // not on every frame.
        sound_playing = true;
        sound = loop_effect(fan_sound);
    } else if (!in_view && sound_playing) {
        if (sound >= 0) rt::world().audio().stop_voice(sound);
        sound = -1;
        sound_playing = false;
    }
}

void fan_area::on_alarm(int n) {
    if (n != 0) return;
    if (fade) {
        // The fade starts from the alpha reached so far, so a zone switched off at 0.2 is gone
        // after about four steps, or 24 frames.
        image_alpha -= 0.05;
        if (image_alpha <= 0) {
            destroy();
            return;
        }
    } else if (image_alpha < 0.3) {
        // The lift threshold of 0.15 is reached after about six steps, some 36 frames after the
        // zone is made.
        image_alpha += 0.025;
    }
    alarm[0] = 6;
}

void fan_area::on_user(int n) {
    if (n == ev_fade_out) fade = true;
}

void fan_area::on_destroy() {
    // Without this the loop would play on after its zone had gone.
    if (sound_playing && sound >= 0) rt::world().audio().stop_voice(sound);
}

// --- the fan -------------------------------------------------------------------------------------------

void fan::make_zone() {
    auto* z = rt::world().create<fan_area>(x, y - 250, depth - 1);
    if (!is<fan2>() && silent) z->silent = true;
    zone = z;
}

void fan::on_create() {
    zone.reset();
    if (fan_on)
        make_zone();
    else
        image_speed = 0;
    if (toggle) alarm[al_toggle] = rt::frames_of_seconds(toggle_time);
    alarm[al_blades] = rt::frames_of_seconds(0.1 + delay);
}

void fan::on_alarm(int n) {
    if (n == al_toggle) {
        user_event(ev_toggle_fan);
        alarm[al_toggle] = rt::frames_of_seconds(toggle_time);
    } else if (n == al_blades) {
        // The blades wind down or up to the fan's state.
        if (!fan_on && image_speed > 0)
            image_speed = std::max(0.0, image_speed - 0.1);
        else if (fan_on && image_speed < 1)
            image_speed = std::min(1.0, image_speed + 0.2);
        // The alarm never stops, so the blades follow later switches too. A full stop takes about
        // ten steps (60 frames), a full start about five (30 frames).
        alarm[al_blades] = 6;
    }
}

void fan::on_user(int n) {
    if (n != ev_toggle_fan) return;
    if (fan_on) {
        fan_on = false;
        if (fan_area* z = zone.get()) z->user_event(fan_area::ev_fade_out);
        // Letting go of the fading zone at once allows a new one to be made if the fan is switched
        // on before the old one has vanished.
        zone.reset();
    } else {
        fan_on = true;
        if (!zone) make_zone();
    }
}

// --- the hero's contact: the step turns it into the lift ---------------------------------------------------

namespace {
// An updraft lifts only once it has faded in this far.
constexpr double fan_lift_alpha = 0.15;

void touch_fan_area(kibbet& k, rt::Entity& other) {
    // Contact in a zone that is still faint, or nearly faded out, gives no lift.
    if (other.image_alpha >= fan_lift_alpha) k.fan_check = true;
    if (k.exit_animation) {
        // At the goal any updraft carries the hero away.
        k.gravity_on = false;
        k.fly_up = true;
    }
}
const kibbet_contact contact_fan_area = kibbet_contact::with<fan_area>(&touch_fan_area);
} // namespace
