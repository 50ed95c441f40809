/*
 * Makes the burst of a shattered glass boss and moves its drops. shatter_into_glass creates each
 * piece and then throws it, so on_create settles the look and limits first and the speeds come
 * after. Drops run their own fall here and end in a splash on the first floor they meet, while
 * shards leave their motion to boss_gib and replace its look, life and sounds.
 */
#include "bosses/boss4_pieces.h"

#include "enemies/enemy_toolkit.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName drop_look_1("boss4_drop"), drop_look_2("boss4_drop_2");
const rt::SpriteName shard_look_1("boss4_shard"), shard_look_2("boss4_shard_2");
const rt::SpriteName splash_puff("puff_drink_splash");
const rt::SoundName splat_sound("splat"), glass_bounce_sound("glass_bounce");

} // namespace

RT_TYPE(boss4_drop, rt::Entity) {
    t.sprite("boss4_drop");
}
RT_TYPE(boss4_shard, boss_gib) {
    t.sprite("boss4_shard");
}

// --- the drop
// ------------------------------------------------------------------------------------------------

void boss4_drop::on_create() {
    tiles = enemy::collision_layer();
    rt::Random& r = rt::world().random();
    sprite_index = rt::sprites().require(r.irandom_range(0, 1) == 0 ? drop_look_1 : drop_look_2);
    gravity_speed = r.irandom_range(28, 48);
}

void boss4_drop::on_step() {
    // The look-ahead is the coming fall rounded up, plus 1 px: at 3.2 px a step it looks 5 px
    // down. A rising drop is not tested, so one thrown up from near the floor can leave it first.
    if (vspeed > 0 && enemy::floor_below(tiles, box(), std::ceil(vspeed) + 1)) {
        // A splash of drink rather than the plain splat puffs.
        const rt::Box b = box();
        // The box's edges belong to it, hence the + 1: edges 100 and 115 give a middle of 108, and
        // the puff goes to 100.
        const double mx = (b.left + b.right + 1) / 2.0 - 8, my = (b.top + b.bottom + 1) / 2.0 - 8;
        for (const auto& [dx, dy] : {std::pair{-16, -16}, {16, -16}, {-16, 16}, {16, 16}})
            spawn_puff_on_layer(mx, my, "Instances", splash_puff,
                                {double(dx), double(dy), 18, rt::Ease::OutBack})
                ->depth = 0;
        play_effect(splat_sound);
        destroy();
        return;
    }
    enemy::fall(*this, 2, gravity_speed);
    enemy::remove_if_out_of_room(*this);
}

// --- the shard
// -----------------------------------------------------------------------------------------------

void boss4_shard::on_create() {
    boss_gib::on_create();
    rt::Random& r = rt::world().random();
    sprite_index = rt::sprites().require(r.irandom_range(0, 1) == 0 ? shard_look_1 : shard_look_2);
    // Set after boss_gib::on_create, so this life stands whatever the base chose. Dividing by
    // 100.0 keeps the hundredths: a draw of 250 gives 2.5 seconds.
    alarm[al_times_up] = rt::frames_of_seconds(r.irandom_range(100, 300) / 100.0);
}

void boss4_shard::on_user(int n) {
    if (n == ev_splat_gib) splat_gib();
}

const std::string& boss4_shard::bounce_sound() const {
    return glass_bounce_sound;
}

const std::string& boss4_shard::splat_sound() const {
    return glass_bounce_sound;
}

void throw_glass_piece(rt::Entity& piece) {
    rt::Random& r = rt::world().random();
    piece.vspeed = r.irandom_range(-64, -50) * speed_unit;
    piece.hspeed = r.irandom_range(-24, 24) * speed_unit;
}

void shatter_into_glass(double x, double y, double depth) {
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    for (int i = 0; i < 20; ++i)
        throw_glass_piece(*w.create<boss4_drop>(x + r.irandom_range(0, 64), y, depth));
    for (int i = 0; i < 20; ++i)
        throw_glass_piece(*w.create<boss4_shard>(x + r.irandom_range(0, 64), y, depth));
}
