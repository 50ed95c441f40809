#include "shell/global.h"

#include "shared/console_modes.h"
#include "shared/speed_units.h"

Global::Global() : console_mode(console_phone), stencyladjust(speed_unit), stepadjust(step_unit) {}

Global global;

void Global::reset_defaults() {
    // Keeps the signed-in user and picture, which only a title sets.
    long long user = active_user;
    rt::SpriteId picture = spr_gamerpicture;
    *this = Global{};
    active_user = user;
    spr_gamerpicture = picture;
    no_stars_list = {1, 2, 10, 20, 30, 40, 50};
    stars_list.clear();
    hard_list.clear();
    best_times.assign(level_count, "10:00:00");
    best_times_h.assign(level_count, 0.0);
}

void Global::clear_dialog_read_flags() {
    for (bool* f :
         {&boss1_dialog_read, &boss2_dialog_read, &boss3_dialog_read, &boss4_dialog_read, &boss5_dialog_read,
          &boss6_dialog_read, &boss7_dialog_read, &boss8_dialog_read, &boss9_dialog_read, &boss10_dialog_read,
          &boss11_dialog_read, &boss12_dialog_read, &boss13_dialog_read, &boss14_dialog_read,
          &boss15_dialog_read, &momato_dialog_read, &dolphin_dialog_read})
        *f = false;
}
