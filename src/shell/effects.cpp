/*
 * Creates the short-lived effects and gives each its motion and its end. A spawn function creates
 * the entity, whose on_create sets speeds, images or alarms, and only then applies the caller's
 * choices. From there the effect runs on its own step and alarm handlers until it destroys itself.
 * Snow flakes also read a wind speed from one replaceable source function. leaf_generator is
 * different: it stays and keeps spawning leaves.
 */
#include "shell/effects.h"

#include "runtime/names.h"
#include "runtime/world.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "shell/global.h"

#include <cmath>

namespace {
const rt::SpriteName ember_sprite("ember");
const rt::SpriteName leaf_sprite("leaf");
const rt::SpriteName snow_flake2_sprite("snow_flake2");
} // namespace

RT_TYPE(puff, rt::Entity) {
    t.sprite("puff");
}
RT_TYPE(white_flash, rt::Entity) {
    t.sprite("white_flash");
}
RT_TYPE(bubble, rt::Entity) {
    t.sprite("bubble");
}
RT_TYPE(snooze_z, rt::Entity) {
    t.sprite("snooze_z");
}
RT_TYPE(snow_flake, rt::Entity) {
    t.sprite("snow_flake");
}
RT_TYPE(leaf, rt::Entity) {
    t.sprite("leaf");
}
RT_TYPE(leaf_generator, rt::Entity) {}

namespace {
double k() {
    return global.stencyladjust;
}

// A small margin keeps summed fractional rates from missing the last frame.
bool at_last_frame(const rt::Entity& e) {
    return e.image_index >= e.image_number() - 1 - 1e-9;
}

void apply_move(rt::Entity& e, const PuffMove& m) {
    if (m.dx == 0 && m.dy == 0) return;
    rt::world().tweens().move_to(e, e.x + m.dx, e.y + m.dy, m.frames, m.curve);
}

// Held inside a function so that it exists on first use, even from another file's static
// initialiser. It starts empty, which current_snow_speed reports as no value.
std::function<std::optional<double>()>& snow_source() {
    static std::function<std::optional<double>()> source;
    return source;
}
} // namespace

// --- puff ----------------------------------------------------------------------------------------------

void puff::on_step() {
    // Its life is its animation, whatever its tween.
    if (at_last_frame(*this)) destroy();
}

puff* spawn_puff(double x, double y, double depth, const std::string& sprite, PuffMove move) {
    auto* p = rt::world().create<puff>(x, y, depth);
    // The create handler has already run, so this replaces its image; an empty name keeps the
    // registered one.
    if (!sprite.empty()) p->sprite_index = rt::sprites().require(sprite);
    apply_move(*p, move);
    return p;
}

puff* spawn_puff_on_layer(double x, double y, const std::string& layer, const std::string& sprite,
                          PuffMove move) {
    auto* p = rt::world().create_on_layer<puff>(x, y, layer);
    if (!sprite.empty()) p->sprite_index = rt::sprites().require(sprite);
    apply_move(*p, move);
    return p;
}

// --- white flash ---------------------------------------------------------------------------------------

void white_flash::on_create() {
    image_alpha = 1;
    image_blend = rt::colour::white;
    if (sprite_index != rt::no_sprite) {
        const rt::Sprite& s = rt::sprites().get(sprite_index);
        // The image is 10 px larger than the view each way and on_end_step shifts it by 5, which
        // leaves 5 px spare on every side: a 960 by 540 view gets 970 by 550.
        image_xscale = (global.screen_width + 10) / s.width;
        image_yscale = (global.screen_height + 10) / s.height;
    }
    // Moves it to the view at once, instead of leaving it at the creator's (0, 0) until the first
    // end step.
    on_end_step();
}

void white_flash::on_step() {
    image_alpha -= 0.04;
    // The margin absorbs the rounding left by repeated subtraction, which could otherwise cost one
    // more step.
    if (image_alpha <= 1e-9) destroy(); // 25 steps from full white
}

void white_flash::on_end_step() {
    x = global.camerax - 5;
    y = global.cameray - 5;
}

white_flash* flash_screen(const std::string& layer) {
    return rt::world().create_on_layer<white_flash>(0, 0, layer);
}

white_flash* flash_screen_at_depth(double depth) {
    return rt::world().create<white_flash>(0, 0, depth);
}

// --- bubble --------------------------------------------------------------------------------------------

void bubble::on_create() {
    vspeed = -6 * k();
}

void bubble::on_step() {
    if (sprite_index != rt::no_sprite && at_last_frame(*this)) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
    const double top = global.cameray, bottom = global.cameray + global.screen_height;
    if (y < top - 100 || y > bottom + 100) {
        destroy();
        return;
    }
    // Gains 0.1 speed units of upward speed a step until it reaches 20, about 140 steps from the
    // initial 6. A faster rise set by the caller is left as it is.
    if (vspeed > -20 * k()) vspeed -= 0.1 * k();
}

bubble* spawn_bubble(double x, double y, double depth) {
    return rt::world().create<bubble>(x, y, depth);
}

// --- sleep Z -------------------------------------------------------------------------------------------

void snooze_z::on_create() {
    rt::world().tweens().y_by(*this, -24, 120, rt::Ease::OutBack);
    // Ends it at frame 54, while the 120-frame rise is still under way.
    alarm[0] = 54;
}

void snooze_z::on_alarm(int n) {
    if (n == 0) destroy();
}

snooze_z* spawn_snooze_z(double x, double y, double depth) {
    return rt::world().create<snooze_z>(x, y, depth);
}

// --- snow flake ----------------------------------------------------------------------------------------

void set_snow_speed_source(std::function<std::optional<double>()> source) {
    snow_source() = std::move(source);
}

std::optional<double> current_snow_speed() {
    if (!snow_source()) return std::nullopt;
    return snow_source()();
}

void snow_flake::on_create() {
    auto& r = rt::world().random();
    vspeed = 3.2 * k();
    // Gives 0.32, 0.36 or 0.4, so flakes in the same wind drift at slightly different speeds.
    speed_multiplier = r.irandom_range(8, 10) / 10.0 * 0.4;
    if (r.irandom_range(0, 1) == 1) sprite_index = rt::sprites().require(snow_flake2_sprite);
    alarm[0] = 60;
}

// Takes the wind once, 60 frames after creation. The alarm is not set again, so later changes of
// wind do not reach this flake; with no value, hspeed stays as it was.
void snow_flake::on_alarm(int n) {
    if (n != 0) return;
    if (room_rules().windless_snow) return;
    if (auto wind = current_snow_speed()) hspeed = *wind * speed_multiplier;
}

void snow_flake::on_step() {
    auto& w = rt::world();
    const bool outside = x < 0 || x > w.room_width() || y < 0 || y > w.room_height();
    // Flakes start above the room and fall in; only those that left it below its top go.
    if (outside && y >= 0) destroy();
}

snow_flake* spawn_snow_flake(double x, double y, const std::string& layer) {
    return rt::world().create_on_layer<snow_flake>(x, y, layer);
}

// --- leaf ----------------------------------------------------------------------------------------------

enum { leaf_can_destroy = 0, leaf_sway = 1, leaf_turn = 2, leaf_below_view = 3 };

void leaf::on_create() {
    auto& w = rt::world();
    auto& r = w.random();
    down = r.irandom_range(0, 1) == 1;
    canDestroy = false;
    alarm[leaf_can_destroy] = 2;
    if (world_or_plain(global.stage_type).leaves) {
        sprite_index = rt::sprites().require(leaf_sprite);
        vspeed = r.irandom_range(4, 9) * k();
    }
    // Tested after the leaves, so embers win where both apply. With neither, the registered image
    // stays and no fall speed is set here.
    if (world_or_plain(global.stage_type).embers || room_rules().embers) {
        sprite_index = rt::sprites().require(ember_sprite);
        vspeed = r.irandom_range(2, 4) * k();
    }
    alarm[leaf_sway] = 6;
    alarm[leaf_turn] = 48;
    alarm[leaf_below_view] = 12;
}

void leaf::on_alarm(int n) {
    switch (n) {
    case leaf_can_destroy:
        canDestroy = true;
        break;
    case leaf_sway:
        // Each alarm changes hspeed by 0.05 speed units towards the side that `down` selects, up
        // to 2: from rest that takes 40 alarms, or 240 frames. The 1e-9 keeps rounding from adding
        // a change beyond the limit.
        if (down && hspeed < 2 * k() - 1e-9)
            hspeed += 0.05 * k();
        else if (!down && hspeed > -2 * k() + 1e-9)
            hspeed -= 0.05 * k();
        alarm[leaf_sway] = 6;
        break;
    case leaf_turn:
        // One chance in three every 48 frames, so a direction holds for 144 frames on average.
        if (rt::world().random().irandom_range(1, 3) == 1) down = !down;
        alarm[leaf_turn] = 48;
        break;
    case leaf_below_view:
        if (canDestroy && y > global.cameray + global.screen_height) {
            destroy();
            return;
        }
        alarm[leaf_below_view] = 12;
        break;
    default:
        break;
    }
}

leaf* spawn_leaf(double x, double y, const std::string& layer) {
    return rt::world().create_on_layer<leaf>(x, y, layer);
}

void leaf_generator::on_create() {
    alarm[0] = 120;
}

void leaf_generator::on_alarm(int n) {
    if (n != 0) return;
    if (rt::world().random().irandom_range(1, 3) == 1) {
        leaf* l = spawn_leaf(x, y, "Instances");
        // Replaces the speed that leaf::on_create chose; a draw of 8 to 12 gives about 0.56 to
        // 0.84.
        l->vspeed = rt::world().random().irandom_range(8, 12) * 0.4 * 0.174;
        l->hspeed = 0.4176;
    }
    alarm[0] = 120;
}
