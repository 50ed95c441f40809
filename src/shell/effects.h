#pragma once
// Spawning the one-shot effects that every subsystem uses. Each creates the effect (its create handler
// has run when these return) and applies what the creator chooses; the caller may still set more on the
// returned entity in the same frame. Every effect removes itself.
#include "runtime/tween.h"
#include "shell/bubble.h"
#include "shell/leaf.h"
#include "shell/puff.h"
#include "shell/snooze_z.h"
#include "shell/snow_flake.h"
#include "shell/white_flash.h"

#include <string>

// An outward move of a puff: by (dx, dy) over `frames` along `curve`. A zero move starts no tween.
struct PuffMove {
    double dx = 0, dy = 0;
    double frames = 18;
    rt::Ease curve = rt::Ease::OutBack;
};

// A puff at (x, y) at a depth, with its image ("puff_small", "puff_dirt", "puff_smoke_big", ...).
puff* spawn_puff(double x, double y, double depth, const std::string& sprite, PuffMove move = {});
// A puff on a layer ("Instances" as a rule; "CameraBounds" or "BackInstances" for a few).
puff* spawn_puff_on_layer(double x, double y, const std::string& layer, const std::string& sprite,
                          PuffMove move = {});

// A white flash over the view: on a layer ("FrontTop") at (0, 0), or at a depth (-3).
white_flash* flash_screen(const std::string& layer = "FrontTop");
white_flash* flash_screen_at_depth(double depth = -3);

// A rising bubble at the creator's depth (or one in front). The caller may set its vspeed afterwards.
bubble* spawn_bubble(double x, double y, double depth);

// A sleep Z above a sleeper, at depth -4 as a rule.
snooze_z* spawn_snooze_z(double x, double y, double depth = -4);

// A snow flake on a layer ("FrontTop" in levels, "FrontInstances" on maps).
snow_flake* spawn_snow_flake(double x, double y, const std::string& layer);

// A leaf (or ember) on layer "Instances".
leaf* spawn_leaf(double x, double y, const std::string& layer = "Instances");
