/*
 * Builds and resets the shared record and finds its dialog-read flags by name. The names come from
 * the boss table, where bosses with the same number share one flag, so the flags are indexed by
 * boss number and not by table position.
 */
#include "shell/global.h"

#include "shared/bosses.h"
#include "shared/console_modes.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"

Global::Global() : console_mode(console_phone), stencyladjust(speed_unit), stepadjust(step_unit) {}

Global global;

static_assert(Global::boss_flag_count == max_boss_number + 1, "a dialog-read flag for every boss number");

void Global::reset_defaults() {
    // Keeps the signed-in user and picture, which only a title sets.
    long long user = active_user;
    rt::SpriteId picture = spr_gamerpicture;
    *this = Global{};
    active_user = user;
    spr_gamerpicture = picture;
    // The lists are filled after the assignment above, which has just emptied them.
    no_stars_list = no_star_levels();
    stars_list.clear();
    hard_list.clear();
    best_times.assign(level_count, "10:00:00");
    best_times_h.assign(level_count, 0.0);
}

std::span<const std::string_view> Global::dialog_read_flag_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        // The outer loop puts the names in order of boss number, and the break keeps only the
        // first of several bosses sharing a number.
        for (int n = 1; n <= max_boss_number; ++n)
            for (const BossInfo& b : all_bosses())
                if (b.number == n) {
                    v.emplace_back(b.flag);
                    break;
                }
        v.emplace_back("momato_dialog_read");
        v.emplace_back("dolphin_dialog_read");
        return v;
    }();
    return names;
}

bool* Global::dialog_read_flag(std::string_view name) {
    if (name == "momato_dialog_read") return &momato_dialog_read;
    if (name == "dolphin_dialog_read") return &dolphin_dialog_read;
    for (const BossInfo& b : all_bosses())
        if (name == b.flag) return &boss_dialog_read[b.number];
    return nullptr;
}

void Global::clear_dialog_read_flags() {
    // The pointer needs no null check, because each listed name is one that dialog_read_flag looks
    // for.
    for (std::string_view name : dialog_read_flag_names())
        *dialog_read_flag(name) = false;
}
