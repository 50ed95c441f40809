/*
 * Picks the sign pictures for the platform and input device, and switches the signs on when the
 * hero emerges. Each sign builds a picture name from its number, a suffix and the art set, and
 * settles its dark picture at creation. The emergence listener starts the overlays and, where the
 * room asks for it, calls light(), which sets go on the desktop; from then on on_step follows
 * keyboard_mode.
 */
#include "level/help_signs.h"

#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/rooms.h"
#include "shell/global.h"

#include <cmath>

namespace {
const rt::SpriteName help_sign_overlay_turn_on_sprite("help_sign_overlay_turn_on");
} // namespace

RT_TYPE(help_sign_overlay, rt::Entity) {
    t.sprite("help_sign_overlay");
}
RT_TYPE(help_sign_1, help_sign) {
    t.sprite("help_sign_1_off");
}
RT_TYPE(help_sign_2, help_sign) {
    t.sprite("help_sign_2_off");
}
RT_TYPE(help_sign_3, help_sign) {
    t.sprite("help_sign_3_off");
}

namespace {
bool desktop() {
    return global.console_mode == console_store;
}
} // namespace

// --- overlay -----------------------------------------------------------------------------------------------

void help_sign_overlay::on_user(int n) {
    if (n != 0) return;
    sprite_index = rt::sprites().require(help_sign_overlay_turn_on_sprite);
    image_index = 0;
    image_speed = 1;
}

void help_sign_overlay::on_step() {
    // Once switched on it plays to its last frame and vanishes.
    if (sprite_index == rt::no_sprite || sprite_index != rt::sprites().find(help_sign_overlay_turn_on_sprite))
        return;
    // A position between frames counts as the frame below it: with 8 frames, 7.2 gives 7, the last
    // one, and the overlay goes.
    if (std::floor(image_index) >= image_number() - 1) destroy();
}

// --- signs -------------------------------------------------------------------------------------------------

std::string help_sign::picture(const std::string& suffix) const {
    // Sign 2 with "_off_xb" in the k3 set gives "help_sign_2_off_xb_k3": the art set's ending
    // comes last.
    return "help_sign_" + std::to_string(sign_number()) + suffix + (k3_set ? "_k3" : "");
}

void help_sign::show(const std::string& name) {
    rt::Entity::show(rt::sprites().require(name));
}

void help_sign::on_create() {
    // k3_set has to be set before the platform choice below, as picture() reads it. The plain dark
    // picture shown here is the one that stays where that choice changes nothing, as for sign 1 on
    // Xbox.
    if (room_rules().tutorial_signs_k3) {
        k3_set = true;
        show(picture("_off"));
    }
    auto* overlay = rt::world().create_on_layer<help_sign_overlay>(x, y, "BackInstances");
    overlay->depth = depth - 1;

    // The dark picture for the platform (sign 1 has no console-specific pad picture).
    const bool first = sign_number() == 1;
    if (global.mobile)
        show(picture("_mob_off"));
    else if (global.console_mode == console_xbox) {
        if (!first) show(picture("_off_xb"));
    } else if (global.console_mode == console_playstation) {
        if (!first) show(picture("_off_ps"));
    } else if (desktop() && global.keyboard_mode)
        show(picture("_keyboard_off"));
    else if (desktop())
        show(picture(first ? "_off" : "_off_xb"));
    go = false;
}

void help_sign::light() {
    const bool first = sign_number() == 1;
    if (global.mobile)
        show(picture("_mob"));
    else if (global.console_mode == console_xbox || (desktop() && !global.keyboard_mode))
        show(picture(first ? "" : "_xb"));
    else if (global.console_mode == console_playstation)
        show(picture(first ? "" : "_ps"));
    else if (desktop())
        show(picture("_keyboard"));
    else
        show(picture(""));
    if (desktop()) go = true;
}

void help_sign::on_step() {
    if (!desktop() || !go) return;
    if (global.keyboard_mode)
        show(picture("_keyboard"));
    else
        show(picture(sign_number() == 1 ? "" : "_xb"));
}

void help_signs_on_emerge() {
    for (help_sign_overlay* o : rt::world().all<help_sign_overlay>().to_vector())
        o->user_event(0);
    // The overlays are already switched on here, so they play out and vanish even where the signs
    // stay dark.
    if (!room_rules().signs_lit_at_emergence) return;
    // The signs are lit type by type, so a further sign type needs its own loop here.
    for (help_sign* s : rt::world().all<help_sign_1>().to_vector())
        s->light();
    for (help_sign* s : rt::world().all<help_sign_2>().to_vector())
        s->light();
    for (help_sign* s : rt::world().all<help_sign_3>().to_vector())
        s->light();
}

namespace {
// Building this object at start-up ties the function to the emergence; nothing else here calls it.
const kibbet_emergence_listener signs_light_up(&help_signs_on_emerge);
} // namespace
