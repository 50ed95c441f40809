#pragma once
// The platform modes that `console_mode` holds, fixed by the loading scene for the whole run.

inline constexpr int console_xbox = 0;        // user sign-in, account picker, gamer picture, suspend pauses
inline constexpr int console_playstation = 1; // its button glyphs and help-sign pictures
inline constexpr int console_switch = 2;      // confirm and back swapped, save commit, a controller per pad
inline constexpr int console_store = 4;       // desktop store build: store update every frame, keys or pad
inline constexpr int console_phone = 6;       // touch, on-screen pause button, steering hint (this build)
inline constexpr int console_switch_ini = 20; // Switch with the settings file written directly
