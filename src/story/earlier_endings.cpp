/*
 * Runs the closing act of two endings: one shared routine performs the five steps, and the alarms
 * of the actor that owns the sequence call it in order. The burglar starts the chain itself at its
 * first landing and uses alarms 0 to 4; the helicopter maps alarms 3 to 7 onto the same steps. In
 * both, each alarm arms the next one from the gap table, so a break in the chain would leave the
 * ending short of the title. The burglar gets no gravity here until another actor sets its
 * `end_bit`.
 */
#include "story/earlier_endings.h"

#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_heroes.h"
#include "story/earlier_parade.h"
#include "story/ending_k4.h"
#include "story/story_scenes.h"

#include <cmath>

RT_TYPE(ending_exit_baby_k2, rt::Entity) {}
RT_TYPE(ending_burgurgular, rt::Entity) {
    t.sprite("ending_burgurgular");
}
RT_TYPE(helicopter, rt::Entity) {
    t.sprite("helicopter");
}

void ending_exit_baby_k2::on_step() {
    if (!running) {
        story::prop_fall(*this);
        // Tests where the next move would put it, so it snaps to the line instead of sinking below
        // it for a frame.
        if (y + vspeed > ground_y) {
            y = ground_y;
            vspeed = 0;
            running = true;
            // Its middle against the view's middle: with the view at 1000 and 640 wide, a child
            // whose middle is at 1300 is left of 1320 and runs left.
            const bool left = x + sprite_width() / 2 < global.camerax + global.screen_width / 2;
            hspeed = (left ? -70 : 70) * global.stencyladjust;
        }
    }
    // The left limit is x = 0 of the room, while the right limit follows the view.
    if (running && (x < 0 || x > global.camerax + global.screen_width)) destroy();
}

// --- the end sequence
// ---------------------------------------------------------------------------------------

namespace {
const rt::SpriteName end_e("end_letter_e");
const rt::SpriteName end_n("end_letter_n");
const rt::SpriteName end_d("end_letter_d");
const rt::SpriteName burglar_landing("ending_burgurgular_land");
const rt::SpriteName burglar_walking("ending_burgurgular_walk");
const rt::SpriteName sign_spin("sign_spin");
const rt::SoundName big_thud("big_thud");
const rt::SoundName pop_sound("pop");
const rt::SoundName helicopter_sound("helicopter");
const rt::LateType ending_camera_k2_type("ending_camera_k2");

rt::World& w() {
    return rt::world();
}

void drop_word_letter(const std::string& image, double depth) {
    auto* e =
        w().create<end_letter>(global.camerax + global.screen_width / 2 - 50, global.cameray - 48, depth);
    e->sprite_index = rt::sprites().require(image);
    w().tweens().y_to(*e, global.cameray + global.screen_height / 2 - 48, 60, rt::Ease::OutBack);
}

// The burglar's alarm numbers equal the step numbers. The helicopter's steps take alarms 3 to 7,
// so its other alarms must stay outside that range, as 0, 2 and 10 do.
enum BurglarAlarm { al_end = 0 }; // alarms 0 to 4: the end sequence
enum HelicopterAlarm { al_hover_leg = 0, al_start_hover = 2, al_end_sequence = 3, al_gain = 10 };
} // namespace

void endings::run_end_sequence(int step, bool stop_sound) {
    const double h = global.screen_height;
    switch (step) {
    case 0:
        drop_word_letter(end_e, 0);
        break;
    case 1:
        drop_word_letter(end_n, -3);
        break;
    case 2:
        drop_word_letter(end_d, -3);
        break;
    case 3: {
        // Each bar travels half the view's height. With h = 360 the top one goes from 185 above
        // the view's top to 5 above it, and the bottom one from 360 below the top to 180. Depth -5
        // puts them in front of the letters at 0 and -3.
        auto* top = w().create<letterbox>(global.camerax - 5, global.cameray - 5 - h / 2, -5);
        auto* bottom = w().create<letterbox>(global.camerax - 5, global.cameray + h, -5);
        w().tweens().y_by(*top, h / 2, 24, rt::Ease::InOutQuad);
        w().tweens().y_by(*bottom, -h / 2, 24, rt::Ease::InOutQuad);
        break;
    }
    default:
        if (stop_sound) w().audio().stop_all();
        w().goto_room("Title");
        break;
    }
}

// --- the burglar
// ----------------------------------------------------------------------------------------------

void ending_burgurgular::on_create() {
    turning_speed = w().random().irandom_range(-50, 50);
    ground = 9815;
    gravity_speed = 40 * global.stencyladjust;
    sign = w().first<::sign>();
}

void ending_burgurgular::on_step() {
    image_angle = image_angle + turning_speed * story::spin_factor;
    ground = x > step_x ? 9825 : 9815;
    // Crossing the step clears `landed` once, so gravity and the ground test below work again for
    // the 10 px drop.
    if (!passed_step && x > step_x) {
        passed_step = true;
        landed = false; // it settles onto the lower ground
    }
    if (end_bit && !landed)
        vspeed = std::min(vspeed + 2 * global.stencyladjust * global.stepadjust, gravity_speed);
    if (!landed && y > ground) {
        y = ground;
        vspeed = 0;
        landed = on_ground = true;
        // The second landing, after the step, only settles it: replaying this block would restart
        // the landing image and the end sequence.
        if (!thudded) {
            thudded = true;
            play_effect(big_thud);
            // The camera's type and its field are both looked up by name; if either is not found
            // there is just no shake.
            if (const rt::TypeInfo* t = ending_camera_k2_type.find())
                for (rt::Entity* c : w().all(*t))
                    if (const rt::FieldDecl* f = c->type().field("shakeValue")) f->set(*c, 1.1);
            sprite_index = rt::sprites().require(burglar_landing);
            image_index = 0;
            image_speed = 1;
            // E drops 258 frames after the thud, and the gaps then add up to 360, so the title
            // comes 618 frames after it.
            alarm[al_end] = 258;
        }
    }
    if (sprite_index == rt::sprites().require(burglar_landing)) {
        // `image_index` stays at or above 41 for several frames, so `popped` keeps the sound to
        // one.
        if (!popped && image_index >= 41) {
            popped = true;
            play_effect(pop_sound);
        }
        if (image_index >= image_number() - 1) {
            sprite_index = rt::sprites().require(burglar_walking);
            hspeed = 30 * global.stencyladjust;
        }
    }
    if (sign && x + sprite_width() / 2 > sign->x + sign->sprite_width() / 2)
        sign->sprite_index = rt::sprites().require(sign_spin);
}

void ending_burgurgular::on_alarm(int n) {
    if (n < 0 || n >= endings::end_sequence_steps) return;
    endings::run_end_sequence(n, false);
    if (n + 1 < endings::end_sequence_steps) alarm[n + 1] = endings::end_sequence_gap[n + 1];
}

// --- the helicopter
// -------------------------------------------------------------------------------------------

void helicopter::on_create() {
    // Its loop starts silent; with sound off it never starts, and its gain stays at zero.
    if (!global.sound_disabled) loop_effect(helicopter_sound, 0);
    alarm[al_hover_leg] = 6;
    alarm[al_gain] = 6;
}

void helicopter::on_alarm(int n) {
    switch (n) {
    case al_hover_leg:
        if (hover) {
            w().tweens().y_by(*this, up ? -hover_distance : hover_distance, 42, rt::Ease::InOutQuad);
            up = !up;
        }
        // A leg takes 42 of these 48 frames, which leaves a rest of 6 before it turns. The alarm
        // also runs before `hover` is set, but moves nothing.
        alarm[al_hover_leg] = 48;
        break;
    case al_start_hover:
        hover = true;
        break;
    case al_gain:
        if (!global.sound_disabled) {
            // The gain depends on the vertical distance alone: 0.5 level with the view's centre,
            // 0.25 at 250 px, and 0 from 500 px on.
            const double d = std::abs(y + sprite_height() / 2 - (global.cameray + global.screen_height / 2));
            w().audio().set_gain(helicopter_sound, std::max(0.0, 100 - 0.2 * d) * 0.005);
        }
        alarm[al_gain] = 6;
        break;
    default:
        // Alarms 3 to 7: the end sequence.
        if (n >= al_end_sequence && n < al_end_sequence + endings::end_sequence_steps) {
            // Alarm 5, for example, is step 2: it drops D and arms alarm 6 with the 246 frames
            // before the bars.
            const int step = n - al_end_sequence;
            endings::run_end_sequence(step, true);
            if (step + 1 < endings::end_sequence_steps) alarm[n + 1] = endings::end_sequence_gap[step + 1];
        }
        break;
    }
}

void helicopter::on_destroy() {
    w().audio().stop(helicopter_sound);
}
