/*
 * Names the eight pause menu types as file-local objects and hands them out through one array of
 * pointers.
 */
#include "shared/pause_menu_types.h"

namespace {
const rt::LateType pause_menu_type("pause_menu");
const rt::LateType pause_menu_inner_type("pause_menu_inner");
const rt::LateType home_button_type("home_button");
const rt::LateType restart_button_type("restart_button");
const rt::LateType resume_button_type("resume_button");
const rt::LateType sound_button_type("sound_button");
const rt::LateType music_button_type("music_button");
const rt::LateType rumble_button_type("rumble_button");
} // namespace

// The count 8 is repeated in the header; a smaller list here would leave null pointers at the end.
const std::array<const rt::LateType*, 8> pause_menu_types = {
    &pause_menu_type,    &pause_menu_inner_type, &home_button_type,  &restart_button_type,
    &resume_button_type, &sound_button_type,     &music_button_type, &rumble_button_type};
