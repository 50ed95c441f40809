/*
 * Plays a wake-up scene that runs on alarms and animation frames. `intro` holds the hero in `dude`
 * and sets the alarms for the light and the waking; the floor piece then lights the hero and adds
 * his shadow, and the beam adds the dust once it is fully on. From the waking on, the hero's own
 * animation drives the scene: its frames cue the sounds and the leap, which scatters the dust and
 * shrinks the shadow. When he has dropped out of view `intro` closes the light and changes the
 * room. The light pieces find the hero through the `intro` instance, so `dude` must be set before
 * they are created.
 */
#include "frontend/intro_k1.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

RT_TYPE(intro, rt::Entity) {}
RT_TYPE(sleeping_kibbet, rt::Entity) {
    t.sprite("sleeping_kibbet_dark");
}
RT_TYPE(spotlight, spotlight_piece) {
    t.sprite("spotlight_open");
}
RT_TYPE(spotlight_bottom, spotlight_piece) {
    t.sprite("spotlight_bottom_open");
}
RT_TYPE(shadow, rt::Entity) {
    t.sprite("intro_shadow");
}
RT_TYPE(big_snooze_z, rt::Entity) {
    t.sprite("big_snooze_z");
}
RT_TYPE(dust, rt::Entity) {
    t.sprite("dust");
}

using menu::w;

namespace {
const rt::SpriteName dark_look("sleeping_kibbet_dark");
const rt::SpriteName lit_look("sleeping_kibbet_lit");
const rt::SpriteName wake_look("kibbet_wake");
const rt::SpriteName jump_look("sleeping_kibbet_jump");
const rt::SpriteName shadow_shrink("intro_shadow_shrink");
const rt::SpriteName small_puff("puff_small");
const rt::SpriteName dust_faint[] = {rt::SpriteName("dust2"), rt::SpriteName("dust3"),
                                     rt::SpriteName("dust4"), rt::SpriteName("dust5")};
const rt::SpriteName spotlight_open("spotlight_open"), spotlight_on("spotlight_on"),
    spotlight_close("spotlight_close");
const rt::SpriteName bottom_open("spotlight_bottom_open"), bottom_on("spotlight_bottom_on"),
    bottom_close("spotlight_bottom_close");

const rt::SoundName snore_sound("snore");
const rt::SoundName voice_a("kibbet_voice_a");
const rt::SoundName blink_sound("intro_blink"), blink_sound_2("intro_blink_2");
const rt::SoundName yawn_sound("intro_yawn"), stretch_sound("intro_stretch");
const rt::SoundName jump_sound("jump"), woosh_sound("woosh");
const rt::SoundName spotlight_sound("spotlight_on"), spotlight_off_sound("spotlight_off");

// The wake-up animation's frames that cue a sound, and its leap.
constexpr int cue_blink_1 = 9, cue_blink_2 = 20, cue_yawn = 29, cue_stretch = 43, cue_jump = 51;
// Half of `z_rise_frames`, so each z is still rising when the next snore comes and two overlap on
// screen.
constexpr int snore_every = 78;
constexpr int z_rise_frames = 156;

// The dust in the beam, as offsets from the hero.
constexpr double dust_offsets[12][2] = {{-36, -18}, {-38, 68}, {-48, 102}, {8, 34},  {6, 110},  {48, 74},
                                        {82, 38},   {106, 98}, {120, 10},  {166, 6}, {177, 62}, {190, 74}};
} // namespace

// --- the scene ------------------------------------------------------------------------------------------

void intro::on_create() {
    // Taps and keys are ignored until `al_skip_on` fires, so a press carried over from the room
    // before doesn't skip the scene at once.
    can_skip = false;
    const double rw = w().room_width(), rh = w().room_height();
    dude = w().create_on_layer<sleeping_kibbet>(rw / 2 - 68, rh / 2 - 80, "Instances");
    w().create<title_camera>(rw / 2, rh / 2 - 24, 0);
    alarm[al_skip_on] = intro_k1::skip_after;
    alarm[al_light] = intro_k1::light_at;
    alarm[al_wake] = intro_k1::wake_at;
}

void intro::on_alarm(int n) {
    const double rw = w().room_width();
    switch (n) {
    case al_skip_on:
        can_skip = true;
        break;
    case al_light:
        if (sleeping_kibbet* k = dude.get()) {
            // The floor comes first because the beam's stretch is measured to it. Creating it also
            // lights the hero and adds his shadow.
            spotlight_bottom* floor =
                w().create_on_layer<spotlight_bottom>(rw / 2 - 86, k->y + 122, "BackInstances");
            spotlight* beam = w().create_on_layer<spotlight>(rw / 2 - 86, global.cameray, "BackInstances");
            // Stretches the beam from the view's top edge down to the floor piece: with the floor
            // 300 px below the edge and a 100 px sprite the scale is 3. The test keeps a sprite
            // without height from dividing by zero.
            if (beam->sprite_height() > 0)
                beam->image_yscale = (floor->y - global.cameray) / beam->sprite_height();
        }
        break;
    case al_wake:
        if (sleeping_kibbet* k = dude.get()) k->wake_up();
        play_effect(voice_a);
        break;
    case al_close:
        close();
        break;
    case al_room:
        w().goto_room("K1Title");
        break;
    default:
        break;
    }
}

void intro::on_user(int n) {
    if (n == ev_skip) skip();
}

// Clearing `can_skip` makes this work once, so further presses during the wait can't restart the
// alarm. Writing `al_room` also replaces a longer wait that `close()` may have set.
void intro::skip() {
    if (!can_skip) return;
    can_skip = false;
    w().audio().stop_all();
    menu::click();
    alarm[al_room] = intro_k1::title_after_skip;
}

void intro::close() {
    play_effect(spotlight_off_sound);
    // The motes are hidden, not destroyed: their alarms go on, but `on_draw` no longer shows them
    // while the light closes.
    for (dust* d : w().all<dust>())
        d->hide = true;
    for (spotlight_piece* p : w().all<spotlight>())
        p->start_closing();
    for (spotlight_piece* p : w().all<spotlight_bottom>())
        p->start_closing();
    alarm[al_room] = intro_k1::title_after_close;
}

void intro::on_step() {
    const rt::Input& in = w().input();
    bool touched = false;
    for (int i = 0; i < rt::touch_points; ++i)
        touched = touched || in.touch(i).pressed;
    if (touched || in.pad_pressed(global.pad(), menu::confirm_button()) || in.any_key_pressed()) skip();

    // The test is on the room's width, not its height: the hero goes well below the view first.
    if (sleeping_kibbet* k = dude.get(); k && k->y > w().room_width() / 2.0 + global.screen_height / 2) {
        k->destroy();
        // Emptying the reference makes the test above fail from now on, so `al_close` is armed
        // once.
        dude = {};
        alarm[al_close] = intro_k1::close_after_out;
    }
}

// --- the hero -------------------------------------------------------------------------------------------

void sleeping_kibbet::on_create() {
    sprite_index = rt::sprites().require(dark_look);
    w().create<big_snooze_z>(x + sprite_width() / 2 - 24, y + 24, -4);
    play_effect(snore_sound);
    alarm[al_snore] = snore_every;
}

// The state is read from the sprite, not from a flag: changing the look in `wake_up()` or `jump()`
// is what ends the sleep and the snores.
bool sleeping_kibbet::sleeping() const {
    return sprite_index == rt::sprites().find(dark_look) || sprite_index == rt::sprites().find(lit_look);
}
bool sleeping_kibbet::waking() const {
    return sprite_index == rt::sprites().find(wake_look);
}

void sleeping_kibbet::light_up() {
    show(rt::sprites().require(lit_look));
}

void sleeping_kibbet::wake_up() {
    show(rt::sprites().require(wake_look));
}

// Each z starts on a later image than the one before: 0, 4, 8, 12, 16, 20, then 22 for good. The
// alarm is set again even when he no longer sleeps; the later calls then do nothing but wait.
void sleeping_kibbet::snore() {
    if (sleeping()) {
        big_snooze_z* z = w().create<big_snooze_z>(x + sprite_width() / 2 - 24, y + 24, -4);
        z->image_index = z_count;
        z_count = std::min(z_count + 4, 22);
        play_effect(snore_sound);
    }
    alarm[al_snore] = snore_every;
}

void sleeping_kibbet::on_alarm(int n) {
    switch (n) {
    case al_snore:
        snore();
        break;
    case al_fall:
        fall = true;
        alarm[al_woosh] = 6;
        break;
    case al_woosh:
        play_effect(woosh_sound);
        break;
    default:
        break;
    }
}

// Sounds follow the animation's frame, not a timer. The test is `f >= at` because `image_index`
// may step past a whole number, and the flag per cue keeps it from sounding again on the frames
// after.
void sleeping_kibbet::on_step() {
    if (waking() && !jumped) {
        const double f = image_index;
        auto cue = [&](bool& done, int at, const rt::SoundName& s) {
            if (!done && f >= at) {
                done = true;
                play_effect(s);
            }
        };
        cue(blink_1, cue_blink_1, blink_sound);
        cue(blink_2, cue_blink_2, blink_sound_2);
        cue(yawned, cue_yawn, yawn_sound);
        cue(stretch, cue_stretch, stretch_sound);
        if (f >= cue_jump) jump();
    }
    // Speeds the fall up by 6 a frame to a limit of 128, both scaled by `stencyladjust`: 6, 12, 18
    // and so on, with the limit reached on the 22nd step.
    if (fall) vspeed = std::min(vspeed + 6 * global.stencyladjust, 128 * global.stencyladjust);
}

void sleeping_kibbet::jump() {
    jumped = true;
    w().audio().stop(stretch_sound);
    play_effect(jump_sound);
    // Measured before `show()` changes the sprite, since the width of the leap's art may differ.
    // The same half width serves for the vertical middle too.
    const double half = sprite_width() / 2;
    const double px = x + half - 8, py = y + half - 8;
    for (int side : {-1, 1}) {
        puff* p = spawn_puff_on_layer(px + 32 * side, py, "BackInstances", small_puff,
                                      {64.0 * side, -64, 18, rt::Ease::OutBack});
        if (p) p->depth = 0;
    }
    show(rt::sprites().require(jump_look));
    // The rise takes 18 frames and `al_fall` comes at 24, so he hangs at the top for 6 frames
    // before `on_step` starts to pull him down; the woosh follows 6 frames later.
    w().tweens().y_by(*this, -96, 18, rt::Ease::OutQuad);
    const double centre = x + half;
    // Motes to the right of his middle fly right, the others left, so the dust parts around the
    // leap.
    for (dust* d : w().all<dust>())
        d->scatter(d->x > centre);
    for (shadow* s : w().all<shadow>())
        s->shrink();
    alarm[al_fall] = 24;
}

// --- the light ------------------------------------------------------------------------------------------

void spotlight_piece::set_up(const char* opening, const char* on, const char* closing) {
    opening_ = rt::sprites().require(opening);
    on_ = rt::sprites().require(on);
    closing_ = rt::sprites().require(closing);
    show(opening_);
}

void spotlight_piece::start_closing() {
    show(closing_);
}

// The sprite shown is the state. The opening passes to "on" once, with the flash and the
// `opened()` hook; "on" matches neither branch and so lasts until `start_closing()`. A piece
// closed while still opening never reaches `opened()`.
void spotlight_piece::on_step() {
    if (sprite_index == opening_ && image_index >= 3) {
        flash_screen_at_depth(-3);
        show(on_);
        opened();
    } else if (sprite_index == closing_ && image_index >= 5) {
        destroy();
    }
}

void spotlight::on_create() {
    set_up(spotlight_open.name().c_str(), spotlight_on.name().c_str(), spotlight_close.name().c_str());
    play_effect(spotlight_sound);
}

// Runs after the flash, so the motes appear with the full beam. Without a scene or a hero there is
// nothing to place them by, and none are made.
void spotlight::opened() {
    const intro* scene = w().first<intro>();
    const sleeping_kibbet* k = scene ? scene->dude.get() : nullptr;
    if (!k) return;
    for (const auto& o : dust_offsets)
        w().create<dust>(k->x + o[0], k->y + o[1], -3);
}

void spotlight_bottom::on_create() {
    set_up(bottom_open.name().c_str(), bottom_on.name().c_str(), bottom_close.name().c_str());
    const intro* scene = w().first<intro>();
    if (sleeping_kibbet* k = scene ? scene->dude.get() : nullptr) {
        // Only the floor piece changes the hero's look, so the beam needs no call of its own for
        // it.
        k->light_up();
        w().create_on_layer<shadow>(k->x + 26, k->y + 132, "Instances");
    }
}

void shadow::shrink() {
    shrinking = true;
    show(rt::sprites().require(shadow_shrink));
}

// Frames count from 0, so the last of 8 is 7; the shadow goes on reaching it, before the animation
// can start over.
void shadow::on_step() {
    if (shrinking && image_index >= rt::sprites().get(sprite_index).frames - 1) destroy();
}

void big_snooze_z::on_create() {
    w().tweens().y_by(*this, -96, z_rise_frames, rt::Ease::Linear);
    // The same length as the rise, so the z vanishes as it reaches the top.
    alarm[0] = z_rise_frames;
}

void big_snooze_z::on_alarm(int n) {
    if (n == 0) destroy();
}

// --- the dust -------------------------------------------------------------------------------------------

void dust::on_create() {
    hide = false;
    hover_distance = 16;
    up = w().count<dust>() % 2 == 1; // toggled once per mote in existence, itself included
    alarm[al_hover] = 1;
    alarm[al_image] = 6;
}

void dust::scatter(bool right) {
    w().tweens().move_by(*this, right ? 96 : -96, -36, 36, rt::Ease::OutBack);
}

// Two alarms take turns to move the mote round a diamond. With `hover_distance` 16 and `up` set
// the legs are (-8, -8), (-8, 8), (8, 8) and (8, -8), which end where they began after 120 frames.
// `up` flips after the second leg, so a mote that starts with it clear goes round from the
// opposite corner.
void dust::on_alarm(int n) {
    const double half = hover_distance / 2;
    switch (n) {
    case al_hover:
        w().tweens().move_by(*this, up ? -half : half, up ? -half : half, 30, rt::Ease::InOutQuad);
        alarm[al_second_leg] = 30;
        break;
    case al_second_leg:
        w().tweens().move_by(*this, up ? -half : half, up ? half : -half, 30, rt::Ease::InOutQuad);
        up = !up;
        alarm[al_hover] = 30;
        break;
    case al_image: {
        distance_from_center = std::abs(x - global.screen_width / 2);
        const double steps[] = {200, 160, 120, 80};
        // The widest step is tested first and the loop stops at the first match, so a mote gets
        // fainter art the farther out it is. At a distance of 130 the tests for 200 and 160 fail
        // and 120 passes with i = 2, which gives "dust3"; at 80 or less it keeps its first sprite.
        for (int i = 0; i < 4; ++i)
            if (distance_from_center > steps[i]) {
                sprite_index = rt::sprites().require(dust_faint[3 - i]);
                break;
            }
        break;
    }
    default:
        break;
    }
}

void dust::on_draw(rt::Canvas& c) {
    if (!hide) draw_self(c);
}
