#include "level/world_effects.h"

#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

RT_TYPE(heat_shader, rt::Entity) {}
RT_TYPE(space_planets, rt::Entity) {
    t.sprite("space_planets");
}
RT_TYPE(bus_crashed, rt::Entity) {
    t.sprite("bus_crashed");
}

namespace {
constexpr double haze_strength = 2.0; // px of sideways shimmer at the crest of a wave
}

// --- heat haze ---------------------------------------------------------------------------------------------

void heat_shader::on_create() {
    // First in the GUI pass: the haze bends the level picture, and the screen displays stay crisp over it.
    depth = 1e6;
}

void heat_shader::on_step() {
    if (up && poo >= 50000)
        up = false;
    else if (!up && poo <= 0)
        up = true;
    if (up) {
        if (poo_speed < 20) poo_speed += 1;
    } else if (poo_speed > -20) {
        poo_speed -= 1;
    }
    poo += poo_speed;
}

void heat_shader::on_draw(rt::Canvas&) {}

void heat_shader::on_draw_gui(rt::Canvas& c) {
    // Redraws the picture rendered so far through the wave, anchored to the level by the view's height.
    c.set_linear_filter(smooth_scaling());
    const double offset = global.screen_height > 0 ? global.cameray / global.screen_height : 0;
    c.apply_heat_haze(poo, haze_strength, offset);
    c.set_linear_filter(false);
}

// --- planets backdrop --------------------------------------------------------------------------------------

void space_planets::on_end_step() {
    x = global.camerax + global.screen_width / 2;
    y = global.cameray + global.screen_height / 2;
}

// --- crashed bus -------------------------------------------------------------------------------------------

void bus_crashed::on_create() {
    alarm[0] = 18;
}

void bus_crashed::on_alarm(int n) {
    if (n != 0) return;
    const int r = rt::world().random().irandom_range(256, 296);
    spawn_puff(x + r, y + 44, depth + 1, "puff_smoke2", PuffMove{0, -64, 18, rt::Ease::OutBack});
    alarm[0] = 6;
}
