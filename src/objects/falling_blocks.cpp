/*
 * Makes blocks and spikes drop onto the ground found below them at creation. Each scans its
 * columns downwards, fills them with sensors and keeps the deepest row count as the height, from
 * which the drop's length and time are worked out later. A touched sensor or a hero standing on
 * top calls the shared trigger; its alarm starts the drop, a y tween whose end calls the landing.
 * The shake, fall and done flags mark these stages and keep a second trigger out. A block stays on
 * solid ground or sinks into quicksand, while a spike breaks.
 */
#include "objects/falling_blocks.h"

#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "shared/quicksand_area.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SoundName break_sound("break");
const rt::SoundName big_thud_sound("big_thud");
const rt::SoundName spike_break_sound("spike_break");
const rt::SpriteName dirt_puff_sprite("puff_dirt");
const rt::SpriteName ember_puff_sprite("ember");
const rt::SpriteName small_puff_sprite("puff_small");

bool solid(double px, double py) {
    return rt::world().tile_at_pixel("Collisions", px, py) != 0;
}

} // namespace

RT_TYPE(falling_blocks, falling_base) {
    t.sprite("falling_block");
}
RT_TYPE(falling_spike, falling_base) {
    t.sprite("falling_spike");
}
RT_TYPE(falling_block_sensor, rt::Entity) {
    t.sprite("falling_block_sensor");
}
RT_TYPE(falling_spike_sensor, falling_block_sensor) {
    t.sprite("falling_block_sensor");
}

void falling_base::trigger_fall() {
    // Several sensors and the step can call this in one frame; the three flags let only the first
    // call through, and done keeps a landed block from falling again.
    if (shake || fall || done) return;
    // Only spikes hold still after a game over; a block can still be triggered.
    if (is<falling_spike>() && global.gameover) return;
    shake = true;
    play_effect(break_sound);
    // The sensors have done their work once the shake starts. The one being touched is among them,
    // so a caller must not use it after this.
    for (auto& s : sensor_list)
        if (rt::Entity* e = s.get()) e->destroy();
    sensor_list.clear();
    alarm[al_drop] = 60;
}

void falling_base::on_user(int n) {
    if (n == ev_trigger_fall)
        trigger_fall();
    else if (n == ev_remove)
        destroy();
}

void falling_base::on_draw(rt::Canvas& c) {
    if (!shake) {
        draw_self(c);
        return;
    }
    level_effects::draw_flashing(*this, c, false, level_effects::jitter(*this, 0),
                                 level_effects::jitter(*this, 1));
}

// --- falling block -----------------------------------------------------------------------------------

void falling_blocks::on_create() {
    auto& w = rt::world();
    const rt::Box b = box();
    // Box edges are inclusive, hence the 1: left 0 and right 63 make 64 px, or two columns.
    const double width = b.right - b.left + 1;
    for (int c = 0; c < width / 32; ++c) {
        int r = 1;
        for (;; ++r) {
            const double row_y = b.top + 32.0 * r;
            bool last = false;
            // Quicksand level with this row and under this block ends the column after the row.
            for (quicksand_area* q : w.all<quicksand_area>()) {
                const rt::Box qb = q->box();
                const double centre = qb.valid() ? (qb.left + qb.right + 1) / 2.0 : q->x;
                // The row is rounded to the 32 px grid before the exact comparison, so a box top
                // that lies off the grid still matches: 130 / 32 rounds to 4, which gives 128.
                if (q->y == std::round(row_y / 32) * 32 && centre > x && centre < x + width) {
                    on_quicksand = true;
                    quicksand_y = q->y;
                    last = true;
                }
            }
            // The block's right edge is tested for every column, so ground under that edge stops
            // them all. r is then the first solid row: with ground in row 3 there are sensors in
            // rows 1 and 2.
            if (solid(b.left + 32.0 * c, row_y) || solid(b.right, row_y)) break;
            auto* s = w.create_on_layer<falling_block_sensor>(x + 32.0 * c, y + 32.0 * r, "FrontTop");
            s->block = this;
            sensor_list.push_back(s);
            if (last) {
                // The quicksand row counts as one to fall through. With quicksand at row 3, r ends
                // as 4 and the block's bottom comes to rest one row below the surface.
                ++r;
                break;
            }
        }
        // The whole block falls as far as its deepest column allows.
        height = std::max(height, r);
    }
    alarm[al_sink_puffs] = 18;
}

void falling_blocks::on_step() {
    rt::Entity* k = current_hero();
    if (!k) return;
    // The box moved up by one pixel meets a hero who stands on the block without overlapping it.
    if (!fall && k->box().overlaps(box(0, -1))) trigger_fall();
    // Falling, it crushes a hero beside or under it, but not one riding it down.
    if (fall && k->box().overlaps(box()) && k->bbox_top() > y) kill_hero(*k);
}

void falling_blocks::on_alarm(int n) {
    if (n == al_drop) {
        drop();
    } else if (n == al_fall_over) {
        // fall stays set for six frames after landing, so the crush test in on_step goes on for
        // that long.
        fall = false;
    } else if (n == al_sink_puffs) {
        // This alarm repeats every 18 frames from creation on, but throws puffs only once the
        // block sinks.
        if (sink) {
            const double moves[3][2] = {{-32, -32}, {0, -32}, {32, -32}};
            level_effects::bottom_puffs(
                *this, world_or_plain(global.stage_type).embers ? ember_puff_sprite : dirt_puff_sprite,
                quicksand_y - 8, moves);
        }
        alarm[al_sink_puffs] = 18;
    }
}

void falling_blocks::drop() {
    shake = false;
    fall = true;
    const double h = sprite_height();
    rt::TweenSpec s;
    s.kind = rt::TweenKind::Y;
    s.curve = rt::Ease::InQuad;
    // The rows are counted from the top of the block, so its own height comes off the way but not
    // off the time. With height 4 and a 32 px block it falls 128 - 32 = 96 px in 19.2 frames.
    s.frames = height * 4.8;
    s.relative = true;
    s.to1 = 32.0 * height - h;
    s.on_end = [this] { land(); };
    rt::world().tweens().start(*this, s);
}

void falling_blocks::land() {
    done = true;
    if (!on_quicksand) {
        // Puts the block exactly on the grid after the tween: 129.6 becomes 128.
        y = std::round(y / 32) * 32;
    } else {
        // Down into the quicksand, a tenth of a second per pixel of its height, and gone.
        sink = true;
        const double h = sprite_height();
        rt::TweenSpec s;
        s.kind = rt::TweenKind::Y;
        s.curve = rt::Ease::InOutQuad;
        s.frames = h * 6;
        s.relative = true;
        s.to1 = h;
        s.on_end = [this] { destroy(); };
        rt::world().tweens().start(*this, s);
    }
    shake_camera(0.8);
    play_effect(big_thud_sound);
    level_effects::sided_rumble("Big Thud", x);
    const double moves[3][2] = {{-32, -32}, {0, -32}, {32, -32}};
    level_effects::bottom_puffs(*this, std::string(), bbox_bottom() + 1 - 8, moves); // the plain puff
    alarm[al_fall_over] = 6;
}

// --- falling spike -----------------------------------------------------------------------------------

void falling_spike::on_create() {
    auto& w = rt::world();
    const rt::Box b = box();
    const double width = b.right - b.left + 1;
    // A column of sensors for every one of its 32-px columns, each column 16 px right of the one before.
    for (int c = 0; c < width / 32; ++c) {
        int r = 1;
        // Only a solid tile ends a column here, and quicksand is not looked at, so each column
        // needs ground somewhere below it.
        while (!solid(b.left + 32.0 * c, b.top + 32.0 * r)) {
            auto* s = w.create_on_layer<falling_spike_sensor>(x + 16.0 * c, y + 32.0 * r, "FrontTop");
            s->block = this;
            sensor_list.push_back(s);
            ++r;
        }
        height = std::max(height, r);
    }
}

void falling_spike::on_step() {
    rt::Entity* k = current_hero();
    if (!k) return;
    if (fall) {
        if (k->box().overlaps(box())) kill_hero(*k);
    } else if (k->box().overlaps(box(0, -1))) {
        trigger_fall();
    }
}

void falling_spike::on_alarm(int n) {
    if (n == al_drop) drop();
}

void falling_spike::drop() {
    shake = false;
    fall = true;
    rt::TweenSpec s;
    s.kind = rt::TweenKind::Y;
    s.curve = rt::Ease::InQuad;
    // One row more time than way: with height 4 it falls 128 px in 24 frames, where a block of
    // that height takes 19.2. Its own height is not taken off the way.
    s.frames = (height + 1) * 4.8;
    s.relative = true;
    s.to1 = 32.0 * height; // it ends inside the ground
    s.on_end = [this] { land(); };
    rt::world().tweens().start(*this, s);
}

void falling_spike::land() {
    done = true;
    fall = false;
    shake_camera(0.8);
    play_effect(spike_break_sound);
    level_effects::sided_rumble("Spike", x);
    const double moves[3][2] = {{0, -32}, {-32, -32}, {32, -32}};
    level_effects::bottom_puffs(*this, small_puff_sprite, bbox_bottom() + 1 - 8, moves);
    // Removal goes through the user event and comes last, since the rumble and the puffs still
    // read the spike's position.
    user_event(ev_remove);
}

// --- the hero's contact: a sensor triggers its block -------------------------------------------------

namespace {
void touch_sensor(kibbet&, rt::Entity& other) {
    // The cast holds because the contact below is registered for this sensor type. The block may
    // be gone, and trigger_fall destroys the sensor itself, so nothing may touch it afterwards.
    if (falling_base* b = static_cast<falling_block_sensor&>(other).block.get()) b->trigger_fall();
}
const kibbet_contact contact_falling_block_sensor = kibbet_contact::with<falling_block_sensor>(&touch_sensor);
} // namespace
